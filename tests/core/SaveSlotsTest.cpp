/*
 * Runs the save slots on real files in a temporary folder: saving, loading, clearing, keeping
 * damaged files and the repair that brings cleared games back once. The slot functions are called
 * without a store; the Stores object held by the fixture decides which folder they work on, and
 * replacing it plays the next start of the game. Tests put files on disk before such a restart,
 * then judge by what Load returns and by what the folder holds. One sound profile, patched in many
 * ways, supplies the damaged texts for both the slots and the encoded online saves.
 */
#include "core/SaveSlots.h"

#include <sys/wait.h>

#include "PlatformTest.h"
#include "core/SaveRecord.h"
#include "core/gGameData.h"
#include "platform/Deflate.h"
#include "platform/Files.h"
#include "platform/SaveFolder.h"
#include "platform/Store.h"

namespace {

using nlohmann::json;
using enum SaveSlots::LoadResult;

// Fills numbers, flags, lists and a map with recognisable values, so that comparing written
// records shows a field that was lost or left over. The slot is part of the profile, and Save
// takes it from there.
gGameData Veteran(int slot) {
    gGameData profile;
    profile.SaveSlot = slot;
    profile.CurStage = 3;
    profile.HonorPts = 41;
    profile.LevelStars = {3, 0, 2};
    profile.HeroType = HERO_MAGE;
    profile.HeroAura = AURA_FROST;
    profile.HeroLevel = {1, 2, 5};
    profile.WindLength = 312.5;
    profile.bLikeSponsorBonus = true;
    profile.SetTowerLevel(TOWER_CANNON, 4);
    profile.Spells = {SPELL_LIGHTNING, SPELL_WIND, SPELL_METEOR};
    profile.EnemiesFound = {"Golem", "Orc"};
    profile.Achievements = {ACV_WHATGOESUP};
    profile.AchievementCtrs = {{ACV_DEATHONAIR, 29}};
    return profile;
}

// A sound save's text with some keys changed; null removes one.
std::string Patched(const char* patch) {
    // A merge patch goes into objects key by key but replaces arrays whole: a patch of LevelStars
    // gives exactly the listed stars, while one of AchievementCtrs keeps the other counters.
    json record = SaveRecord::Write(Veteran(0));
    record.merge_patch(json::parse(patch));
    return record.dump();
}

// Cut or misshapen texts come first, then deep nesting and an overlong name, then records that
// parse but hold a wrong type, an out-of-range number or an unknown name. Setting spell2 to Wind
// names a spell that the veteran already has. Removing LevelStars is damage, although an empty
// list is accepted in AbsentKeysTakeTheirDefaults.
std::vector<std::string> DamagedSaves() {
    const std::string sound = Patched("{}");
    return {
        sound.substr(0, sound.size() / 2),
        "[1, 2, 3]",
        R"({"bSaved": true, "a": )" + std::string(20'000, '[') + std::string(20'000, ']') + "}",
        Patched((R"({"EnemiesFound": ")" + std::string(2'000'000, 'x') + "\"}").c_str()),
        Patched(R"({"bSaved": "yes"})"),
        Patched(R"({"HonorPts": "plenty"})"),
        Patched(R"({"HonorPts": 1e30})"),
        Patched(R"({"CurStage": -1})"),
        Patched(R"({"HeroHPLevel": 6})"),
        Patched(R"({"HeroSkillLevel": 1.5})"),
        Patched(R"({"MageTowerLevel": 6})"),
        Patched(R"({"HeroType": "Dragon"})"),
        Patched(R"({"WindCooldown": -5})"),
        Patched(R"({"spell2": "Wind"})"),
        Patched(R"({"LevelStars": null})"),
        Patched(R"({"LevelStars": [3, 4]})"),
        Patched(R"({"LevelStars": [1,1,1,1, 1,1,1,1, 1,1,1,1, 1,1,1,1, 1]})"),
        Patched(R"({"AchievementCtrs": {"Mind Your Head": []}})"),
    };
}

// Each call of Restart stands for a new run of the game on the same disk.
class SaveSlotsTest : public testing::Test {
protected:
    // emplace destroys the old Stores before it builds the new one, so two runs do not hold the
    // folder at once.
    void Restart() { m_stores.emplace(m_folder.Path()); }
    std::filesystem::path SlotFile(int slot) const {
        return m_folder.Path() / ("vrBrondel" + std::to_string(slot) + ".json");
    }

