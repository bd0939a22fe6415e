#pragma once

#include <filesystem>
#include <string>

// Draws the whole of a layout in Resources/Map with all that stands on it, and its path graph on request.
void SaveMapPicture(const std::string& mapName, bool bPaths, double scale, const std::filesystem::path& file);
