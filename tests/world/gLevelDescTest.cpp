/*
 * Checks level documents at three points: the campaign levels against their maps and a table of
 * totals, the reading and checking of small levels written here, and loading from files in a local
 * build. Layout turns a map into sets of names and places and maps of links, and answers which
 * nodes can be reached from which, so wave paths are followed without starting a battle.
 */
#include "world/gLevelDesc.h"

#include <algorithm>
#include <set>

#include "PlatformTest.h"
#include "platform/CheckedXml.h"
#include "platform/Documents.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "world/LevelCheck.h"

namespace {

// Just enough of a layout to hold a level against it.
class Layout {
public:
    // Only the Element children directly under the root are read. Nodes and links may come in any
    // order, since links are kept by name and followed only when a question is asked.
    explicit Layout(const std::string& name) {
        const XmlDocument document = Documents::Embedded("Map/" + name);
        for (const pugi::xml_node element : document->document_element().children("Element")) Read(element);
    }

    // Units take links in either direction; giants take only those that can be walked.
    bool Connects(const std::string& from, const std::string& to, bool bWalkOnly) const {
        // The two nodes need not be neighbours, as any chain of links will do. The start belongs
        // to the result, so a node always connects to itself.
        return Reach({from}, bWalkOnly ? m_walkLinks : m_allLinks).contains(to);
    }

    // The nodes that the game can find by name.
    std::set<std::string> NodesAheadOfEntries() const { return Reach(Entries, m_forwardLinks); }

    // Names of path nodes that carry a head or goal parameter, and of the units that guard towers.
    // A unit listed for several towers appears once.
    std::set<std::string> Entries, Goals, Guards;
    // Exact coordinates, so a spot lies on a node only if both numbers are equal.
    std::set<std::pair<double, double>> NodePlaces, SpotPlaces;

private:
    using Links = std::multimap<std::string, std::string>;

    // The first branch that fits decides: fileName comes before name, and an element counts as a
    // link only if neither matched. One that fits no branch is ignored.
    void Read(const pugi::xml_node& element) {
        // A missing parameter comes back as a null node, which tests false and whose attributes
        // read as empty text, so the chained calls below need no check of their own.
        const auto param = [&](const char* name) {
            return element.find_child_by_attribute("customParam", "name", name);
        };
        const std::string name = element.attribute("name").value();
        const std::string kind = element.attribute("fileName").value();
        const std::pair place(element.attribute("x").as_double(), element.attribute("y").as_double());

        if (kind == "path_node") {
            NodePlaces.insert(place);
            // The parameter's presence is what counts. An empty value still makes the node an
            // entry.
            if (param("head")) Entries.insert(name);
            if (param("goal")) Goals.insert(name);
        } else if (kind == "tower_spot") {
            SpotPlaces.insert(place);
        } else if (name == "tower_guardian") {
            for (const auto guard : Split(param("units").attribute("value").value(), ','))
                Guards.emplace(guard);
        } else if (element.attribute("elem1")) {
            const std::string from = element.attribute("elem1").value();
            const std::string to = element.attribute("elem2").value();
            m_forwardLinks.emplace(from, to);
            // A link from a to b is stored as a to b and b to a, so it can be followed either way.
            // Only m_forwardLinks keeps the direction written in the map.
            m_allLinks.insert({{from, to}, {to, from}});
            // The std::string makes this compare the text. Two plain character pointers would be
            // compared by address.
            if (param("type").attribute("value").value() == std::string("walk")) {
                m_walkLinks.insert({{from, to}, {to, from}});
            }
        }
    }

    // The copy passed in is both the result and the record of visited nodes, while open holds
    // nodes whose links are still to be followed. A node is queued only when first inserted, so
    // loops end: with links a-b, b-c and c-a, starting from a gives a, b, c, and the way back to a
    // adds nothing.
    static std::set<std::string> Reach(std::set<std::string> reached, const Links& links) {
        for (std::vector open(reached.begin(), reached.end()); !open.empty();) {
            // Looked up before the pop, since back() is the key. The iterators point into links,
            // so they stay valid while open shrinks and grows.
            auto [link, end] = links.equal_range(open.back());
            open.pop_back();
            for (; link != end; ++link) {
                if (reached.insert(link->second).second) open.push_back(link->second);
            }
        }
        return reached;
    }