    // Compares whole contents whatever the file's name, so a damaged save still counts after it
    // has been moved aside.
    int CountFilesHolding(const std::string& contents) const {
        int count = 0;
        for (const auto& file : std::filesystem::directory_iterator(m_folder.Path())) {
            count += ReadFile(file) == contents;
        }
        return count;
    }

    // Must be declared before m_stores, whose initializer uses its path; members are destroyed in
    // reverse, so the stores also go before the folder.
    TempFolder m_folder;
    std::optional<Stores> m_stores{m_folder.Path()};
    gGameData m_profile;
};

TEST_F(SaveSlotsTest, AProfileSurvivesARestartAndReplacesTheOneBefore) {
    ASSERT_EQ(SaveSlots::Save(Veteran(2)), WriteFault::None);
    // A default profile goes to slot 0, to be loaded later over the veteran's data.
    ASSERT_EQ(SaveSlots::Save(gGameData()), WriteFault::None);
    Restart();

    // Set before loading to show what Load touches: the online flag is reset, while the money,
    // which is no part of the record, stays.
    m_profile.CurMoney = 77;
    m_profile.bOnlineSlot = true;
    ASSERT_EQ(SaveSlots::Load(2, m_profile), Loaded);
    EXPECT_EQ(SaveRecord::Write(m_profile), SaveRecord::Write(Veteran(2)));
    EXPECT_EQ(m_profile.HeroLevel.Speed, 5);
    EXPECT_EQ(m_profile.SaveSlot, 2);
    EXPECT_FALSE(m_profile.bOnlineSlot);
    EXPECT_EQ(m_profile.CurMoney, 77);

    // Loads into the same object, so lists that were added to instead of replaced would still hold
    // the veteran's entries.
    ASSERT_EQ(SaveSlots::Load(0, m_profile), Loaded);
    EXPECT_TRUE(m_profile.EnemiesFound.empty());
    EXPECT_TRUE(m_profile.Achievements.empty());
    EXPECT_EQ(SaveSlots::Load(1, m_profile), Empty);
}

TEST_F(SaveSlotsTest, AbsentKeysTakeTheirDefaults) {
    // Starts from a filled profile; with a fresh one, a Read that skipped absent keys would pass
    // as well.
    m_profile = Veteran(0);
    SaveRecord::Read(json::parse(R"({"bSaved": true, "LevelStars": [], "spell2": "Lightning"})"), m_profile);
    EXPECT_EQ(m_profile.HeroType, HERO_MELEE);
    // The key spell2 stands for the third place, and the spells that the record does not name fill
    // the places before it.
    EXPECT_EQ(m_profile.Spells, (std::vector<std::string>{SPELL_WIND, SPELL_METEOR, SPELL_LIGHTNING}));
    EXPECT_EQ(m_profile.GetTowerLevel(TOWER_CANNON), 0);
    EXPECT_EQ(m_profile.WindLength, WIND_LENGTH);
}

TEST_F(SaveSlotsTest, ADamagedSlotIsReportedOnceAndItsFileIsKept) {
    for (const std::string& contents : DamagedSaves()) {
        // Cut short, as one of the texts is over two million characters long.
        SCOPED_TRACE(contents.substr(0, 900));
        ASSERT_TRUE(WriteFileAtomically(SlotFile(0), contents));
        Restart();

        EXPECT_EQ(SaveSlots::Load(0, m_profile), Damaged);
        // The first Load has reported the damage, so from then on the slot counts as unused.
        EXPECT_EQ(SaveSlots::Load(0, m_profile), Empty);
        EXPECT_EQ(SaveRecord::Write(m_profile), SaveRecord::Write(gGameData()));
        EXPECT_EQ(SaveSlots::Save(m_profile), WriteFault::None);
        // Checked after a new save into the same slot, which must not overwrite the damaged text.
        // Files kept in earlier rounds stay in the folder, but each text is different, so the
        // count remains one.
        EXPECT_EQ(CountFilesHolding(contents), 1);
    }
}

TEST_F(SaveSlotsTest, ARefusedWriteIsReported) {
    ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "file", ""));
    // The path leads through a regular file, so no folder can be made there and writes are bound
    // to fail.
    m_stores.emplace(m_folder.Path() / "file" / "no folder can be here");
    EXPECT_EQ(SaveSlots::Save(Veteran(1)), WriteFault::Known);
    EXPECT_EQ(SaveSlots::Clear(1), WriteFault::Known);
    EXPECT_EQ(SaveSlots::Load(1, m_profile), Loaded) << "The game should go on from memory";
}

