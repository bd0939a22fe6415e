#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "world/gWaveDesc.h"

namespace pugi {
class xml_node;
}

// One level of the campaign: its map, what the player may use there, and the waves. It is read afresh for
// every battle.
class gLevelDesc {
public:
    using FinishCallback = std::function<void(gLevelDesc&)>;

    // The document, embedded or in a local build the file, is read and the callback called before this
    // returns.
    void LoadFromXMLFile(const std::string& name, FinishCallback finishCb);
    void LoadFromXML(const pugi::xml_node& root);
    void Destroy();

    std::vector<gWaveDesc> WaveDescs;
    std::string MapName;
    std::string MapNamePlace;  // where the document names its map, for a notice
    int StartGold = 0;
    int PlayerHP = 0;  // Not a rule: the castle always starts with MAX_PLAYER_HP.
    // The tower types on offer, each with the number of levels that it may reach (0 counts as 1).
    std::map<std::string, int> TowerLevels;
    std::vector<std::string> Spells;  // A level without spells has one empty name.

private:
    void OnXMLLoaded(const pugi::xml_node& root);

    FinishCallback m_finishCb;
    Lifetime m_pendingLoad;
};
