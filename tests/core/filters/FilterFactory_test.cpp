#include "FilterTestSupport.h"

#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/TicketBlock.h"
#include "core/shell/ExtIniFile.h"
#include "core/tickets/LtcResult.h"

#include <stdexcept>

using namespace jdx;
using jdx::test::TCountFilter;
using jdx::test::THoldsFilter;

namespace {

TCountFilter* AddCount(TFilterFactoryBase& registry, int count, bool inTotal, std::string name) {
    auto filter = std::make_unique<TCountFilter>(registry.Session(), count, std::move(name));
    filter->FInTotalErr = inTotal;
    TCountFilter* raw = filter.get();
    registry.Add(std::move(filter));
    return raw;
}

using FilterFactory = jdx::test::TBareSession;

} // namespace

TEST_F(FilterFactory, IsKilledCombinesVerdictsWithTheTotalWindow) {
    struct TCase {
        const char* what;
        int min, max;
        std::vector<int> counts; // each filter in the total error unless negative
        bool killed;
        int askedUpTo; // filters that were asked
    } cases[] = {
        {"window off, all clean", 0, 0, {0, 0, 0}, false, 3},
        {"window off, one fails", 0, 0, {0, 1, 0}, true, 2},
        {"0-2, two fail", 0, 2, {1, 1, 0}, false, 3},
        {"0-2, three fail: removed at the third", 0, 2, {1, 1, 1, 0}, true, 3},
        {"1-2, clean ticket is removed", 1, 2, {0, 0, 0}, true, 3},
        {"1-2, one fails", 1, 2, {1, 0, 0}, false, 3},
        {"outside the total error", 0, 5, {0, -1, 0}, true, 2},
    };
    for (const TCase& c : cases) {
        TFilterFactoryBase registry(Session);
        registry.SetTotalErr(true, c.min, c.max);
        std::vector<TCountFilter*> filters;
        for (size_t i = 0; i < c.counts.size(); ++i)
            filters.push_back(AddCount(registry, c.counts[i] < 0 ? 1 : c.counts[i],
                                       c.counts[i] >= 0, "f" + std::to_string(i)));
        // Any filter after the deciding one throws when asked, so early stopping shows.
        for (size_t i = static_cast<size_t>(c.askedUpTo); i < filters.size(); ++i)
            filters[i]->Count = -1;
        EXPECT_EQ(registry.IsKilled("01"), c.killed) << c.what;
        TTicketBlock block;
        block.Parse("01", 1, 2);
        bool killed = !c.killed;
        registry.Judge(block, &killed);
        EXPECT_EQ(killed, c.killed) << c.what;
    }
}

// A block is judged filter by filter, each asked only about the tickets still undecided:
// every ticket must get the verdict IsKilled gives it alone.
TEST_F(FilterFactory, JudgeGivesEachTicketOfABlockItsOwnVerdict) {
    const char* records[] = {"01 02 03", "05 06 07", "05 09 11", "02 09 12",
                             "03 04 08", "05 08 09", "01 05 08"};
    std::string texts;
    for (const char* record : records)
        texts += record;
    TTicketBlock block;
    block.Parse(texts.data(), static_cast<int>(std::size(records)), 8);
    const std::pair<int, bool> holds[] = {{5, true}, {9, true}, {8, false}};
    // No filter, one (both the first and the last), two and three.
    for (size_t filters = 0; filters <= std::size(holds); ++filters)
        for (const auto& [min, max] : {std::pair{0, 0}, {0, 1}, {1, 2}}) {
            TFilterFactoryBase registry(Session);
            registry.SetTotalErr(true, min, max);
            for (size_t f = 0; f < filters; ++f) {
                const auto [number, inTotal] = holds[f];
                auto filter = std::make_unique<THoldsFilter>(Session, number,
                                                             "holds " + std::to_string(number));
                filter->FInTotalErr = inTotal;
                registry.Add(std::move(filter));
            }
            bool killed[std::size(records)];
            registry.Judge(block, killed);
            for (size_t i = 0; i < std::size(records); ++i) {
                CurTicket() = TLtcResult::TextToNumbers(records[i]);
                EXPECT_EQ(killed[i], registry.IsKilled(records[i]))
                    << records[i] << " " << filters << " filters " << min << "-" << max;
            }
        }
}

