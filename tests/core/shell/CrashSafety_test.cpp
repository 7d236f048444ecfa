// A writer killed at any moment must leave either the previous settings file or the
// complete new one: never a truncated or empty file.
#include "core/shell/ExtIniFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace jdx;

// The Tail key is stored behind the long Value, so a file cut off anywhere in its second half
// loses Tail and fails the check.
TEST(CrashSafety, KilledIniWriterNeverLeavesAPartialFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("jdx_crash_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "jdx.ini";
    const std::string padding(4000, 'x');
    {
        TExtIniFile ini(path);
        ini.WriteString("SYSTEM", "Value", padding + "0");
        ini.WriteString("SYSTEM", "Tail", "end");
    }

    // A fixed seed repeats the same delays in each run; only the scheduling differs.
    std::mt19937 random(12345);
    for (int round = 0; round < 30; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TExtIniFile ini(path);
            // The loop has no exit, so the child never reaches the checks or the cleanup below.
            for (int i = 1;; ++i)
                ini.WriteString("SYSTEM", "Value", padding + std::to_string(i));
        }
        // Waits 200 to 3199 microseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
        ::kill(child, SIGKILL);
        // Reaping the child first guarantees that nothing still writes while the file is checked.
        int status = 0;
        ::waitpid(child, &status, 0);

        TExtIniFile check(path);
        EXPECT_EQ(check.ReadString("SYSTEM", "Tail", ""), "end") << "round " << round;
        EXPECT_EQ(check.ReadString("SYSTEM", "Value", "").substr(0, padding.size()), padding);
    }
    fs::remove_all(dir);
}
