#include <map>
#include <set>

#include "PlatformTest.h"
#include "core/Constants.h"
#include "core/gDataBank.h"
#include "engine/vrMovie.h"
#include "platform/Documents.h"
#include "platform/display/Library.h"
#include "units/gUnitDesc.h"

// The rules measure a figure's clip and wait for its labels, so a careless drawing changes the game or hangs
// a unit. gUnitTest sees to it that the labels exist; these tests hold every figure to the rest.
namespace {

constexpr double LOWEST_GROUND = 15;  // Splash would miss an origin that is higher above the feet.
constexpr int LONGEST_SECTION = 2 * 30;

class UnitClipTest : public PlatformTest {
protected:
    UnitClipTest() {
        m_bank.LoadInfo("Units", "Emitters", "Towers", "GeneralUpgrades", {});
        const XmlDocument table = Documents::Embedded("Units");
        for (const pugi::xml_node row : table->document_element().children("UnitDesc")) {
            const auto desc =
                m_bank.GetUnitDesc(row.attribute("name").value(), row.attribute("level").as_int());
            if (!desc->IsGiant() && !desc->Name.starts_with("FlyingCastle")) m_figures[desc->Sprite] = desc;
        }
    }

    // The labels that a clip shows when it is left to play from one of them, and "stop" if it stops.
    static std::set<std::string> PlayOut(vrMovie& clip, const std::string& label) {
        std::set<std::string> seen;
        clip.PlayFrom(label);
        for (int step = 0; step < LONGEST_SECTION; ++step) {
            seen.insert(clip.CurrentLabel());
            clip.Update(1.0 / 30);
        }
        if (!clip.IsPlaying()) seen.insert("stop");
        return seen;
    }

    gDataBank m_bank;
    std::map<std::string, std::shared_ptr<const gUnitDesc>> m_figures;  // by clip
};

TEST_F(UnitClipTest, EveryFigureKeepsItsContract) {
    const std::map<std::string, std::set<std::string>> sections = {
        {ANIM_WALK, {ANIM_WALK}},
        {ANIM_CLIMB, {ANIM_CLIMB}},
        {ANIM_ATTACK, {ANIM_ATTACK, ANIM_HIT, ANIM_ATTACK_END, "stop"}},
        {ANIM_CLIMBATTACK, {ANIM_CLIMBATTACK, ANIM_HIT, ANIM_CLIMBATTACK_END, "stop"}},
        {ANIM_DEAD, {ANIM_DEAD, ANIM_DEAD_END, "stop"}},
        {ANIM_HANGING, {ANIM_HANGING, "stop"}},
        {ANIM_FLY, {ANIM_FLY, "stop"}},
        {ANIM_TELEPORT, {ANIM_TELEPORT, ANIM_TELEPORT_END, "stop"}},
        {ANIM_TELEPORT_DEST, {ANIM_TELEPORT_DEST, ANIM_TELEPORT_DEST_END, "stop"}},
        {"skill", {"skill", "impact", "skill_end", "stop"}},
        {"birth", {"birth", "birth_end", "stop"}},
    };

    EXPECT_EQ(m_figures.size(), 43u);
    for (const auto& [name, desc] : m_figures) {
        SCOPED_TRACE(name);
        const auto clip = Library::Create<vrMovie>(name);
        const double ground = clip->Child("ground_marker").y;
        EXPECT_GT(ground, 0);
        EXPECT_LE(ground, LOWEST_GROUND);
        EXPECT_GE(clip->Height(), 18);
        EXPECT_LE(clip->Height(), 42);
        EXPECT_GE(desc->_attackDistance, 8);
        EXPECT_LE(desc->_attackDistance, MELEE_DISTANCE);
        EXPECT_EQ(desc->_walkStartFrame, 1);
        EXPECT_GT(desc->_walkEndFrame, 1);

        for (const auto& [label, expected] : sections) {
            if (clip->FindLabel(label)) {
                EXPECT_EQ(PlayOut(*clip, label), expected);
            }
        }

        if (desc->AttackType == ATTACK_MELEE) continue;
        EXPECT_TRUE(clip->FindChild("projectile_start"));
        for (const int windUp : {desc->_attackHitFrame - desc->_attackStartFrame,
                                 desc->_climbAttackHitFrame - desc->_climbAttackStartFrame}) {
            EXPECT_GE(windUp, 3);
            EXPECT_LE(windUp, 6);
        }
    }
}

// An upgrade carries the frame number over to the next rank's clip.
TEST_F(UnitClipTest, TheRanksOfAGarrisonShareOneTimeline) {
    const auto timeline = [this](const char* type, int level) {
        std::vector<std::pair<int, std::string>> labels;
        const auto clip = Library::Create<vrMovie>(m_bank.GetUnitDesc(type, level)->Sprite);
        for (const FrameLabel& label : clip->Labels()) labels.emplace_back(label.frame, label.name);
        return labels;
    };
    for (const char* type : TOWER_TYPES) {
        for (int level = 1; level < NUM_TOWER_LEVELS; ++level)
            EXPECT_EQ(timeline(type, level), timeline(type, 0)) << type << ' ' << level;
    }
}

TEST_F(UnitClipTest, ACannonKeepsItsAimAndShootsFromItsMouth) {
    for (const char* name : {"mcCannon", "mcCannonMax", "mcCannonTeam"}) {
        SCOPED_TRACE(name);
        const auto clip = Library::Create<vrMovie>(name);
        Clip* muzzle = clip->FindChild<Clip>("muzzle");
        ASSERT_TRUE(muzzle);
        EXPECT_TRUE(muzzle->FindLabel(ANIM_ATTACK));
        // The launch point is turned about the unit's origin.
        EXPECT_LE(muzzle->Position().Length(), 1);
        EXPECT_EQ(m_figures[name]->ProjectileOffset, muzzle->Child("muzzle_tip").Position());

        if (m_figures[name]->Name != TOWER_CANNON) continue;
        muzzle->SetRotation(40);
        PlayOut(*clip, ANIM_ATTACK);
        EXPECT_EQ(muzzle->Rotation(), 40);
    }
}

}  // namespace
