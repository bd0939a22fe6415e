/*
 * Checks that a game reading its documents from a folder names the exact fault of a broken one.
 * The fixture fills a temporary folder with good copies of the embedded documents. A test then
 * spoils one copy, writes it over the good one, launches the game or enters stage1, and compares
 * the notice on screen with the words expected. A broken table closes the game, while a broken
 * level or layout leads back to the world map, so one launch serves many such faults. Good text
 * has to be put back between faults, or the notice would speak of the earlier one. The last tests
 * check that the tools end with an exception where a player would see a notice.
 */
#include <fstream>
#include <functional>
#include <stdexcept>

#include "ScreenTest.h"
#include "core/DialogMgr.h"
#include "core/DocumentLimits.h"
#include "dev/BattleReport.h"
#include "dev/Monkey.h"
#include "dev/Player.h"
#include "platform/Documents.h"
#include "platform/Embedded.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"

namespace {

// A copy of a document with one fault, and words that its notice must hold.
struct Fault {
    // The name below Resources without its ending, such as "Level/level1"; Good and Write both add
    // ".xml".
    std::string Document;
    // With an attribute: the element that begins at the first match. Without: the first match, which the
    // value replaces. "" stands for the whole text, "root" for the name of the root element, and "A...B" for
    // all from the first A to the B that follows it.
    std::string Where;
    // Looked for from the start of the match onwards, so an attribute that stands before the
    // matched text in its element is not found.
    std::string Attribute;
    // With an attribute, "" leaves it in place but empty, as in StartGold="". To take the
    // attribute away altogether, a row matches its whole text and names no attribute. A quote
    // inside the value ends it early and lets the row add attributes.
    std::string Value;
    // Line numbers and sums in these words come from the embedded documents, so a line added to
    // one of those moves the numbers here as well. Table rows and battle rows give a part of the
    // notice that is enough to tell the fault from others.
    std::string Says;
};

// These strings are built at start-up in the order in which they are defined, so they must stay
// above the tables of faults that copy them.
const std::string LEVEL = "Level/level1";
const std::string MAP = "Map/map1";
const std::string GROUP = "<WaveGroup ";
// The closing quote belongs to the match; without it the text would also fit node10 and those
// after it.
const std::string FIRST_NODE = R"(name="node1")";
// The level's one giant, and a group to stand in its place that seats riders on its mount.
const std::string GOLEM =
    R"(UnitType="Golem" UnitCount="1" Path="ground" MinUnitDistance="200" RandomUnitDistance="15"/>)";

// Starts after "<WaveGroup ", which stays in the document, and closes the element itself, because
// GOLEM takes the "/>" away with it. Riders count towards the limit on giants: 6 mounts with 3
// riders each are expected as 6 + 6 * 3 = 24, although the list of riders names Orc as well as
// Golem.
std::string Riding(const std::string& mount, int count, const std::string& riders) {
    return R"(UnitType=")" + mount + R"(" UnitCount=")" + std::to_string(count) +
           R"(" Path="ground"><CustomParam Name="Riders" Value=")" + riders + R"("/></WaveGroup>)";
}

// Path nodes, each on a place of its own.
std::string ManyNodes(int count) {
    // Number 1976 lands on x 76, y 19, so no two of these nodes share a place. The test adds 2000
    // of them and expects the notice at many1976, the 1977th, which means that the layout's own
    // nodes take up the first 24 of the 2000 allowed.
    std::string nodes;
    for (int i = 0; i < count; ++i) {
        nodes += R"(<Element name="many)" + std::to_string(i) + R"(" fileName="path_node" x=")" +
                 std::to_string(i % 100) + R"(" y=")" + std::to_string(i / 100) + R"("/>)";
    }
    return nodes;
}

// Guardian posts on the ground road, each with its gang.
std::string Guards(int posts, int guards) {
    // The list begins with one name and the loop adds the others with a comma in front, so there
    // is no empty entry at either end. With guards at 3 the value is
    // "Barbarian,Barbarian,Barbarian".
    std::string units = "Barbarian";
    for (int i = 1; i < guards; ++i) units += ",Barbarian";
    std::string elements;
    // The posts share one name and one place, since the rows that use them are about numbers: one
    // post with a guard too many, or one post too many with 3 guards each.
    for (int i = 0; i < posts; ++i) {
        elements += R"(<Element name="tower_guardian" fileName="skeleton_icon" x="300" y="150">)"
                    R"(<customParam name="units" value=")" +
                    units + R"("/></Element>)";
    }
    return elements;
}

