#pragma once
// What the end-to-end tests of jdx-cli share: a fresh data home per test, a run of the
// built program in it with its exit status and both output streams, and a look into the
// ticket store it leaves.
#include "support/StoreBytes.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace jdx::testing {

// "01 02 … " the numbers first to last as ticket text.
inline std::string NumberRun(int first, int last) {
    std::string text;
    for (int n = first; n <= last; ++n)
        text += (text.empty() ? "" : " ") + std::string(n < 10 ? "0" : "") + std::to_string(n);
    return text;
}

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

    // Runs jdx-cli on the test's home with options before the command (e.g. "--no"), on the
    // day Today names (the real day when it is empty).
    TRun Run(const std::string& args, const std::string& options = "") {
        const auto out = Home / "out.txt", err = Home / "err.txt";
        const std::string command = CliCommand(Home, options + " " + args) + " >'" + out.string() +
                                    "' 2>'" + err.string() + "' </dev/null";
        const int rc = std::system(command.c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadBytes(out), ReadBytes(err)};
    }
    // The shell command that runs jdx-cli with args on home, on the day Today names.
    std::string CliCommand(const std::filesystem::path& home, const std::string& args) const {
        const std::string clock =
            Today.empty() ? "env -u JDX_TODAY " : "env JDX_TODAY='" + Today + "' ";
        return clock + "JDX_DEFAULTS='" JDX_DEFAULTS_BUILD_DIR "' '" JDX_CLI_PATH "' --home '" +
               home.string() + "' " + args;
    }

    // The newest drawn issue before the issue on sale and its basic numbers (empty when the
    // current lottery has none).
    void NewestPastDraw(std::string& issue, std::vector<int>& numbers) {
        std::istringstream list(Run("draws list").Out);
        const std::string onSale = Run("issue").Out.substr(0, 7);
        for (std::string line; std::getline(list, line);) {
            std::istringstream fields(line);
            std::string date, draw;
            std::getline(fields, issue, '\t');
            std::getline(fields, date, '\t');
            std::getline(fields, draw, '\t');
            if (draw.empty() || issue >= onSale)
                continue;
            std::istringstream text(draw);
            for (int n; text >> n;)
                numbers.push_back(n);
            return;
        }
        issue.clear();
    }

    std::filesystem::path StorePath() const { return Home / "boyuan/JDX/~CurTZ.ltc"; }
    std::string Store() const { return ReadBytes(StorePath()); }
    // A path inside the home, quoted for the command line.
    std::string File(const std::string& name) const { return "'" + (Home / name).string() + "'"; }

    // "tickets.txt" of 20 single tickets and "compounds.txt" of 20 compound lines of
    // compound numbers each, in the home.
    void WriteTicketFiles(int compound) const {
        std::string tickets, compounds;
        for (int first = 1; first <= 20; ++first) {
            tickets += NumberRun(first, first + 6) + "\r\n";
            compounds += NumberRun(first, first + compound - 1) + "\r\n";
        }
        WriteBytes(Home / "tickets.txt", tickets);
        WriteBytes(Home / "compounds.txt", compounds);
    }
    // A store of all tickets of 01 to last, with two steps in the undo ring.
    void StoreWithTwoSteps(int last) {
        for (int top : {last - 1, last})
            ASSERT_EQ(Run("bet --compound '" + NumberRun(1, top) + "'").Status, 0);
    }

    std::filesystem::path Home;
    std::string Today = TestDay;
};

} // namespace jdx::testing
