/*
 * Takes each row twice, once through the checking functions and once through the reading ones, and
 * compares the two records through lists of member pointers. Only the listed members are compared,
 * so a new field is covered only once its pointer joins the list for its type. Rows come from
 * embedded documents and, for units and levels, also from small documents parsed in place. The
 * traces name the element or level in hand, so that a failure can be found in its document.
 */
#include <gtest/gtest.h>

#include "PlatformTest.h"
#include "core/gTowerUpgrade.h"
#include "platform/Documents.h"
#include "units/gUnitDesc.h"
#include "world/LayoutRows.h"
#include "world/LevelRows.h"

// The check of a document fills each field of a record as it checks it, and what is checked beside the rows
// reads those fields: each must hold what the game's reader takes from the same row, for every row of the
// documents that the game ships and for the kinds of value that they happen not to write.
namespace {

// Each pointer to member deduces its own type, so one call can mix strings, numbers and enums. A
// failure gives only the position in the caller's list, counted from 1: for a unit, "field 3" is
// Level. Reordering a list therefore changes what the numbers in the messages mean.
template <class Record, class... Fields>
void ExpectSame(const Record& checked, const Record& read, Fields... fields) {
    int field = 0;
    const auto same = [&](auto member) {
        ++field;
        EXPECT_EQ(checked.*member, read.*member) << "field " << field;
    };
    (same(fields), ...);
}

void ExpectSameUnit(const pugi::xml_node& row) {
    SCOPED_TRACE(DescribeElement(row));
    const gUnitDesc checked = gUnitDesc::CheckXML(row);
    // Starts from the defaults of the type, so an attribute that the row leaves out is compared
    // too: the check must end with the same value as a reader that found nothing to read.
    gUnitDesc read;
    read.ReadFromXML(row);
    ExpectSame(checked, read, &gUnitDesc::Name, &gUnitDesc::Sprite, &gUnitDesc::Level, &gUnitDesc::ClassName,
               &gUnitDesc::HP, &gUnitDesc::HPRegen, &gUnitDesc::CastleDamage, &gUnitDesc::Speed,
               &gUnitDesc::ClimbSpeed, &gUnitDesc::AttackType, &gUnitDesc::TravelMode,
               &gUnitDesc::AttackDamage, &gUnitDesc::AttackRadius, &gUnitDesc::AttackCooldown,
               &gUnitDesc::KillReward, &gUnitDesc::AttackAilment, &gUnitDesc::_attackAilmentName,
               &gUnitDesc::_attackAilmentParam, &gUnitDesc::_attackAilmentValue,
               &gUnitDesc::_attackAilmentDuration, &gUnitDesc::AttackSounds, &gUnitDesc::EntranceSound,
               &gUnitDesc::PhysicalVulnerability, &gUnitDesc::PiercingVulnerability,
               &gUnitDesc::MagicVulnerability, &gUnitDesc::SiegeVulnerability, &gUnitDesc::Abilities,
               &gUnitDesc::ProjectileSprite, &gUnitDesc::ProjectileSpeed, &gUnitDesc::ProjectileRotSpeed,
               &gUnitDesc::DisplayName, &gUnitDesc::Descriptions, &gUnitDesc::HPRating,
               &gUnitDesc::AttackRating, &gUnitDesc::SpeedRating);
    // This is a method and not a data member, so it cannot go through the list of pointers above.
    EXPECT_EQ(checked.IsSlowing(), read.IsSlowing());
}

using CheckedRowsTest = PlatformTest;

TEST_F(CheckedRowsTest, AUnitRowAndATowerUpgradeHoldWhatTheReaderReads) {
    const XmlDocument units = Documents::Embedded("Units");
    int rows = 0;
    for (const pugi::xml_node row : units->document_element().children("UnitDesc")) {
        ExpectSameUnit(row);
        ++rows;
    }
    // Without a single matching element the loop would compare nothing and still pass.
    EXPECT_GT(rows, 0);
    // Every choice written, none, and every kind of ailment.
    const XmlDocument edited = ParseXml(R"(<UnitDescs>
        <UnitDesc name="a" sprite="mcBarbarian" hp="9" speed="45" climbSpeed="30" attackType="siege"
            travelMode="fly" abilities="stun,teleport,instantKill" attackAilment="Ice,ClimbSpeed,-0.3,3"/>
        <UnitDesc name="b" sprite="mcBarbarian" hp="9" speed="9" climbSpeed="9" attackType="" travelMode=""
            abilities="" attackAilment="" className=""/>
        <UnitDesc name="c" sprite="mcBarbarian" hp="9" speed="9" className="gGiant"
            attackAilment="Weak,AttackDamage,0.5,60"/>
        <UnitDesc name="d" sprite="mcBarbarian" hp="9" speed="9" climbSpeed="9" className="gUnit"
            travelMode="walk" abilities="parachute" attackAilment="Slow,Speed,-0.5,1"/>
    </UnitDescs>)",
                                        "edited");
    // The rows differ in how they say nothing: "b" writes attackType, travelMode and abilities as
    // empty text, while "c" leaves those attributes out. Both forms must come out alike from the
    // check and the reader.
    for (const pugi::xml_node row : edited->document_element().children("UnitDesc")) ExpectSameUnit(row);