// Tables, each of which closes the game.
const Fault TABLE_FAULTS[] = {
    {"Units", "", "", "", "Units.xml is missing"},
    {"Emitters", "</EmitterDescs>", "", "", "Emitters.xml:"},
    {"Units", "root", "", "Level", "Units.xml, line 4, Level: stands where UnitDescs belongs"},
    {"Units", R"(<UnitDesc name="HeroArcher"...>)", "", "", "lacks the row of HeroArcher at level 0"},
    {"Units", R"(name="Barbarian")", "speed", "0", "speed is \"0\", not a number from 1"},
    {"Units", R"(name="Barbarian")", "speed", "1e300", "speed is \"1e300\""},
    // Values on which a unit would never reach its point.
    {"Units", R"(name="Barbarian")", "speed", "101", "speed is \"101\", not a number from 1 to 100"},
    {"Units", R"(name="Barbarian")", "climbSpeed", "0", "climbSpeed is \"0\", not a number from 1 to 100"},
    {"Units", R"( climbSpeed="31")", "", "", "UnitDesc \"Barbarian\": lacks climbSpeed"},
    {"Units", R"(name="Barbarian")", "climbSpeed", "31\" attackAilment=\"Haste,Speed,0.5,3",
     "the fraction of attackAilment is \"0.5\", not a number from -0.5 to 0"},
    {"Units", "</UnitDescs>", "",
     R"(<UnitDesc name="Slow1" sprite="mcBarbarian" hp="9" speed="9" climbSpeed="9" attackAilment="Chill,Speed,-0.3,3"/>)"
     R"(<UnitDesc name="Slow2" sprite="mcBarbarian" hp="9" speed="9" climbSpeed="9" attackAilment="Ice,ClimbSpeed,-0.3,3"/>)"
     "</UnitDescs>",
     "UnitDesc \"Slow2\": attackAilment brings the ailments of speed together to -0.6, below the -0.5 that"},
    {"Units", "<HeroUpgradePrices", "HP", "5x,8,10,12,14", "HeroUpgradePrices: HP is \"5x\""},
    {"Towers", "<TowerUpgrade ", "Price", "-4", "TowerUpgrade: Price is \"-4\""},
    {"Towers", R"(Level="1")", "Price", "lots", "Price is \"lots\""},
    {"Towers", R"(<TowerUpgrade Level="4")", "Level", "3", "line 26, TowerUpgrade: is the second upgrade"},
    {"GeneralUpgrades", "root", "", "Upgrades", "Upgrades: stands where GeneralUpgrades"},
    {"GeneralUpgrades", "<GeneralUpgrade ", "Price", "1e12", "GeneralUpgrade: Price is \"1e12\""},
    {"GeneralUpgrades", "WindLength", "", "Gold", "ParameterName \"Gold\""},
    // What a reader would take without a word: a second record of a key, a name it never reads.
    {"Units", R"(<UnitDesc name="HeroMage")", "name", "HeroMelee",
     "UnitDesc \"HeroMelee\": is the second row of its unit at that level"},
    {"Units", R"(name="Barbarian")", "speed", "30\" sped=\"3", "has the attribute sped, which is none of"},
    {"Units", "<HeroUpgradePrices", "HP", "5,8,10,12,14\" HP=\"0", "has the attribute HP twice"},
    {"Emitters", R"(<EmitterDesc Name="RockDebris")", "Name", "BoulderFallDust",
     "is the second emitter of that name"},
    {"Towers", "<TowerUpgrade ", "Price", "4\" Name=\"Archer",
     "has the attribute Name, which is none of Level, Price"},
    {"Towers", "<TowerUpgrade ", "Price", "4.0", "Price is \"4.0\", not a whole number"},
    {"GeneralUpgrades", R"(<GeneralUpgrade Level="1")", "Level", "0", "is the second upgrade at that level"},
    {"GeneralUpgrades", R"(Level="1")", "Price", "", "Price is \"\", not a whole number"},
    // Each kind of row: a list of flags, a list of parts, a clip, a choice, a pair, a number that must not be
    // empty, and the rows that an upgrade may change in a garrison, with the range of a change.
    {"Units", R"(name="Barbarian")", "speed", "50\" abilities=\"stun,juggle",
     "abilities name \"juggle\", which is"},
    {"Units", R"(name="Barbarian")", "speed", "50\" attackAilment=\"chill,Luck,-0.5,2",
     "the unknown stat \"Luck\""},
    {"Units", R"(name="Barbarian")", "speed", "50\" attackAilment=\"chill,Speed,-0.5",
     "attackAilment is not name,stat,fraction,seconds"},
    {"Units", R"(name="Barbarian")", "sprite", "mcNobody", "sprite \"mcNobody\" names no clip"},
    {"Units", R"(name="Barbarian")", "attackType", "tickle",
     "attackType \"tickle\" is none of melee, archer,"},
    {"Units", R"(name="Barbarian")", "hp", "", "UnitDesc \"Barbarian\": lacks hp"},
    {"Units", "<HeroUpgradePrices", "HP", "5,8", "HeroUpgradePrices: HP lists fewer than 5 prices"},
    {"Emitters", R"(Name="BoulderFallDust")", "PositionOffset", "20", "PositionOffset is not x,y"},
    {"Emitters", R"(Name="BoulderFallDust")", "Acceleration", "0,fast", "Acceleration is \"fast\""},
    {"Emitters", R"(Name="BoulderFallDust")", "ImageCls", "fx_nothing",
     "\"fx_nothing\" names no clip or bitmap"},
    {"Towers", R"(<UnitDesc hp="30")", "hp", "30\" speed=\"5",
     "has the attribute speed, which is none of hp, hpRegen, attackDamage, attackRadius, attackCooldown, "
     "projectileSpeed"},
    {"Towers", R"(<UnitDesc hp="30")", "hp", "-3001",
     "hp is \"-3001\", not a whole number from -3000 to 300000"},
    {"Towers", R"(<TowerDesc Name="Swordsman")", "Name", "", "TowerDesc: lacks Name"},
    {"GeneralUpgrades", R"(ParameterName="WindLength")", "", R"(ParameterName="HeroDodgeChance")",
     "Value is \"300\", not a number from 0 to 1"},
    // Text that is no UTF-8.
    {"Units", "<?xml", "", std::string(1, '\0') + "<?xml", "Units.xml, line 1: holds a NUL byte"},
    {"Units", "Osric", "", "Osr\xE9", "Units.xml, line 12: holds bytes that are not UTF-8"},
    {"Units", "", "", "\xFF\xFE<\0?\0x\0", "Units.xml is written in UTF-16"},
};

