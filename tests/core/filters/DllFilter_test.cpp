#include "FilterTestSupport.h"
#include "core/filters/DllFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/filters/PluginRegistry.h"
#include "core/lottery/Session.h"
#include "core/shell/DataHome.h"
#include "core/shell/ExtIniFile.h"

#include <numeric>
#include <sstream>

using namespace jdx;

namespace {

// The example plug-in and its test variants, copied into the scratch home's "Flt" folder
// as a user would put them there.
class DllFilter : public jdx::test::TScratchHome {
protected:
    void SetUp() override {
        TScratchHome::SetUp();
        std::filesystem::create_directories(Root / "Flt");
        Session.SetCurrentIssue("2026001");
        Session.Settings().WriteInteger("SYSTEM", "DefaultIssues", 25);
    }
    void TearDown() override {
        Session.SetCurrentIssue("");
        TScratchHome::TearDown();
    }

    std::filesystem::path Place(const char* built, const char* name = "plugin-sum.so") {
        const std::filesystem::path target = Root / "Flt" / name;
        std::filesystem::copy_file(built, target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target;
    }
    TPluginRegistry Registry() { return TPluginRegistry(Session); }
    TFilter& Plugin(TFilterFactory& factory, const std::string& condition) {
        TFilter* filter = factory.FilterByName("和值插件");
        EXPECT_NE(dynamic_cast<TDllFilter*>(filter), nullptr);
        filter->FCondition = condition;
        return *filter;
    }

    // Adds up the numbers independently of the plug-in, so the expected count does not rest on the
    // code under test.
    static int Sum(const std::string& ticket) {
        std::istringstream in(ticket);
        int sum = 0, n = 0;
        while (in >> n)
            sum += n;
        return sum;
    }
};

TEST_F(DllFilter, RegistersRelativeToTheHomeAndShowsItsTexts) {
    const TPluginProbe probe = Registry().Install(Place(JDX_PLUGIN_SUM));
    ASSERT_EQ(probe.Result, TPluginProbeResult::Ok) << probe.Detail;
    EXPECT_EQ(Session.Settings().ReadString(PluginSection, "和值插件", ""),
              "1.0&_&金鼎星示例&_&Flt/plugin-sum.so");
    const std::vector<TPluginEntry> entries = Registry().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Version, "1.0");
    EXPECT_EQ(entries[0].Vendor, "金鼎星示例");
    EXPECT_EQ(entries[0].File, Root / "Flt" / "plugin-sum.so");
    EXPECT_EQ(entries[0].Digest.size(), 64u);
    EXPECT_TRUE(Registry().Remove("和值插件"));
    EXPECT_TRUE(Registry().Entries().empty());
    EXPECT_FALSE(Registry().Remove("和值插件"));
}

TEST_F(DllFilter, FiltersAStoreAsTheConditionSays) {
    ASSERT_EQ(Registry().Install(Place(JDX_PLUGIN_SUM)).Result, TPluginProbeResult::Ok);
    std::vector<std::string> tickets;
    for (int first = 1; first <= 24; ++first) {
        std::string t;
        for (int i = 0; i < 7; ++i)
            t +=
                (i ? " " : "") + std::string(first + i < 10 ? "0" : "") + std::to_string(first + i);
        tickets.push_back(t);
    }
    WriteStore(Work(CurStoreName), tickets);
    TFilterFactory factory{Session, Classes};
    Plugin(factory, "60-120\r\n90-150");
    TFilterRun run(factory);
    run.WorkDir = Root / "work";
    run.Threads = 4; // a plug-in keeps the run on one thread whatever is asked
    run.FilterStore(std::to_string(tickets.size()));
    const int64_t expected =
        std::count_if(tickets.begin(), tickets.end(), [](const std::string& t) {
            const int sum = Sum(t);
            return sum >= 90 && sum <= 120;
        });
    EXPECT_EQ(run.KeptCount(), expected);
    EXPECT_EQ(run.RemovedCount(), static_cast<int64_t>(tickets.size()) - expected);
    EXPECT_EQ(Bytes(Work(CurStoreName)).substr(32, 20), "10 11 12 13 14 15 16"); // sum 91
}

TEST_F(DllFilter, DebugRecordAndHostServices) {
    ASSERT_EQ(Registry().Install(Place(JDX_PLUGIN_SUM)).Result, TPluginProbeResult::Ok);
    TFilterFactory factory{Session, Classes};
    TFilter& filter = Plugin(factory, "10-30\r\n30-40");
    ASSERT_TRUE(filter.Prepare());
    TDebugResult result;
    filter.DebugTicket("01 02 03 04 05 06 07", true, result); // sum 28
    ASSERT_EQ(result.Items.size(), 2u);
    EXPECT_EQ(result.Items[0].Cond, "10-30");
    EXPECT_EQ(result.Items[0].Value, "28");
    EXPECT_EQ(result.Items[0].Failed, 0);
    EXPECT_EQ(result.Items[1].Failed, 1);
    EXPECT_EQ(result.ErrCount, 1);
    EXPECT_EQ(result.FilterName, "和值插件");
    // The plug-in asked the host for the current issue and the default issue count.
    EXPECT_EQ(result.Info, "issue=2026001\r\nissues=25");
    // No dialog of its own: the editor answers "not confirmed" and keeps the condition.
    EXPECT_FALSE(filter.Edit(TFilterEditors{}));
    EXPECT_EQ(filter.FCondition, "10-30\r\n30-40");
}

TEST_F(DllFilter, OptionalExportsFallBackToTheDefaults) {
    ASSERT_EQ(Registry().Install(Place(JDX_PLUGIN_SUM_MINIMAL)).Result, TPluginProbeResult::Ok);
    {
        TFilterFactory factory{Session, Classes};
        TFilter& minimal = Plugin(factory, "10-20");
        EXPECT_TRUE(minimal.Prepare());                           // no LtcPrepare
        EXPECT_EQ(minimal.ErrorCount("01 02 03 04 05 06 07"), 0); // never told the condition
        TDebugResult result;
        minimal.DebugTicket("01 02 03 04 05 06 07", true, result);
        EXPECT_TRUE(result.Items.empty());
        EXPECT_TRUE(result.Info.empty());
    }
    ASSERT_EQ(Registry().Install(Place(JDX_PLUGIN_SUM_TEXT_DEBUG)).Result, TPluginProbeResult::Ok);
    TFilterFactory factory{Session, Classes};
    TFilter& text = Plugin(factory, "10-20");
    ASSERT_TRUE(text.Prepare());
    TDebugResult result;
    text.DebugTicket("01 02 03 04 05 06 07", true, result);
    EXPECT_TRUE(result.Items.empty());
    EXPECT_EQ(result.Info, "sum=28");
    EXPECT_EQ(result.ErrCount, 0);
}

TEST_F(DllFilter, RefusesWhatIsNotTheRegisteredPlugin) {
    // A library without "GetFilterName" is no filter plug-in.
    const TPluginProbe nameless = Registry().Install(Place(JDX_PLUGIN_SUM_NAMELESS, "x.so"));
    EXPECT_EQ(nameless.Result, TPluginProbeResult::NotAPlugin);
    EXPECT_TRUE(Registry().Entries().empty());
    // Not a library at all.
    { std::ofstream(Root / "Flt" / "text.so") << "not a library"; }
    EXPECT_EQ(Registry().Install(Root / "Flt" / "text.so").Result, TPluginProbeResult::NotLoadable);

    const std::filesystem::path file = Place(JDX_PLUGIN_SUM);
    ASSERT_EQ(Registry().Install(file).Result, TPluginProbeResult::Ok);
    struct TCase {
        const char* Label;
        std::function<void()> Change;
        std::string Message;
    };
    const std::vector<TCase> cases = {
        {"replaced after registration", [&] { Place(JDX_PLUGIN_SUM_MINIMAL); },
         PluginChangedText(file)},
        {"missing", [&] { std::filesystem::remove(file); }, PluginNotLoadedText(file)},
        {"no recorded digest", [&] { Session.Settings().EraseSection(PluginDigestSection); },
         PluginNotRegisteredText(file)},
    };
    for (const TCase& c : cases) {
        c.Change();
        Prompt.Messages.clear();
        TFilterFactory factory{Session, Classes};
        TFilter& filter = Plugin(factory, "10-20");
        EXPECT_EQ(Prompt.LastText(), c.Message) << c.Label;
        // Without its library the filter keeps every ticket and prepares.
        EXPECT_TRUE(filter.Prepare()) << c.Label;
        EXPECT_EQ(filter.ErrorCount("01 02 03 04 05 06 07"), 0) << c.Label;
    }
}

TEST_F(DllFilter, AbsolutePathsOutsideTheHomeStayAbsolute) {
    const std::filesystem::path outside = Root.string() + "-outside.so";
    std::filesystem::copy_file(JDX_PLUGIN_SUM, outside,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(Registry().Install(outside).Result, TPluginProbeResult::Ok);
    EXPECT_EQ(Session.Settings().ReadString(PluginSection, "和值插件", ""),
              "1.0&_&金鼎星示例&_&" + outside.string());
    EXPECT_EQ(TFilterFactory(Session, Classes).RegisteredPlugin("和值插件")->File, outside);
    std::filesystem::remove(outside);
}

} // namespace
