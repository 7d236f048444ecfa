// Every kind of file the program writes and reads back: saved, loaded and saved again it
// keeps its bytes, however often it goes round.
#include "support/ScratchWorkspace.h"
#include "support/StoreBytes.h"

#include "core/commands/DrawCommands.h"
#include "core/commands/StoreCommands.h"
#include "core/filters/BatchFltFactory.h"
#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FltModel.h"
#include "core/filters/FltProjectSet.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/lottery/LotteryData.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcChip.h"

#include <functional>

namespace jdx::testing {
namespace {

// What the files are saved from and loaded into.
struct TState {
    TWorkspace& Workspace;
    TFilterFactory Registry;
    TLtcChip Chip;
    TPlanList List;
    int32_t Model = 0;

    explicit TState(TWorkspace& workspace)
        : Workspace(workspace), Registry(workspace, workspace.FilterClasses()), Chip(workspace) {
        // A plug-in registered with Latin capitals (its library need not load here).
        Workspace.Settings().WriteString("过滤插件", "SumX", "1.0&_&x&_&Com/sumx.so");
        auto* comm = dynamic_cast<TCommFilterBase*>(Registry.FilterByName("常用过滤"));
        comm->FCondition = "奇号个数:2-5;号码和值:60-180;";
        comm->FMayFail = "奇号个数|";
        Registry.FilterByName("号码和值过滤")->FCondition =
            "E|3-7\r\nK|YYYNNNN:号码和值:30-60\r\nD|YYYYYYY:号码和值:100-120";
        Registry.FilterByName("开奖记录过滤")->FCondition = "2026052-2026151;D0;D1;";
        TFilter* plugin = Registry.FilterByName("sumx");
        plugin->FCondition = "30-33\r\n20-40";
        plugin->FInTotalErr = true;
        Registry.FilterByName("未知插件")->FCondition = "1-2";
        Registry.FilterByName("冷温热号过滤")->FCondition =
            Registry.StoreCondition(std::string(2001, 'x'), "冷温热号过滤");
        Registry.SetTotalErr(true, 1, 3);
        Chip.BetIssue = "2026152";
        Chip.Compound = "01 02 03 04 05 06 07 08 09";
        Chip.Mode = "标准缩水";
        Chip.Setting = "中7保6:01 02";
        Chip.PositionText = "01,02,03,04,05,06,07 08";
        List.WindowOn = true;
        List.WindowMax = 1;
        List.Projects = {{"/home/方案/a.byp", true}, {"/home/方案 二.byp", false}};
    }
};

class FileRoundTrip : public TScratchWorkspace {
protected:
    FileRoundTrip() : TScratchWorkspace("jdx-roundtrip-", true) {}
    void SetUp() override {
        TScratchWorkspace::SetUp();
        RegisterAdvancedFilters(Workspace->FilterClasses());
    }
};

struct TKind {
    const char* Name;
    const char* Ext;
    std::function<bool(TState&, const std::filesystem::path&)> Save, Load;
};

bool SavePlan(TState& t, const std::filesystem::path& file) {
    return TFltProjectSet::Save(file, t.Chip, [&t](const std::filesystem::path& partial) {
        return t.Registry.SaveToFile(partial);
    });
}

bool LoadPlan(TState& t, const std::filesystem::path& file) {
    t.Registry.LoadFromFile(file);
    return t.Chip.LoadSettings(file);
}

const TKind Kinds[] = {
    {"投注结果文件", ".ssf",
     [](TState& t, const auto& f) { return TStoreExportCommand{f}.Execute(t.Workspace).Ok(); },
     [](TState& t, const auto& f) { return TStoreImportCommand{f}.Execute(t.Workspace).Ok(); }},
    {"投注结果文本", ".txt",
     [](TState& t, const auto& f) { return TStoreExportCommand{f}.Execute(t.Workspace).Ok(); },
     [](TState& t, const auto& f) { return TStoreImportCommand{f}.Execute(t.Workspace).Ok(); }},
    {"过滤设置文件", ".flt", [](TState& t, const auto& f) { return t.Registry.SaveToFile(f); },
     [](TState& t, const auto& f) {
         t.Registry.LoadFromFile(f);
         return t.Registry.Count() == 6;
     }},
    {"投注方案文件", ".byp", SavePlan, LoadPlan},
    {"批量方案过滤文件", ".byb", [](TState& t, const auto& f) { return t.List.Save(f); },
     [](TState& t, const auto& f) { return t.List.Load(f); }},
    {"开奖记录", ".txt",
     [](TState& t, const auto& f) {
         TDrawExportCommand command;
         command.LotteryID = t.Workspace.CurrentLottery().LotteryID;
         command.File = f;
         return command.Execute(t.Workspace).Ok();
     },
     [](TState& t, const auto& f) {
         const auto result = TLotteryData(t.Workspace.Lottery())
                                 .ImportDraws(f, true, t.Workspace.CurrentLottery().LotteryID);
         return result.Read && result.Failure.empty();
     }},
    // A model keeps the plan text the window wrote; applying it writes that text again.
    {"过滤模型", ".byp",
     [](TState& t, const auto& f) {
         return TShareFunc::WriteTextFile(f,
                                          TFltModel::ReadModelText(t.Workspace.Lottery(), t.Model));
     },
     [](TState& t, const auto& f) {
         TdmAdoBase& db = t.Workspace.Lottery();
         const std::string name = "模型" + std::to_string(TFltModel::ListModels(db).size());
         if (!TFltModel::AddModel(db, name, TShareFunc::ReadTextFile(f), 0))
             return false;
         t.Model = TFltModel::ListModels(db).back().RecID;
         return true;
     }},
};

TEST_F(FileRoundTrip, SavedLoadedAndSavedAgainKeepsTheBytes) {
    // A compound record among single tickets (records as long as the longest).
    WriteStoreOf(Store(),
                 {"01 02 03 04 05 06 07 08", "01 02 03 04 05 06 07", "11 12 13 14 15 16 17"});
    TState state(*Workspace);
    // The model starts from the plan as the window writes it.
    ASSERT_TRUE(SavePlan(state, Home / "model-plan.byp"));
    ASSERT_TRUE(TFltModel::AddModel(Workspace->Lottery(), "起始",
                                    TShareFunc::ReadTextFile(Home / "model-plan.byp"), 0));
    state.Model = TFltModel::ListModels(Workspace->Lottery()).back().RecID;

    for (const TKind& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        const std::filesystem::path folder = Home / kind.Name;
        std::filesystem::create_directories(folder);
        std::filesystem::path previous = folder / (std::string("saved0") + kind.Ext);
        ASSERT_TRUE(kind.Save(state, previous));
        const std::string bytes = ReadBytes(previous);
        ASSERT_FALSE(bytes.empty());
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            const std::filesystem::path again =
                folder / ("saved" + std::to_string(round) + kind.Ext);
            ASSERT_TRUE(kind.Load(state, previous));
            ASSERT_TRUE(kind.Save(state, again));
            EXPECT_EQ(ReadBytes(again), bytes);
            previous = again;
        }
    }
    // The names that went round: the plug-in as registered, the unknown one as it was.
    const TFilter* plugin = state.Registry.Find("SumX");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->FName, "SumX");
    EXPECT_TRUE(plugin->FInTotalErr);
    EXPECT_NE(state.Registry.Find("未知插件"), nullptr);
    EXPECT_EQ(state.Registry.Find("号码和值过滤")->FCondition,
              "E|3-7\r\nK|YYYNNNN:号码和值:30-60\r\nD|YYYYYYY:号码和值:100-120");
}

} // namespace
} // namespace jdx::testing