// Levels and layouts, each of which costs only its battle.
const Fault BATTLE_FAULTS[] = {
    {LEVEL, "", "", "", "Level/level1.xml is missing"},
    {MAP, "</Level>", "", "", "Map/map1.xml:"},
    {MAP, "", "", "<Level/>", "has 0 backgrounds"},
    // Numbers that would crash, hang or strand the battle.
    {MAP, FIRST_NODE, "x", "nan", "line 9, Element \"node1\": x is \"nan\", not a number from -20000"},
    {MAP, FIRST_NODE, "x", "1e300", "x is \"1e300\""},
    {LEVEL, GROUP, "UnitCount", "100000", "line 8, WaveGroup of \"Barbarian\": UnitCount is \"100000\""},
    {LEVEL, GROUP, "UnitCount", "2000000000", "UnitCount is \"2000000000\""},
    {LEVEL, GROUP, "UnitCount", "-4", "UnitCount is \"-4\""},
    {LEVEL, GROUP, "UnitCount", "NaN", "UnitCount is \"NaN\""},
    {LEVEL, GROUP, "UnitCount", "4294967295", "UnitCount is \"4294967295\""},
    {LEVEL, GROUP, "UnitCount", "4.5", "not a whole number"},
    {LEVEL, "<WaveDesc...</Level>", "", "</Level>", "Level/level1.xml, line 2, Level: has no WaveDesc"},
    {LEVEL, GROUP, "MinUnitDistance", "nan", "MinUnitDistance is \"nan\""},
    {LEVEL, GROUP, "Path", "ground\" StartingOffset=\"1e300", "StartingOffset is \"1e300\""},
    {LEVEL, R"(<WaveDesc Delay="17")", "Delay", "1e300", "WaveDesc: Delay is \"1e300\""},
    {LEVEL, "<Level ", "StartGold", "-500", "StartGold is \"-500\""},
    {LEVEL, "<Level ", "StartGold", "99999999999", "StartGold is \"99999999999\""},
    // Names of what is not there.
    {LEVEL, GROUP, "UnitType", "Nobody",
     "Level/level1.xml, line 8, WaveGroup of \"Nobody\": names the unit \"Nobody\", which Units.xml "
     "lacks"},
    {LEVEL, GROUP, "Path", "nowhere", "names the path \"nowhere\", which the level lacks"},
    {LEVEL, "node9,", "", "node99,", "the node \"node99\", which Map/map1.xml lacks"},
    {LEVEL, "<Level ", "Spells", "Wind,Firestorm", "Spells name \"Firestorm\""},
    {LEVEL, "<Level ", "Towers", "Ballista,0", "Towers name \"Ballista\""},
    {LEVEL, "<Level ", "Towers", "Swordsman,9", "the cap of Swordsman is \"9\""},
    {LEVEL, GROUP, "Path", "ground\" WaveType=\"stampede", "WaveType \"stampede\" is none of"},
    {LEVEL, "root", "", "Levels", "Levels: stands where Level belongs"},
    {MAP, R"(elem1="node1")", "elem2", "nowhere", "link from \"node1\" to \"nowhere\": elem2 names"},
    {MAP, R"(<Element name="node2")", "name", "node1", "line 19, Element \"node1\": is the second node"},
    {MAP, R"(<Element name="arrow")", "layer", "99", "layer is \"99\", not a whole number from 0 to 2"},
    {MAP, R"(<Element name="hero"...>)", "", "", "Level: has tower spots but no hero start"},
    {MAP, R"(name="spot_upper4")", "x", "abc", "x is \"abc\""},
    {MAP, R"(<Element name="bg")", "x", "-20000",
     "line 43, Element \"spot_upper4\": lies off the background"},
    {MAP, R"(value="walk")", "", R"(value="hop")", "the type \"hop\" is none of walk, climb, helper"},
    // Written twice, misspelt, missing, empty or read as something else.
    {LEVEL, "<Level ", "StartGold", "160\" StartGold=\"-500",
     "line 2, Level: has the attribute StartGold twice"},
    {LEVEL, "StartGold=", "", "StartGlod=", "Level: has the attribute StartGlod, which is none of MapName"},
    {LEVEL, R"( StartGold="160")", "", "", "line 2, Level: lacks StartGold"},
    {LEVEL, "<Level ", "StartGold", "", "StartGold is \"\", not a whole number"},
    {LEVEL, "<Level ", "StartGold", "1e3", "StartGold is \"1e3\", not a whole number"},
    {LEVEL, "UnitCount=", "", "UnitCont=", "line 8, WaveGroup of \"Barbarian\": has the attribute UnitCont"},
    {LEVEL, GROUP, "UnitCount", "4 units", "UnitCount is \"4 units\""},
    {LEVEL, GROUP, "Path", "ground\" Path=\"upperground", "has the attribute Path twice"},
    {LEVEL, "<WaveGroup ", "", "<WaveGroup1 ", "line 8, WaveGroup1 of \"Barbarian\": stands in WaveDesc"},
    {LEVEL, "</WaveDesc>", "", "ambush</WaveDesc>", "WaveDesc: holds the text \"ambush\""},
    {MAP, "</Level>", "", "</Level><Level/>", "Map/map1.xml: holds more than one element at the top"},
    // Waves that bring nobody, whose battle would never end.
    {LEVEL, GROUP, "UnitCount", "0", "UnitCount is \"0\", not a whole number from 1 to 200"},
    {LEVEL, "<WaveGroup ...>", "", "", "line 7, WaveDesc: has no WaveGroup"},
    // A line that the last of its units would walk for hours.
    {LEVEL, R"(UnitCount="4" Path="ground" MinUnitDistance="20")", "",
     R"(UnitCount="200" Path="ground" MinUnitDistance="5000")",
     "line 7, WaveDesc: lines its units up 1003000 pixels behind their entries, more than the 20000 that a "
     "wave may"},
    // Paths that cannot be walked from an entry to a goal.
    {LEVEL, R"(<Path name="ground")", "nodes", "node1", "line 3, Path \"ground\": nodes names 1, not"},
    {LEVEL, R"(<Path name="ground")", "nodes", "node14,node13,node10,node9,node8,node7,node6,node1",
     "its path \"ground\" in Map/map1.xml starts at \"node14\", which is no entry"},
    {LEVEL, R"(<Path name="ground")", "nodes", "node1,node2,node3", "ends at \"node3\", which is no goal"},
    {LEVEL, R"(UnitType="Barbarian" UnitCount="4" Path="ground")", "",
     R"(UnitType="Golem" UnitCount="1" Path="upperground")",
     "has no way from \"node2\" to \"upper1\" that a giant can walk"},
    {LEVEL, GOLEM, "", Riding("Golem", 1, "tail,tail_node1,tail_node2,2,0,20,Orc"),
     "seats riders from \"tail_node1\" to \"tail_node2\" of the limb \"tail\", which Golem lacks"},
    // Giants, each of which costs the battle as much as many units.
    {LEVEL, R"(UnitType="Barbarian" UnitCount="4")", "", R"(UnitType="Golem" UnitCount="21")",
     "line 8, WaveGroup of \"Golem\": brings its wave to 21 giants, more than the 20 that a wave can hold"},
    {LEVEL, GOLEM, "", Riding("Mammoth", 6, "body,body_node4,body_node6,3,0,20,Orc,Golem"),
     "line 27, WaveGroup of \"Mammoth\": brings its wave to 24 giants"},
    {LEVEL, "<WaveDesc...</Level>", "",
     [] {
         // Called on the spot while the table is being built. The row replaces everything from the
         // first WaveDesc to the end of the document, so the text returned must close Level again.
         std::string waves;
         // 7 waves of 10 giants make 70, above the 60 of a level, while each wave stays below its
         // own limit of 20. A single larger wave would bring up the notice about waves instead.
         for (int i = 0; i < 7; ++i)
             waves +=
                 R"(<WaveDesc Delay="17"><WaveGroup UnitType="Golem" UnitCount="10" Path="ground"/></WaveDesc>)";
         return waves + "</Level>";
     }(),
     "WaveGroup of \"Golem\": brings the level to 70 giants, more than the 60 that a level can hold"},
    // The parts of the riders, the parameters of a layout's elements and a picture that is not there.
    {LEVEL, GOLEM, "", Riding("Golem", 1, "tail,,tail_node2,2,0,20,Orc"),
     "CustomParam \"Riders\": Value has an empty name"},
    {LEVEL, GOLEM, "", Riding("Golem", 1, "tail,tail_node1,tail_node2,0,0,20,Orc"),
     "the count of riders is \"0\", not a whole number from 1 to 20"},
    {MAP, R"(<customParam name="type" value="walk"/>)", "", "", "lacks the parameter type"},
    {MAP, R"(<customParam name="type" value="walk"/>)", "",
     R"(<customParam name="type" value="walk"/><customParam name="room" value="1.5"/>)",
     "the parameter room is \"1.5\", not a whole number"},
    {MAP, R"(name="spot_node3" fileName="tower_spot" x="392" y="149"/>)", "",
     R"(name="spot_node3" fileName="tower_spot" x="392" y="149"><customParam name="depth" value="deep"/></Element>)",
     "Element \"spot_node3\": the parameter depth is \"deep\""},
    {MAP, R"(<Element name="arrow")", "fileName", "", "Element \"arrow\": lacks fileName"},
    {MAP, R"(<Element name="arrow")", "fileName", "nothing_here",
     "fileName \"nothing_here\" names no clip or picture"},
    // Names of documents are plain names.
    {LEVEL, "<Level ", "MapName", "../../outside", "MapName \"../../outside\" is not the plain name"},
    {LEVEL, "<Level ", "MapName", "/tmp/map1", "MapName \"/tmp/map1\" is not the plain name"},
    {LEVEL, "<Level ", "MapName", "..\\map1", "is not the plain name"},
    {LEVEL, "<Level ", "MapName", "map1&#0;x", "Level/level1.xml, line 2: holds a reference to the NUL"},
    // Layouts on which a battle could not be played.
    {MAP, R"(name="spot_node3")", "x", "393",
     "line 46, Element \"spot_node3\": stands where no path node is"},
    {MAP, R"(name="node2")", "x", "629", "link from \"node1\" to \"node2\": is 0 pixels long"},
    {MAP, R"(elem1="node1")", "elem2", "node1",
     "link from \"node1\" to \"node1\": leads from a node to itself"},
    {MAP, "</Level>", "", R"(<Element name="lost" fileName="path_node" x="0" y="0"/></Level>)",
     "Element \"lost\": is joined by no link to a node where enemies enter"},
    {MAP, "</Level>", "",
     R"(<Element name="door" fileName="path_node" x="0" y="0"><customParam name="head" value=""/></Element></Level>)",
     "Element \"door\": is an entry from which no links lead to a goal"},
    {MAP, R"(name="head")", "", R"(name="haed")", "has the parameter \"haed\", which is none of head, goal"},
    {MAP, R"(<customParam name="head" value=""/>)", "",
     R"(<customParam name="head" value=""/><customParam name="head" value=""/>)",
     "Element \"node1\": has the parameter \"head\" twice"},
    {MAP, FIRST_NODE, "x", "629\" layer=\"1", "Element \"node1\": has the attribute layer, which is none of"},
    {MAP, FIRST_NODE, "y", "149\" y=\"0", "has the attribute y twice"},
    {MAP, "</Level>", "", "<Thing/></Level>", "Thing: stands in Level, which holds Element"},
    {MAP, "</Level>", "", Guards(1, MAX_POST_GUARDS + 1) + "</Level>",
     "Element \"tower_guardian\": has 11 units, more than the 10 of a guardian post"},
    {MAP, "</Level>", "", Guards(MAX_GUARDIAN_POSTS + 1, 3) + "</Level>",
     "Element \"tower_guardian\": is more than the 50 guardian posts of a layout"},
    {MAP, "</Level>", "", ManyNodes(MAX_PATH_NODES) + "</Level>",
     "Element \"many1976\": is more than the 2000 path nodes of a layout"},
};

