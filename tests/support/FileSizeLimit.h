#pragma once
// A check run in a child process over a file-size limit, which the program meets as a full
// disk: with SIGXFSZ ignored, a write past the limit fails with EFBIG.
#include "core/shell/WriteFailure.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jdx::testing {

// Success when check answered true in a child that may write files of limit bytes at most;
// what the parent sees of the files afterwards is the caller's to test.
inline ::testing::AssertionResult HoldsUnderFileSizeLimit(rlim_t limit,
                                                          const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        IgnoreFileSizeSignal();
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return ::testing::AssertionFailure() << "killed by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the check failed under a limit of " << limit;
    return ::testing::AssertionSuccess();
}

} // namespace jdx::testing