TEST_F(FilterFactory, CommonFilterCountsAndHardFails) {
    TFilterFactoryBase registry(Session);
    registry.SetTotalErr(true, 0, 3);
    TCountFilter* comm = AddCount(registry, 2, true, CommFilterName);
    comm->FNormalize = false;
    EXPECT_FALSE(registry.IsKilled("01"));
    comm->Count = 4;
    EXPECT_TRUE(registry.IsKilled("01"));
    comm->Count = HardFail;
    registry.SetTotalErr(true, 0, HardFail - 1);
    EXPECT_TRUE(registry.IsKilled("01"));
}

TEST_F(FilterFactory, LookupByNameAndCatalogue) {
    TFilterFactory registry(Session, Classes);
    TFilter* sum = registry.FilterByName("号码和值过滤");
    EXPECT_EQ(registry.FilterByName(" 号码和值过滤 "), sum);
    EXPECT_EQ(registry.Count(), 1);
    // Not built yet: a placeholder under the catalogue name, which fails the run.
    EXPECT_EQ(sum->FName, "号码和值过滤");
    EXPECT_THROW(sum->ResetAndPrepare(), std::logic_error);

    TFilter* comm = registry.FilterByName("常用过滤");
    EXPECT_NE(dynamic_cast<TCommFilter*>(comm), nullptr);
    EXPECT_TRUE(comm->FInTotalErr);
    EXPECT_EQ(registry.Filters(1), comm);
    EXPECT_EQ(registry.Filters(2), nullptr);
    EXPECT_EQ(registry.Filters(-1), nullptr);

    Classes.Register("余数过滤", [](TSession& session) {
        return std::make_unique<TCountFilter>(session, 0, "余数过滤");
    });
    EXPECT_EQ(registry.FilterByName("余数过滤")->FName, "余数过滤");
    EXPECT_EQ(TFilterFactory::Catalogue().size(), 35u);
    EXPECT_EQ(TFilterFactory::Catalogue().front(), "常用过滤");
}

TEST_F(FilterFactory, AsciiNamesCompareWithoutCase) {
    TFilterFactoryBase registry(Session);
    AddCount(registry, 0, false, "MyPlugin");
    EXPECT_EQ(registry.Find(" myplugin"), registry.Filters(0));
    EXPECT_EQ(registry.FindOrAddPlugin("MYPLUGIN", "/x.so"), registry.Filters(0));
}

class FilterFactoryFiles : public jdx::test::TScratchHome {};

TEST_F(FilterFactoryFiles, PluginsComeFromTheSettings) {
    Session.Settings().WriteString(PluginSection, "abc插件", "说明&_&x&_&Com\\abc.so&_&y");
    Session.Settings().WriteString(PluginSection, "SumX", "1&_&x&_&Com\\sumx.so");
    TFilterFactory registry(Session, Classes);
    EXPECT_EQ(registry.RegisteredPlugin("abc插件")->File, Root / "Com/abc.so");
    EXPECT_FALSE(registry.RegisteredPlugin("C:x"));
    // A setting file names plug-ins lower-cased ("保存过滤设置" wrote "SumX", the key it is
    // looked up by is "sumx"): the registered name is found and kept.
    EXPECT_EQ(registry.RegisteredPlugin(" sumx ")->Name, "SumX");
    std::filesystem::path made;
    Classes.SetPluginCreator(
        [&](TSession& session, const std::string& name, const std::filesystem::path& file) {
            made = file;
            return std::make_unique<TCountFilter>(session, 0, name);
        });
    EXPECT_EQ(registry.FilterByName("abc插件")->FName, "abc插件");
    EXPECT_EQ(made, Root / "Com/abc.so");
    EXPECT_EQ(registry.FilterByName("SUMX")->FName, "SumX");
    EXPECT_EQ(made, Root / "Com/sumx.so");
    EXPECT_EQ(registry.FilterByName("sumx"), registry.Find("SumX"));
    // A name nothing serves keeps its name: saved again, its line is still there.
    EXPECT_EQ(registry.FilterByName("未知过滤")->FName, "未知过滤");
    Classes.SetPluginCreator([](TSession&, const std::string&,
                                const std::filesystem::path&) -> std::unique_ptr<TFilter> {
        throw std::runtime_error("x");
    });
    EXPECT_EQ(registry.FindOrAddPlugin("另一个", "/y.so")->FName, "另一个");
    Classes.SetPluginCreator(nullptr);
    EXPECT_EQ(registry.FindOrAddPlugin("第三个", "/y.so")->FName, "第三个");
}

