// What a killed run leaves is cleared at the next start, and only that: temporaries whose
// process is gone, commit records completed or dropped; files of running processes and
// files that are not the program's stay. The defaults are copied once per version.
#include "support/FileSizeLimit.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/DataHome.h"
#include "core/shell/MultiFileCommit.h"
#include "core/shell/ReleaseLater.h"
#include "core/shell/TempFiles.h"
#include "core/shell/WriteFailure.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

using namespace jdx;
namespace fs = std::filesystem;

namespace {

class Leftovers : public ::testing::Test {
protected:
    void SetUp() override {
        Root = fs::temp_directory_path() /
               ("jdx-leftovers-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root);
        fs::create_directories(Root);
    }
    void TearDown() override { fs::remove_all(Root); }

    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A pid no process has: a child that has ended and been reaped.
    static pid_t GonePid() {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }

    fs::path Root;
};

TEST_F(Leftovers, TemporaryNamesCarryTheirOwner) {
    const std::string me = std::to_string(::getpid());
    EXPECT_EQ(TempFileOwner("~CurTZ.ltc.tmp." + me + ".a1B2c3"), ::getpid());
    EXPECT_EQ(TempFileOwner("jdx.db.new." + me), ::getpid());
    EXPECT_EQ(TempFileOwner("jdx.db.new." + me + "-journal"), ::getpid());
    EXPECT_EQ(TempFileOwner("C10S7E6.db.seed." + me), ::getpid());
    EXPECT_EQ(TempFileOwner("~down.sql.part." + me), ::getpid());
    for (const char* foreign :
         {"~CurTZ.ltc", "notes.tmp.txt", "a.tmp.12.abc", "a.tmp.x.abcdef", ".tmp.12.abcdef",
          "plan.seed", "x.new.12a", "report.new.12", "~CurTZ.ltc.tmp.XXXXXX"})
        EXPECT_EQ(TempFileOwner(foreign), 0) << foreign;
    const fs::path pattern = TempFilePattern(Root / "~CurTZ.ltc");
    EXPECT_EQ(TempFileOwner(pattern.filename().string()), ::getpid());
}

TEST_F(Leftovers, OnlyTemporariesOfEndedProcessesAreRemoved) {
    const std::string gone = std::to_string(GonePid());
    const std::string me = std::to_string(::getpid());
    const std::vector<std::string> removed{"~CurTZ.ltc.tmp." + gone + ".Ab12Cd",
                                           "jdx.ini.tmp." + gone + ".zzzzzz", "jdx.db.new." + gone,
                                           "~down.sql.part." + gone};
    const std::vector<std::string> kept{"~CurTZ.ltc.tmp." + me + ".Ab12Cd", "~CurTZ.ltc",
                                        "my.tmp.notes", "jdx.db.new", "readme.seed"};
    for (const auto& name : removed)
        Write(Root / name, "x");
    for (const auto& name : kept)
        Write(Root / name, "x");
    EXPECT_EQ(RemoveStaleTemporaries(Root), static_cast<int>(removed.size()));
    for (const auto& name : removed)
        EXPECT_FALSE(fs::exists(Root / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(Root / name)) << name;
}

TEST_F(Leftovers, ACommitReplacesAllFilesOrNone) {
    const fs::path a = Root / "~CurTZ.ltc";
    const fs::path b = Root / "~FltTZ.ltc";
    Write(a, "old a");
    Write(b, "old b");
    const auto temporary = [](const fs::path& target, const std::string& text) {
        TAtomicFile file(target);
        EXPECT_TRUE(file.Open() && file.Write(text));
        return file.Release();
    };
    {
        TMultiFileCommit commit(Root);
        commit.Add(temporary(b, "new b"), b);
        commit.Add(temporary(a, "new a"), a);
        ASSERT_TRUE(commit.Commit());
    }
    EXPECT_EQ(Read(a), "new a");
    EXPECT_EQ(Read(b), "new b");
    {
        // The replaced files are closed by other threads, all done when the holder goes.
        const auto openFiles = [] {
            return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
        };
        const auto before = openFiles();
        {
            TReleaseLater replaced;
            TMultiFileCommit commit(Root);
            commit.Add(temporary(b, "newer b"), b);
            commit.Add(temporary(a, "newer a"), a);
            ASSERT_TRUE(commit.Commit(&replaced));
        }
        EXPECT_EQ(openFiles(), before);
    }
    EXPECT_EQ(Read(a), "newer a");
    EXPECT_EQ(Read(b), "newer b");
    {
        // Never committed: the temporaries go, the targets stay.
        TMultiFileCommit abandoned(Root);
        abandoned.Add(temporary(a, "lost"), a);
    }
    EXPECT_EQ(Read(a), "newer a");
    EXPECT_EQ(std::distance(fs::directory_iterator(Root), fs::directory_iterator()), 2);
}

TEST_F(Leftovers, RecoveryCompletesAWholeRecordAndDropsABrokenOne) {
    const std::string gone = std::to_string(GonePid());
    const fs::path a = Root / "~CurTZ.ltc";
    const fs::path b = Root / "~FltTZ.ltc";
    const fs::path ta = Root / ("~CurTZ.ltc.tmp." + gone + ".aaaaaa");
    const fs::path tb = Root / ("~FltTZ.ltc.tmp." + gone + ".bbbbbb");
    const std::string record = "jdx-commit 1\n" + tb.string() + "\t" + b.string() + "\n" +
                               ta.string() + "\t" + a.string() + "\nend 2\n";
    const struct {
        const char* Name;
        std::string Record;
        bool RenamedB; // killed after the first rename
        const char* A;
        const char* B;
    } cases[] = {
        {"whole record", record, false, "new a", "new b"},
        {"whole record, first rename done", record, true, "new a", "new b"},
        {"record without its end", record.substr(0, record.size() - 6), false, "old a", "old b"},
        {"record of a count it does not hold", record.substr(0, record.size() - 2) + "3\n", false,
         "old a", "old b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Write(a, "old a");
        Write(b, c.RenamedB ? "new b" : "old b");
        Write(ta, "new a");
        if (!c.RenamedB)
            Write(tb, "new b");
        Write(Root / ("~jdx-commit." + gone), c.Record);
        EXPECT_EQ(TMultiFileCommit::Recover(Root), 1);
        RemoveStaleTemporaries(Root);
        EXPECT_EQ(Read(a), c.A);
        EXPECT_EQ(Read(b), c.B);
        EXPECT_EQ(std::distance(fs::directory_iterator(Root), fs::directory_iterator()), 2);
    }
    // A record of a running process is its own business.
    Write(Root / ("~jdx-commit." + std::to_string(::getppid())), record);
    EXPECT_EQ(TMultiFileCommit::Recover(Root), 0);
}

TEST_F(Leftovers, DefaultsAreCopiedOncePerVersionAndHalfSeededFilesRedone) {
    TDataHome home;
    home.Home = Root / "home";
    home.WorkDir = Root / "home" / "boyuan" / "JDX";
    home.Defaults = Root / "defaults";
    Write(home.Defaults / "Matrix" / "S7" / "C10S7E6.db", "library");
    Write(home.Defaults / "help" / "101.htm", "help");
    Write(home.Defaults / DefaultsVersionName, "v1\n");
    // A start killed while seeding left a half copy and no stamp.
    const std::string gone = std::to_string(GonePid());
    const fs::path half = home.Home / "Matrix" / "S7" / ("C10S7E6.db.seed." + gone);
    Write(half, "lib");
    const fs::path work = home.WorkDir / ("~CurTZ.ltc.tmp." + gone + ".qwerty");
    Write(work, "partial store");

    ASSERT_TRUE(home.Prepare());
    EXPECT_EQ(Read(home.Home / "Matrix" / "S7" / "C10S7E6.db"), "library");
    EXPECT_FALSE(fs::exists(half));
    EXPECT_FALSE(fs::exists(work));
    EXPECT_EQ(Read(home.Home / DefaultsVersionName), "v1\n");

    // Same version: the home is not walked, so a removed default stays removed ...
    fs::remove(home.Home / "help" / "101.htm");
    ASSERT_TRUE(home.Prepare());
    EXPECT_FALSE(fs::exists(home.Home / "help" / "101.htm"));
    // ... until the installed defaults change: then a missing default comes back, the
    // program's help pages are brought up to date and the user's files stay as they are.
    Write(home.Home / "help" / "456.htm", "old help");
    Write(home.Defaults / "help" / "456.htm", "new help");
    Write(home.Home / "Matrix" / "S7" / "C10S7E6.db", "the user's library");
    Write(home.Defaults / DefaultsVersionName, "v2\n");
    ASSERT_TRUE(home.Prepare());
    EXPECT_EQ(Read(home.Home / "help" / "101.htm"), "help");
    EXPECT_EQ(Read(home.Home / "help" / "456.htm"), "new help");
    EXPECT_EQ(Read(home.Home / "Matrix" / "S7" / "C10S7E6.db"), "the user's library");
    EXPECT_EQ(Read(home.Home / DefaultsVersionName), "v2\n");
}

// Over the file-size limit a writer gets EFBIG instead of being killed, and says the disk
// is full; the previous file stays.
TEST_F(Leftovers, AFileSizeLimitReadsAsAFullDisk) {
    const fs::path target = Root / "jdx.ini";
    Write(target, "old");
    EXPECT_TRUE(jdx::testing::HoldsUnderFileSizeLimit(4096, [&] {
        TAtomicFile file(target);
        const bool written = file.Open() && file.Write(std::string(100000, 'x')) && file.Commit();
        return !written && file.LastErrno() == EFBIG &&
               WriteFailureText(file.LastErrno()) == DiskFullText;
    }));
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(Root), fs::directory_iterator()), 1);
}

} // namespace
