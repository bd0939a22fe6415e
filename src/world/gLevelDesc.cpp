#include "world/gLevelDesc.h"

#include <utility>

#include "krenn/kUtil.h"
#include "platform/CheckedXml.h"
#include "platform/Documents.h"
#include "world/LevelCheck.h"

namespace {

using Paths = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> ListAttribute(const pugi::xml_node& element, const char* name) {
    const auto pieces = Split(element.attribute(name).value(), ',');
    return {pieces.begin(), pieces.end()};
}

gWaveGroup ReadGroup(const pugi::xml_node& element, const Paths& paths) {
    gWaveGroup group;
    group.WaveType = gWaveGroup::WaveTypeNamesToInt(kUtil::StringAttribute(element, "WaveType"));
    group.UnitType = kUtil::StringAttribute(element, "UnitType");
    group.UnitCount = kUtil::IntAttribute(element, "UnitCount");
    group.StartingOffset = kUtil::NumberAttribute(element, "StartingOffset");
    group.MinUnitDistance = kUtil::NumberAttribute(element, "MinUnitDistance");
    group.RandomUnitDistance = kUtil::NumberAttribute(element, "RandomUnitDistance");
    group.PathName = kUtil::StringAttribute(element, "Path");
    if (const auto path = paths.find(group.PathName); path != paths.end()) group.WaypointNames = path->second;
    group.Place = PlaceOf(element);
    for (const pugi::xml_node param : element.children("CustomParam")) {
        group.CustomParams.push_back(
            {kUtil::StringAttribute(param, "Name"), kUtil::StringAttribute(param, "Value")});
    }
    return group;
}

}  // namespace

void gLevelDesc::LoadFromXMLFile(const std::string& name, FinishCallback finishCb) {
    m_finishCb = std::move(finishCb);
    Documents::Load("Level/" + name, m_pendingLoad, [this](pugi::xml_node root) { OnXMLLoaded(root); });
}

void gLevelDesc::OnXMLLoaded(const pugi::xml_node& root) {
    LevelCheck::CheckDocument(root);
    LoadFromXML(root);
    // A copy, so that the callback may start another load.
    if (const FinishCallback finishCb = m_finishCb) finishCb(*this);
}

void gLevelDesc::LoadFromXML(const pugi::xml_node& root) {
    MapName = kUtil::StringAttribute(root, "MapName");
    MapNamePlace = PlaceOf(root);
    StartGold = kUtil::IntAttribute(root, "StartGold");
    PlayerHP = kUtil::IntAttribute(root, "PlayerHP");
    Spells = ListAttribute(root, "Spells");

    Paths paths;
    for (const pugi::xml_node path : root.children("Path")) {
        paths[kUtil::StringAttribute(path, "name")] = ListAttribute(path, "nodes");
    }

    WaveDescs.clear();
    for (const pugi::xml_node element : root.children("WaveDesc")) {
        gWaveDesc& wave = WaveDescs.emplace_back();
        wave.Delay = kUtil::NumberAttribute(element, "Delay");
        for (const pugi::xml_node group : element.children("WaveGroup")) {
            wave.WaveGroups.push_back(ReadGroup(group, paths));
        }
    }

    // Tower types and their caps alternate in one list.
    TowerLevels.clear();
    const std::vector<std::string> towers = ListAttribute(root, "Towers");
    for (std::size_t i = 0; i + 1 < towers.size(); i += 2) {
        TowerLevels[towers[i]] = LeadingInt(towers[i + 1]).value_or(0);
    }
}

void gLevelDesc::Destroy() {
    m_pendingLoad.EndSubscriptions();
    WaveDescs.clear();
    TowerLevels.clear();
    MapName.clear();
    MapNamePlace.clear();
}
