// Which motions of the pointer are the player's: only those that take it somewhere else on the desktop.

#include <gtest/gtest.h>

#include "platform/host/DesktopPointer.h"

namespace {

TEST(DesktopPointerTest, OnlyAMoveOverTheDesktopIsThePlayers) {
    struct Motion {
        const char* what;
        DesktopPointer::Point origin;
        DesktopPointer::Point inWindow;
        bool bMoved;
    };
    const Motion motions[] = {
        {"the first that is seen", {100, 50}, {10, 10}, true},
        {"one of several queued in one frame", {100, 50}, {8, 10}, true},
        {"the next of them", {100, 50}, {4, 10}, true},
        {"the window moving under a still pointer", {0, 0}, {104, 60}, false},
        {"the window growing under it", {0, 0}, {104, 60}, false},
        {"the player's next", {0, 0}, {90, 60}, true},
    };
    DesktopPointer pointer;
    for (const Motion& motion : motions) {
        EXPECT_EQ(pointer.MovedTo(motion.origin, motion.inWindow), motion.bMoved) << motion.what;
    }
    // The game's own warp is noted where it sends the pointer, so its echo is no move of the player's.
    pointer.MovedTo({0, 0}, {300, 200});
    EXPECT_FALSE(pointer.MovedTo({0, 0}, {300, 200}));
}

}  // namespace