// A local build whose documents are good copies until one is spoilt.
class LocalBuildTest : public ScreenTest {
protected:
    // The folder is a member, so it exists by the time this body hands its path to the settings.
    // All six documents must be written before a test launches the game, which reads them from
    // there.
    LocalBuildTest() {
        BuildSettings::Get().LOCAL_BUILD = true;
        BuildSettings::Get().DocumentFolder = m_documents.Path();
        for (const char* name :
             {"Units", "Emitters", "Towers", "GeneralUpgrades", "Level/level1", "Map/map1"}) {
            // The folders Level and Map need no preparation, as Write makes the parent of whatever
            // it writes.
            Write(name, Good(name));
        }
    }

    // Gives a string of its own, which Spoilt may edit while the embedded text stays as it is.
    // Every fault therefore starts from good text and never adds to the one before.
    static std::string Good(const std::string& name) {
        return std::string(Embedded::Get("Resources/" + name + ".xml"));
    }

    // Fails loudly where the text to be spoilt is not found, so that a typo in a fault cannot spoil another
    // place and fail for a reason that misleads.
    static std::string Spoilt(const Fault& fault) {
        std::string text = Good(fault.Document);
        // Takes the place of a bare find, whose npos would slip into the sums below and end in an
        // edit somewhere else or an error that says nothing. The message prints the text with its
        // quotes and escapes, so that stray spaces can be seen.
        const auto find = [&](const std::string& what, std::size_t from) {
            const std::size_t at = text.find(what, from);
            if (at == std::string::npos)
                throw std::logic_error(testing::PrintToString(what) + " is not in " + fault.Document);
            return at;
        };
        const std::string& where = fault.Where;
        // The value is the whole document here. If it is empty too, the result is "", which Write
        // turns into a missing file.
        if (where.empty()) return fault.Value;
        if (where == "root") {
            // The first "<" may open the XML declaration or a comment, so the search goes on until
            // a letter follows the "<". In "<?xml ...?>" it meets "?" and moves on to the next
            // one. The cast is needed because isalpha is undefined for negative values, which a
            // plain char may hold.
            std::size_t start = find("<", 0) + 1;
            while (!std::isalpha(static_cast<unsigned char>(text[start]))) start = find("<", start) + 1;
            // The name ends at a space if the root has attributes and at ">" if it has none, so
            // both "<Level " and "<Level>" give "Level".
            const std::string name = text.substr(start, text.find_first_of(" >", start) - start);
            // Searched from the back, because the root closes last. The 2 skips "</", so that the
            // name alone is replaced.
            const std::size_t end = text.rfind("</" + name) + 2;
            // The closing tag goes first. A new name of another length, such as Levels for Level,
            // would shift the text after the opening tag and make this position wrong.
            text.replace(end, name.size(), fault.Value);
            return text.replace(start, name.size(), fault.Value);
        }
        // The first part of the range is looked up from the top and the second from where the
        // first begins. Both ends are replaced too, so a row that wants to keep one repeats it in
        // its value: "<WaveDesc...</Level>" becomes "</Level>", which leaves a level without
        // waves.
        if (const std::size_t dots = where.find("..."); dots != std::string::npos) {
            const std::size_t from = find(where.substr(0, dots), 0);
            const std::string last = where.substr(dots + 3);
            // The length runs from the start of the first part to the end of the last: a range
            // that begins at 100 and whose last part of 8 characters stands at 250 gives 250 + 8 -
            // 100 = 158.
            return text.replace(from, find(last, from) + last.size() - from, fault.Value);
        }
        const std::size_t at = find(where, 0);
        if (fault.Attribute.empty()) return text.replace(at, where.size(), fault.Value);
        // The space in front keeps Name from matching inside ParameterName. The 3 stands for that
        // space, the equals sign and the opening quote: for StartGold the value begins 9 + 3 = 12
        // characters after the space.
        const std::size_t value = find(' ' + fault.Attribute + "=\"", at) + fault.Attribute.size() + 3;
        // The first ">" after the match is taken as the end of the element, which holds as long as
        // no attribute value in between contains one. An attribute found beyond it belongs to
        // another element.
        if (value > text.find('>', at))
            throw std::logic_error(fault.Attribute + " is not in the element at " +
                                   testing::PrintToString(where));
        // Replaces up to the next quote and leaves that quote standing, so it closes whatever the
        // value ends with. The value 30" sped="3 for speed thus gives speed="30" sped="3", two
        // complete attributes.
        return text.replace(value, find("\"", value) - value, fault.Value);
    }

