/*
 * Tests maps inside a running battle and as bare documents. It scrolls each embedded layout to its
 * corners, looks at the guards of held tower spots, feeds faulty layouts to the loader and the map
 * check, and sets up battles from files as a local build does.
 */
#include "world/gMap.h"

#include <filesystem>

#include "BattleTest.h"
#include "core/gActorMgr.h"
#include "dev/Driver.h"
#include "platform/BuildSettings.h"
#include "platform/CheckedXml.h"
#include "platform/Embedded.h"
#include "platform/Files.h"
#include "platform/Xml.h"
#include "platform/display/Stage.h"
#include "towers/gTowerSpot.h"
#include "world/MapCheck.h"
#include "world/gEnemyMgr.h"
#include "world/gMinimap.h"
#include "world/gPathMgr.h"

namespace {

using gMapTest = BattleTest;

TEST_F(gMapTest, EveryLayoutLoadsAndScrollsToItsCorners) {
    const auto layouts = Embedded::List("Resources/Map/");
    // Keeps the loop from passing over an empty or shortened list. A layout added or removed
    // changes this number.
    ASSERT_EQ(layouts.size(), 18u);
    Driver driver(*m_app);
    for (const std::string_view file : layouts) {
        SCOPED_TRACE(file);
        StartOnMap(std::filesystem::path(file).stem());
        const Rect bounds = Game().GetMap()->GetBounds();
        const Vec2 topLeft = -bounds.TopLeft();
        // On a map larger than the screen the first value is the smaller: 200 wider, starting at
        // 0, gives min(-200, 0) = -200. On one 50 narrower it gives min(50, 0) = 0, so the view
        // stays at the left edge.
        const Vec2 bottomRight{std::min(SCREEN_WIDTH - bounds.Right(), topLeft.x),
                               std::min(GAMESCREEN_HEIGHT - bounds.Bottom(), topLeft.y)};
        // Counts the whole longer side at top speed, though the view has less to travel because
        // the screen already covers part of the map.
        const int stepsAcross = ToInt(std::max(bounds.width, bounds.height) / MAX_SCROLL_SPEED);

        // In the middle of the screen the pointer is away from the edges, where it would scroll
        // the map against the keys.
        driver.Move({SCREEN_HWIDTH, SCREEN_HHEIGHT});
        driver.PressKey("a", stepsAcross);
        driver.PressKey("up", stepsAcross);
        EXPECT_EQ(Game().GetScroll(), topLeft);

        driver.Move({SCREEN_WIDTH - 5, GAMESCREEN_HEIGHT - 5});
        Step(stepsAcross);
        EXPECT_EQ(Game().GetScroll(), bottomRight);

        driver.Click(Game().GetMinimap()->GetRect().TopLeft() + Vec2{2, 2});
        EXPECT_EQ(Game().GetScroll(), topLeft);
    }
}

TEST_F(gMapTest, GuardsHoldSpotsButDoNotKeepABattleGoing) {
    StartOnMap("dam");
    int heldSpots = 0;
    Game().GetActorMgr()->EnumerateActors([&](gActor& actor) {
        const auto* spot = dynamic_cast<gTowerSpot*>(&actor);
        // Adds one for each disabled spot and nothing for other actors, for which the cast gives
        // null.
        heldSpots += spot && spot->GetState() == gTowerSpot::STATE_DISABLED;
        return true;
    });
    EXPECT_GT(heldSpots, 0);
    EXPECT_GE(std::ssize(UnitsOf(PARTY_ENEMY)), heldSpots);
    // Guards belong to the enemy party and are counted above, yet EnemyExist leaves them out, so
    // they do not hold back a victory.
    EXPECT_FALSE(Game().GetEnemyMgr()->EnemyExist());
}

TEST_F(gMapTest, ABrokenLayoutNamesItsFault) {
    StartOnMap("map1");
    const auto layout = ParseXml(R"(<Level><Element class="tzLinkElement" elem1="nowhere" elem2="nowhere">
        <customParam name="type" value="walk"/></Element></Level>)",
                                 "test");
    try {
        gMap().LoadFromXML(layout->first_child());
        // Reached only if the load did not throw.
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("nowhere"), std::string::npos);
    }
}

TEST_F(gMapTest, GuardsNeedOpenGroundToStandOn) {
    // The layout has a single walk link, and its room value is all that varies. With "0" the
    // guardian has ground to stand on; with ROOM_INSIDE the only link is indoors and the check
    // must refuse it.
    const auto layout = [](const std::string& room) {
        return R"(<Level><Element name="bg" fileName="map1" x="0" y="0"/>
            <Element name="hero" fileName="hero_start_icon" x="50" y="0"/>
            <Element name="in" fileName="path_node" x="0" y="0"><customParam name="head" value=""/></Element>
            <Element name="out" fileName="path_node" x="100" y="0"><customParam name="goal" value=""/></Element>
            <Element class="tzLinkElement" elem1="in" elem2="out"><customParam name="type" value="walk"/>
            <customParam name="room" value=")" +
               room + R"("/></Element>
            <Element name="spot" fileName="tower_spot" x="100" y="0"/>
            <Element name="tower_guardian" fileName="skeleton_icon" x="0" y="0">
            <customParam name="units" value="Orc"/></Element></Level>)";
    };
    EXPECT_NO_THROW(CheckMapDocument(ParseXml(layout("0"), "yard")->document_element()));
    try {
        CheckMapDocument(ParseXml(layout(std::to_string(ROOM_INSIDE)), "cellar")->document_element());
        ADD_FAILURE();
    } catch (const DocumentFault& fault) {
        EXPECT_NE(std::string(fault.what()).find("has guardian posts but no walk link outside"),
                  std::string::npos)
            << fault.what();
    }
}

// A battle that was set up a frame later than the release build's would play out differently.
TEST_F(gMapTest, ALocalBuildSetsItsBattleUpWithinTheCallAndCanLeaveIt) {
    BuildSettings::Get().LOCAL_BUILD = true;
    BuildSettings::Get().DocumentFolder = m_folder.Path();
    for (const std::string name : {"Level/level1.xml", "Map/map1.xml"}) {
        ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / name, Embedded::Get("Resources/" + name)));
    }
    MarkTutorialsSeen(Profile());
    // With 0 the battle is left before any frame has run, so work put off to the next frame would
    // still be waiting. The three steps after DestroyGame would let it run and bring a hero back.
    for (const int framesBeforeLeaving : {0, 1}) {
        Game().InitGame(0);
        // Checked before any step: the battle must be complete when InitGame returns.
        EXPECT_NE(Game().GetHero(), nullptr);
        Step(framesBeforeLeaving);
        Game().DestroyGame();
        Step(3);
        EXPECT_EQ(Game().GetHero(), nullptr);
    }
}

}  // namespace
