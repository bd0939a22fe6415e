/*
 * Casts the meteor, lightning and wind spells on placed enemies and giants, and drives the pickers
 * that aim them. Spells are spawned as actors, started by their Init call and stepped until they
 * set bDelete, while pickers and the wind are states pushed over the game state. The tests watch
 * hit points, kill counts, reports and the wind's button to show that effects land once, and that
 * a spell outlives a target deleted under it.
 */
#include "BattleTest.h"
#include "UnitStates/UnitThrown.h"
#include "core/AchievementMgr.h"
#include "core/gActorMgr.h"
#include "dev/Driver.h"
#include "giants/TestGiant.h"
#include "giants/gLimb.h"
#include "krenn/vrStateMgr.h"
#include "platform/display/Stage.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "towers/gGameState.h"
#include "towers/gLightningSpell.h"
#include "towers/gMeteorSpell.h"
#include "towers/gSelectMeteorTgt.h"
#include "towers/gSelectUnitTarget.h"
#include "towers/gWindSpellState.h"
#include "world/gPathNode.h"

namespace {

class SpellTest : public GiantTest {
protected:
    // An enemy that stays where it is put, on the road between node7 and node8.
    static gUnit& PlaceEnemy(double x, int hp = 1000) {
        // Speed and HP are written to the unit's current values, so an enemy with 1 HP dies at the
        // first hit and one with 1000 survives to show the exact damage.
        gUnit& enemy = SpawnEnemyOn("Orc", {"node7", "node8"});
        enemy.GetCurUnitDesc().Speed = 0;
        enemy.GetCurUnitDesc().HP = hp;
        enemy.StandOn(enemy.GetCurEdge(), enemy.GetCurEdge()->GetClosestPoint(x, 221));
        return enemy;
    }

    // Only spawns the spell. The caller has to run its Init method before the next step.
    template <class T>
    static T& Cast() {
        return Game().GetActorMgr()->Spawn<T>();
    }

    static bool IsAiming() { return Game().GetStateMgr()->GetCurState() != Game().GetGameState(); }

