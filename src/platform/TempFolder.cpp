/*
 * Ties a uniquely named folder under the system's temporary directory to the lifetime of an
 * object.
 */
#include "platform/TempFolder.h"

#include <cstdlib>
#include <stdexcept>

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "brondel-XXXXXX";
    // mkdtemp replaces the X's in the string itself, so the path is taken from it afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make the folder " + pattern);
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
