/*
 * Checks the order and lifetime of timers, which addresses get opened, and number conversions at
 * their edges.
 */
#include "PlatformTest.h"
#include "platform/Clock.h"
#include "platform/Links.h"
#include "platform/Numbers.h"

namespace {

using ServicesTest = PlatformTest;

TEST_F(ServicesTest, TimersFireInOrderAndEndWithTheirOwner) {
    std::string log;
    Lifetime owner;
    TimerId doomed = 0;
    // The timer to cancel is captured by reference, because its id is only assigned two statements
    // further down.
    Clock::After(150, owner, [&] { log += 'b', Clock::Cancel(doomed); });
    Clock::After(140, owner, [&] { log += 'a'; });
    doomed = Clock::After(160, owner, [&] { log += 'x'; });
    // The temporary owner ends with this statement, so y is never logged.
    Clock::After(1, Lifetime(), [&] { log += 'y'; });
    Clock::Every(1000.0 / 30, owner, [&] { log += '.'; });

    RunFrames(5);
    // Due times decide the order, not the order of the calls: ticks near 33, 67, 100 and 133 ms, a
    // at 140, b at 150, a tick near 167.
    EXPECT_EQ(log, "....ab.");
    owner.EndSubscriptions();
    RunFrames(5);
    EXPECT_EQ(log, "....ab.");
}

TEST_F(ServicesTest, OnlyWebPagesAreOpened) {
    std::vector<std::string> opened;
    Links::Get().Opener = [&](const std::string& address) { opened.push_back(address); };
    for (const char* address : {"", "file:///etc/passwd", "-x", "https://example.org/"}) Links::Open(address);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
}

TEST(NumbersTest, ConversionsAreDefinedForEverything) {
    EXPECT_EQ(ToInt(-2.9), -2);
    EXPECT_EQ(ToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(ToText(8.0), "8");
    EXPECT_EQ(ToText(100000.25), "100000.25");
    EXPECT_EQ(LeadingInt(" -0x1Fpx"), -31);
    EXPECT_EQ(LeadingNumber("3.5e1px"), 35);
    EXPECT_EQ(ParseNumber("3px"), std::nullopt);
}

}  // namespace
