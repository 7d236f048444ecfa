// Every command that writes, on a disk that is all but full: it either completes, or says
// "磁盘空间不足" and leaves every file of the home (and the file it was to write) as it was,
// with no temporary, commit record or other new file anywhere.
#include "CliTestSupport.h"
#include "support/FullDisk.h"

#include "core/shell/TempFiles.h"

#include <map>

namespace jdx::testing {
namespace {

namespace fs = std::filesystem;

using TTree = std::map<fs::path, std::string>;

// Every file below folder with its bytes; links (the covering library) as their target.
TTree Tree(const fs::path& folder) {
    TTree tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_symlink())
            tree[entry.path()] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            tree[entry.path()] = ReadBytes(entry.path());
    }
    return tree;
}

// What differs between two trees, one path a line.
std::string Changes(const TTree& before, const TTree& after) {
    std::string changes;
    for (const auto& [file, bytes] : before)
        if (!after.contains(file))
            changes += "removed " + file.string() + "\n";
        else if (after.at(file) != bytes)
            changes += "changed " + file.string() + "\n";
    for (const auto& [file, bytes] : after)
        if (!before.contains(file))
            changes += "added " + file.string() + "\n";
    return changes;
}

class TFullDiskCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        if (!PrivateDisksPossible())
            GTEST_SKIP() << "no process may mount a file system of its own here";
        Disk = Home.string() + "-disk";
        Side = Home.string() + "-side";
        fs::create_directories(Disk);
        fs::create_directories(Side);
    }
    void TearDown() override {
        fs::remove_all(Disk);
        fs::remove_all(Side);
        TCliTest::TearDown();
    }
    // The home on the disk and a folder there for the files commands write.
    fs::path DiskHome() const { return Disk / "home"; }
    std::string Out(const std::string& name) const {
        return "'" + (Disk / "out" / name).string() + "'";
    }

    // The home as the test made it, on the disk; the covering library stays where it is.
    void CopyHome() const {
        fs::create_directories(Disk / "out");
        for (const auto& entry : fs::directory_iterator(Home)) {
            const fs::path to = DiskHome() / entry.path().filename();
            fs::create_directories(DiskHome());
            if (entry.path().filename() == "Matrix")
                fs::create_directory_symlink(entry.path(), to);
            else
                fs::copy(entry.path(), to, fs::copy_options::recursive);
        }
    }
    // Runs args on the disk's home, its output beside the disk; answers the exit status.
    int RunOnDisk(const std::string& args) const {
        const std::string command = CliCommand(DiskHome(), args) + " >'" + (Side / "out").string() +
                                    "' 2>'" + (Side / "err").string() + "' </dev/null";
        const int rc = std::system(command.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    // What is wrong after args ran on the full disk; empty when it completed, or refused
    // naming the disk and changing nothing. started: the start may write the database first
    // (the draws of the sample lottery up to the day), which is then not the command's.
    std::string Check(const std::string& args, bool started) const {
        TTree before = Tree(Disk);
        const int status = RunOnDisk(args);
        TTree after = Tree(Disk);
        if (started)
            before[DiskHome() / "Data/jdx.db"] = after[DiskHome() / "Data/jdx.db"];
        std::string wrong;
        for (const auto& [file, bytes] : after) {
            const std::string name = file.filename().string();
            if (TempFileOwner(name) > 0 || name.starts_with("~jdx-commit."))
                wrong += "left " + file.string() + "\n";
        }
        if (status == 0)
            return wrong;
        const std::string err = ReadBytes(Side / "err");
        if (status != 1 || err.find("磁盘空间不足") == std::string::npos)
            wrong += "exit " + std::to_string(status) + ": " + err + "\n";
        return wrong + Changes(before, after);
    }

    fs::path Disk, Side;
};

TEST_F(TFullDiskCli, EveryCommandCompletesOrNamesTheDiskAndChangesNothing) {
    const std::string plan = "[过滤]\r\n常用过滤=奇号个数:2-5;号码和值:40-90;\r\n";
    WriteBytes(Home / "plan.flt", plan);
    WriteBytes(Home / "plans.byb",
               "E|0-0\r\n@1 1 --- --- " + (Home / "plan.flt").string() + "\r\n");
    WriteTicketFiles(9);
    fs::copy_file(JDX_PLUGIN_SUM, Home / "plugin-sum.so");
    // A store of C(13,7) tickets with two steps in the ring, on the sample lottery.
    StoreWithTwoSteps(13);
    ASSERT_EQ(Run("draws export " + File("draws.txt")).Status, 0);

    // A later day: the start wants to write the sample lottery's new draws first.
    const std::string later = "2027-02-01";
    const struct {
        std::string Args;
        std::string Setup = {}; // run on the disk before it is filled
        std::string Day = {};   // of the command, when not the test's
    } cases[] = {
        {"bet --compound '" + NumberRun(1, 14) + "'"},
        {"filter --plan " + File("plan.flt")},
        {"batch run " + File("plans.byb")},
        {"store import " + File("tickets.txt")},
        {"store append " + File("tickets.txt")},
        {"store sort"},
        {"store shuffle"},
        {"store clear"},
        {"--yes store split", "store import " + File("compounds.txt")},
        {"store export " + Out("saved.txt")},
        {"shrink 1"},
        {"undo"},
        {"pairs fast --count 6 --min 0 --max 60"},
        {"lottery use 2"},
        {"models add 稳健 --plan " + File("plan.flt")},
        {"validate --plan " + File("plan.flt") + " --store"},
        {"plugin install " + File("plugin-sum.so")},
        {"aide --plan " + File("plan.flt") + " --history 2026100 2026151 --out " +
         Out("aided.flt")},
        {"draws import " + File("draws.txt")},
        {"--yes draws delete 2026151"},
        {"draws export " + Out("draws.txt")},
        {"prize --issue 2026151 --out " + Out("prize.txt")},
        {"lottery use 2", "", later},
        {"store sort", "", later},
    };
    const std::string day = Today;
    for (const uintmax_t free : {0, 4 << 10, 16 << 10, 40 << 10, 64 << 10, 256 << 10}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Args + ", " + std::to_string(free) + " bytes free" +
                         (c.Day.empty() ? "" : ", on " + c.Day));
            Today = c.Day.empty() ? day : c.Day;
            EXPECT_TRUE(OnFullDisk(
                Disk, 16 << 20, free,
                [&] {
                    CopyHome();
                    if (!c.Setup.empty())
                        RunOnDisk(c.Setup);
                },
                [&] { return Check(c.Args, !c.Day.empty()); }));
        }
    }
}

} // namespace
} // namespace jdx::testing
