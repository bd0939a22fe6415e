/*
 * Turns a level document into the level's fields and its list of waves. The document is checked
 * before any row is read. The named paths are gathered before the waves, because each group refers
 * to its path by name and gets a copy of that path's node names.
 */
#include "world/gLevelDesc.h"

#include <utility>

#include "platform/Documents.h"
#include "world/LevelCheck.h"
#include "world/LevelRows.h"

using namespace LevelRows;

std::optional<gRiders> gRiders::Read(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, ',');
    // Counted before anything is read, so a text that is too short gives nothing rather than
    // half-filled riders.
    if (parts.size() <= RIDER_SEAT_PARTS) return std::nullopt;
    gRiders riders;
    RidersFormat::ReadParts read{parts};
    RiderParts(riders, read);
    return riders;
}

void gLevelDesc::LoadFromXMLFile(const std::string& name, FinishCallback finishCb) {
    // Stored first, because OnXMLLoaded runs before Load returns.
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
    ReadRows(root, *this, LEVEL_TABLE);
    MapNamePlace = PlaceOf(root);

    std::map<std::string, std::vector<std::string>> paths;
    for (const pugi::xml_node element : root.children("Path")) {
        Path path;
        ReadRows(element, path, PATH_TABLE);
        // If two paths share a name, the later one replaces the earlier.
        paths[path.Name] = std::move(path.Nodes);
    }

    // Loading again replaces the waves instead of adding to them.
    WaveDescs.clear();
    for (const pugi::xml_node element : root.children("WaveDesc")) {
        gWaveDesc& wave = WaveDescs.emplace_back();
        ReadRows(element, wave, [](gWaveDesc& desc, auto& visit) { WaveFields(desc, visit, false); });
        for (const pugi::xml_node groupElement : element.children("WaveGroup")) {
            gWaveGroup& group = wave.WaveGroups.emplace_back();
            ReadRows(groupElement, group, GROUP_TABLE);
            // A name that matches no path leaves the group's waypoints as the row left them.
            if (const auto path = paths.find(group.PathName); path != paths.end())
                group.WaypointNames = path->second;
            group.Place = PlaceOf(groupElement);
            for (const pugi::xml_node param : groupElement.children("CustomParam"))
                ReadRows(param, group.CustomParams.emplace_back(), PARAM_TABLE);
        }
    }
}

void gLevelDesc::Destroy() {
    m_pendingLoad.EndSubscriptions();
    WaveDescs.clear();
    TowerLevels.clear();
    MapName.clear();
    MapNamePlace.clear();
}
