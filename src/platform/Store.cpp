#include "platform/Store.h"

#include <cstdlib>
#include <utility>

#include "platform/Files.h"

namespace {

constexpr std::size_t MAX_STORE_BYTES = 1 << 20;
constexpr int MAX_NESTING = 16;

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::optional<nlohmann::json> ParseJsonObject(std::string_view text) {
    // Copying and printing recurse, so depth has to be refused while reading.
    bool bTooDeep = false;
    const auto checkDepth = [&bTooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        bTooDeep = bTooDeep || depth > MAX_NESTING;
        return !bTooDeep;
    };
    auto value = nlohmann::json::parse(text, checkDepth, /*allow_exceptions=*/false);
    if (bTooDeep || !value.is_object()) return std::nullopt;
    return value;
}

Store& Store::Open(std::string_view name) {
    Stores& stores = Stores::Get();
    const std::string key(name);
    return stores.m_open.try_emplace(key, stores.Folder() / (key + ".json")).first->second;
}

Store::Store(std::filesystem::path file) : m_file(std::move(file)) {
    if (!Exists(m_file)) return;
    const auto text = ReadFile(m_file, MAX_STORE_BYTES);
    if (auto object = text ? ParseJsonObject(*text) : std::nullopt) {
        m_data = std::move(*object);
    } else {
        SetAside();
    }
}

bool Store::Flush() {
    if (!MoveDamagedFileAway()) return false;
    return WriteFileAtomically(m_file,
                               m_data.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

bool Store::Clear() {
    m_data = nlohmann::json::object();
    if (!MoveDamagedFileAway()) return false;
    std::error_code error;
    std::filesystem::remove(m_file, error);
    return !Exists(m_file);
}

void Store::SetAside() {
    m_data = nlohmann::json::object();
    m_bDamageUnreported = true;
    m_bDamagedFileInPlace = Exists(m_file);
    MoveDamagedFileAway();
}

bool Store::TakeDamageReport() {
    return std::exchange(m_bDamageUnreported, false);
}

bool Store::MoveDamagedFileAway() {
    if (!m_bDamagedFileInPlace) return true;
    const std::string stem = m_file.string() + ".damaged";
    std::string refuge = stem;
    for (int number = 2; Exists(refuge); ++number) refuge = stem + std::to_string(number);

    std::error_code error;
    std::filesystem::rename(m_file, refuge, error);
    m_bDamagedFileInPlace = Exists(m_file);
    return !m_bDamagedFileInPlace;
}

std::filesystem::path Stores::PlayerFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return std::filesystem::path(data) / "brondel";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/brondel";
}
