#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>

#include <algorithm>

#include "OrdinaryUser.h"
#include "PlatformTest.h"
#include "core/AchievementMgr.h"
#include "core/Application.h"
#include "core/IGame.h"
#include "core/SaveRecord.h"
#include "core/SaveSlots.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/BuildSettings.h"
#include "platform/Files.h"
#include "platform/Store.h"
#include "platform/TempFolder.h"
#include "platform/display/TextField.h"
#include "screens/mcPopupDialogCls.h"

namespace {

class gGameSavesTest : public testing::Test {
protected:
    gGameSavesTest() { BuildSettings::Get() = {}; }

    gGame& Start(const std::filesystem::path& storeFolder) {
        m_application.emplace(storeFolder, Application::Start::Blank);
        return *IGame::Game();
    }

    static auto CountNotices() {
        return std::ranges::count_if(IGame::GetInstance()->Children(), [](const auto& child) {
            return dynamic_cast<const mcPopupDialogCls*>(child.get()) != nullptr;
        });
    }

    static std::vector<std::string> Notices() {
        std::vector<std::string> notices;
        const std::function<void(const DisplayObject&)> collect = [&](const DisplayObject& object) {
            const auto* field = dynamic_cast<const TextField*>(&object);
            if (field && field->name == "txtMessage") notices.push_back(field->Text());
            if (const auto* container = dynamic_cast<const Sprite*>(&object)) {
                for (const auto& child : container->Children()) collect(*child);
            }
        };
        for (const auto& child : IGame::GetInstance()->Children()) {
            if (dynamic_cast<const mcPopupDialogCls*>(child.get())) collect(*child);
        }
        return notices;
    }