TEST_F(FilterFactoryFiles, LongConditionsGoToModFiles) {
    const TFilterFactoryBase registry(Session);
    const std::string inline2000(2000, 'x');
    EXPECT_EQ(registry.StoreCondition(inline2000, "号码和值过滤"), inline2000);
    const std::string long2001(2001, 'x');
    const std::string path = registry.StoreCondition(long2001, "号码和值过滤");
    EXPECT_EQ(path, (Root / "~号码和值过滤.mod").string());
    EXPECT_EQ(registry.ResolveCondition(path), long2001);
    // Chinese characters count two each.
    std::string chinese = "x";
    for (int i = 0; i < 1000; ++i)
        chinese += "中";
    EXPECT_NE(registry.StoreCondition(chinese, "f"), chinese);

    // Names that would leave the data home stay inline.
    for (const char* name : {"../evil", "a/b", "a\\b", ".."})
        EXPECT_EQ(registry.StoreCondition(long2001, name), long2001) << name;
    EXPECT_FALSE(std::filesystem::exists(Root.parent_path() / "~.mod"));

    EXPECT_EQ(registry.ResolveCondition("a.mod"), "");
    EXPECT_EQ(registry.ResolveCondition(".mod is text"), ".mod is text");
    EXPECT_EQ(registry.ResolveCondition("E|0-1\r\nK|x"), "E|0-1\r\nK|x");
    std::filesystem::create_directories(Root / "sub");
    TShareFunc::WriteTextFile(Root / "sub/x.mod", "secret");
    EXPECT_EQ(registry.ResolveCondition((Root / "sub/x.mod").string()), "");
    EXPECT_EQ(registry.ResolveCondition((Root / "sub/../~号码和值过滤.mod").string()), long2001);
}

// Showing a plan writes nothing: its long conditions stay inline, no ".mod" file appears.
TEST_F(FilterFactoryFiles, ReadOnlyLoadingWritesNoModFile) {
    TFilterFactory saved(Session, Classes);
    const std::string long2001(2001, 'x');
    AddCount(saved, 0, true, "号码和值过滤")->FCondition = long2001;
    const auto file = Root / "plan.byp";
    ASSERT_TRUE(saved.SaveToFile(file));
    std::filesystem::remove(Root / "~号码和值过滤.mod");
    TFilterFactory shown(Session, Classes);
    shown.LoadFromFile(file, true);
    EXPECT_EQ(shown.FilterByName("号码和值过滤")->FCondition, long2001);
    EXPECT_FALSE(std::filesystem::exists(Root / "~号码和值过滤.mod"));
    TFilterFactory run(Session, Classes);
    run.LoadFromFile(file);
    EXPECT_TRUE(std::filesystem::exists(Root / "~号码和值过滤.mod"));
}

