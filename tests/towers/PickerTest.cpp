/*
 * Checks two pickers, states that lie over the game state while the player aims: one reports a
 * direction along the hero's path edge, the other a clicked unit. Each test pushes a fresh picker,
 * clicks in the world and collects what the callback delivers, so the final list proves order as
 * well as number. Leaving without a choice differs between them: the lane picker reports a
 * cancellation, the unit picker nothing.
 */
#include "FieldTest.h"
#include "dev/Driver.h"
#include "krenn/vrStateMgr.h"
#include "platform/display/Stage.h"
#include "towers/gGameState.h"
#include "towers/gSelectCommandTarget.h"
#include "towers/gSelectLaneDirection.h"
#include "world/gPathNode.h"

namespace {

class PickerTest : public FieldTest {
protected:
    static vrStateMgr& States() { return *Game().GetStateMgr(); }
    // Whatever state lies above the game state counts as aiming, so this turns false only once the
    // picker is off the stack.
    static bool IsAiming() { return States().GetCurState() != Game().GetGameState(); }
};

TEST_F(PickerTest, TheLanePickerPointsAlongTheHerosEdgeAndReportsOnce) {
    StartWithHero();
    std::vector<std::optional<Vec2>> reports;
    const auto push = [&] {
        const auto picker = std::make_shared<gSelectLaneDirection>();
        picker->InitSelectLaneDirection();
        picker->ResultCb = [&](bool bCancelled, Vec2 direction) {
            reports.push_back(bCancelled ? std::nullopt : std::optional(direction));
        };
        States().AddState(picker);
    };

    push();
    ClickWorld({150, 20});
    push();
    ClickWorld({260, 20});

    // From {-200, 100} the click at {-100, 20} lies 100 to the right and 80 up. The report is
    // still {0, -1}, straight up, because the hero's edge decides the axis and the click only
    // which way along it.
    Hero().StandOn(Node("brink")->GetFirstForwardLink(), {-200, 100});
    push();
    ClickWorld({-100, 20});

    push();
    Step();
    EXPECT_NE(Driver::FindVisible("sprDirArrow"), nullptr);
    States().PopState();
    push();
    // The hero's death must end the picker by itself, with one cancelled report, the last empty
    // entry in the list.
    Hero().Kill();
    Step(2);

    EXPECT_FALSE(IsAiming());
    EXPECT_EQ(Driver::FindVisible("sprDirArrow"), nullptr);
    EXPECT_EQ(reports, (std::vector<std::optional<Vec2>>{Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, {}, {}}));
}

TEST_F(PickerTest, AUnitOnlyPickerReportsNothingButAClickOnAUnitThatQualifies) {
    StartFieldWithoutHero();
    BeginEndlessBattle();
    gUnit& orc = Dummy("Orc", -100);
    gUnit& flier = Dummy("FlyingFishBig", 100);
    const gUnit& ally = Dummy("Orc", 200, PARTY_PLAYER);
    std::vector<gUnit*> reports;
    const auto push = [&](bool bFliers) {
        const auto picker = std::make_shared<gSelectCommandTarget>();
        picker->InitSelectCommandTarget(nullptr, PARTY_ENEMY, true);
        picker->SetIncludeFlyingUnit(bFliers);
        // The capture is a plain reference to the picker. Capturing the shared_ptr would make the
        // picker own itself through its callback and never be freed.
        picker->SelectedCb = [&reports, &picker = *picker](gSelectEdgeState&, double, double,
                                                           gPathEdge* edge) {
            EXPECT_EQ(edge, nullptr);
            reports.push_back(picker.GetClickedUnit());
        };
        States().AddState(picker);
    };
    const auto click = [&](Vec2 point) {
        Stage::Get().MouseMove(BringIntoView(point));
        Step();
        ClickWorld(point);
    };

    push(false);
    // Bare road, a unit of the player's party and a flier while fliers are excluded: none may
    // report or close the picker.
    for (const Vec2 miss : {Vec2{-300, ROAD_Y}, ally.GetWorldPos(), flier.GetWorldPos()}) click(miss);
    EXPECT_TRUE(IsAiming());
    click(orc.GetWorldPos());
    EXPECT_FALSE(IsAiming());

    push(true);
    click(flier.GetWorldPos());
    push(true);
    States().PopState();
    EXPECT_EQ(reports, (std::vector{&orc, &flier}));
    EXPECT_EQ(Driver::FindVisible("mcCursorAttack"), nullptr);
}

}  // namespace