    TempFolder m_folder;
    std::optional<Application> m_application;
};

TEST_F(gGameSavesTest, ProgressTowardsAnAchievementSurvivesQuitting) {
    gGame& first = Start(m_folder.Path());
    first.NewGame(1);
    first.GetAchievementMgr()->IncrementCounter(ACV_DEATHONAIR, 29);
    first.SaveGame(1);

    gGame& second = Start(m_folder.Path());
    ASSERT_TRUE(second.LoadGame(1));
    EXPECT_EQ(second.GetAchievementMgr()->GetCount(ACV_DEATHONAIR), 29);
    EXPECT_FALSE(second.LoadGame(2));
    EXPECT_EQ(second.GetAchievementMgr()->GetCount(ACV_DEATHONAIR), 0);
}

TEST_F(gGameSavesTest, AnOnlineGameNeverReachesALocalSlot) {
    gGameData online;
    online.AchievementCtrs[ACV_LETSTOAST] = 4;
    gGame& game = Start(m_folder.Path());
    ASSERT_TRUE(game.LoadOnlineGame(SaveRecord::Encode(SaveRecord::Write(online))));
    EXPECT_EQ(game.GetAchievementMgr()->GetCount(ACV_LETSTOAST), 4);

    game.SaveGame(0);
    EXPECT_FALSE(game.LoadGame(0));
}

TEST_F(gGameSavesTest, ThePlayerIsToldOfEveryKindOfFailure) {
    const std::filesystem::path slotFile = m_folder.Path() / "vrBrondel0.json";
    ASSERT_TRUE(WriteFileAtomically(slotFile, R"({"bSaved": true, "Hon)"));
    gGame& game = Start(m_folder.Path());
    EXPECT_FALSE(game.LoadGame(0));
    EXPECT_EQ(CountNotices(), 1);
    EXPECT_FALSE(game.LoadOnlineGame("f00d"));
    EXPECT_EQ(CountNotices(), 2);

    // No file can take the place of a folder.
    std::filesystem::create_directory(slotFile);
    game.SaveGame(0);
    game.SaveGame(0);
    EXPECT_EQ(CountNotices(), 3);
}

// The sound settings are saved as the game is, and a failure is told in the window, once for its cause.
// Each file that cannot be saved is told once for each cause in a run, and the failure of one says nothing
// of another's: the sound settings that failed first do not hide that the game itself was not saved.
TEST_F(gGameSavesTest, EachSaveThatFailsIsToldOnceForItsCause) {
    RunAsOrdinaryUser(m_folder.Path(), [&] {
        gGame& game = Start(m_folder.Path());
        game.NewGame(0);
        chmod(m_folder.Path().c_str(), 0555);
        IGame::SaveGameSettings({.MuteSounds = true});
        IGame::SaveGameSettings({.MuteMusic = true});
        game.SaveGame(0);
        game.SaveGame(0);
        chmod(m_folder.Path().c_str(), 0755);
        EXPECT_EQ(Notices(), (std::vector<std::string>{
                                 "Your sound settings could not be saved,\nas writing its file was not "
                                 "permitted.\nThe game plays on and saves\nagain when it can.",
                                 "Your game could not be saved,\nas writing its file was not permitted.\nThe "
                                 "game plays on and saves\nagain when it can.",
                             }));
        IGame::SaveGameSettings({.MuteSounds = true});
        game.SaveGame(0);
        EXPECT_EQ(CountNotices(), 2);
        m_application.reset();
        EXPECT_EQ(ReadFile(m_folder.Path() / "GameSettings.json"),
                  "{\n \"MuteMusic\": false,\n \"MuteSounds\": true\n}\n");
        EXPECT_TRUE(ReadFile(m_folder.Path() / "vrBrondel0.json").has_value());
    });
}

// Each notice says what became of the file, and a file that was not set aside is never written over.
TEST_F(gGameSavesTest, ASlotThatCannotBeUsedIsReportedForWhatHappened) {
    const std::filesystem::path slotFile = m_folder.Path() / "vrBrondel0.json";
    const std::string damaged = R"({"bSaved": true, "Hon)";
    const std::string sound = R"({"bSaved": false})";
    const struct {
        const char* situation;
        const std::string& contents;
        mode_t folderMode;
        mode_t fileMode;
        std::vector<std::string> notices;
        bool bInPlace;
    } cases[] = {
        {"damaged",
         damaged,
         0755,
         0644,
         {"The game in slot 1 is damaged.\nIts file was kept under another name."},
         false},
        {"damaged in a read-only folder",
         damaged,
         0555,
         0644,
         {"The save folder may not be written to.\nThis game will not be saved.",
          "The game in slot 1 is damaged.\nIts file could not be moved, so it was\nleft as it is: nothing is "
          "saved "
          "there."},
         true},
        {"closed to the game",
         sound,
         0755,
         0000,
         {"The game in slot 1 cannot be read.\nIts file may not be opened, so it was\nleft as it is: nothing "
          "is "
          "saved there."},
         true},
        {"in a folder closed to the game",
         sound,
         0600,
         0644,
         {"The save folder may not be opened.\nThis game will not be saved."},
         true},
    };
    if (geteuid() == 0) std::cout << "As root, each case runs in a child that has given up being root\n";
    for (const auto& [situation, contents, folderMode, fileMode, notices, bInPlace] : cases) {
        SCOPED_TRACE(situation);
        ASSERT_TRUE(WriteFileAtomically(slotFile, contents));
        RunAsOrdinaryUser(m_folder.Path(), [&, &contents = contents, &folderMode = folderMode,
                                            &fileMode = fileMode, &notices = notices, &bInPlace = bInPlace] {
            chmod(slotFile.c_str(), fileMode);
            chmod(m_folder.Path().c_str(), folderMode);
            gGame& game = Start(m_folder.Path());
            EXPECT_FALSE(game.LoadGame(0));
            EXPECT_EQ(Notices(), notices);
            game.SaveGame(0);
            chmod(m_folder.Path().c_str(), 0755);
            chmod(slotFile.c_str(), 0644);
            EXPECT_EQ(ReadFile(slotFile) == contents, bInPlace);
            // Once the folder may be written again, a damaged file is set aside before anything is saved.
            game.SaveGame(0);
            m_application.reset();
            int kept = 0;
            for (const auto& file : std::filesystem::directory_iterator(m_folder.Path())) {
                kept += ReadFile(file.path()) == contents;
            }
            EXPECT_EQ(kept, 1);
        });
        std::filesystem::remove_all(m_folder.Path());
        std::filesystem::create_directory(m_folder.Path());
    }
}

// A slot or the settings that the system failed to read are told once as what happened, are never written
// over in that run, and are loaded whole by the next.
TEST_F(gGameSavesTest, AFileThatCouldNotBeReadIsLoadedByTheNextRun) {
    const std::filesystem::path slotFile = m_folder.Path() / "vrBrondel1.json";
    const std::filesystem::path settingsFile = m_folder.Path() / "GameSettings.json";
    gGameData won;
    won.SaveSlot = 1;
    won.CurStage = 1;
    won.LevelStars = {3};
    const std::string slotBytes = SaveRecord::Write(won).dump();
    const std::string settingsBytes = R"({"MuteSounds": true})";
    const auto notices = [](const std::string& reason) {
        return std::vector<std::string>{
            "The sound settings could not be read,\nas " + reason +
                "\nTheir file was left as it is: changes are\nnot saved until the game starts again.",
            "The game in slot 2 could not be read,\nas " + reason +
                "\nIt was left as it is: nothing is saved\nthere until the game starts again."};
    };
    const auto playAndSave = [&](gGame& game) {
        EXPECT_FALSE(game.LoadGame(1));
        game.GetGameData()->HonorPts = 5;
        game.SaveGame(1);
        IGame::SaveGameSettings({.MuteMusic = true});
    };
    const auto loadedNextTime = [&] {
        m_application.reset();
        EXPECT_EQ(ReadFile(slotFile), slotBytes);
        EXPECT_EQ(ReadFile(settingsFile), settingsBytes);
        for (const auto& file : std::filesystem::directory_iterator(m_folder.Path())) {
            EXPECT_TRUE(file.path() == slotFile || file.path() == settingsFile ||
                        file.path().filename() == "recover.json")
                << file.path();
        }
        gGame& next = Start(m_folder.Path());
        ASSERT_TRUE(next.LoadGame(1));
        EXPECT_EQ(next.GetGameData()->LevelStars, won.LevelStars);
        EXPECT_TRUE(Notices().empty());
        m_application.reset();
    };
    ASSERT_TRUE(WriteFileAtomically(slotFile, slotBytes));
    ASSERT_TRUE(WriteFileAtomically(settingsFile, settingsBytes));

    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {EIO, "the disk reported an error."},    {ENFILE, "too many files are open."},
        {EMFILE, "too many files are open."},    {ENOMEM, "the system ran out of memory."},
        {ESTALE, "the disk reported an error."}, {ETIMEDOUT, "the disk reported an error."},
    };
    for (const auto& [error, reason] : cases) {
        SCOPED_TRACE(strerrorname_np(error));
        {
            const DiskCallsChecked failing([error = error](DiskCall call, const std::string& name) {
                const bool bOurs = name == "vrBrondel1.json" || name == "GameSettings.json";
                return call == DiskCall::Open && bOurs ? error : 0;
            });
            playAndSave(Start(m_folder.Path()));
            EXPECT_EQ(Notices(), notices(reason));
        }
        loadedNextTime();
    }

