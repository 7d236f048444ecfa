// The plug-in filters on the command line: registering the example plug-in and filtering
// with it from a filter-setting file.
#include "core/cli/CliTestSupport.h"
#include "core/filters/PluginLibrary.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace jdx::testing;

// Takes the example plug-in through its whole life: copied into the home, installed, listed, used
// by a filter run on a fresh bet and removed. The number of tickets the filter should keep is
// worked out here from the numbers themselves and compared with the store. The second test offers
// two files that cannot be installed and expects a different message for each.
class TPluginCli : public TCliTest {};

TEST_F(TPluginCli, InstallsListsFiltersAndRemoves) {
    std::filesystem::create_directories(Home / "Flt");
    std::filesystem::copy_file(JDX_PLUGIN_SUM, Home / "Flt/plugin-sum.so");
    const TRun install = Run("plugin install " + File("Flt/plugin-sum.so"));
    ASSERT_EQ(install.Status, 0) << install.Err;
    EXPECT_EQ(Run("plugin list").Out,
              "和值插件\t1.0\t金鼎星示例\t" + (Home / "Flt/plugin-sum.so").string() + "\n");

    // C(10,7) tickets of 01..10; sums from 28 to 49, kept when 35..40.
    ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08 09 10'").Status, 0);
    int kept = 0;
    // Bit i stands for number i + 1, and only values with seven bits set are tickets, 120 in all.
    // For example 0x7f is 01 to 07 with sum 28, which is outside 35 to 40 and not counted.
    for (unsigned subset = 0; subset < 1u << 10; ++subset) {
        if (__builtin_popcount(subset) != 7)
            continue;
        int sum = 0;
        for (int i = 0; i < 10; ++i)
            sum += (subset >> i & 1) ? i + 1 : 0;
        kept += sum >= 35 && sum <= 40;
    }
    // The key is the name under which the plug-in is listed, and the value is its range.
    WriteBytes(Home / "sum.flt", "[过滤]\r\n和值插件=35-40\r\n");
    const TRun filter = Run("filter --plan " + File("sum.flt"));
    ASSERT_EQ(filter.Status, 0) << filter.Err;
    EXPECT_EQ(Run("store count").Out, std::to_string(kept) + "\n");

    EXPECT_EQ(Run("plugin remove 和值插件").Status, 0);
    EXPECT_EQ(Run("plugin list").Out, "");
    // The name is no longer registered, so removing it again fails.
    EXPECT_EQ(Run("plugin remove 和值插件").Status, 1);
}

TEST_F(TPluginCli, RefusesALibraryThatIsNoFilterPlugin) {
    const TRun run = Run(std::string("plugin install '") + JDX_PLUGIN_SUM_NAMELESS + "'");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("对不起，您所选择的不是正确的过滤插件文件！"), std::string::npos);
    const TRun missing = Run("plugin install " + File("nothing.so"));
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("过滤插件没有成功装入!"), std::string::npos) << missing.Err;
}

// Only a regular file of a plug-in's size is read: a device or a pipe never ends (or never
// starts), a folder has no bytes, a huge file is no plug-in.
TEST_F(TPluginCli, RefusesWhatIsNoRegularFileOfAPluginsSize) {
    ASSERT_EQ(::mkfifo((Home / "pipe.so").c_str(), 0644), 0);
    std::filesystem::create_directories(Home / "folder.so");
    WriteBytes(Home / "big.so", "");
    std::filesystem::resize_file(Home / "big.so", jdx::MaxPluginBytes + 1);
    const struct {
        std::string File;
        const char* Reason;
    } cases[] = {
        {"/dev/zero", jdx::PluginNotAFileText},
        {File("pipe.so"), jdx::PluginNotAFileText},
        {File("folder.so"), jdx::PluginNotAFileText},
        {File("big.so"), jdx::PluginTooLargeText},
    };
    for (const auto& c : cases) {
        const TRun run = Run("plugin install " + c.File);
        EXPECT_EQ(run.Status, 1) << c.File;
        EXPECT_NE(run.Err.find("过滤插件没有成功装入!"), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << run.Err;
    }
    EXPECT_EQ(Run("plugin list").Out, "");
}

} // namespace