    // No text stands for no file.
    void Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = m_documents.Path() / (name + ".xml");
        // Does nothing if the folder is there already, so writing a document again is fine.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the file is removed or the game opens it. Opening it also empties the file,
        // and nothing of a longer earlier text remains.
        std::ofstream(file) << text;
        // The file was just created if it was not there, so this works the same whether or not the
        // document existed before.
        if (text.empty()) std::filesystem::remove(file);
    }

    // Each test gets a fixture of its own and with it a new folder, so a fault left behind by one
    // test cannot reach the next.
    TempFolder m_documents;
};

// Goes through the ways in which a row can miss: the text itself, the attribute, an attribute of a
// later element, and the last or the first part of a range. All of them must throw while the text
// is being spoilt, before any document is written.
TEST_F(LocalBuildTest, AFaultWhoseTextIsNotThereIsRefusedRatherThanSpoilingAnotherPlace) {
    const Fault typos[] = {
        {LEVEL, "<Levle ", "StartGold", "-500", ""},
        {LEVEL, "<Level ", "StartGlod", "-500", ""},
        // The attribute stands further on, in another element.
        {LEVEL, "<Level ", "UnitCount", "0", ""},
        {LEVEL, "<WaveDesc...</Levle>", "", "</Level>", ""},
        {LEVEL, "<WaveDecs...</Level>", "", "</Level>", ""},
        {MAP, R"(name="nod1")", "", "", ""},
    };
    for (const Fault& typo : typos) {
        SCOPED_TRACE(typo.Where + " " + typo.Attribute);
        EXPECT_THROW(Spoilt(typo), std::logic_error);
    }
    // A row without a typo must still go through; otherwise a Spoilt that threw every time would
    // pass the checks above.
    EXPECT_NE(Spoilt({LEVEL, "<Level ", "StartGold", "-500", ""}).find(R"(StartGold="-500")"),
              std::string::npos);
}

