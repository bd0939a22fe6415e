#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The contents of a regular file; nothing if it cannot be read or is larger than `maxBytes`.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes = 64 << 20);

// Writes a temporary file, syncs it and renames it over `path`, making folders as needed. Whatever happens,
// `path` holds either all of its old contents or all of the new, and is never made a link.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Deletes the temporary files that writes to the JSON files of `folder` left behind when their process was
// killed. Only for a folder that no other process writes to.
void RemoveTemporaryFiles(const std::filesystem::path& folder);
