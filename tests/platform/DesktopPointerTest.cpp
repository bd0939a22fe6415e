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
        {"the first seen after the window was dragged away by its title", {300, 200}, {10, 10}, true},
        {"the player's next, straight down", {300, 200}, {10, 30}, true},
    };
    DesktopPointer pointer;
    for (const Motion& motion : motions) {
        EXPECT_EQ(pointer.MovedTo(motion.origin, motion.inWindow), motion.bMoved) << motion.what;
    }
    // A motion to the place noted last, as the echo of the game's own warp is, is no move of the player's.
    pointer.MovedTo({0, 0}, {300, 200});
    EXPECT_FALSE(pointer.MovedTo({0, 0}, {300, 200}));
}

}  // namespace
