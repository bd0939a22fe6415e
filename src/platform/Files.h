#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The contents of a regular file; nothing if it cannot be read or is larger than `maxBytes`.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes = 64 << 20);
// The same for a file that is open already.
std::optional<std::string> ReadOpenFile(int file, std::size_t maxBytes);

// Writes a temporary file, syncs it and renames it over `path`, making folders as needed. Whatever happens,
// `path` holds either all of its old contents or all of the new, and is never made a link.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);
// The same for the file `name` of an open folder. Gives 0, or the errno of what refused it.
[[nodiscard]] int WriteFileAtomically(int folder, const std::string& name, std::string_view contents);

// Makes an empty file of its own in an open folder, renames it over another and deletes that, as a save
// would. Gives 0, or the errno of the refusal.
int TryMakingFile(int folder);

// Deletes the temporary files that writes to the JSON files of an open folder left behind when their process
// was killed. Only for a folder that no other process writes to.
void RemoveTemporaryFiles(int folder);