TEST_F(SaveSlotsTest, OnlyTheFirstStartBringsClearedSlotsBack) {
    ASSERT_EQ(SaveSlots::Save(Veteran(1)), WriteFault::None);
    // In the first round the repair returns the cleared game; the second round clears that same
    // game again, and now it has to stay cleared.
    for (const auto expected : {Loaded, Empty}) {
        ASSERT_EQ(SaveSlots::Clear(1), WriteFault::None);
        Restart();
        SaveSlots::RepairOnce();
        EXPECT_EQ(SaveSlots::Load(1, m_profile), expected);
    }
    // The repair must not create files for slots that were not in use.
    EXPECT_FALSE(std::filesystem::exists(SlotFile(0)));

    // A damaged record of the repair still shows that it has run, at this start and the next.
    ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "recover.json", R"({"bRecover": tr)"));
    for (int start = 0; start < 2; ++start) {
        Restart();
        SaveSlots::RepairOnce();
        EXPECT_EQ(SaveSlots::Load(1, m_profile), Empty) << "start " << start;
    }
}

// The first start's repair writes no slot that it has not found sound, so that a damaged one, brought back or
// not, is kept byte for byte as it was found.
TEST_F(SaveSlotsTest, TheRepairKeepsADamagedSlotAsItWasFound) {
    std::vector<std::string> damaged = DamagedSaves();
    for (std::string contents : DamagedSaves()) {
        // dump() puts no space after the colon, so this finds the flag in the patched records; 13
        // is the length of the replaced text. Each hit adds a variant that looks like a cleared
        // game, the kind that the repair would want to bring back.
        if (const auto used = contents.find(R"("bSaved":true)"); used != std::string::npos) {
            damaged.push_back(contents.replace(used, 13, R"("bSaved":false)"));
        }
    }
    // Parsing and writing this text again would drop the repeated key and turn the long integer
    // into a floating-point number, so a rewrite shows up as a change of bytes.
    damaged.push_back(R"({"bSaved": false, "LevelStars": [3], "CurStage": 1, "CurStage": 1,)"
                      R"( "HonorPts": 123456789012345678901234567890})");
    for (const std::string& contents : damaged) {
        SCOPED_TRACE(contents.substr(0, 300));
        for (const auto& file : std::filesystem::directory_iterator(m_folder.Path())) {
            std::filesystem::remove(file.path());
        }
        ASSERT_TRUE(WriteFileAtomically(SlotFile(0), contents));
        Restart();
        SaveSlots::RepairOnce();
        EXPECT_EQ(SaveSlots::Load(0, m_profile), Damaged);
        EXPECT_EQ(CountFilesHolding(contents), 1);
    }
}

