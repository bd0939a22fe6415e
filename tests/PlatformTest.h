#pragma once

#include <gtest/gtest.h>

#include "platform/BuildSettings.h"
#include "platform/Files.h"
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

// Has the disk calls of the files in save folders go through `check` while this lives.
class DiskCallsChecked {
public:
    explicit DiskCallsChecked(std::function<int(DiskCall, const std::string&)> check) {
        CheckDiskCalls(std::move(check));
    }
    ~DiskCallsChecked() { CheckDiskCalls({}); }
    DiskCallsChecked(const DiskCallsChecked&) = delete;
    DiskCallsChecked& operator=(const DiskCallsChecked&) = delete;
};

// A check that fails the first `call` for the file `name` with `error` and lets every other call through.
inline std::function<int(DiskCall, const std::string&)> FailOnce(DiskCall call, std::string name, int error) {
    return [call, name = std::move(name), error, bFailed = false](DiskCall made,
                                                                  const std::string& file) mutable {
        if (made != call || file != name || bFailed) return 0;
        bFailed = true;
        return error;
    };
}
