// Each kind of save folder and file that cannot be used, with a whole first victory played on it: the player
// hears of each cause once, in words that are true, and no file that was not the game's to replace is
// changed.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include "OrdinaryUser.h"
#include "core/gGame.h"
#include "platform/Files.h"
#include "play/ScriptTest.h"

namespace {

namespace fs = std::filesystem;

// Must not be the account under which the game is played, or the files handed over would still be
// the player's own.
constexpr uid_t STRANGER_ID = 4242;
// Ends the notices that concern the save folder as a whole. Notices about a single file leave it
// out, since other files can still be saved.
const std::string NOT_SAVED = "\nThis game will not be saved.";
const std::string SOUND = R"({"MuteSounds": true, "MuteMusic": false})";
// Breaks off inside a key, so it cannot be parsed as JSON although its beginning looks like a
// saved game.
const std::string DAMAGED = R"({"bSaved": true, "Hon)";

// A file or folder of another account, with its mode.
struct Strangers {
    const char* path;
    mode_t mode;
};

// One row of the table: layOut builds the home, strangers are then handed to another account, and
// the game is played with its saves in the given folder. A row that names strangers needs root and
// is run by the second test; the others are run by the first.
struct Case {
    const char* situation;
    std::function<void(const fs::path& home)> layOut;  // done by the player before the game starts
    const char* saves;                                 // the save folder, under the home; none if null
    std::vector<Strangers> strangers;
    // The whole list in the order of appearance. It is compared for equality, so a notice that is
    // repeated, missing or extra fails the case.
    std::vector<std::string> notices;
    bool bKept;  // whether the victory is found in its slot by the next run
    // Called once the game has started, so the folder is good at start-up and fails only later.
    // Left empty, nothing happens.
    std::function<void(const fs::path& saves)> whilePlaying = {};
};

void Write(const fs::path& file, const std::string& contents) {
    // A failed ASSERT returns from this helper only. The test is marked as failed, but the caller
    // goes on.
    ASSERT_TRUE(WriteFileAtomically(file, contents)) << file;
}

void MakeSocket(const fs::path& file) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zeroed above and one byte is held back, so the path stays null-terminated.
    // It has to fit in sun_path, which on Linux leaves 107 characters.
    file.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << file;
    // Closing the handle does not remove the entry that bind made, so a socket with nobody behind
    // it stays in the folder.
    close(handle);
}