// Like every save, the repair is whole or not begun, wherever a kill stops the game: a kill before any call
// that reaches the disk leaves a folder that the next start repairs in full, and only once. A damaged record
// shows that the repair has run, and still does once it has been kept under another name, however soon the
// game is killed after.
TEST_F(SaveSlotsTest, TheRepairSurvivesAKillAtAnyMoment) {
    json cleared = SaveRecord::Write(Veteran(0));
    // A cleared slot keeps its whole record and only loses this flag, which is what gives the
    // repair something to bring back.
    cleared[SaveRecord::SAVED_KEY] = false;
    // Without a record the repair has yet to run; the empty object is a damaged record, which
    // counts as a repair already done.
    const std::optional<std::string> records[] = {std::nullopt, "{}"};
    for (const auto& record : records) {
        int stop = 0;
        // Each round kills the child one disk call later, until a child gets through the whole
        // repair.
        for (bool bFinished = false; !bFinished; ++stop) {
            SCOPED_TRACE((record ? "a damaged record, " : "") + std::string("killed before call ") +
                         std::to_string(stop));
            for (const auto& file : std::filesystem::directory_iterator(m_folder.Path())) {
                std::filesystem::remove(file.path());
            }
            ASSERT_TRUE(WriteFileAtomically(SlotFile(0), cleared.dump()));
            ASSERT_TRUE(WriteFileAtomically(SlotFile(2), cleared.dump()));
            if (record) {
                ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "recover.json", *record));
            }
            // Done before the fork, so that the calls counted in the child are those of RepairOnce
            // and not those of opening the folder.
            Restart();
            // fork copies text that is still buffered, which would come out twice if both
            // processes wrote it.
            std::cout.flush();
            const pid_t game = fork();
            ASSERT_GE(game, 0);
            if (game == 0) {
                // Calls count from 0, and the process ends before the call numbered stop is
                // carried out. _exit runs no destructors, so nothing is tidied up, just as after a
                // kill.
                const DiskCallsChecked killed([stop, calls = 0](DiskCall, const std::string&) mutable {
                    if (calls++ == stop) _exit(0);
                    return 0;
                });
                SaveSlots::RepairOnce();
                // Reached only when the repair made no more than stop calls; the code 3 tells the
                // parent that no later kill is left to try.
                _exit(3);
            }
            int status = 0;
            waitpid(game, &status, 0);
            // A child that crashed has no exit code, and must not pass for one that was stopped on
            // purpose.
            ASSERT_TRUE(WIFEXITED(status));
            bFinished = WEXITSTATUS(status) == 3;

            // The next start: new stores in the parent look afresh at whatever the child left on
            // disk.
            m_stores.emplace(SaveFolder(m_folder.Path(), SaveFolder::Locking::Exclusive));
            SaveSlots::RepairOnce();
            const SaveSlots::LoadResult repaired = record ? Empty : Loaded;
            EXPECT_EQ(SaveSlots::Load(0, m_profile), repaired);
            EXPECT_EQ(SaveSlots::Load(1, m_profile), Empty);
            EXPECT_EQ(SaveSlots::Load(2, m_profile), repaired);
            for (const auto& file : std::filesystem::directory_iterator(m_folder.Path())) {
                // A write that was cut off may leave its temporary file behind, and this start has
                // to have removed it.
                EXPECT_FALSE(file.path().string().ends_with(".tmp")) << file.path();
            }
            if (record) {
                EXPECT_EQ(ReadFile(m_folder.Path() / "recover.json.damaged"), record);
            }
            ASSERT_EQ(SaveSlots::Clear(2), WriteFault::None);
            Restart();
            SaveSlots::RepairOnce();
            // Slot 2 was cleared after a finished repair, so a second repair would show by
            // bringing it back.
            EXPECT_EQ(SaveSlots::Load(2, m_profile), Empty) << "the repair ran twice";
        }
        // The last round adds one more to stop: a repair of 10 calls finishes at stop 10 and
        // leaves 11. So at least 10 calls are required without a record and 3 with one, or the
        // loop would prove little.
        EXPECT_GT(stop, record ? 3 : 10) << "too few calls to stop at";
    }
}

