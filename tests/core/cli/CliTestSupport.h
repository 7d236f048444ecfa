#pragma once
// What the end-to-end tests of jdx-cli share: a fresh data home per test, a run of the
// built program in it with its exit status and both output streams, and a look into the
// ticket store it leaves.
#include "support/StoreBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace jdx::testing {

class TCliTest : public ::testing::Test {
protected:
    struct TRun {
        int Status;
        std::string Out, Err;
    };

    void SetUp() override {
        char pattern[] = "/tmp/jdx-cli-XXXXXX";
        Home = ::mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(Home); }

    // Runs jdx-cli on the test's home with options before the command (e.g. "--no").
    TRun Run(const std::string& args, const std::string& options = "") {
        const auto out = Home / "out.txt", err = Home / "err.txt";
        const std::string command = "JDX_DEFAULTS='" JDX_DEFAULTS_BUILD_DIR "' '" JDX_CLI_PATH
                                    "' --home '" +
                                    Home.string() + "' " + options + " " + args + " >'" +
                                    out.string() + "' 2>'" + err.string() + "' </dev/null";
        const int rc = std::system(command.c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadBytes(out), ReadBytes(err)};
    }

    std::filesystem::path StorePath() const { return Home / "boyuan/JDX/~CurTZ.ltc"; }
    std::string Store() const { return ReadBytes(StorePath()); }
    // A path inside the home, quoted for the command line.
    std::string File(const std::string& name) const { return "'" + (Home / name).string() + "'"; }

    std::filesystem::path Home;
};

} // namespace jdx::testing