    // The same with the system's own limit on the files that the game may have open, all but one of which are
    // taken when the game starts: that one goes to the save folder.
    EXPECT_TRUE(PassesWithFilesLeft(1, [&] {
        gGame& game = Start(m_folder.Path());
        playAndSave(game);
        // Slot 1 has no file, so a save may be tried there.
        game.GetGameData()->SaveSlot = 0;
        game.SaveGame(0);
        auto told = notices("too many files are open.");
        told.push_back(
            "Your game could not be saved,\nas too many files are open.\nThe game plays on and saves\nagain "
            "when it can.");
        EXPECT_EQ(Notices(), told);
        m_application.reset();
        return true;
    })) << "failed with too many files open";
    loadedNextTime();
}

// The first start's repair brings back every game that was ever saved, also one that the player cleared, and
// records that it has run so that it never does again. Its record says so by one value; whatever else stands
// in its place, a link that leads nowhere among them, is damaged, kept as it was and told, and shows all the
// same that the repair has run.
TEST_F(gGameSavesTest, TheRepairsRecordIsReadAsDoneOrAsDamaged) {
    const std::filesystem::path recordFile = m_folder.Path() / "recover.json";
    const std::string damaged =
        "The first start's record was damaged.\nIts file was kept under another name,\nand no saved game was "
        "changed.";
    gGameData cleared;
    cleared.SaveSlot = 1;
    cleared.LevelStars = {3};
    nlohmann::json clearedRecord = SaveRecord::Write(cleared);
    clearedRecord[SaveRecord::SAVED_KEY] = false;
    const std::string deep = std::string(20, '[') + "true" + std::string(20, ']');
    const TempFolder elsewhere;
    const struct {
        std::optional<std::string> record;  // nothing: there is none, as at the first start
        bool bDone;                         // read as done; otherwise damaged
        bool bLinked = false;  // a link to a file elsewhere that holds the record, if there is one
    } cases[] = {
        {std::nullopt, false},
        {std::nullopt, false, true},
        {R"({"bRecover": true})", true, true},
        {"{}", false, true},
        {R"({"bRecover": true})", true},
        {"{\n \"bRecover\": true\n}\n", true},
        {R"({"bRecover": true, "bRecovered": false})", true},
        {R"({"bRecover": false, "bRecover": true})", true},
        {R"({"bRecover": false})", false},
        {R"({"bRecover": 1})", false},
        {R"({"bRecover": 0})", false},
        {R"({"bRecover": 1.0})", false},
        {R"({"bRecover": "true"})", false},
        {R"({"bRecover": [true]})", false},
        {R"({"bRecover": {}})", false},
        {R"({"bRecover": {"bRecover": true}})", false},
        {R"({"bRecover": null})", false},
        {R"({"bRecover": )" + deep + "}", false},
        {R"({"bRecover": true, "bRecover": false})", false},
        {R"({"brecover": true})", false},
        {"{}", false},
        {"", false},
        {"true", false},
        {"1", false},
        {R"("true")", false},
        {"[true]", false},
        {"null", false},
        {R"({"bRecover": tr)", false},
        {R"({"bRecover": ")" + std::string(600'000, 't') + "\"}", false},
        {R"({"bRecover": true, "padding": ")" + std::string(2'000'000, ' ') + "\"}", false},
    };
    for (const auto& [record, bDone, bLinked] : cases) {
        SCOPED_TRACE((bLinked ? "linked: " : "") + (record ? record->substr(0, 60) : "no record"));
        m_application.reset();
        std::filesystem::remove_all(m_folder.Path());
        std::filesystem::create_directory(m_folder.Path());
        ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "vrBrondel1.json", clearedRecord.dump()));
        const std::filesystem::path target = bLinked ? elsewhere.Path() / "recover.json" : recordFile;
        std::filesystem::remove(target);
        if (record) {
            ASSERT_TRUE(WriteFileAtomically(target, *record));
        }
        if (bLinked) std::filesystem::create_symlink(target, recordFile);

        // Only the first start brings the cleared game back.
        EXPECT_EQ(Start(m_folder.Path()).LoadGame(1), !record && !bLinked);
        const bool bDamaged = (record || bLinked) && !bDone;
        EXPECT_EQ(Notices(), bDamaged ? std::vector{damaged} : std::vector<std::string>{});
        EXPECT_EQ(ReadFile(m_folder.Path() / "recover.json.damaged"),
                  bDamaged ? record : std::optional<std::string>());
        if (bLinked) {
            EXPECT_TRUE(std::filesystem::is_symlink(bDamaged ? m_folder.Path() / "recover.json.damaged"
                                                             : recordFile));
        }
        if (bDone) {
            EXPECT_EQ(ReadFile(recordFile), record) << "a record that says done is not written";
        }
        ASSERT_EQ(SaveSlots::Clear(1), WriteFault::None);

        gGame& next = Start(m_folder.Path());
        EXPECT_FALSE(next.LoadGame(1)) << "the repair ran again";
        EXPECT_TRUE(Notices().empty());
    }
}

