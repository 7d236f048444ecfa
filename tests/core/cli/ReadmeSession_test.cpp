// The README's sample session, replayed as written in a fresh data home: every "./run cli"
// line of the block after the "readme-session" marker must succeed, and a comment that
// names a ticket count ("35 -> 29 tickets") must match the store afterwards, on any day.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace jdx::testing;

const std::filesystem::path SourceRoot =
    std::filesystem::path(JDX_TEST_DATA_DIR).parent_path().parent_path();

struct TSessionLine {
    std::string Args;    // what follows "./run cli"
    std::string Comment; // after " #", may be empty
};

std::vector<TSessionLine> ReadmeSession() {
    std::istringstream readme(ReadBytes(SourceRoot / "README.md"));
    std::vector<TSessionLine> lines;
    bool marked = false, inBlock = false;
    const std::string prefix = "./run cli ";
    for (std::string line; std::getline(readme, line);) {
        if (!marked) {
            marked = line.find("<!-- readme-session") != std::string::npos;
            continue;
        }
        if (line.rfind("```", 0) == 0) {
            if (inBlock)
                break;
            inBlock = true;
            continue;
        }
        if (!inBlock || line.rfind(prefix, 0) != 0)
            continue;
        const size_t hash = line.find(" #");
        TSessionLine entry{line.substr(prefix.size(), hash - prefix.size()),
                           hash == std::string::npos ? "" : line.substr(hash + 2)};
        lines.push_back(entry);
    }
    return lines;
}

class TReadmeSession : public TCliTest {
protected:
    // The session names files relative to the source tree.
    void SetUp() override {
        TCliTest::SetUp();
        OldDir = std::filesystem::current_path();
        std::filesystem::current_path(SourceRoot);
    }
    void TearDown() override {
        std::filesystem::current_path(OldDir);
        TCliTest::TearDown();
    }
    void RunSession(const std::vector<TSessionLine>& session);

    std::filesystem::path OldDir;
};

TEST_F(TReadmeSession, RunsAsWrittenOnAnyDay) {
    const std::vector<TSessionLine> session = ReadmeSession();
    ASSERT_GE(session.size(), 5u) << "the README lost its sample session";
    // The test's day, later ones (a leap day among them), and the real clock.
    for (const char* day : {jdx::testing::TestDay, "2027-09-01", "2028-02-29", ""}) {
        SCOPED_TRACE(*day ? day : "the real clock");
        Today = day;
        std::filesystem::remove_all(Home);
        std::filesystem::create_directories(Home);
        RunSession(session);
    }
}

void TReadmeSession::RunSession(const std::vector<TSessionLine>& session) {
    for (const TSessionLine& line : session) {
        const TRun run = Run(line.Args);
        EXPECT_EQ(run.Status, 0) << line.Args << "\n" << run.Err;
        // The last count a comment names is the store's count after the line.
        std::string count;
        for (size_t at = line.Comment.find(" tickets"); at != std::string::npos;
             at = line.Comment.find(" tickets", at + 1)) {
            size_t digits = at;
            while (digits > 0 && std::isdigit(static_cast<unsigned char>(line.Comment[digits - 1])))
                --digits;
            if (digits < at)
                count = line.Comment.substr(digits, at - digits);
        }
        if (!count.empty()) {
            EXPECT_EQ(Run("store count").Out, count + "\n") << line.Args;
        }
    }
}

} // namespace
