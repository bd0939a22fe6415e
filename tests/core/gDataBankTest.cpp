/*
 * Loads the game's tables into a bank and checks what it answers, from single rows to the effect
 * of bought upgrades. Tests that need the tables call LoadTables first. Upgrades are tried through
 * the profile: a level is set, an update call works out the new descriptions, and these are read
 * back from the profile while the bank keeps the base values.
 */
#include "core/gDataBank.h"

#include "PlatformTest.h"
#include "core/SaveRecord.h"
#include "core/gGameData.h"
#include "core/gGeneralUpgrade.h"
#include "core/gTowerUpgrade.h"
#include "platform/Documents.h"
#include "platform/Embedded.h"
#include "platform/Files.h"
#include "platform/Store.h"
#include "units/gAuraDesc.h"

namespace {

class gDataBankTest : public PlatformTest {
protected:
    // The towers are added by hand, with set costs that the price check below relies on.
    void LoadTables(std::function<void()> FinishCb = {}) {
        m_bank.LoadInfo("Units", "Emitters", "Towers", "GeneralUpgrades", std::move(FinishCb));
        for (const char* type : TOWER_TYPES) {
            const auto tower = std::make_shared<gTowerDesc>();
            tower->Name = type;
            tower->Cost = {65, 150, 260, 480, 860};
            m_bank.AddTowerDesc(tower);
        }
    }

    // Declared before m_profile, so it is built first and destroyed last; the profile draws on it
    // without being handed it.
    gDataBank m_bank;
    gGameData m_profile;
};

TEST_F(gDataBankTest, EveryDocumentIsWellFormed) {
    const auto paths = Embedded::List("Resources/");
    // The loop alone would pass on an empty list; the count also catches a document that drops
    // out.
    EXPECT_EQ(paths.size(), 38u);
    for (const std::string_view path : paths) EXPECT_NO_THROW(ParseXml(Embedded::Get(path), path)) << path;
}

TEST_F(gDataBankTest, AnswersForEveryUnitWithItsClipMeasured) {
    LoadTables();
    const XmlDocument table = Documents::Embedded("Units");
    int rows = 0;
    for (const pugi::xml_node row : table->document_element().children("UnitDesc")) {
        ++rows;
        SCOPED_TRACE(row.attribute("name").value());
        const auto desc = m_bank.GetUnitDesc(row.attribute("name").value(), row.attribute("level").as_int());
        ASSERT_TRUE(desc);
        EXPECT_EQ(desc->HP, row.attribute("hp").as_int());
        EXPECT_GT(desc->_attackDistance, 0);
        EXPECT_GT(desc->_selectionCircleWidth, 0);
        // Giants and units that deal no damage are exempt from the order of frames: start no later
        // than hit, hit before end.
        if (desc->IsGiant() || desc->AttackDamage == 0) continue;
        EXPECT_LE(desc->_attackStartFrame, desc->_attackHitFrame);
        EXPECT_LT(desc->_attackHitFrame, desc->_attackEndFrame);
    }
    EXPECT_EQ(rows, 73);

    const auto climber = m_bank.GetUnitDesc(TOWER_SWORDSMAN, 0);
    EXPECT_LT(climber->_climbAttackStartFrame, climber->_climbAttackHitFrame);
    EXPECT_LT(climber->_climbAttackHitFrame, climber->_climbAttackEndFrame);
    EXPECT_EQ(m_bank.GetHeroUpgradePrice("Stun", 4), 15);
    // A level that the table lacks gives an empty answer, so callers have to check for it.
    EXPECT_FALSE(m_bank.GetUnitDesc("Orc", 1));
    // A second bank cannot be made while m_bank exists.
    EXPECT_ANY_THROW(gDataBank());
}

TEST_F(gDataBankTest, AuraTextsFollowTheirNumbers) {
    EXPECT_EQ(m_bank.GetAuraDesc(AURA_DAMAGE, 1)->Description,
              "14% increase to nearby allies' attack damage.\nUpgrade to 15.5%");
    // The highest level tested here has no line about a next upgrade, unlike level 1 above.
    EXPECT_EQ(m_bank.GetAuraDesc(AURA_FROST, 5)->Description, "Reduce nearby enemies' movement speed by 25%");
}

TEST_F(gDataBankTest, ALocalBuildStopsAtAMissingTableAndNamesIt) {
    BuildSettings::Get().LOCAL_BUILD = true;
    BuildSettings::Get().DocumentFolder = m_folder.Path();
    // Towers.xml is left out on purpose. GeneralUpgrades.xml is there, so its absence from the
    // bank below shows that loading stopped at the gap instead of skipping it.
    for (const std::string file : {"Units.xml", "Emitters.xml", "GeneralUpgrades.xml"}) {
        ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / file, Embedded::Get("Resources/" + file)));
    }
    bool bFinished = false;
    testing::internal::CaptureStderr();
    LoadTables([&] { bFinished = true; });
    // As with the embedded tables, all is read before LoadInfo returns, up to the one that is missing.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Towers"), std::string::npos);
    EXPECT_TRUE(m_bank.GetUnitDesc("Orc", 0));
    // Gives a load that carried on in later frames the chance to show itself before the checks.
    RunFrames(8);
    EXPECT_FALSE(m_bank.GetGeneralUpgrade(0));
    EXPECT_FALSE(bFinished);
}

