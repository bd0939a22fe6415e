#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string_view>

#include "core/Application.h"
#include "core/DocumentLimits.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "dev/BattleReport.h"
#include "dev/Driver.h"
#include "dev/Player.h"
#include "dev/players/Menus.h"
#include "platform/BuildSettings.h"
#include "platform/Embedded.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Random.h"
#include "platform/TempFolder.h"

namespace {

using pugi::xml_node;

// A level of one wave on the first map, whose enemies walk, climb, run, shoot and ride, and whose player may
// build every tower and cast every spell. It is played in the place of the sixth, so that the player has
// honour for upgrades.
constexpr int LEVEL = 5;
const std::string LEVEL_DOCUMENT = "Level/level6";
constexpr const char* SMALL_LEVEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<Level MapName="map1" StartGold="400" Towers="Swordsman,5,Archer,5,Mage,5,Cannon,5" Spells="Wind,Meteor,Berserk">
    <Path name="ground" nodes="node1,node2,node3,node4,node5,node6,node7,node8,node9,node10,node13,node14"/>
    <Path name="upperground"
        nodes="node1,node2,upper1,upper2,upper3,upper4,upper5,upper6,upper7,upper8,upper9,upper10,node13,node14"/>
    <WaveDesc Delay="0">
        <WaveGroup UnitType="Barbarian" UnitCount="3" Path="upperground" WaveType="rush" MinUnitDistance="20" RandomUnitDistance="15"/>
        <WaveGroup UnitType="GoblinArcher" UnitCount="2" Path="ground" MinUnitDistance="20" RandomUnitDistance="15"/>
        <WaveGroup UnitType="Golem" UnitCount="1" Path="ground" WaveType="rush" MinUnitDistance="200" StartingOffset="100"/>
        <WaveGroup UnitType="Mammoth" UnitCount="1" Path="ground" MinUnitDistance="150">
            <CustomParam Name="Riders" Value="body,body_node4,body_node6,2,0,20,Barbarian"/>
        </WaveGroup>
    </WaveDesc>
</Level>
)";

// A level of one wave in which two enemies march down the hero's road and fight it out with the hero, the
// swordsmen and whatever else the player sets against them, giants and riders out of the way.
constexpr const char* DUEL_LEVEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<Level MapName="map1" StartGold="400" Towers="Swordsman,5,Archer,5,Mage,5,Cannon,5" Spells="Wind,Meteor,Berserk">
    <Path name="ground" nodes="node1,node2,node3,node4,node5,node6,node7,node8,node9,node10,node13,node14"/>
    <WaveDesc Delay="0">
        <WaveGroup UnitType="Barbarian" UnitCount="2" Path="ground" MinUnitDistance="20" RandomUnitDistance="15"/>
    </WaveDesc>
</Level>
)";

// A level of one wave of enemies, and of as many barracks as the player likes to send soldiers against them.
constexpr const char* BARRACKS_LEVEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<Level MapName="map1" StartGold="1000000" Towers="Swordsman,5" Spells="Wind,Meteor,Berserk">
    <Path name="ground" nodes="node1,node2,node3,node4,node5,node6,node7,node8,node9,node10,node13,node14"/>
    <WaveDesc Delay="0">
        <WaveGroup UnitType="Barbarian" UnitCount="10" Path="ground" MinUnitDistance="40" RandomUnitDistance="15"/>
    </WaveDesc>
</Level>
)";

constexpr std::array ENEMIES = {"Barbarian", "GoblinArcher", "Golem", "Mammoth"};
constexpr std::array PLAYERS = {HERO_MELEE, "Swordsman", "Archer", "Mage", "Cannon"};

// Changes the elements of a document that it picks.
using Edit = std::function<void(xml_node root)>;