// The first start's repair reads every slot before the main menu, so a game that it kept as damaged under
// another name is told there: a player who quits at the menu would otherwise never hear of it, as the next
// start finds no file in its slot. A later start reads no slot until the slots are opened.
TEST_F(gGameSavesTest, ASlotThatTheFirstStartKeptAsDamagedIsToldAtTheMainMenu) {
    const std::string damaged = "The game in slot 1 is damaged.\nIts file was kept under another name.";
    gGameData cleared;
    cleared.LevelStars = {3};
    nlohmann::json clearedRecord = SaveRecord::Write(cleared);
    clearedRecord[SaveRecord::SAVED_KEY] = false;
    const struct {
        const char* situation;
        std::string slot;
        bool bFirstStart;
        bool bDamaged;
        bool bToldAtTheMenu;
    } cases[] = {
        {"damaged bytes", R"({"bSaved": true, "Hon)", true, true, true},
        {"a cleared game that cannot be brought back",
         R"({"bSaved": false, "LevelStars": [3], "HonorPts": 123456789012345678901234567890})", true, true,
         true},
        {"a cleared game", clearedRecord.dump(), true, false, false},
        {"damaged bytes after the first start", R"({"bSaved": true, "Hon)", false, true, false},
    };
    for (const auto& [situation, slot, bFirstStart, bDamaged, bToldAtTheMenu] : cases) {
        SCOPED_TRACE(situation);
        m_application.reset();
        std::filesystem::remove_all(m_folder.Path());
        std::filesystem::create_directory(m_folder.Path());
        ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "vrBrondel0.json", slot));
        if (!bFirstStart) {
            ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "recover.json", R"({"bRecover": true})"));
        }
        Start(m_folder.Path());
        IGame::GetInstance()->OpenMainMenu();
        EXPECT_EQ(Notices(), bToldAtTheMenu ? std::vector{damaged} : std::vector<std::string>{});
        EXPECT_EQ(IGame::Game()->LoadGame(0), !bDamaged);
        EXPECT_EQ(CountNotices(), bDamaged ? 1 : 0) << "told once";
        EXPECT_EQ(ReadFile(m_folder.Path() / "vrBrondel0.json.damaged"),
                  bDamaged ? std::optional(slot) : std::nullopt);
    }
}

TEST_F(gGameSavesTest, WithNowhereToSaveTheGameSaysSoOnceAndPlaysOn) {
    gGame& game = Start({});
    EXPECT_FALSE(game.LoadGame(0));
    EXPECT_FALSE(game.LoadGame(1));
    EXPECT_EQ(Notices(),
              std::vector<std::string>{"There is no home folder to save in.\nThis game will not be saved."});
    game.GetGameData()->HonorPts = 18;
    game.SaveGame(1);
    EXPECT_EQ(CountNotices(), 1);
    game.GetGameData()->HonorPts = 0;
    ASSERT_TRUE(game.LoadGame(1));
    EXPECT_EQ(game.GetGameData()->HonorPts, 18);
}

}  // namespace