    // Multimaps, because several links can leave one node.
    Links m_forwardLinks, m_allLinks, m_walkLinks;
};

struct LevelFacts {
    int Number;
    const char* Map;
    int Waves, Groups, Units;
    double Seconds;  // From the first wave to the last.
};

// Totals of each level's document. Changing a level's map, waves, groups, unit counts or delays
// means changing its row here as well.
constexpr LevelFacts CAMPAIGN[] = {
    {1, "map1", 9, 17, 94, 203},
    {2, "the_dome", 16, 37, 161, 431},
    {3, "ancient_ruins", 23, 79, 343, 703},
    {4, "underground", 22, 56, 247, 753},
    {5, "castle", 29, 67, 269, 912},
    {6, "two_towers", 27, 71, 260, 935},
    {7, "riverside_cliffs", 28, 64, 256, 890},
    {8, "floating_land2", 28, 72, 358, 885},
    {9, "trees", 28, 63, 263, 900},
    {10, "floating_mountains", 30, 81, 284, 1055},
    {11, "dam", 31, 91, 274, 1095},
    {12, "snowy_rocks", 32, 67, 253, 1100},
    {13, "central_tower", 34, 105, 422, 1205},
    {14, "monument", 30, 77, 323, 1065},
    {15, "pyramid", 27, 72, 318, 965},
    {16, "underground_castle", 29, 64, 298, 1090},
};
// A level added to the campaign without a row stops the build.
static_assert(std::size(CAMPAIGN) == NUM_LEVELS);

using gLevelDescTest = PlatformTest;

TEST_F(gLevelDescTest, EveryLevelCanBePlayedOnItsMap) {
    const XmlDocument units = Documents::Embedded("Units");
    const auto unitRow = [&](const std::string& name) {
        return units->document_element().find_child_by_attribute("UnitDesc", "name", name.c_str());
    };

    for (const LevelFacts& facts : CAMPAIGN) {
        const std::string name = "level" + std::to_string(facts.Number);
        SCOPED_TRACE(name);
        gLevelDesc level;
        // The document is embedded and read at once, so the level is filled when the call returns
        // and no callback is needed.
        level.LoadFromXMLFile(name, {});
        ASSERT_EQ(level.MapName, facts.Map);

        const Layout layout(level.MapName);
        EXPECT_FALSE(layout.SpotPlaces.empty());
        // std::ranges::includes needs both ranges sorted, which std::set provides.
        EXPECT_TRUE(std::ranges::includes(layout.NodePlaces, layout.SpotPlaces)) << "A spot is on no node";
        for (const std::string& guard : layout.Guards) EXPECT_TRUE(unitRow(guard)) << guard;
        const std::set<std::string> nodes = layout.NodesAheadOfEntries();

        int groups = 0;
        int unitCount = 0;
        // Starts at minus the first delay so that the loop cancels it and only the time between
        // waves remains. Delays of 5, 20 and 30 give -5 + 5 + 20 + 30 = 50.
        double seconds = -level.WaveDescs.at(0).Delay;
        for (const gWaveDesc& wave : level.WaveDescs) {
            seconds += wave.Delay;
            for (const gWaveGroup& group : wave.WaveGroups) {
                // The increment inside the trace text is the group count itself, compared with the
                // table after the loop.
                SCOPED_TRACE("group " + std::to_string(++groups) + ", " + group.UnitType);
                unitCount += group.UnitCount;
                const std::string className = unitRow(group.UnitType).attribute("className").value();
                // A unit type with no row in Units also fails here, because its class name reads
                // as empty.
                EXPECT_TRUE(className == "gUnit" || className == "gGiant");

                const std::vector<std::string>& path = group.WaypointNames;
                ASSERT_GE(path.size(), 2u);
                EXPECT_TRUE(layout.Entries.contains(path.front()));
                EXPECT_TRUE(layout.Goals.contains(path.back()));
                // Starts at 1 because each waypoint is checked together with the one before it,
                // and the first has already been checked as an entry.
                for (std::size_t i = 1; i < path.size(); ++i) {
                    EXPECT_TRUE(nodes.contains(path[i])) << path[i];
                    // A giant must get there over walk links alone, so a path that suits a gUnit
                    // can fail for a gGiant.
                    EXPECT_TRUE(layout.Connects(path[i - 1], path[i], className == "gGiant")) << path[i];
                }
            }
        }
        EXPECT_EQ(std::ssize(level.WaveDescs), facts.Waves);
        EXPECT_EQ(groups, facts.Groups);
        EXPECT_EQ(unitCount, facts.Units);
        EXPECT_EQ(seconds, facts.Seconds);
    }
}

TEST_F(gLevelDescTest, ReadsGroupsAndIgnoresWhatItDoesNotKnow) {
    gLevelDesc level;
    level.LoadFromXML(ParseXml(R"(
        <Level Towers="Swordsman,0,Archer,3,Mage">
            <Path name="road" nodes="a,b"/>
            <WaveDesc Delay="2.5">
                <WaveGroup UnitType="Orc" Path="road" WaveType="mob" StartingOffset="35">
                    <CustomParam Name="Riders" Value="body,n1,n2"/>
                </WaveGroup>
                <WaveGroup WaveType="stroll" StartOffset="35"/>
                <WaveGroup1 UnitType="Imp"/>
            </WaveDesc>
        </Level>)",
                               "level")
                          ->document_element());