const std::vector<Case>& Cases() {
    // File numbers count from 0 and the notices from 1, so vrBrondel1.json is the game in slot 2.
    // The returned function keeps only the pointer to contents, which must therefore outlive the
    // table, as literals and DAMAGED do.
    const auto slotFile = [](const char* contents, mode_t mode) {
        return [=](const fs::path& home) {
            Write(home / "saves/vrBrondel1.json", contents);
            chmod((home / "saves/vrBrondel1.json").c_str(), mode);
        };
    };
    const auto folderOnly = [](const fs::path& home) { fs::create_directories(home / "saves"); };
    // Modes decide the wording. With "root" at 0755 the game can look inside, finds "nonexistent"
    // missing and says that it may not be made; at 0700 it cannot look, so the notice names "root"
    // itself. In the same way a stranger's save folder may not be opened at 0700, and may not be
    // written to at 0755.
    static const std::vector<Case> cases = {
        {"a save folder that works", folderOnly, "saves", {}, {}, true},
        {"no home folder",
         folderOnly,
         nullptr,
         {},
         {"There is no home folder to save in." + NOT_SAVED},
         false},
        {"the home is a file",
         [](const fs::path& home) { Write(home / "home", "x"); },
         "home/.local/share/brondel",
         {},
         {"\"home\" is not a folder,\nso the saves have nowhere to go." + NOT_SAVED},
         false},
        {"the home does not exist and may not be made",
         [](const fs::path& home) { fs::create_directory(home / "root"); },
         "root/nonexistent/.local/share/brondel",
         {{"root", 0755}},
         {"The save folder cannot be made,\nas \"nonexistent\" may not be made." + NOT_SAVED},
         false},
        {"another account's closed home, above the save folder",
         [](const fs::path& home) { fs::create_directory(home / "root"); },
         "root/nonexistent/.local/share/brondel",
         {{"root", 0700}},
         {"\"root\" belongs to another account\nand may not be opened,\nso the saves have nowhere to go." +
          NOT_SAVED},
         false},
        {"the game's folder is a file",
         [](const fs::path& home) { Write(home / "data/brondel", ""); },
         "data/brondel",
         {},
         {"\"brondel\" is not a folder,\nso the saves have nowhere to go." + NOT_SAVED},
         false},
        {"the game's folder is a link to nothing",
         [](const fs::path& home) { fs::create_directory_symlink(home / "gone", home / "brondel"); },
         "brondel",
         {},
         {"\"brondel\" is not a folder,\nso the saves have nowhere to go." + NOT_SAVED},
         false},
        {"a stranger's closed folder with one game in it",
         slotFile(DAMAGED.c_str(), 0600),
         "saves",
         {{"saves", 0700}, {"saves/vrBrondel1.json", 0600}},
         {"The save folder may not be opened,\nas it belongs to another account." + NOT_SAVED},
         false},
        {"a stranger's open folder",
         folderOnly,
         "saves",
         {{"saves", 0755}},
         {"The save folder may not be written to,\nas it belongs to another account." + NOT_SAVED},
         false},
        {"a stranger's slot file",
         slotFile(R"({"bSaved": true})", 0600),
         "saves",
         {{"saves/vrBrondel1.json", 0600}},
         {"The game in slot 2 cannot be read.\nIts file may not be opened, so it was\n"
          "left as it is: nothing is saved there."},
         false},
        {"a damaged slot file in the player's read-only folder",
         [](const fs::path& home) {
             // The file can be read and found damaged, but renaming it needs write permission on
             // the folder, which 0555 denies. Hence two notices, one for the folder and one for
             // the slot.
             Write(home / "saves/vrBrondel1.json", DAMAGED);
             chmod((home / "saves").c_str(), 0555);
         },
         "saves",
         {},
         {"The save folder may not be written to." + NOT_SAVED,
          "The game in slot 2 is damaged.\nIts file could not be moved, so it was\n"
          "left as it is: nothing is saved there."},
         false},
        {"a damaged slot file",
         slotFile(DAMAGED.c_str(), 0644),
         "saves",
         {},
         {"The game in slot 2 is damaged.\nIts file was kept under another name."},
         true},
        {"a stranger's lock file of mode 0000, and a link where the lock was",
         [](const fs::path& home) {
             // The player owns the folder, so the lock can be renamed or removed there even though
             // it cannot be opened. The link points at nothing and occupies a neighbouring name.
             // The game must cope with both without a notice and still save.
             Write(home / "saves/brondel.lock", "");
             fs::create_symlink(home / "gone", home / "saves/brondel.lock.old");
         },
         "saves",
         {{"saves/brondel.lock", 0000}},
         {},
         true},
        {"a socket at the lock's name",
         [](const fs::path& home) {
             // Needed first, as bind does not create missing folders.
             fs::create_directories(home / "saves");
             MakeSocket(home / "saves/brondel.lock");
         },
         "saves",
         {},
         {},
         true},
        {"damaged sound settings",
         [](const fs::path& home) { Write(home / "saves/GameSettings.json", "{\"MuteSounds\": tr"); },
         "saves",
         {},
         {"The sound settings were damaged.\nTheir file was kept under another name,\nand sound and music "
          "are on."},
         true},
        {"a stranger's sound settings",
         [](const fs::path& home) { Write(home / "saves/GameSettings.json", SOUND); },
         "saves",
         {{"saves/GameSettings.json", 0600}},
         {"The sound settings cannot be read.\nTheir file may not be opened, so it was\n"
          "left as it is: changes are not saved."},
         true},
        {"a damaged Bonus Honor record",
         [](const fs::path& home) { Write(home / "saves/BonusHonor.json", "{\"BonusHonor\": tr"); },
         "saves",
         {},
         {"The Bonus Honor record was damaged.\nIts file was kept under another name,\nand the bonus may be "
          "offered again."},
         true},
        {"a stranger's Bonus Honor record",
         [](const fs::path& home) { Write(home / "saves/BonusHonor.json", R"({"BonusHonor": true})"); },
         "saves",
         {{"saves/BonusHonor.json", 0600}},
         {"The Bonus Honor record cannot be read.\nIts file may not be opened, so it was\n"
          "left as it is: changes are not saved."},
         true},
        {"a folder that is closed while the game runs",
         folderOnly,
         "saves",
         {},
         {"Your game could not be saved,\nas writing its file was not permitted.\n"
          "The game plays on and saves\nagain when it can."},
         false,
         [](const fs::path& saves) { chmod(saves.c_str(), 0555); }},
    };
    return cases;
}