TEST_F(FilterFactoryFiles, SettingFileRoundTrip) {
    TFilterFactory saved(Session, Classes);
    auto* comm = dynamic_cast<TCommFilter*>(saved.FilterByName("常用过滤"));
    comm->FCondition = "奇号个数:2-5;号码和值:60-180;";
    comm->FMayFail = "奇号个数|";
    AddCount(saved, 0, true, "号码和值过滤")->FCondition = "E|0-1\r\nK|1";
    AddCount(saved, 0, false, "余数过滤")->FCondition = "x";
    saved.SetTotalErr(true, 1, 3);
    const auto file = Root / "plan.byp";
    TShareFunc::WriteTextFile(file, "[投注]\r\n投注方式=全排列\r\n\r\n[过滤]\r\n旧过滤=old\r\n");
    ASSERT_TRUE(saved.SaveToFile(file));
    EXPECT_EQ(
        TShareFunc::ReadTextFile(file),
        "[投注]\r\n投注方式=全排列\r\n\r\n[过滤]\r\n常用过滤=奇号个数:2-5;号码和值:60-180;\r\n"
        "号码和值过滤=E|0-1;\x07K|1\r\n余数过滤=x\r\n[容错]\r\n常用过滤=奇号个数|\r\n"
        "高级过滤=号码和值过滤|\r\n总容错=Y|1-3\r\n");

    Classes.Register("余数过滤", [](TSession& session) {
        return std::make_unique<TCountFilter>(session, 0, "余数过滤");
    });
    Classes.Register("号码和值过滤", [](TSession& session) {
        return std::make_unique<TCountFilter>(session, 0, "号码和值过滤");
    });
    TFilterFactory loaded(Session, Classes);
    loaded.LoadFromFile(file);
    ASSERT_EQ(loaded.Count(), 3);
    auto* back = dynamic_cast<TCommFilter*>(loaded.Filters(0));
    ASSERT_NE(back, nullptr);
    // The item separator comes back as bare CRs, which the common filter parses.
    EXPECT_EQ(back->FCondition, "奇号个数:2-5\r号码和值:60-180\r");
    EXPECT_EQ(back->FMayFail, "奇号个数|");
    EXPECT_EQ(loaded.Filters(1)->FCondition, "E|0-1\r\nK|1");
    EXPECT_TRUE(loaded.Filters(1)->FInTotalErr);
    EXPECT_FALSE(loaded.Filters(2)->FInTotalErr);
    EXPECT_TRUE(loaded.TotalErrOn());
    EXPECT_EQ(loaded.TotalErrMin(), 1);
    EXPECT_EQ(loaded.TotalErrMax(), 3);

    saved.SetTotalErr(false, 1, 3);
    ASSERT_TRUE(saved.SaveToFile(file));
    EXPECT_EQ(TExtIniFile(file).ReadString("容错", "总容错", ""), "N|1-3");
    loaded.LoadFromFile(file);
    EXPECT_FALSE(loaded.TotalErrOn());
    EXPECT_EQ(loaded.TotalErrMin(), 0);
    EXPECT_EQ(loaded.TotalErrMax(), 0);
}

TEST_F(FilterFactoryFiles, LoadingEdgeCases) {
    const auto file = Root / "f.byp";
    TFilterFactory loaded(Session, Classes);
    loaded.SetTotalErr(true, 2, 2);
    TShareFunc::WriteTextFile(file, "[过滤]\r\n常用过滤=AC值:6-16;\r\n");
    loaded.LoadFromFile(file);
    EXPECT_FALSE(loaded.TotalErrOn());
    EXPECT_EQ(loaded.TotalErrMax(), 0);

    TShareFunc::WriteTextFile(file, "[过滤]\r\n常用过滤=AC值:6-16;\r\n[容错]\r\n总容错=Y|a-3\r\n");
    EXPECT_THROW(loaded.LoadFromFile(file), std::runtime_error);
    EXPECT_EQ(loaded.Count(), 1);

    // Only names closed by "|" are in the total error.
    Classes.Register("余数过滤", [](TSession& session) {
        return std::make_unique<TCountFilter>(session, 0, "余数过滤");
    });
    TShareFunc::WriteTextFile(file, "[过滤]\r\n余数过滤=x\r\n[容错]\r\n高级过滤=甲|余数过滤\r\n");
    loaded.LoadFromFile(file);
    EXPECT_FALSE(loaded.Filters(0)->FInTotalErr);

    // A long condition read from a file moves to its ".mod" file.
    TShareFunc::WriteTextFile(file, "[过滤]\r\n常用过滤=" + std::string(2001, 'x') + "\r\n");
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.Filters(0)->FCondition, (Root / "~常用过滤.mod").string());
}

TEST_F(FilterFactoryFiles, PrepareAllAsksAboutWrongConditions) {
    TFilterFactoryBase registry(Session);
    AddCount(registry, 0, false, "甲")->Prepared = false;
    TCountFilter* second = AddCount(registry, 0, false, "乙");
    second->FCondition = "E|0-1";
    second->FErrOn = true;
    Prompt.Answers = {TMsgButton::No};
    EXPECT_FALSE(registry.PrepareAll());
    EXPECT_EQ(Prompt.LastText(), "甲 过滤条件设置错误，忽略并继续吗？");
    EXPECT_TRUE(second->FErrOn); // not reached
    Prompt.Answers = {TMsgButton::Yes};
    EXPECT_TRUE(registry.PrepareAll());
    EXPECT_FALSE(second->FErrOn);
}