    // Towers is read as pairs of name and level. Mage ends the list without a level and is
    // dropped.
    EXPECT_EQ(level.TowerLevels, (std::map<std::string, int>{{"Swordsman", 0}, {"Archer", 3}}));
    // Without a Spells attribute the list holds one empty name; it is not an empty list.
    EXPECT_EQ(level.Spells, std::vector<std::string>{""});
    const std::vector<gWaveGroup>& groups = level.WaveDescs.at(0).WaveGroups;
    // WaveGroup1 is not taken for a group, so two of the three elements count.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].WaveType, WAVE_MOB);
    EXPECT_EQ(groups[0].StartingOffset, 35);
    EXPECT_EQ(groups[0].WaypointNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(groups[0].CustomParams.at(0).Value, "body,n1,n2");
    EXPECT_EQ(groups[1].WaveType, WAVE_NORMAL);
    // The attribute is spelled StartOffset in the second group, which is not the name that is
    // read, so the offset keeps its default. The unknown type "stroll" likewise leaves the group
    // WAVE_NORMAL.
    EXPECT_EQ(groups[1].StartingOffset, 0);
}

TEST_F(gLevelDescTest, RidersAreSeatedOnceAGroup) {
    const std::string group =
        R"(<WaveGroup UnitType="Golem" UnitCount="2" Path="p" MinUnitDistance="0" RandomUnitDistance="0">)";
    const std::string riders = R"(<CustomParam Name="Riders" Value="body,n1,n2,3,0,20,Orc"/>)";
    // Each Group leaves its WaveGroup element open, and the loop adds the closing tags. Says is a
    // piece of the expected message.
    const struct {
        std::string Group;
        std::string Says;  // nothing for a level that passes
    } cases[] = {
        {group + riders, ""},
        {group + riders + riders, "line 1, CustomParam \"Riders\": is the second Riders of its group"},
        {group + R"(<CustomParam Name="Rider" Value="body,n1,n2,3,0,20,Orc"/>)",
         "Name \"Rider\" is not Riders"},
        {group + R"(<CustomParam Name="Riders"/>)", "CustomParam \"Riders\": lacks Value"},
        {group + R"(<CustomParam Name="Riders" Value="body,n1,n2,3,0,20,Orc" Count="2"/>)",
         "has the attribute Count"},
    };
    for (const auto& [groupText, says] : cases) {
        SCOPED_TRACE(groupText);
        const std::string text = R"(<Level MapName="moor" StartGold="0" Towers="" Spells=""><Path name="p" )"
                                 R"(nodes="a,b"/><WaveDesc Delay="0">)" +
                                 groupText + "</WaveGroup></WaveDesc></Level>";
        Documents::Substitute("Level/riders", text);
        try {
            LevelCheck::CheckDocument(Documents::Embedded("Level/riders")->document_element());
            EXPECT_EQ(says, "");
        } catch (const DocumentFault& fault) {
            // Needed beside the search below, because an empty Says would be found in any message
            // and a fault in the good level would pass unnoticed.
            EXPECT_NE(says, "");
            EXPECT_NE(std::string(fault.what()).find(says), std::string::npos) << fault.what();
        }
    }
}

TEST_F(gLevelDescTest, ALocalBuildReadsFilesAndNamesTheOnesThatFail) {
    BuildSettings::Get().LOCAL_BUILD = true;
    BuildSettings::Get().DocumentFolder = m_folder.Path();
    ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "Level/sound.xml",
                                    R"(<Level MapName="moor" StartGold="0" Towers="" Spells="">
        <Path name="p" nodes="a,b"/><WaveDesc Delay="0"><WaveGroup UnitType="Orc" UnitCount="1" Path="p"
        MinUnitDistance="0" RandomUnitDistance="0"/></WaveDesc></Level>)"));
    // Cut off in the middle of an attribute, so the file exists but cannot be parsed.
    ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "Level/torn.xml", R"(<Level MapName="mo)"));

    std::vector<std::string> loaded;
    std::vector<std::string> failed;
    const auto note = [&](gLevelDesc& level) { loaded.push_back(level.MapName); };
    Documents::FailedCb = [&](const std::string& name, const std::string&) { failed.push_back(name); };
    gLevelDesc sound, torn, absent, abandoned;
    testing::internal::CaptureStderr();
    torn.LoadFromXMLFile("torn", note);
    absent.LoadFromXMLFile("absent", note);
    abandoned.LoadFromXMLFile("absent", note);
    // Dropped before the next frame, so its fault is never told: "Level/absent" was asked for
    // twice but is listed once below.
    abandoned.Destroy();
    sound.LoadFromXMLFile("sound", note);
    // Read at once, as an embedded document is; a fault is told on the next frame, if anyone still waits.
    EXPECT_EQ(loaded, std::vector<std::string>{"moor"});
    EXPECT_TRUE(failed.empty());
    RunFrames(1);
    // The callback refers to the local vector failed, so it must not outlive this test.
    Documents::FailedCb = nullptr;
    const std::string errors = testing::internal::GetCapturedStderr();

    // Faults are told in the order in which the loads were asked for.
    EXPECT_EQ(failed, (std::vector<std::string>{"Level/torn", "Level/absent"}));
    EXPECT_NE(errors.find("Level/torn"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Level/absent"), std::string::npos) << errors;
}

}  // namespace