TEST_F(gDataBankTest, TowerUpgradesAreTotalsOnTheBaseValue) {
    LoadTables();
    m_bank.ReadTowerUpgradesFromXML(ParseXml(R"(<Upgrades>
        <TowerUpgrade Level="0">
            <TowerDesc Name="Archer" Cost="-10" RespawnDelay="50"/> <UnitDesc attackDamage="10" hpRegen="3"/>
        </TowerUpgrade>
        <TowerUpgrade Level="1">
            <TowerDesc Name="Archer"/> <UnitDesc attackDamage="25" projectileSpeed="300"/>
        </TowerUpgrade>
    </Upgrades>)",
                                             "upgrades")
                                        ->document_element());
    // Two levels bought means that the entries for Level 0 and Level 1 both count. Setting the
    // level is not enough: UpdateTowerDescs applies it.
    m_profile.SetTowerLevel(TOWER_ARCHER, 2);
    m_profile.UpdateTowerDescs();

    const auto tower = m_profile.GetTowerDesc(TOWER_ARCHER);
    // Level 1 names no cost, so the -10% of Level 0 still holds: 65 * 0.9 = 58.5, cut to 58. The
    // later costs stay as they were.
    EXPECT_EQ(tower->Cost, (std::array{58, 150, 260, 480, 860}));
    EXPECT_FALSE(tower->RespawnDelay);
    const auto archer = m_profile.GetUnitDesc(TOWER_ARCHER, 0);
    // The later percentage replaces the earlier one: 24 + 25% = 30, where adding both up would
    // give 35%.
    EXPECT_EQ(archer->AttackDamage, 30);
    EXPECT_DOUBLE_EQ(archer->ProjectileSpeed * FPS, 220);
    // Regeneration is a flat amount per second, kept per frame, hence the factor FPS.
    EXPECT_DOUBLE_EQ(archer->HPRegen * FPS, 3);
    EXPECT_EQ(m_bank.GetUnitDesc(TOWER_ARCHER, 0)->AttackDamage, 24);
}

// A faster projectile can step over its target for ever.
TEST_F(gDataBankTest, NoUpgradeMakesAProjectileTooFastToHit) {
    LoadTables();
    for (const char* type : TOWER_TYPES) {
        for (int bought = 0; bought <= NUM_TOWER_UPGRADE_LEVELS; ++bought) {
            m_profile.SetTowerLevel(type, bought);
            m_profile.UpdateTowerDescs();
            for (int level = 0; level < NUM_TOWER_LEVELS; ++level) {
                // Speed is per frame, so the limit is 20 units a frame with berserk already
                // counted in.
                EXPECT_LE(m_profile.GetUnitDesc(type, level)->ProjectileSpeed * (1 + BERSERK_MULTIPLIER), 20)
                    << type;
            }
        }
    }
}

TEST_F(gDataBankTest, AResetUndoesEveryUpgradeAndReturnsTheHonour) {
    LoadTables();
    m_profile.LevelStars = {3, 2, 0};
    m_profile.bLikeVaroBonus = m_profile.bFollowSponsorBonus = true;
    m_profile.HonorPts = 59;
    const nlohmann::json unspent = SaveRecord::Write(m_profile);

    while (m_profile.GeneralUpgradeLevel < NUM_GENERAL_UPGRADE_LEVELS) {
        ++m_profile.GeneralUpgradeLevel;
        // Taken after the level is raised, so that the new level number alone does not pass for an
        // effect.
        const nlohmann::json before = SaveRecord::Write(m_profile);
        m_profile.UpdateGeneralUpgrade();
        EXPECT_NE(SaveRecord::Write(m_profile), before) << "An upgrade does nothing";
    }
    m_profile.SetTowerLevel(TOWER_MAGE, 3);
    m_profile.HeroLevel = {1, 2, 3};
    m_profile.HeroSkillLevel = m_profile.HeroLeadershipLevel = 2;
    m_profile.HonorPts = 1;

    // Only 1 point is left, yet the whole record, with its 59 points, has to come back. The second
    // reset has no upgrades to undo and shows the difference for a logged-in player: 59 + 5 = 64.
    m_profile.ResetUpgrades(/*bLoggedIn=*/false);
    EXPECT_EQ(SaveRecord::Write(m_profile), unspent);
    m_profile.ResetUpgrades(/*bLoggedIn=*/true);
    EXPECT_EQ(m_profile.HonorPts, 64);
}

}  // namespace