TEST_F(LocalBuildTest, ABrokenTableIsNamedAndTheGameCloses) {
    for (const Fault& fault : TABLE_FAULTS) {
        // All rows fail on the same few lines of this loop, so the trace is what tells which row
        // it was.
        SCOPED_TRACE(fault.Document + ": " + fault.Says);
        Write(fault.Document, Spoilt(fault));
        // Every fault needs a launch of its own, because closing the notice ends the game.
        Launch();
        m_driver->Wait(DIALOG_STEPS);
        EXPECT_TRUE(Says("The game must close"));
        EXPECT_TRUE(Says(fault.Says)) << testing::PrintToString(Driver::Texts());
        // The game has to stay open until the notice is confirmed, or the player would never get
        // to read it.
        EXPECT_FALSE(m_app->HasEnded());
        Click("okBtn");
        EXPECT_TRUE(m_app->HasEnded());
        // The next row may spoil another table, and this one would then still be broken and could
        // be named in its place.
        Write(fault.Document, Good(fault.Document));
    }
}

TEST_F(LocalBuildTest, ABrokenLevelOrMapIsNamedAndLeadsBackToTheWorldMap) {
    // One launch is enough for all rows: the notice leads back to the world map, and entering the
    // stage reads the level and its layout again from the folder.
    LaunchOnWorldMap();
    m_driver->Wait(DIALOG_STEPS);
    for (const Fault& fault : BATTLE_FAULTS) {
        SCOPED_TRACE(fault.Document + ": " + fault.Says);
        Write(fault.Document, Spoilt(fault));
        TurnPage("stage1");
        EXPECT_TRUE(Says("This battle could not be loaded"));
        EXPECT_TRUE(Says(fault.Says)) << testing::PrintToString(Driver::Texts());
        Click("okBtn");
        // Finding the stage again shows that the world map is back, and the next round needs it to
        // enter the battle. The check after it makes sure that no half-loaded map stays behind.
        EXPECT_TRUE(Shows("stage1"));
        EXPECT_EQ(Game().GetMap(), nullptr);
        Write(fault.Document, Good(fault.Document));
    }
    // With both documents good again the same game must still be able to start the battle, so none
    // of the failed attempts may have left anything that blocks it.
    TurnPage("stage1");
    EXPECT_NE(Game().GetHero(), nullptr);
}

TEST_F(LocalBuildTest, ALayoutThatCannotBeReadIsCalledWhatItIs) {
    const std::filesystem::path layout = m_documents.Path() / "Map/map1.xml";
    // Each case puts something else where the layout belongs. A read of /dev/zero never comes to
    // an end, so that case would hang if the kind of file were not looked at before its contents.
    // The link that points to itself can never be resolved, which is the error about too many
    // levels.
    const struct {
        std::function<void()> Make;
        std::string Says;
    } cases[] = {
        {[&] { std::filesystem::create_directory(layout); }, "which is not a file"},
        {[&] { std::filesystem::create_symlink("/dev/zero", layout); }, "which is not a file"},
        {[&] { std::filesystem::create_symlink(m_documents.Path() / "gone.xml", layout); },
         "which is a link to nothing"},
        {[&] { std::filesystem::create_symlink(layout, layout); },
         "which cannot be opened: too many levels of symbolic links"},
        {[&] {
             // 70 << 20 is 73400320 spaces, or 70 MiB, above the limit of 64 MiB. Spaces before
             // the closing tag keep the XML well formed, so its size is all that is wrong with it.
             Write("Map/map1", Spoilt({MAP, "</Level>", "", std::string(70 << 20, ' ') + "</Level>", ""}));
         },
         "which is larger than the 64 MiB that a document may have"},
        // The last, as the layouts have no folder after it.
        {[&] {
             // The whole folder has to go first, as a file named Map cannot be created while a
             // folder of that name is there.
             std::filesystem::remove_all(layout.parent_path());
             std::ofstream(layout.parent_path()) << "a file";
         },
         "which is missing, as Map is not a folder"},
    };
    LaunchOnWorldMap();
    m_driver->Wait(DIALOG_STEPS);
    for (const auto& [make, says] : cases) {
        SCOPED_TRACE(says);
        // Clears what the case before left, since a folder or link cannot be created where
        // something already stands. This removes a link itself and not its target, and it is no
        // error if nothing is there.
        std::filesystem::remove(layout);
        make();
        TurnPage("stage1");
        // The blame goes to the line of the level that names the layout, because an unreadable
        // layout has no line of its own to point to.
        EXPECT_TRUE(
            Says("This battle could not be loaded. Level/level1.xml, line 2, Level: MapName names "
                 "Map/map1.xml, " +
                 says))
            << testing::PrintToString(Driver::Texts());
        Click("okBtn");
    }
}

