#include "platform/Store.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

#include "PlatformTest.h"
#include "platform/Deflate.h"
#include "platform/Files.h"

namespace {

class StoreTest : public PlatformTest {
protected:
    const std::filesystem::path m_file = m_folder.Path() / "slot.json";
};

TEST_F(StoreTest, OpeningCreatesNothingAndAFlushIsFoundAgain) {
    Store& store = Store::Open("slot");
    store.Data()["gold"] = 8;
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
    EXPECT_EQ(&Store::Open("slot"), &store);

    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Store(m_file).Data()["gold"], 8);
    EXPECT_TRUE(store.Clear());
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
}

TEST_F(StoreTest, SurvivesBeingKilledInMidWrite) {
    const std::string filler(400'000, 'x');
    Store store(m_file);
    store.Data()["filler"] = filler;
    ASSERT_TRUE(store.Flush());

    for (int delay = 1; delay <= 12; ++delay) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        while (writer == 0) (void)store.Flush();
        std::this_thread::sleep_for(std::chrono::microseconds(1700 * delay));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        ASSERT_TRUE(Store(m_file).Data()["filler"] == filler);
    }
}

TEST_F(StoreTest, AWriteThatTheDiskRefusesIsReportedAndLeavesTheOldFile) {
    Store store(m_file);
    store.Data()["gold"] = 8;
    ASSERT_TRUE(store.Flush());

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{64, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    store.Data()["gold"] = std::string(1000, '9');
    const bool bFlushed = store.Flush();
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(bFlushed);
    EXPECT_EQ(Store(m_file).Data()["gold"], 8);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1);
}

TEST_F(StoreTest, EveryUnreadableFileIsKeptUnderANameOfItsOwn) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"gold": 1)", ".damaged"},
        {"[1, 2]", ".damaged2"},
        {R"({"deep":)" + std::string(100'000, '[') + std::string(100'000, ']') + '}', ".damaged3"},
    };
    for (const auto& [contents, ending] : cases) {
        ASSERT_TRUE(WriteFileAtomically(m_file, contents));
        Store store(m_file);
        EXPECT_TRUE(store.Data().empty());
        EXPECT_TRUE(store.TakeDamageReport());
        EXPECT_FALSE(store.TakeDamageReport());
        ASSERT_TRUE(store.Flush());
        EXPECT_TRUE(ReadFile(m_file.string() + ending) == contents) << ending;
    }
}

TEST(DeflateTest, InflatesOnlyWholeStreamsWithinTheLimit) {
    const std::string text(5000, 'a');
    const std::string packed = Deflate(text);
    EXPECT_EQ(Inflate(packed, 5000), text);
    EXPECT_EQ(Inflate(packed, 4999), std::nullopt);
    EXPECT_EQ(Inflate(packed.substr(0, packed.size() / 2), 5000), std::nullopt);
}

}  // namespace
