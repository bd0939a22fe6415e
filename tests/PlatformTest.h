#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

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

// Runs `test` in a child process that may open only `filesLeft` more files than it has open as it begins, as
// a game does under a tight limit on open files. True if `test` gave true and no expectation failed in it.
inline bool PassesWithFilesLeft(int filesLeft, const std::function<bool()>& test) {
    std::cout.flush();
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The lowest free number is the next file's.
        const int next = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (next < 0) _exit(2);
        close(next);
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(next + filesLeft);
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(2);
        const bool bPassed = test();
        std::cout.flush();
        _exit(bPassed && !testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