// The text in UTF-16 or UTF-32 of one in ASCII, with or without its byte-order mark.
std::string Widened(std::string_view text, std::size_t width, bool bBigEndian, bool bMarked) {
    std::string wide;
    // Appends one character as width bytes. Every character fits one unit, which holds for ASCII
    // in UTF-16 and UTF-32 alike.
    const auto put = [&](char32_t c) {
        for (std::size_t i = 0; i < width; ++i) {
            // Little-endian writes the lowest byte first, big-endian the highest. With a width of
            // 2, "A" (0x41) becomes 41 00 in the first case, by shifts of 0 and 8, and 00 41 in
            // the second, by shifts of 8 and 0.
            const std::size_t shift = 8 * (bBigEndian ? width - 1 - i : i);
            wide += static_cast<char>((c >> shift) & 0xFF);
        }
    };
    // The mark is written like any other character, so it takes on the byte order by itself: FF FE
    // for little-endian UTF-16, FE FF for big-endian.
    if (bMarked) put(0xFEFF);
    // The cast goes through unsigned char, because a negative char would widen to a value with all
    // its upper bits set.
    for (const char c : text) put(static_cast<unsigned char>(c));
    return wide;
}

TEST_F(LocalBuildTest, ANameOrAnEncodingThatCannotBeReadIsToldForWhatItIs) {
    const std::string layout = Good(MAP);
    // The longest name that is still accepted: its 251 bytes and ".xml" make 255, the usual limit
    // of a file name. It must get as far as being looked for and be reported as missing, while one
    // byte more is refused for its length.
    const std::string longest(Documents::MAX_NAME, 'm');
    const std::string named = "Level/level1.xml, line 2, Level: MapName ";
    // The names are tried at the limit, beyond it and with characters that a plain name may not
    // hold. The encodings come with and without a mark, since unmarked text has to be known by its
    // zero bytes. The row with the NUL byte passes a length of 8, seven characters and the NUL,
    // because a string made from the bare literal would stop before it.
    const Fault faults[] = {
        {LEVEL, "<Level ", "MapName", std::string(300, 'm'),
         named + "\"" + std::string(40, 'm') + "...\" is 300 bytes long, more than the 251 that a layout's"},
        {LEVEL, "<Level ", "MapName", longest + "m",
         named + "\"" + std::string(40, 'm') + "...\" is 252 bytes long, more than the 251"},
        {LEVEL, "<Level ", "MapName", longest, named + "names Map/" + longest + ".xml, which is missing"},
        {LEVEL, "<Level ", "MapName", "nomap", named + "names Map/nomap.xml, which is missing"},
        {LEVEL, "<Level ", "MapName", "map1.xml", named + "\"map1.xml\" is not the plain name of a layout"},
        {LEVEL, "<Level ", "MapName", "Map/map1", named + "\"Map/map1\" is not the plain name"},
        {LEVEL, "<Level ", "MapName", "k\xC3\xA4rta",
         named + "\"k\xC3\xA4rta\" is not the plain name of a layout in Map/: letters a to z"},
        {LEVEL, "<Level ", "MapName", " map1", named + "\" map1\" is not the plain name"},
        {MAP, "", "", Widened(layout, 2, false, false),
         "Map/map1.xml is written in UTF-16; documents are UTF-8"},
        {MAP, "", "", Widened(layout, 2, true, false), "Map/map1.xml is written in UTF-16"},
        {MAP, "", "", Widened(layout, 2, true, true), "Map/map1.xml is written in UTF-16"},
        {MAP, "", "", Widened(layout, 4, false, false),
         "Map/map1.xml is written in UTF-32; documents are UTF-8"},
        {MAP, "", "", Widened(layout, 4, true, false), "Map/map1.xml is written in UTF-32"},
        {MAP, "", "", Widened(layout, 4, false, true), "Map/map1.xml is written in UTF-32"},
        {MAP, "", "", Widened(layout, 4, true, true), "Map/map1.xml is written in UTF-32"},
        {MAP, "", "", "\xFF\xFE" + layout, "Map/map1.xml is written in UTF-16"},
        {MAP, "", "", "\xEF\xBB\xBF" + Widened(layout, 2, false, false), "Map/map1.xml is written in UTF-16"},
        {MAP, R"(encoding="UTF-8")", "", R"(encoding="ISO-8859-1")",
         "Map/map1.xml, line 1: declares the encoding \"ISO-8859-1\"; documents are UTF-8"},
        {MAP, "<Level>", "", std::string("<Level>\0", 8), "Map/map1.xml, line 3: holds a NUL byte"},
        {MAP, "Meadow", "", "Mead\xF6w", "Map/map1.xml, line 2: holds bytes that are not UTF-8"},
    };
    LaunchOnWorldMap();
    m_driver->Wait(DIALOG_STEPS);
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.Says);
        Write(fault.Document, Spoilt(fault));
        TurnPage("stage1");
        // Here the words must follow directly on the opening sentence of the notice, so these rows
        // check how the message begins and not just a part of it.
        EXPECT_TRUE(Says("This battle could not be loaded. " + fault.Says))
            << testing::PrintToString(Driver::Texts());
        Click("okBtn");
        Write(fault.Document, Good(fault.Document));
    }
    // The mark of UTF-8 is UTF-8.
    Write(MAP, "\xEF\xBB\xBF" + layout);
    // A good layout that starts with the UTF-8 mark must load and play, so the mark may not be
    // taken for a foreign encoding or for stray text.
    TurnPage("stage1");
    EXPECT_NE(Game().GetHero(), nullptr);
}