    const XmlDocument towers = Documents::Embedded("Towers");
    for (const pugi::xml_node upgrade : towers->document_element().children("TowerUpgrade")) {
        SCOPED_TRACE(DescribeElement(upgrade));
        gTowerUpgrade read;
        read.ReadFromXML(upgrade);
        ExpectSame(gTowerUpgrade::CheckXML(upgrade), read, &gTowerUpgrade::Level, &gTowerUpgrade::Price,
                   &gTowerUpgrade::ButtonName, &gTowerUpgrade::Description);
        // One ReadFromXML fills the upgrade and the tower description nested in it, while the
        // check takes the child element in a call of its own. So the one record that was read is
        // compared in two halves.
        ExpectSame(gTowerUpgrade::CheckTowerXML(upgrade.child("TowerDesc")), read.TowerDesc,
                   &gTowerDesc::Name, &gTowerDesc::Cost, &gTowerDesc::BuildTime, &gTowerDesc::UpgradeTime,
                   &gTowerDesc::AttackRadius, &gTowerDesc::RespawnDelay);
    }
}

TEST_F(CheckedRowsTest, ALevelAndALayoutHoldWhatTheReaderReads) {
    using namespace LevelRows;
    // Takes the root element, so that the shipped levels and the edited one go through the same
    // comparisons.
    const auto expectSameLevel = [](const pugi::xml_node& root) {
        gLevelDesc checked, read;
        // The last argument names the child elements that a level holds beside its own attributes.
        // ReadRows gets no such list, and the children are compared separately below.
        CheckRows(root, checked, LEVEL_TABLE, "Path WaveDesc");
        ReadRows(root, read, LEVEL_TABLE);
        ExpectSame(checked, read, &gLevelDesc::MapName, &gLevelDesc::StartGold, &gLevelDesc::TowerLevels,
                   &gLevelDesc::Spells, &gLevelDesc::PlayerHP);
        for (const pugi::xml_node element : root.children("Path")) {
            Path path;
            ReadRows(element, path, PATH_TABLE);
            ExpectSame(CheckRows<Path>(element, PATH_TABLE), path, &Path::Name, &Path::Nodes);
        }
        // The XPath gathers the groups of all the waves into one list, so no loop over the waves
        // is needed. It yields xpath_node wrappers, from which the element has to be taken.
        for (const pugi::xpath_node found : root.select_nodes("WaveDesc/WaveGroup")) {
            const pugi::xml_node element = found.node();
            gWaveGroup group;
            ReadRows(element, group, GROUP_TABLE);
            ExpectSame(CheckRows<gWaveGroup>(element, GROUP_TABLE, "CustomParam"), group,
                       &gWaveGroup::UnitType, &gWaveGroup::UnitCount, &gWaveGroup::PathName,
                       &gWaveGroup::MinUnitDistance, &gWaveGroup::RandomUnitDistance, &gWaveGroup::WaveType,
                       &gWaveGroup::StartingOffset);
        }
    };
    // Levels are numbered from 1 and their documents are named to match, from "Level/level1" up to
    // NUM_LEVELS, so raising that constant brings new levels in here.
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        SCOPED_TRACE(level);
        expectSameLevel(Documents::Embedded("Level/level" + std::to_string(level))->document_element());
    }
    // No spells and no towers, and both kinds of wave.
    const XmlDocument edited = ParseXml(R"(<Level MapName="map1" StartGold="0" Towers="" Spells="">
        <Path name="p" nodes="a,b"/>
        <WaveDesc Delay="0"><WaveGroup UnitType="Orc" UnitCount="1" Path="p" WaveType="mob"/>
            <WaveGroup UnitType="Orc" UnitCount="1" Path="p" WaveType="rush"/></WaveDesc>
    </Level>)",
                                        "edited");
    expectSameLevel(edited->document_element());

    // Maps are listed by hand, unlike the levels: a new map is compared only once its name is
    // added.
    for (const char* map : {"map1", "castle", "underground_castle", "two_towers"}) {
        const XmlDocument layout = Documents::Embedded(std::string("Map/") + map);
        for (const pugi::xml_node node : layout->document_element().children("Element")) {
            SCOPED_TRACE(PlaceOf(node));
            LayoutRows::Element checked;
            // The check fills one record in three steps, the kind, then the attributes, then the
            // params, where Read returns the whole element from a single call.
            checked.Kind = LayoutRows::KindOf(node);
            RowCheck check(node);
            LayoutRows::AttributeFields(checked, check);
            ParamCheck params(node);
            LayoutRows::ParamFields(checked, params);
            using LayoutRows::Element;
            ExpectSame(checked, LayoutRows::Read(node), &Element::Kind, &Element::Name, &Element::FileName,
                       &Element::Class, &Element::From, &Element::To, &Element::Layer, &Element::Rotation,
                       &Element::ScaleX, &Element::ScaleY, &Element::bHead, &Element::bGoal, &Element::Type,
                       &Element::Room, &Element::Depth, &Element::EmitterName, &Element::Units);
        }
    }
}

}  // namespace
