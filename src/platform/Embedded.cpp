/*
 * Finds packed files by path. The first call walks the pack, from one linked symbol to the other,
 * and builds a sorted index that later calls share; it holds views, not copies.
 */
#include "platform/Embedded.h"

#include <map>
#include <stdexcept>
#include <string>

#include "platform/Records.h"

extern "C" const char BRONDEL_PACK_BEGIN[], BRONDEL_PACK_END[];

namespace {

const std::map<std::string_view, std::string_view>& Files() {
    static const auto files = [] {
        std::map<std::string_view, std::string_view> index;
        for (std::string_view pack(BRONDEL_PACK_BEGIN, BRONDEL_PACK_END); !pack.empty();) {
            const Record file = TakeRecord(pack);
            // If two records bear the same path, the first stays, as emplace replaces nothing.
            index.emplace(file.header, file.bytes);
        }
        return index;
    }();
    return files;
}

}  // namespace

std::optional<std::string_view> Embedded::Find(std::string_view path) {
    const auto file = Files().find(path);
    return file == Files().end() ? std::nullopt : std::optional(file->second);
}

std::string_view Embedded::Get(std::string_view path) {
    if (const auto bytes = Find(path)) return *bytes;
    throw std::runtime_error("No embedded file \"" + std::string(path) + '"');
}

std::vector<std::string_view> Embedded::List(std::string_view prefix) {
    std::vector<std::string_view> paths;
    // Sorting puts paths with a common prefix side by side, so the first without it ends the walk.
    for (auto file = Files().lower_bound(prefix); file != Files().end() && file->first.starts_with(prefix);
         ++file) {
        paths.push_back(file->first);
    }
    return paths;
}