std::string Number(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

void Set(xml_node element, const char* attribute, const std::string& value) {
    (element.attribute(attribute) ? element.attribute(attribute) : element.append_attribute(attribute))
        .set_value(value.c_str());
}

template <class Names>
Edit UnitRows(const Names& names, const char* attribute, const std::string& value) {
    return [names, attribute, value](xml_node root) {
        for (xml_node row : root.children("UnitDesc")) {
            const std::string_view name = row.attribute("name").value();
            if (std::ranges::any_of(names, [&](const char* picked) { return name == picked; }))
                Set(row, attribute, value);
        }
    };
}

// Each element of that name anywhere in the document; with a test, those that pass it.
Edit Elements(const char* name, const char* attribute, const std::string& value,
              std::function<bool(xml_node)> picks = {}) {
    return [=](xml_node root) {
        std::vector<xml_node> found;
        for (const pugi::xpath_node& node : root.select_nodes((std::string("//") + name).c_str()))
            if (!picks || picks(node.node())) found.push_back(node.node());
        for (xml_node element : found) Set(element, attribute, value);
    };
}

std::function<bool(xml_node)> Named(std::string name) {
    return [name](xml_node element) { return name == element.attribute("name").value(); };
}

std::function<bool(xml_node)> OfUnit(std::string name) {
    return [name](xml_node element) { return name == element.attribute("UnitType").value(); };
}

// One number at one end of its range, in one document.
struct Extreme {
    std::string Name;
    std::string Document;
    Edit Change;
    std::string Player;
    std::string Refused;  // what the notice says, if the layout cannot hold it for another reason
    const char* Level = SMALL_LEVEL;
};

void PrintTo(const Extreme& extreme, std::ostream* out) {
    *out << extreme.Name;
}

std::vector<Extreme> Extremes() {
    std::vector<Extreme> extremes;
    // The idle player leaves the enemies to get through on their own; the expert builds, buys and fights.
    const char* level = SMALL_LEVEL;
    const auto add = [&](const std::string& name, const std::string& document, const Edit& edit,
                         const std::string& refused = "") {
        const bool bPlayersOwn = name.starts_with("player_") || name.starts_with("upgrade_");
        const std::string prefix = level == DUEL_LEVEL ? "duel_" : level == BARRACKS_LEVEL ? "barracks_" : "";
        for (const char* player : {"idle", "expert"}) {
            if (bPlayersOwn && std::string_view(player) == "idle") continue;
            extremes.push_back({prefix + name + "_" + player, document, edit, player, refused, level});
        }
    };
    const auto both = [&](const std::string& name, const std::string& document, Range range,
                          const std::function<Edit(const std::string&)>& edit,
                          const std::string& refused = "") {
        add(name + "_least", document, edit(Number(range.Min)), refused);
        add(name + "_most", document, edit(Number(range.Max)), refused);
    };

    // The numbers of a unit, on the enemies' rows and on the player's.
    const std::pair<const char*, Range> unitNumbers[] = {
        {"hp", HIT_POINTS},
        {"hpRegen", REGENERATION},
        {"castleDamage", CASTLE_DAMAGE},
        {"speed", WALKING_SPEED},
        {"climbSpeed", CLIMBING_SPEED},
        {"attackDamage", ATTACK_DAMAGE},
        {"attackRadius", ATTACK_RADIUS},
        {"attackCooldown", ATTACK_COOLDOWN},
        {"killReward", KILL_REWARD},
        {"physicalVulnerability", VULNERABILITY},
        {"piercingVulnerability", VULNERABILITY},
        {"magicVulnerability", VULNERABILITY},
        {"siegeVulnerability", VULNERABILITY},
        {"projectileSpeed", PROJECTILE_SPEED},
        {"projectileRotSpeed", PROJECTILE_TURN},
        {"HPRating", RATING},
        {"AttackRating", RATING},
        {"SpeedRating", RATING},
    };
    for (const char* levelPlayed : {SMALL_LEVEL, DUEL_LEVEL}) {
        level = levelPlayed;
        for (const auto& [attribute, range] : unitNumbers) {
            const char* name = attribute;
            both(std::string("enemy_") + name, "Units", range,
                 [&](const std::string& value) { return UnitRows(ENEMIES, name, value); });
            both(std::string("player_") + name, "Units", range,
                 [&](const std::string& value) { return UnitRows(PLAYERS, name, value); });
        }
    }
    // Enemies that soldiers cannot wear down, against soldiers without end.
    level = BARRACKS_LEVEL;
    // Light blows take each soldier some minutes, and the barracks send fresh ones all the while.
    add("enemy_hp_most", "Units", [](xml_node root) {
        UnitRows(ENEMIES, "hp", Number(HIT_POINTS.Max))(root);
        UnitRows(ENEMIES, "attackDamage", "1")(root);
    });
    level = SMALL_LEVEL;
    // An ailment at each end of its strength and of its time, with the other at the harsh end.
    for (const auto& [side, rows] : {std::pair{"enemy", 0}, std::pair{"player", 1}}) {
        const auto ailment = [rows = rows](const std::string& text) {
            return rows == 0 ? UnitRows(ENEMIES, "attackAilment", text)
                             : UnitRows(PLAYERS, "attackAilment", text);
        };
        const std::string slow = std::string(side) + "_slowing";
        add(slow + "_least", "Units", ailment("Slow,Speed," + Number(SLOWING.Min) + ",60"));
        add(slow + "_longest", "Units",
            ailment("Slow,Speed," + Number(SLOWING.Min) + "," + Number(AILMENT_SECONDS.Max)));
        both(std::string(side) + "_ailment", "Units", AILMENT_FRACTION, [&](const std::string& value) {
            return ailment("Weak,AttackDamage," + value + "," + Number(AILMENT_SECONDS.Max));
        });
    }

    // The upgrades of the towers, all of which the player can buy.
    both("upgrade_price", "Towers", PRICE,
         [](const std::string& value) { return Elements("TowerUpgrade", "Price", value); });
    for (const char* change : {"Cost", "BuildTime", "UpgradeTime", "AttackRadius", "RespawnDelay"}) {
        both(std::string("upgrade_") + change, "Towers", PER_CENT_CHANGE,
             [&](const std::string& value) { return Elements("TowerDesc", change, value); });
    }
    for (const char* change :
         {"hp", "hpRegen", "attackDamage", "attackRadius", "attackCooldown", "projectileSpeed"}) {
        both(std::string("upgrade_") + change, "Towers", WRITTEN_CHANGE,
             [&](const std::string& value) { return Elements("TowerUpgrade/UnitDesc", change, value); });
    }

    // The level.
    both("start_gold", LEVEL_DOCUMENT, START_GOLD,
         [](const std::string& value) { return Elements("Level", "StartGold", value); });
    both("castle_hp", LEVEL_DOCUMENT, CASTLE_DAMAGE,
         [](const std::string& value) { return Elements("Level", "PlayerHP", value); });
    both("tower_caps", LEVEL_DOCUMENT, TOWER_CAP, [](const std::string& value) {
        return Elements("Level", "Towers",
                        "Swordsman," + value + ",Archer," + value + ",Mage," + value + ",Cannon," + value);
    });
    both("first_delay", LEVEL_DOCUMENT, FIRST_WAVE_DELAY,
         [](const std::string& value) { return Elements("WaveDesc", "Delay", value); });
    both("unit_count", LEVEL_DOCUMENT, GROUP_UNITS, [](const std::string& value) {
        return Elements("WaveGroup", "UnitCount", value, OfUnit("Barbarian"));
    });
    for (const char* distance : {"MinUnitDistance", "RandomUnitDistance", "StartingOffset"}) {
        const Range range = std::string_view(distance) == "StartingOffset" ? STARTING_OFFSET : UNIT_DISTANCE;
        both(distance, LEVEL_DOCUMENT, range, [&](const std::string& value) {
            return Elements("WaveGroup", distance, value, OfUnit("Barbarian"));
        });
    }
    const auto riders = [](const std::string& count, const std::string& first, const std::string& step) {
        return Elements("CustomParam", "Value",
                        "body,body_node4,body_node6," + count + "," + first + "," + step + ",Barbarian");
    };
    both("riders", LEVEL_DOCUMENT, RIDERS,
         [&](const std::string& value) { return riders(value, "0", "20"); });
    both("rider_first_x", LEVEL_DOCUMENT, RIDER_OFFSET,
         [&](const std::string& value) { return riders("2", value, "20"); });
    both("rider_x_step", LEVEL_DOCUMENT, RIDER_OFFSET,
         [&](const std::string& value) { return riders("2", "0", value); });

    // The layout: where enemies enter and leave, where the view and the hero begin, and how things are drawn.
    const std::pair<const char*, const char*> places[] = {
        {"node1", "x"},  {"node14", "x"}, {"node14", "y"}, {"screen", "x"},
        {"screen", "y"}, {"hero", "x"},   {"hero", "y"},
    };
    for (const auto& [element, attribute] : places) {
        const std::string name = element;
        const char* at = attribute;
        both(std::string("map_") + element + "_" + attribute, "Map/map1", COORDINATE,
             [&](const std::string& value) { return Elements("Element", at, value, Named(name)); });
    }
    // The view keeps to the background: moved that far, it leaves the tower spots out of reach.
    for (const char* at : {"x", "y"}) {
        both(
            std::string("map_bg_") + at, "Map/map1", COORDINATE,
            [&](const std::string& value) { return Elements("Element", at, value, Named("bg")); },
            "lies off the background");
    }
    // The scenery: the arrow at the entry and the banner at the gate.
    const auto decorations = [](xml_node element) {
        return std::string_view(element.attribute("layer").value()) == "1";
    };
    for (const auto& [attribute, range] : {std::pair{"rotation", ROTATION}, std::pair{"scaleX", SCALE},
                                           std::pair{"scaleY", SCALE}, std::pair{"layer", MAP_LAYER}}) {
        const char* at = attribute;
        both(std::string("decoration_") + at, "Map/map1", range,
             [&](const std::string& value) { return Elements("Element", at, value, decorations); });
    }
    both("spot_rotation", "Map/map1", ROTATION, [](const std::string& value) {
        return Elements("Element", "rotation", value, [](xml_node element) {
            return std::string_view(element.attribute("fileName").value()) == "tower_spot";
        });
    });
    both("room", "Map/map1", ROOM, [](const std::string& value) {
        return [value](xml_node root) {
            for (xml_node link : root.children("Element")) {
                if (std::string_view(link.attribute("class").value()) != "tzLinkElement") continue;
                xml_node room = link.find_child_by_attribute("customParam", "name", "room");
                if (!room) {
                    room = link.append_child("customParam");
                    room.append_attribute("name").set_value("room");
                    room.append_attribute("value");
                }
                room.attribute("value").set_value(value.c_str());
            }
        };
    });
    return extremes;
}

// Enemies that nothing the player sends can wear down, held by a hero or by soldiers that they cannot wear
// down either: the fight goes on, and so does the battle, until the player leaves it.
bool IsEndless(std::string_view name) {
    static constexpr std::string_view ENDLESS[] = {
        "duel_enemy_hpRegen_most_idle", "duel_enemy_hp_most_idle",       "duel_enemy_hp_most_expert",
        "barracks_enemy_hp_most_idle",  "barracks_enemy_hp_most_expert",
    };
    return std::ranges::find(ENDLESS, name) != std::end(ENDLESS);
}

// Leaves the battle as a player would, through the pause menu, and tells whether the world map came.
bool LeaveBattle(Application& app) {
    Driver driver(app);
    Menus menus(driver);
    driver.PressKey("space");
    menus.Press("quitBtn");
    menus.Press("okBtn");
    driver.Await("stage1");
    return Driver::FindVisible("stage1") != nullptr;
}

class ExtremeDocumentsTest : public testing::TestWithParam<Extreme> {};

// Each number that the checks let a document hold gives a battle that plays to its end, or, where it makes an
// enemy that nothing can wear down, one that goes on until the player leaves it.
TEST_P(ExtremeDocumentsTest, PlaysToAnEnd) {
    const Extreme& extreme = GetParam();
    const TempFolder documents;
    constexpr std::string_view EMBEDDED = "Resources/";
    for (const std::string_view path : Embedded::List(EMBEDDED)) {
        ASSERT_TRUE(
            WriteFileAtomically(documents.Path() / path.substr(EMBEDDED.size()), Embedded::Get(path)));
    }
    ASSERT_TRUE(WriteFileAtomically(documents.Path() / (LEVEL_DOCUMENT + ".xml"), extreme.Level));

    pugi::xml_document document;
    const std::string file = documents.Path() / (extreme.Document + ".xml");
    ASSERT_TRUE(document.load_file(file.c_str()));
    extreme.Change(document.document_element());
    std::ostringstream text;
    document.save(text);
    ASSERT_TRUE(WriteFileAtomically(file, text.str()));

    BuildSettings::Get().LOCAL_BUILD = true;
    BuildSettings::Get().DocumentFolder = documents.Path();
    Random::Seed(1);
    const TempFolder stores;
    BattleReport report;
    std::string fault;
    bool bLeft = false;
    {
        Application app(stores.Path(), Application::Start::Blank);
        try {
            // The castle stands, so that the battle ends only once every enemy is through or dead.
            report = PlayBattle(app, LEVEL, *Player::Create(extreme.Player),
                                [](double) { IGame::Game()->SetCurHP(MAX_PLAYER_HP); });
            if (report.Result == "stalled") bLeft = LeaveBattle(app);
        } catch (const std::exception& error) {
            fault = error.what();
        }
    }
    BuildSettings::Get() = {};
    if (!extreme.Refused.empty()) {
        EXPECT_NE(fault.find(extreme.Refused), std::string::npos) << fault;
        return;
    }
    EXPECT_EQ(fault, "");
    if (!IsEndless(extreme.Name)) {
        EXPECT_TRUE(report.Result == "victory" || report.Result == "defeat") << report.ToJson();
        return;
    }
    EXPECT_EQ(report.Result, "stalled") << report.ToJson();
    EXPECT_TRUE(bLeft);
}

INSTANTIATE_TEST_SUITE_P(Number, ExtremeDocumentsTest, testing::ValuesIn(Extremes()),
                         [](const testing::TestParamInfo<Extreme>& param) { return param.param.Name; });

}  // namespace
