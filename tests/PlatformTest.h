#pragma once

#include <gtest/gtest.h>

#include "platform/BuildSettings.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/TempFolder.h"

// A stage, a clock, silent audio and throwaway stores, with no game on them.
class PlatformTest : public testing::Test {
protected:
    PlatformTest() {
        BuildSettings::Get() = {};
        Random::Seed(1);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) m_platform.Frame();
    }

    TempFolder m_folder;
    Platform m_platform{m_folder.Path()};
};
