// Every command that rewrites the store, killed at points spread over its run (drawn from a
// fixed seed), then a start of the home: the store and the undo ring always agree. Either
// the old store with the old ring, or the new store with its step, and undo then gives the
// old store back; no temporary file or commit record is left anywhere in the home.
#include "CliTestSupport.h"

#include "core/shell/TempFiles.h"

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace jdx::testing {
namespace {

namespace fs = std::filesystem;

// The files a store command may change, by path: the working folder and the undo ring.
using TFiles = std::map<fs::path, std::string>;

class TKilledCommands : public TCliTest {
protected:
    fs::path WorkDir() const { return Home / "boyuan/JDX"; }
    fs::path StateFile() const { return Home / "~undo.state"; }
    static bool RingFile(const fs::path& file) {
        return file.filename().string().starts_with("~undo");
    }

    TFiles Files() const {
        TFiles files;
        for (const fs::path& folder : {WorkDir(), Home})
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file() && (folder == WorkDir() || RingFile(entry.path())))
                    files[entry.path()] = ReadBytes(entry.path());
        return files;
    }
    void Put(const TFiles& files) const {
        for (const auto& [file, bytes] : Files())
            fs::remove(file);
        for (const auto& [file, bytes] : files)
            WriteBytes(file, bytes);
    }
    // Temporaries of the program and commit records, anywhere in the home.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(Home)) {
            const std::string name = entry.path().filename().string();
            if (TempFileOwner(name) > 0 || name.starts_with("~jdx-commit."))
                found.push_back(entry.path().string());
        }
        return found;
    }

    // jdx-cli running args, its output dropped.
    pid_t Spawn(const std::string& args) const {
        const std::string command =
            "exec " + CliCommand(Home, "--quiet " + args) + " >/dev/null 2>&1 </dev/null";
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return child;
    }
    // Microseconds an uninterrupted run of args takes.
    int64_t Timed(const std::string& args) const {
        const auto started = std::chrono::steady_clock::now();
        int status = 0;
        ::waitpid(Spawn(args), &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args;
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - started)
            .count();
    }
    void KillAfter(const std::string& args, int64_t micros) const {
        const pid_t child = Spawn(args);
        ::usleep(static_cast<useconds_t>(micros));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
};

constexpr int Rounds = 6;

TEST_F(TKilledCommands, LeaveTheStoreAndTheUndoRingInAgreement) {
    // Plans and ticket files the commands read.
    const std::string plan = "[过滤]\r\n常用过滤=奇号个数:2-5;号码和值:40-90;\r\n";
    WriteBytes(Home / "plan.flt", plan);
    WriteBytes(Home / "other.flt", "[过滤]\r\n常用过滤=AC值:8-16;\r\n");
    WriteBytes(Home / "plans.byb", "E|0-1\r\n@1 1 --- --- " + (Home / "plan.flt").string() +
                                       "\r\n@1 1 --- --- " + (Home / "other.flt").string() +
                                       "\r\n");
    WriteBytes(Home / "regenerate.byp",
               "[投注]\r\n投注复式=" + NumberRun(1, 17) + "\r\n投注方式=全排列\r\n" + plan);
    WriteTicketFiles(10);
    // The start of every case: a store of C(16,7) tickets with two steps in the ring.
    StoreWithTwoSteps(16);
    const TFiles start = Files();

    // Random: a complete store of the same size is the new store too. Steps: the command
    // replaces the store twice (a bet, then the filter), and a run killed between them
    // leaves the bet's store, which is as new as the last and has the same step.
    const struct {
        std::string Args;
        std::string Setup; // run before, when the command needs another store
        bool Random = false;
        bool Steps = false;
    } cases[] = {
        {"bet --compound '" + NumberRun(1, 17) + "'", ""},
        {"filter --plan " + File("plan.flt"), ""},
        {"filter --regenerate --plan " + File("regenerate.byp"), "", false, true},
        {"batch run " + File("plans.byb"), ""},
        {"store import " + File("tickets.txt"), ""},
        {"store append " + File("tickets.txt"), ""},
        {"store sort", "store shuffle"},
        {"store shuffle", "", true},
        {"--yes store split", "store import " + File("compounds.txt")},
        {"store clear", ""},
        {"shrink 1", ""},
        {"pairs fast --count 6 --min 0 --max 60", ""},
        {"undo", ""},
    };
    std::mt19937 random(20260105);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args);
        Put(start);
        if (!c.Setup.empty()) {
            ASSERT_EQ(Run(c.Setup).Status, 0);
        }
        const TFiles before = Files();
        const fs::path store = StorePath();
        const std::string& args = c.Args;
        const int64_t took = Timed(args);
        const TFiles after = Files();
        ASSERT_NE(after.at(store), before.at(store));
        int changed = 0;
        for (int round = 0; round < Rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            Put(before);
            KillAfter(args, std::uniform_int_distribution<int64_t>(took / 4, took)(random));
            ASSERT_EQ(Run("store count").Status, 0); // the next start
            EXPECT_EQ(Leftovers(), std::vector<std::string>{});
            const TFiles now = Files();
            const std::string ring = now.contains(StateFile()) ? now.at(StateFile()) : "";
            if (now.at(store) == before.at(store)) {
                EXPECT_EQ(ring, before.at(StateFile())) << "the ring moved, the store did not";
                continue;
            }
            ++changed;
            EXPECT_TRUE(now.at(store) == after.at(store) || c.Steps ||
                        (c.Random && now.at(store).size() == after.at(store).size()));
            EXPECT_EQ(ring, after.at(StateFile())) << "the store moved, the ring did not";
            if (args != "undo") {
                ASSERT_EQ(Run("undo").Status, 0);
                EXPECT_EQ(Store(), before.at(store)) << "undo gives another store";
            }
        }
        RecordProperty(args.substr(0, args.find(' ', 8)), changed);
    }
}

} // namespace
} // namespace jdx::testing
