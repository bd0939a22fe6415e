// The record of whether the world map has offered the Bonus Honor by itself, when it cannot be used: the
// player is told once and truly, and a file that was merely not read is left as it was for the next run.
#include <sys/stat.h>

#include <cstring>

#include "OrdinaryUser.h"
#include "PlatformTest.h"
#include "ScreenTest.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

const std::string OFFERED = R"({"BonusHonor": true})";
// The text stops inside the key, so it is not JSON at all; the case further down with "yes" is
// whole JSON whose value is of the wrong kind.
const std::string DAMAGED = R"({"BonusHon)";

class BonusRecordTest : public ScreenTest {
protected:
    fs::path RecordFile() const { return m_folder.Path() / "BonusHonor.json"; }

    // The map of a player who has won three battles and taken no bonus, on which the offer is due.
    void VisitTheMap(bool bNewRun) {
        const auto afterThreeWins = [](gGameData& profile) { profile.NextLevel = 3; };
        if (bNewRun) {
            LaunchOnWorldMap(afterThreeWins);
        } else {
            // The same run goes on here, so an offer left open by the earlier visit is dismissed
            // before the map is opened again.
            m_driver->Wait(DIALOG_STEPS);
            if (Shows("mcLikeAndFollow")) Click("backBtn");
            IGame::GetInstance()->OpenWorldMap();
        }
        m_driver->Wait(DIALOG_STEPS);
    }
};

TEST_F(BonusRecordTest, ARecordThatCannotBeUsedIsToldOnceAndLosesNothing) {
    // Gives back a function that lays out the record later. It captures by copy because it
    // outlives the arguments, such as the temporary string of a case.
    const auto file = [](const std::string& contents, mode_t mode = 0644) {
        return [=](const fs::path& record) {
            ASSERT_TRUE(WriteFileAtomically(record, contents));
            // Rights are set after the write. Mode 0000 closes the file to an ordinary user but
            // not to root, which is why the runs below go through RunAsOrdinaryUser.
            chmod(record.c_str(), mode);
        };
    };
    const std::string setAside =
        "The Bonus Honor record was damaged.\nIts file was kept under another name,\nand the bonus may be "
        "offered again.";
    // The reason brings its own full stop, since the next sentence follows straight after it.
    const auto notRead = [](const char* reason) {
        return "The Bonus Honor record could not be read,\nas " + std::string(reason) +
               "\nIts file was left as it is: changes are\nnot saved until the game starts again.";
    };
    struct Case {
        const char* situation;
        std::function<void(const fs::path& record)> layOut;
        // Zero lets the open go ahead.
        int openError;  // of the record's file, in the first run
        std::vector<std::string> notices;
        bool bOffered;
        bool bSetAside;  // else left as it was
    };
    const Case cases[] = {
        {"a damaged record", file(DAMAGED), 0, {setAside}, true, true},
        {"a record of another kind of value", file(R"({"BonusHonor": "yes"})"), 0, {setAside}, true, true},
        {"a folder at the record's name",
         [](const fs::path& record) { fs::create_directories(record / "inside"); },
         0,
         {setAside},
         true,
         true},
        {"a record closed to the game",
         file(OFFERED, 0000),
         0,
         {"The Bonus Honor record cannot be read.\nIts file may not be opened, so it was\nleft as it is: "
          "changes are not saved."},
         false,
         false},
        {"a record that fails with EIO",
         file(OFFERED),
         EIO,
         {notRead("the disk reported an error.")},
         false,
         false},
        {"a record that fails with ENFILE",
         file(OFFERED),
         ENFILE,
         {notRead("too many files are open.")},
         false,
         false},
        {"a record that fails with EMFILE",
         file(OFFERED),
         EMFILE,
         {notRead("too many files are open.")},
         false,
         false},
        {"a record that fails with ENOMEM",
         file(OFFERED),
         ENOMEM,
         {notRead("the system ran out of memory.")},
         false,
         false},
        {"a record that fails with ESTALE",
         file(OFFERED),
         ESTALE,
         {notRead("the disk reported an error.")},
         false,
         false},
        {"a record that fails with ETIMEDOUT",
         file(OFFERED),
         ETIMEDOUT,
         {notRead("the disk reported an error.")},
         false,
         false},
        {"a record that says nothing yet and fails with EIO",
         file("{}"),
         EIO,
         {notRead("the disk reported an error.")},
         false,
         false},
    };
    for (const Case& situation : cases) {
        SCOPED_TRACE(situation.situation);
        situation.layOut(RecordFile());
        // The check on the kept name takes a missing value here to mean that a folder was laid
        // out, not a file.
        const auto before = ReadFile(RecordFile());
        RunAsOrdinaryUser(m_folder.Path(), [&] {
            {
                // The error is given for this one file name and only inside this block, so both
                // visits of the first run meet it while the next run opens the file normally.
                const DiskCallsChecked failing([&](DiskCall call, const std::string& name) {
                    return call == DiskCall::Open && name == "BonusHonor.json" ? situation.openError : 0;
                });
                VisitTheMap(/*bNewRun=*/true);
                // The second visit expects an empty list, so notices taken here must not come back
                // there.
                EXPECT_EQ(TakeNotices(), situation.notices);
                EXPECT_EQ(Shows("mcLikeAndFollow"), situation.bOffered);
                // Told once in a run, and offered once.
                VisitTheMap(/*bNewRun=*/false);
                EXPECT_EQ(TakeNotices(), std::vector<std::string>{});
                EXPECT_FALSE(Shows("mcLikeAndFollow"));
            }
            // Opens the record that was laid out with mode 0000, or neither the comparisons nor
            // the next run could read it.
            chmod(RecordFile().c_str(), 0644);
            // Both are closed before the files are compared, so anything the run writes while it
            // ends is part of the comparison.
            m_driver.reset();
            m_app.reset();
            if (situation.bSetAside) {
                const fs::path kept = m_folder.Path() / "BonusHonor.json.damaged";
                // A damaged file must be kept as a file with the same bytes; a folder has no
                // contents in before, so the kept name must be a folder.
                EXPECT_EQ(fs::is_directory(kept), !before.has_value());
                if (before) {
                    EXPECT_EQ(ReadFile(kept), before);
                }
                // The bad record is out of the way and the offer was made, so a new record stands
                // in its place, compared to the last space and newline.
                EXPECT_EQ(ReadFile(RecordFile()), "{\n \"BonusHonor\": true\n}\n");
            } else {
                EXPECT_EQ(ReadFile(RecordFile()), before);
            }

            // The next run reads what it can and is silent.
            const bool bStillDue = ReadFile(RecordFile()) == "{}";
            VisitTheMap(/*bNewRun=*/true);
            EXPECT_EQ(TakeNotices(), std::vector<std::string>{});
            EXPECT_EQ(Shows("mcLikeAndFollow"), bStillDue);
            m_driver.reset();
            m_app.reset();
        });
        // A kept ".damaged" file from one situation would otherwise still be there in the next.
        fs::remove_all(m_folder.Path());
        fs::create_directory(m_folder.Path());
    }
}

}  // namespace
