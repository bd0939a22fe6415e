/*
 * Steps a particle manager by hand at thirty steps a second and checks how many particles an
 * emitter makes, how they move and how their images go back to the pool. The images hang on a
 * layer of the stage, so its children can be counted.
 */
#include "PlatformTest.h"
#include "engine/gPool.h"
#include "krenn/vrParticleMgr.h"
#include "platform/Xml.h"
#include "platform/display/Stage.h"

namespace {

constexpr double STEP = 1.0 / 30;

class ParticlesTest : public PlatformTest {
protected:
    std::shared_ptr<vrEmitter> Emit(const std::string& attributes) {
        const auto desc = std::make_shared<vrEmitterDesc>();
        desc->ReadFromXML(ParseXml("<EmitterDesc ImageCls='fx_dust' Scale='1' " + attributes + "/>", "test")
                              ->document_element());
        return m_particles.CreateEmitter(desc, {100, 50}, 0, *m_layer);
    }

    void Step(int count) {
        for (int i = 0; i < count; ++i) m_particles.Update(STEP);
    }

    gPool m_pool{5};
    vrParticleMgr m_particles{16};
    std::shared_ptr<Sprite> m_layer = Stage::Get().AddNew<Sprite>();
};

TEST_F(ParticlesTest, AnEmitterOfOneSecondSpawnsForThirtyOneSteps) {
    const auto emitter = Emit("Duration='1' SpawnRate='30' ParticleLifetime='9'");
    Step(30);
    EXPECT_EQ(m_particles.NumEmitters(), 1);
    Step(5);
    EXPECT_EQ(m_particles.NumEmitters(), 0);
    // One particle a step for 31 steps, all still alive with a lifetime of 9 seconds.
    EXPECT_EQ(m_layer->NumChildren(), 31);
    EXPECT_LE(emitter->Time, 0);

    m_particles.Reset();
    EXPECT_EQ(m_layer->NumChildren(), 0);
    // The pool had grown in fives, so 31 images in use had become 35.
    EXPECT_EQ(m_pool.NumFree("fx_dust"), 35);
    for (const int left : {15, 10, 5, 0}) {
        m_pool.Shrink();
        EXPECT_EQ(m_pool.NumFree("fx_dust"), left);
    }
}

TEST_F(ParticlesTest, AParticleMovesBeforeItAcceleratesAndAnEndlessEmitterStays) {
    const auto emitter =
        Emit("SpawnRate='30' ParticleLifetime='0.09' Speed='60' DirectionDeg='90' Acceleration='30,0'");
    Step(1);
    emitter->bEnabled = false;
    emitter->Time = 0;
    Step(1);
    // Speed 60 gives 2 pixels down a step, so 4 after two. The acceleration adds 30 to the
    // sideways speed after the first move, which gives 1 pixel in the second; accelerating first
    // would give 3.
    EXPECT_NEAR(m_layer->ChildAt(0).Position().Distance({101, 54}), 0, 1e-9);
    Step(1);
    EXPECT_EQ(m_particles.NumParticles(), 0);
    EXPECT_EQ(m_particles.NumEmitters(), 1);
}

TEST_F(ParticlesTest, ThePoolIgnoresASecondRelease) {
    const auto image = m_pool.GetFreeObj("fx_dust");
    m_pool.ReleaseObject(*image);
    m_pool.ReleaseObject(*image);
    EXPECT_EQ(m_pool.GetFreeObj("fx_dust"), image);
    // Had the second release listed the image twice, it would be handed out again here.
    EXPECT_NE(m_pool.GetFreeObj("fx_dust"), image);
}

}  // namespace