    // The drag is left with the button down, so the caller decides when to release it or pop the
    // state. The world offset can be added to a stage point because scrolling only shifts the
    // field: from {10, 210} to {200, 210} moves the pointer 190 to the right.
    void StartDrawingWind(Vec2 from, Vec2 to) {
        const Vec2 start = BringIntoView(from);
        const auto state = std::make_shared<gWindSpellState>();
        state->Initialize();
        Game().GetStateMgr()->AddState(state);
        Stage::Get().MouseMove(start);
        Stage::Get().MouseDown();
        Stage::Get().MouseMove(start + to - from);
    }
};

TEST_F(SpellTest, MeteorsCountEachKillOnce) {
    PlaceEnemy(60, 1);
    PlaceEnemy(70, 1);
    const gUnit& bystander = PlaceEnemy(0);
    auto& spell = Cast<gMeteorSpell>();
    spell.InitSpell(65, 221, nullptr);
    ASSERT_TRUE(StepUntil([&] { return spell.bDelete; }, 5));
    // Several meteors fall per cast, so a later one can hit a body again. A count above 2 would
    // mean that a dead enemy was counted twice.
    EXPECT_EQ(Game().GetAchievementMgr()->GetCount(ACV_DEATHFROMABOVE), 2);
    EXPECT_EQ(bystander.GetCurUnitDesc().HP, 1000);
}

TEST_F(SpellTest, MeteorsFollowAGiantAndOutliveIt) {
    gGiant& giant = SpawnGiant({"node7", "node8", "node9"}, 2);
    // With a vulnerability of 1 the loss is exactly three times MeteorDamage, one share per
    // meteor.
    giant.GetCurUnitDesc().MagicVulnerability = 1;
    const auto castAtWeakPoint = [&]() -> gMeteorSpell& {
        auto& spell = Cast<gMeteorSpell>();
        spell.InitSpell(giant.GetWorldWeakPoint().x, giant.GetWorldWeakPoint().y, giant.GetWeakLimb());
        return spell;
    };

    const gMeteorSpell& first = castAtWeakPoint();
    ASSERT_TRUE(StepUntil([&] { return first.bDelete; }, 5));
    EXPECT_EQ(giant.GetCurUnitDesc().HP, giant.GetUnitDesc().HP - 3 * Profile().MeteorDamage);

    const gMeteorSpell& second = castAtWeakPoint();
    // The giant goes while the meteors are still under way, and the spell must finish without its
    // target.
    giant.bDelete = true;
    EXPECT_TRUE(StepUntil([&] { return second.bDelete; }, 5));
}

TEST_F(SpellTest, TheMeteorPickerRefusesARoofAndReportsOnce) {
    std::vector<gPathEdge*> reports;
    const auto push = [&] {
        const auto picker = std::make_shared<gSelectMeteorTgt>();
        picker->InitSelectEdge(std::make_shared<vrMovie>());
        picker->SelectedCb = [&](gSelectEdgeState&, double, double, gPathEdge* edge) {
            reports.push_back(edge);
        };
        Game().GetStateMgr()->AddState(picker);
    };
    // Node7's link holds x 65, so the first click is refused and the picker stays open. The click
    // at -60 falls on node8's link and is accepted.
    Node("node7")->GetFirstForwardLink()->Room = -1;

    push();
    ClickWorld({65, 200});
    EXPECT_TRUE(IsAiming());
    EXPECT_NE(Driver::FindVisible("sprDisabledSpellCursor"), nullptr);
    ClickWorld({-60, 200});
    EXPECT_FALSE(IsAiming());

    push();
    Game().GetStateMgr()->PopState();
    EXPECT_EQ(reports, (std::vector<gPathEdge*>{Node("node8")->GetFirstForwardLink(), nullptr}));
}

TEST_F(SpellTest, LightningStrikesEachEnemyOfAChainOnce) {
    // The gaps in the chain are 20. The ghost at 115 stands between the first two but is
    // invisible, and the enemy at 5 is 80 beyond the last, so both must keep their 1000 HP.
    const std::vector<gUnit*> chain = {&PlaceEnemy(125), &PlaceEnemy(105, 1), &PlaceEnemy(85)};
    gUnit& ghost = PlaceEnemy(115);
    ghost.SetStateFlags(UNITSTATE_INVISIBLE);
    const gUnit& distant = PlaceEnemy(5);
    auto& spell = Cast<gLightningSpell>();
    spell.InitLightning(chain[0]);

    Step(6);
    EXPECT_FALSE(chain[1]->IsDead());
    Step();
    EXPECT_TRUE(chain[1]->IsDead());
    // The middle link is deleted once struck, yet the lightning must still reach the third enemy.
    // From here on chain[1] may be gone, so the checks below leave it out.
    chain[1]->bDelete = true;
    ASSERT_TRUE(StepUntil([&] { return spell.bDelete; }, 1.5));
    for (const gUnit* struck : {chain[0], chain[2]})
        EXPECT_EQ(struck->GetCurUnitDesc().HP, 1000 - gLightningSpell::DAMAGE);
    EXPECT_EQ(ghost.GetCurUnitDesc().HP + distant.GetCurUnitDesc().HP, 2000);
}

TEST_F(SpellTest, LightningAndItsCursorFindARiderWhereItIsSeen) {
    gGiant& giant = SpawnGiant({"node7", "node8"}, 0);
    gLimb& torso = *giant.GetWeakLimb();
    gUnit& rider = PlaceEnemy(100);
    const Vec2 seat = giant.GetWorldWeakPoint();
    rider.GetRootState().SetChild(nullptr);
    rider.AttachToPathEdge(giant.GetWeakPointEdge(), seat.x, seat.y);
    torso.AttachUnitToLimb(&rider);
    // The rider's path position and the place where it is drawn must lie well apart, or the test
    // could not tell which of the two the cursor and the lightning use.
    ASSERT_GT(rider.GetPosition().Distance(rider.GetWorldPos()), 100);

    const auto picker = std::make_shared<gSelectUnitTarget>();
    picker->InitSelectUnitTarget();
    picker->SelectedCb = [](gUnit* unit, gSelectUnitTarget&) { Cast<gLightningSpell>().InitLightning(unit); };
    Game().GetStateMgr()->AddState(picker);
    const Vec2 pointer = BringIntoView(seat) + Vec2{4, 4};
    Stage::Get().MouseMove(pointer);
    Step();
    EXPECT_EQ(Driver::FindVisible("mcCursorAttack")->Position(), rider.GetWorldPos());

    Click(pointer);
    EXPECT_EQ(Driver::FindVisible("mcLightningBig")->x, rider.GetWorldPos().x);
}

TEST_F(SpellTest, TheWindBlowsExactlyItsLengthAndThenCoolsDown) {
    Profile().WindLength = 25;
    const gUnit& enemy = PlaceEnemy(30);
    Game().GetHUD()->windBtn->SetEnable(true);
    StartDrawingWind({10, 210}, {200, 210});
    Step(2);
    EXPECT_TRUE(IsAiming());
    const DisplayObject& bar = Driver::FindVisible("sprWindBar")->AsSprite()->Child("bar");
    // After two steps 5 of the 25 are left, and 5 / 25 is 0.2. The third step would use more than
    // that, and the bar must stop at 0 instead of turning negative.
    EXPECT_DOUBLE_EQ(bar.scaleX, 0.2);
    Step();
    EXPECT_EQ(bar.scaleX, 0);

    Step(5);
    EXPECT_FALSE(IsAiming());
    EXPECT_FALSE(Game().GetHUD()->windBtn->mouseEnabled);
    EXPECT_TRUE(enemy.IsInState<UnitThrown>());
    EXPECT_GT(enemy.GetPosition().x, 50);
}

TEST_F(SpellTest, OnlyAFinishedWindCountsAndOnlyADrawnOneCosts) {
    const int actors = Game().GetActorMgr()->GetNumActors();
    Game().GetHUD()->windBtn->SetEnable(true);
    // A drag of 2 is too short to count as a wind, so releasing the button leaves the player
    // aiming. Cancelling then costs no cooldown and leaves no actor behind.
    StartDrawingWind({10, 210}, {12, 210});
    Stage::Get().MouseUp();
    Step(20);
    EXPECT_TRUE(IsAiming());
    Game().GetStateMgr()->PopState();
    EXPECT_TRUE(Game().GetHUD()->windBtn->mouseEnabled);
    Step(2);
    EXPECT_EQ(Game().GetActorMgr()->GetNumActors(), actors);

    // The cancelled wind goes first: an achievement already earned by the finished one would still
    // be in the profile and spoil the check.
    for (const bool bFinish : {false, true}) {
        for (int i = 0; i < ACV_CTR_UPUPAWAY; ++i) PlaceEnemy(20 + i);
        StartDrawingWind({10, 210}, {60, 210});
        Step(10);
        if (!bFinish) Game().GetStateMgr()->PopState();
        Stage::Get().MouseUp();
        Step(20);
        EXPECT_EQ(Profile().Achievements.contains(ACV_UPUPAWAY), bFinish);
    }
}

TEST_F(SpellTest, WithoutAHeroAClickOnNothingGivesNoOrder) {
    ClickWorld({0, 100});
    EXPECT_FALSE(IsAiming());
}

}  // namespace
