#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>

// An account that owns nothing on the machine.
constexpr uid_t ORDINARY_ID = 65534;

// Runs `body` as an ordinary account that owns `folder` and all in it, but for what `handOver`, which runs
// with the test's own rights, gives to other accounts. The tests may run as root, whom file modes do not hold
// back, so root gives its rights up in a child process; a failure there fails the test.
inline void RunAsOrdinaryUser(const std::filesystem::path& folder, const std::function<void()>& body,
                              const std::function<void()>& handOver = {}) {
    if (geteuid() != 0) {
        body();
        return;
    }
    lchown(folder.c_str(), ORDINARY_ID, ORDINARY_ID);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        lchown(entry.path().c_str(), ORDINARY_ID, ORDINARY_ID);
    }
    if (handOver) handOver();
    std::cout.flush();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool bDropped =
            setgroups(0, nullptr) == 0 && setgid(ORDINARY_ID) == 0 && setuid(ORDINARY_ID) == 0;
        if (bDropped) body();
        std::cout.flush();
        _exit(bDropped && !testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed as an ordinary user";
}
