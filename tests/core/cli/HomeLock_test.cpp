// Two programs writing one data home: the writer lock puts them one after the other, so
// two appends started together both land.
#include "CliTestSupport.h"

#include <map>

namespace jdx::testing {
namespace {

// Sets commands against each other, or against a lock held from outside, on one data home, and
// compares the store or the files' times before and after. The race is a shell line run through
// std::system, because both appends have to be under way at once. ReplaceAllText swaps the first
// match only and returns the text unchanged if there is none, which is enough for a command that
// names its plan file once.
std::string ReplaceAllText(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class HomeLock : public TCliTest {};

TEST_F(HomeLock, TwoAppendsRacingLoseNothing) {
    WriteBytes(Home / "a.txt", "01 02 03 04 05 06 07\n");
    WriteBytes(Home / "b.txt", "02 03 04 05 06 07 08\n");
    ASSERT_EQ(Run("store clear").Status, 0);
    // With --duplicates each append adds its ticket in every round. Without it the tickets already
    // present would be skipped and the count would stay at 2.
    const std::string cli = "JDX_DEFAULTS='" JDX_DEFAULTS_BUILD_DIR "' '" JDX_CLI_PATH
                            "' --quiet --home '" +
                            Home.string() + "' store append --duplicates ";
    // Both appends go to the background and wait holds the shell until they end. A bare wait
    // returns 0 whatever the jobs returned, so a failed append shows only in the record count.
    const std::string race = "(" + cli + File("a.txt") + " >/dev/null 2>&1 & " + cli +
                             File("b.txt") + " >/dev/null 2>&1 & wait)";
    for (int round = 1; round <= 100; ++round) {
        ASSERT_EQ(std::system(race.c_str()), 0);
        // Each round adds one ticket per program: 2 records after round 1, 200 after round 100.
        ASSERT_EQ(Records(Store()).size(), static_cast<size_t>(2 * round)) << "round " << round;
    }
}

TEST_F(HomeLock, ABusyHomeIsRefusedWithAMessage) {
    ASSERT_EQ(Run("store clear").Status, 0);
    const std::string before = Store();
    // Another program holds the lock for longer than a command waits.
    const std::string holder = "flock '" + (Home / "jdx.lock").string() + "' sleep 8 &";
    // The trailing & lets system return at once while the holder keeps the lock; the pause that
    // follows gives flock time to take it.
    ASSERT_EQ(std::system(holder.c_str()), 0);
    ::usleep(300 * 1000);
    WriteBytes(Home / "a.txt", "01 02 03 04 05 06 07\n");
    const TRun run = Run("store append " + File("a.txt"));
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("对不起，数据目录正在被另一个程序使用，请稍后再试！"), std::string::npos)
        << run.Err;
    EXPECT_EQ(Store(), before);
}

// Every file of the home with its modification time.
std::map<std::string, std::filesystem::file_time_type> Stamps(const std::filesystem::path& home) {
    std::map<std::string, std::filesystem::file_time_type> stamps;
    // The map is keyed by path, so comparing two of them finds added and removed files as well as
    // changed times.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        if (entry.is_regular_file() && entry.path().filename() != "out.txt" &&
            entry.path().filename() != "err.txt")
            stamps[entry.path().string()] = entry.last_write_time();
    return stamps;
}

TEST_F(HomeLock, ReadOnlyCommandsWriteNothing) {
    // The bet fills the store first, so the commands below have tickets to read.
    ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08'").Status, 0);
    WriteBytes(Home / "plan.byp", "[投注设置]\r\n投注复式=01 02 03 04 05 06 07 08\r\n");
    const auto before = Stamps(Home);
    for (const char* command : {"info", "store count", "store page 1", "draws list", "lottery list",
                                "issue", "plan show plan.byp"}) {
        // The bare plan name stands in for its path in the home; the other commands pass through
        // unchanged. The exit status is not looked at, only the files.
        Run(ReplaceAllText(command, "plan.byp", File("plan.byp")));
        EXPECT_EQ(Stamps(Home), before) << command;
    }
}

} // namespace
} // namespace jdx::testing