class SaveTroubleTest : public ScriptTest {
protected:
    // Plays from start-up to a first victory and on, as a player who reads each notice and closes it.
    std::vector<std::string> NoticesOverAVictory(const fs::path& saves, const Case& situation) {
        // The driver holds on to the application, so it is made after it and taken down before it.
        m_app.emplace(saves, Application::Start::WithIntro);
        m_driver.emplace(*m_app);
        if (situation.whilePlaying) situation.whilePlaying(saves);
        std::vector<std::string> notices;
        // This callback takes the place of the plain frame, so it has to run the frame itself.
        // Notices are collected after each one, so they end up in the order in which they came up.
        m_driver->RunFrameCb = [&notices](Application& game) {
            game.Frame();
            std::ranges::move(TakeNotices(), std::back_inserter(notices));
        };
        const auto nothing = [] {};
        // Only the victory is checked here. The script's other points get an empty function, since
        // what matters is that play passes through those screens.
        RunScript("first_victory.txt", {{"new game", nothing},
                                        {"victory", [] { EXPECT_GT(Game().GetLevelStar(0), 0); }},
                                        {"upgrade", nothing},
                                        {"achievements", nothing},
                                        {"bestiary", nothing}});
        // The callback refers to the local list, so the driver must be gone before this method
        // returns. Ending the application as well lets IsVictoryKept start a new one on the same
        // folder.
        m_driver.reset();
        m_app.reset();
        return notices;
    }

    static bool IsVictoryKept(const fs::path& saves) {
        // Not used by name, but LoadGameData is static and is given no folder, so an application
        // opened on this one must be alive during the call.
        const Application again(saves, Application::Start::Blank);
        gGameData profile;
        // Slot 1 is the one that the notices call slot 2. A game that loads but has no stars was
        // saved before the victory and does not count.
        return gGame::LoadGameData(1, profile) && !profile.LevelStars.empty();
    }

    // What is in the strangers' files, which no game of the player may change.
    std::map<std::string, std::optional<std::string>> StrangersFiles(const Case& situation) const {
        // An entry without a value stands for what could not be read as a file, such as a folder,
        // and must still be so afterwards.
        std::map<std::string, std::optional<std::string>> contents;
        for (const auto& [path, mode] : situation.strangers)
            contents[path] = ReadFile(m_folder.Path() / path);
        return contents;
    }

    // Takes one case from an empty home to an empty home. The files are read before they are
    // handed over and again after play, both times outside RunAsOrdinaryUser, whose account may be
    // barred from them.
    void Play(const Case& situation) {
        SCOPED_TRACE(situation.situation);
        situation.layOut(m_folder.Path());
        // A null must not be appended to a path, so the case without a home folder passes an empty
        // path instead.
        const fs::path saves = situation.saves ? m_folder.Path() / situation.saves : fs::path();
        const auto handOver = [&] {
            for (const auto& [path, mode] : situation.strangers) {
                // Changes the owner of a link itself and not of its target. The entries must exist
                // by now, which is the work of layOut.
                lchown((m_folder.Path() / path).c_str(), STRANGER_ID, STRANGER_ID);
                chmod((m_folder.Path() / path).c_str(), mode);
            }
        };
        const auto before = StrangersFiles(situation);
        RunAsOrdinaryUser(
            m_folder.Path(),
            [&] {
                EXPECT_EQ(NoticesOverAVictory(saves, situation), situation.notices);
                // Opens the folder again, so that a victory not found by the next run was really
                // not saved and is not just out of reach.
                if (situation.whilePlaying) chmod(saves.c_str(), 0755);
                EXPECT_EQ(IsVictoryKept(saves), situation.bKept);
            },
            handOver);
        EXPECT_EQ(StrangersFiles(situation), before);
        for (const auto& entry : fs::recursive_directory_iterator(m_folder.Path())) {
            // A folder is visited before its contents, so one left at 0555 is opened in time for
            // remove_all to empty it. Links are passed over because chmod would change what they
            // point to.
            if (!entry.is_symlink() && entry.is_directory()) chmod(entry.path().c_str(), 0755);
        }
        fs::remove_all(m_folder.Path());
        // The fixture's folder serves all the cases of a test, so the next one must find it there
        // and empty.
        fs::create_directory(m_folder.Path());
    }
};

TEST_F(SaveTroubleTest, EachCauseIsToldOnceAndTrulyOverAWholeVictory) {
    for (const Case& situation : Cases()) {
        // These cases need no root, as the player's own modes or files of the wrong kind cause the
        // trouble.
        if (situation.strangers.empty()) Play(situation);
    }
}

// Only root can give files to other accounts.
TEST_F(SaveTroubleTest, EachCauseInAnotherAccountsFilesIsToldOnceAndTruly) {
    // Skipping shows in the results that these cases were not run, where an empty pass would hide
    // it.
    if (geteuid() != 0) GTEST_SKIP() << "Not root: no file can be given to another account";
    for (const Case& situation : Cases()) {
        if (!situation.strangers.empty()) Play(situation);
    }
}

}  // namespace