// A repair that a start had to leave for later, whatever kept it, brings back no game that the player clears
// in that run; and one that nothing kept still brings back the games of the start before.
TEST_F(SaveSlotsTest, AGameClearedWhileTheRepairWaitsStaysCleared) {
    json cleared = SaveRecord::Write(Veteran(0));
    cleared[SaveRecord::SAVED_KEY] = false;
    const struct {
        const char* what;
        DiskCall call;
        const char* name;
        int error;
        // What slot 0, cleared before the first start, must load as after the second. It is Loaded
        // where only the record could not be written or nothing failed, and Empty where the repair
        // was held up earlier.
        SaveSlots::LoadResult oldGame;
    } holdUps[] = {
        {"a slot not read", DiskCall::Read, "vrBrondel2.json", EIO, Empty},
        {"a slot not opened", DiskCall::Open, "vrBrondel2.json", EMFILE, Empty},
        {"a slot that may not be read", DiskCall::Open, "vrBrondel2.json", EACCES, Empty},
        {"a slot not written", DiskCall::Rename, "vrBrondel0.json", EPERM, Empty},
        {"the record not written", DiskCall::Rename, "recover.json", ENOSPC, Loaded},
        {"no look at a record kept before", DiskCall::Status, "recover.json.damaged", EIO, Empty},
        {"nothing", DiskCall::Open, "no such file", 0, Loaded},
    };
    for (const auto& holdUp : holdUps) {
        SCOPED_TRACE(holdUp.what);
        for (const auto& file : std::filesystem::directory_iterator(m_folder.Path())) {
            std::filesystem::remove(file.path());
        }
        ASSERT_TRUE(WriteFileAtomically(SlotFile(0), cleared.dump()));
        ASSERT_EQ(SaveSlots::Save(Veteran(1)), WriteFault::None);
        ASSERT_EQ(SaveSlots::Save(Veteran(2)), WriteFault::None);
        Restart();
        {
            // One matching call fails, and the hook ends with the block, so the Load and Clear
            // below reach the disk unhindered. In the last row the error is 0, so nothing fails.
            const DiskCallsChecked failing(FailOnce(holdUp.call, holdUp.name, holdUp.error));
            SaveSlots::RepairOnce();
        }
        ASSERT_EQ(SaveSlots::Load(1, m_profile), Loaded);
        // The player's own clearing, made while the repair may still be pending; on disk it looks
        // just like the old cleared game in slot 0.
        ASSERT_EQ(SaveSlots::Clear(1), WriteFault::None);

        Restart();
        SaveSlots::RepairOnce();
        EXPECT_EQ(SaveSlots::Load(1, m_profile), Empty) << "the cleared game came back";
        EXPECT_EQ(SaveSlots::Load(0, m_profile), holdUp.oldGame);
        EXPECT_EQ(SaveSlots::Load(2, m_profile), Loaded);
    }
}

// A slot that may not be read might hold a cleared game too, so the repair waits for a start that can read
// it.
TEST_F(SaveSlotsTest, TheRepairWaitsForASlotThatMayNotBeRead) {
    json cleared = SaveRecord::Write(Veteran(0));
    cleared[SaveRecord::SAVED_KEY] = false;
    ASSERT_TRUE(WriteFileAtomically(SlotFile(2), cleared.dump()));
    Restart();
    {
        const DiskCallsChecked refused(FailOnce(DiskCall::Open, "vrBrondel2.json", EACCES));
        SaveSlots::RepairOnce();
    }
    // The open failed only once and the hook is gone, yet the slot stays unreadable for the rest
    // of this run.
    EXPECT_EQ(SaveSlots::Load(2, m_profile), Unreadable);

    Restart();
    SaveSlots::RepairOnce();
    EXPECT_EQ(SaveSlots::Load(2, m_profile), Loaded);
}

TEST(OnlineSaveTest, SurvivesItsEncoding) {
    // Each byte becomes two hex digits with the low half first: 0x1f gives "f1" and 0xa0 gives
    // "0a". The length is passed because the text begins with a zero byte, which would otherwise
    // end it.
    EXPECT_EQ(SaveRecord::BytesToString({"\x00\x1f\xa0\xff", 4}), "00f10aff");
    const json record = SaveRecord::Write(Veteran(0));
    EXPECT_EQ(SaveRecord::Decode(SaveRecord::Encode(record)), record);
}

TEST(OnlineSaveTest, RefusesWhatIsDamaged) {
    const std::string sound = SaveRecord::Encode(SaveRecord::Write(Veteran(0)));
    std::vector<std::string> items = {"", "F1", sound + "0", sound.substr(0, 200),
                                      std::string(1'000'000, '0')};
    // These are packed and encoded properly, so the damage lies in the text inside and not in its
    // wrapping.
    for (const std::string& text : DamagedSaves()) items.push_back(SaveRecord::BytesToString(Deflate(text)));

    gGameData profile;
    for (const std::string& item : items) {
        EXPECT_THROW(SaveRecord::Read(SaveRecord::Decode(item), profile), DamagedSave) << item.substr(0, 80);
        // The one profile serves all items, so a refused record that had been read halfway would
        // show here as a difference from a fresh profile.
        EXPECT_EQ(SaveRecord::Write(profile), SaveRecord::Write(gGameData()));
    }
}

}  // namespace
