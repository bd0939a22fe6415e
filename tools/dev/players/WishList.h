#pragma once

#include <optional>
#include <string>

class gGameData;

// The expert buys upgrades in a fixed order. This is the upgrade screen's button for the first that the
// profile lacks, if its honour suffices.
std::optional<std::string> FindAffordableWish(const gGameData& profile);