// The three faults bring up notices of different kinds, about an attribute, about bytes that are
// not UTF-8 and about broken XML. All must count lines alike.
TEST_F(LocalBuildTest, ANoticeCountsLinesHoweverTheyEnd) {
    const Fault faults[] = {
        {LEVEL, GROUP, "UnitCount", "0", "Level/level1.xml, line 8, WaveGroup"},
        {LEVEL, "Barbarian", "", "Barbari\xE9n", "Level/level1.xml, line 8: holds bytes that are not UTF-8"},
        {LEVEL, GROUP, "", "<WaveGroup <", "Level/level1.xml:8:"},
    };
    LaunchOnWorldMap();
    m_driver->Wait(DIALOG_STEPS);
    for (const std::string end : {"\r", "\r\n"}) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(testing::PrintToString(end) + ": " + fault.Says);
            std::string text;
            // The line ends are swapped after the spoiling, so the matches in the rows can be
            // written for the text as it is embedded.
            for (const char c : Spoilt(fault)) text += c == '\n' ? end : std::string(1, c);
            // The good text need not be put back in between, as every round writes the whole level
            // anew and no other document is touched.
            Write(LEVEL, text);
            TurnPage("stage1");
            EXPECT_TRUE(Says(fault.Says)) << testing::PrintToString(Driver::Texts());
            Click("okBtn");
        }
    }
}

// The node is in the layout, so saying that the layout lacks it would send the reader after the
// wrong mistake. What is wrong is that no link leads to it from an entry.
TEST_F(LocalBuildTest, ANodeThatNoEntryLeadsToIsNotCalledMissing) {
    // A side road that leads onto the ground road, and that nothing leads onto.
    Write("Map/map1", Spoilt({"Map/map1", "</Level>", "",
                              R"(<Element name="side" fileName="path_node" x="392" y="300"/>
                                 <Element class="tzLinkElement" elem1="side" elem2="node3">
                                 <customParam name="type" value="walk"/></Element></Level>)",
                              ""}));
    // The path now goes from node2 to side and on to node3. The second step has its link, but the
    // first has none.
    Write("Level/level1", Spoilt({"Level/level1", "node2,node3,", "", "node2,side,node3,", ""}));
    LaunchOnWorldMap();
    m_driver->Wait(DIALOG_STEPS);
    TurnPage("stage1");
    EXPECT_TRUE(
        Says("its path \"ground\" names the node \"side\", which no link of Map/map1.xml leads to "
             "from an entry"))
        << testing::PrintToString(Driver::Texts());
}

// A tool that meets a battle which cannot be loaded ends with the notice that the player would see.
void ExpectEndsWithNotice(const std::function<void()>& run, const std::string& notice) {
    // The run must throw a runtime_error. Coming back normally is recorded as a failure, and an
    // exception of another type passes through and fails the test that called this.
    try {
        run();
        ADD_FAILURE() << "it went on as if nothing broke";
    } catch (const std::runtime_error& error) {
        // In the exception a line break stands between the opening sentence and the details, where
        // the checks of the screen expect a space.
        EXPECT_NE(std::string(error.what()).find("This battle could not be loaded.\n" + notice),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(LocalBuildTest, APlayedBattleThatCannotBeLoadedEndsWithItsNotice) {
    Write("Level/level1", Spoilt({"Level/level1", "<Level ", "StartGold", "-500", ""}));
    Launch();
    const auto idle = Player::Create("idle");
    // Battles are counted from 0 here, so 0 plays the spoilt Level/level1. The negative gold must
    // stop it before the idle player has anything to play.
    ExpectEndsWithNotice([&] { PlayBattle(*m_app, 0, *idle); }, "Level/level1.xml, line 2, Level: StartGold");
}

TEST_F(LocalBuildTest, TheMonkeyOnALevelThatCannotBeLoadedEndsWithItsNotice) {
    Write("Level/level1", Spoilt({LEVEL, GROUP, "UnitCount", "0", ""}));
    // The monkey counts levels from 1, unlike PlayBattle. It is run without a Launch in this test
    // and still has to meet the spoilt level in the folder, as the settings made by the fixture
    // are global.
    const Monkey monkey{.seed = 3, .steps = 600, .level = 1};
    ExpectEndsWithNotice([&] { monkey.Run(); }, "Level/level1.xml, line 8, WaveGroup");
}

TEST_F(LocalBuildTest, TheToolsWaitForTheTablesAndForNoDialogForEver) {
    Launch();
    m_driver->AwaitTables();
    Game().NewGame(0);
    IGame::GetInstance()->SkipToBattle(0);
    m_driver->Wait(3);
    // An ASSERT, because the steps below need a running battle; without one they could throw for
    // another reason and pass.
    ASSERT_NE(Game().GetHero(), nullptr);

    // A dialog that is no tutorial and that nothing closes.
    const auto notice = Library::Create<Clip>("mcTowerSpot");
    // The clip is put on the layer and also registered as a dialog, so the battle has an open
    // dialog that no button will ever close.
    IGame::GetLayer(LAYER_GUI).AddChild(notice);
    Game().GetDialogMgr()->AddDialog(notice);
    // Playing on must give up with an exception. A wait without an end would hang the whole run of
    // tests instead of failing this one.
    EXPECT_THROW(m_driver->Play(1), std::runtime_error);
    // The same holds for waiting on a name that never appears on the screen.
    EXPECT_THROW(m_driver->Await("nothingOfThisName"), std::runtime_error);
}

}  // namespace
