#include "core/filters/FltProjectSet.h"

#include "core/shell/ExtIniFile.h"
#include "core/shell/Gbk.h"
#include "core/tickets/LtcChip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace jdx;

namespace {

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory, which TearDown deletes whole.
        Dir =
            std::filesystem::temp_directory_path() / ("jdx-project-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Dir);
        Chip.Compound = "01 02 03 04 05 06 07 08";
        Chip.Mode = "全排列";
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // Returns the raw bytes, so the caller has to decode them before searching for Chinese section
    // names.
    static std::string Text(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path Dir;
    TSession Session{TDataHome{}};
    TLtcChip Chip{Session};
};

TEST_F(ProjectTest, WritesTheBetSectionBeforeTheFilterSections) {
    const auto file = Dir / "plan.byp";
    ASSERT_TRUE(TFltProjectSet::Save(file, Chip, [](const std::filesystem::path& part) {
        // The callback has to save the part itself; its answer tells Save whether the part can be
        // used.
        TExtIniFile ini(part);
        ini.WriteString("过滤", "常用过滤", "x");
        return ini.Save();
    }));
    const std::string text = DecodeFileText(Text(file)); // plans are GBK
    EXPECT_LT(text.find("[投注]"), text.find("[过滤]"));
    EXPECT_EQ(TExtIniFile(file).ReadString("投注", "投注复式", ""), Chip.Compound);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
}

TEST_F(ProjectTest, AFailedFilterPartKeepsThePreviousPlan) {
    const auto file = Dir / "plan.byp";
    std::ofstream(file) << "[投注]\n投注方式=普通胆拖\n";
    EXPECT_FALSE(
        TFltProjectSet::Save(file, Chip, [](const std::filesystem::path&) { return false; }));
    // An exception from the callback does not reach the caller: it counts as a failed part, just
    // like the false above.
    EXPECT_FALSE(TFltProjectSet::Save(file, Chip, [](const std::filesystem::path&) -> bool {
        throw std::runtime_error("bad bounds");
    }));
    EXPECT_EQ(TExtIniFile(file).ReadString("投注", "投注方式", ""), "普通胆拖");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    // A plan that cannot be written at all leaves nothing.
    EXPECT_FALSE(TFltProjectSet::Save(Dir / "missing" / "plan.byp", Chip,
                                      [](const std::filesystem::path&) { return true; }));
    // Save does not create the missing parent directory, even though the callback reported
    // success.
    EXPECT_FALSE(std::filesystem::exists(Dir / "missing"));
}

} // namespace
