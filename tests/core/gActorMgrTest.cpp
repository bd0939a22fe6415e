/*
 * Runs a gActorMgr one pass at a time to check which actors it updates, when it destroys them, and
 * what position an actor reports once its clip has gone.
 */
#include "core/gActorMgr.h"

#include "BattleTest.h"
#include "core/gTimedActor.h"

namespace {

using gActorMgrTest = BattleTest;

struct Scripted : gActor {
    void Update() override {
        ++Updates;
        // The exchange empties OnUpdate before the call, so the action runs in one pass only.
        if (OnUpdate) std::exchange(OnUpdate, nullptr)();
    }

    int Updates = 0;
    std::function<void()> OnUpdate;
};

TEST_F(gActorMgrTest, APassMeetsEveryActorOnceWhateverComesAndGoes) {
    gActorMgr actors;
    auto& first = actors.Spawn<Scripted>();
    auto& doomed = actors.Spawn<Scripted>();
    auto& last = actors.Spawn<Scripted>();
    Scripted* newcomer = nullptr;
    first.OnUpdate = [&] {
        // The pass has already reached first, which therefore lasts until the next one; doomed is
        // still ahead and goes without an update.
        first.bDelete = doomed.bDelete = true;
        newcomer = &actors.Spawn<Scripted>();
    };

    actors.Update();
    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_TRUE(doomed.IsDestroyed());
    EXPECT_EQ(doomed.Updates, 0);
    EXPECT_EQ(last.Updates, 1);
    EXPECT_EQ(newcomer->Updates, 1);

    actors.Update();
    EXPECT_TRUE(first.IsDestroyed());
    EXPECT_EQ(actors.GetNumActors(), 2);
}

TEST_F(gActorMgrTest, WorldPositionsIgnoreTheCameraAndOutliveTheActor) {
    const auto limb = IGame::GetLayer(LAYER_OBJECT).AddNew<Sprite>();
    limb->SetPosition(100, 50);
    limb->scaleX = -1;
    IGame::GetInstance()->SetScroll(-33.3, 7);
    IGame::GetLayer(LAYER_OBJECT).SetRotation(1.2);

    gActorMgr actors;
    auto& rider = actors.Spawn<gTimedActor>();
    rider.InitTimedActor(limb->AddNew<vrMovie>(), 0);
    rider.SetVelocity2(10, 5);
    actors.Update();
    // The mirrored limb turns the step of 10 round: 100 - 10 = 90, and 50 + 5 = 55.
    EXPECT_EQ(rider.GetWorldPos(), (Vec2{90, 55}));

    actors.Update();
    EXPECT_EQ(limb->NumChildren(), 0);
    EXPECT_EQ(rider.GetWorldPos(), (Vec2{90, 55}));
}

}  // namespace
