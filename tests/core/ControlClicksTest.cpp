#include <functional>

#include "BattleTest.h"
#include "dev/Driver.h"
#include "krenn/vrStateMgr.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "screens/InterfaceSounds.h"
#include "towers/gContextMenu.h"
#include "towers/gGameState.h"
#include "towers/gTowerSpot.h"
#include "world/gEnemyMgr.h"
#include "world/gPathNode.h"

namespace {

// What a click on a control of the battle changes, as the player would see it.
struct Outcome {
    bool bPaused, bAiming, bMenu, bMuted;
    int numDialogs, wave;
    double minimapX;
    const gUnit* selected;
    bool operator==(const Outcome&) const = default;
    friend void PrintTo(const Outcome& o, std::ostream* out) {
        *out << "paused " << o.bPaused << ", aiming " << o.bAiming << ", menu " << o.bMenu << ", muted "
             << o.bMuted << ", " << o.numDialogs << " on the GUI layer, wave " << o.wave << ", minimap at "
             << o.minimapX << ", selected " << o.selected;
    }
};

class ControlClicksTest : public BattleTest {
protected:
    static bool IsAiming() { return Game().GetStateMgr()->GetCurState() != Game().GetGameState(); }
    static Outcome Now() {
        const Sprite& gui = IGame::GetLayer(LAYER_GUI);
        return {Game().IsPaused(),
                IsAiming(),
                Game().GetContextMenu() != nullptr,
                AreSoundsMuted(),
                gui.NumChildren(),
                Game().GetEnemyMgr()->GetCurWaveNum(),
                Driver::FindVisible("sprMinimapPanel")->x,
                Game().GetSelectedUnit()};
    }
    void StartForClicks(bool bWavesStarted) {
        StartOnMeadow();
        if (bWavesStarted) {
            StartWaves();
            Game().AddSpellCooldown(WIND_COOLDOWN);
            Game().AddSpellCooldown(METEOR_COOLDOWN);
            Game().AddSpellCooldown(BERSERK_COOLDOWN);
        }
        BringIntoView(Node("node8")->Position);
        StepSeconds(1);  // for the shine of the ready spells to end
    }
    // Presses at one point, moves to the other in a few steps, and lets go.
    void Drag(Vec2 from, Vec2 to) {
        Stage::Get().MouseMove(from);
        Step();
        Stage::Get().MouseDown();
        for (int step = 1; step <= 8; ++step) {
            Stage::Get().MouseMove(from + (to - from) * (step / 8.0));
            Step();
        }
        Stage::Get().MouseUp();
        Step(8);
        // Off any tooltip's control.
        Stage::Get().MouseMove({SCREEN_HWIDTH, SCREEN_HHEIGHT});
        Step();
    }
    // The HUD's buttons and everything else that the pointer would press there, each by its middle.
    static std::vector<std::pair<std::string, Vec2>> HudControls() {
        std::vector<std::pair<std::string, Vec2>> controls;
        const std::function<void(DisplayObject&)> visit = [&](DisplayObject& object) {
            if (!object.visible) return;
            const Vec2 middle = object.StageBounds().Centre();
            const DisplayObject& target = Stage::Get().MouseTargetAt(middle);
            if (object.useHandCursor &&
                (&target == &object || (object.AsSprite() && object.AsSprite()->Contains(target)))) {
                controls.emplace_back(object.name, middle);
            }
            if (Sprite* inner = object.AsSprite()) {
                for (const auto& child : inner->Children()) visit(*child);
            }
        };
        visit(IGame::GetLayer(LAYER_GUI));
        return controls;
    }
};

// A drag ends in no click on a control that it did not start on: not from the field, not from another
// control, a tower spot or the minimap. Each control still takes a press and a release on it. Before the
// first wave the start-wave button is there; after it, the spells are ready.
TEST_F(ControlClicksTest, NoDragEndsInAClickOnAControlThatItDidNotStartOn) {
    for (const bool bWavesStarted : {false, true}) {
        StartForClicks(bWavesStarted);
        const Vec2 field = Game().WorldToGlobalPoint(Node("node8")->Position - Vec2{100, 120});
        const Vec2 spot = Game().WorldToGlobalPoint(SpotAt("node7").GetPosition());
        const Vec2 minimap = Driver::FindVisible("sprMinimapPanel")->StageBounds().Centre();
        const auto controls = HudControls();
        ASSERT_GE(controls.size(), 7u);

        const Outcome before = Now();
        for (const auto& [name, middle] : controls) {
            for (const Vec2 from : {field, spot, minimap}) {
                Drag(from, middle);
                EXPECT_EQ(Now(), before) << "a drag from " << from.x << ", " << from.y << " ends on " << name;
            }
            for (const auto& [otherName, otherMiddle] : controls) {
                if (otherName == name) continue;
                Drag(middle, otherMiddle);
                EXPECT_EQ(Now(), before) << "a drag from " << name << " ends on " << otherName;
            }
            Drag(middle, field);
            EXPECT_EQ(Now(), before) << "a drag from " << name << " ends on the field";
        }

        for (const auto& [name, middle] : controls) {
            StartForClicks(bWavesStarted);
            const Outcome unclicked = Now();
            Drag(middle, middle);
            EXPECT_NE(Now(), unclicked) << name << " takes no click";
        }
    }
}

// A menu's button pressed and let go of over the field builds nothing, and a press on one spot let go of
// over another opens neither's menu.
TEST_F(ControlClicksTest, AMenuAndASpotTakeOnlyTheClicksThatBeganOnThem) {
    StartForClicks(true);
    const Vec2 spot = BringIntoView(SpotAt("node7").GetPosition());
    const Vec2 other = Game().WorldToGlobalPoint(SpotAt("node9").GetPosition());
    const int gold = Game().GetCurMoney();
    Drag(spot, other);
    EXPECT_EQ(Game().GetContextMenu(), nullptr);
    Drag(other, spot);
    EXPECT_EQ(Game().GetContextMenu(), nullptr);

    Click(spot);
    Step(10);
    const gContextMenu* menu = Game().GetContextMenu();
    ASSERT_NE(menu, nullptr);
    const Vec2 archer = menu->GetButtonByName(TOWER_ARCHER)->StageBounds().Centre();
    for (const Vec2 to : {other, spot + Vec2{0, 60}}) {
        Drag(archer, to);
        EXPECT_EQ(Game().GetContextMenu(), menu);
        EXPECT_EQ(Game().GetCurMoney(), gold);
    }
    Drag(archer, archer);
    EXPECT_LT(Game().GetCurMoney(), gold);
}

}  // namespace
