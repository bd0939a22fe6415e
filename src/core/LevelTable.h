#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

// Shared, unchanging records filed by name and level. A later record replaces an earlier one in its place.
template <class Record>
class LevelTable {
public:
    void Add(const std::string& name, int level, std::shared_ptr<const Record> record) {
        m_records[{name, level}] = std::move(record);
    }

    // Null where nothing was filed.
    std::shared_ptr<const Record> Find(const std::string& name, int level) const {
        const auto found = m_records.find({name, level});
        return found == m_records.end() ? nullptr : found->second;
    }

private:
    std::map<std::pair<std::string, int>, std::shared_ptr<const Record>> m_records;
};
