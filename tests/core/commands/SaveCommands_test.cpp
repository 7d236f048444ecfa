// Every command that writes a file the user named asks before it replaces one: the same
// question with No preselected, the file untouched on No, replaced on Yes, and no question
// for a new file. A store with nothing in it has nothing to save.
#include "support/ScratchWorkspace.h"
#include "support/StoreBytes.h"

#include "core/commands/DrawCommands.h"
#include "core/commands/OverwriteQuestion.h"
#include "core/commands/PrizeCommand.h"
#include "core/commands/StoreCommands.h"
#include "core/commands/TailsCommand.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/StoreFile.h"

#include <functional>

namespace jdx::testing {
namespace {

class SaveCommands : public TScratchWorkspace {
protected:
    SaveCommands() : TScratchWorkspace("jdx-savecmd-", true) {}
};

// Records the preselected button of every question as well.
class TDefaultsPrompt : public TScriptedPrompt {
public:
    TMsgButton Ask(const std::string& text, TAskButtons buttons, TMsgButton preselected) override {
        Preselected.push_back(preselected);
        return TScriptedPrompt::Ask(text, buttons, preselected);
    }
    std::vector<TMsgButton> Preselected;
};

struct TSave {
    const char* Name;
    std::function<TCommandResult(TWorkspace&, const std::filesystem::path&)> Run;
};

const TSave Saves[] = {
    {"保存投注 as text",
     [](TWorkspace& w, const std::filesystem::path& f) {
         return TStoreExportCommand{f}.Execute(w);
     }},
    {"提取尾数",
     [](TWorkspace& w, const std::filesystem::path& f) { return TTailsCommand{f}.Execute(w); }},
    {"开奖记录导出",
     [](TWorkspace& w, const std::filesystem::path& f) {
         TDrawExportCommand command;
         command.LotteryID = w.CurrentLottery().LotteryID;
         command.File = f;
         return command.Execute(w);
     }},
    {"中奖查询 保存结果",
     [](TWorkspace& w, const std::filesystem::path& f) {
         return TPrizeSaveCommand{f, {{1, "01 02 03 04 05 06 07", "一等奖", 1, 500}}}.Execute(w);
     }},
};

TEST_F(SaveCommands, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    TDefaultsPrompt prompt;
    Workspace->SetPrompt(&prompt);
    WriteStoreOf(Store(), {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08"});
    for (const TSave& save : Saves) {
        for (const char* name : {"new.txt", "kept.txt", "replaced.txt"})
            std::filesystem::remove(Home / name);
        prompt.Messages.clear();
        prompt.Preselected.clear();

        // A new file: no question.
        EXPECT_TRUE(save.Run(*Workspace, Home / "new.txt").Ok()) << save.Name;
        EXPECT_TRUE(prompt.Preselected.empty()) << save.Name;
        const std::string written = ReadBytes(Home / "new.txt");
        ASSERT_FALSE(written.empty()) << save.Name;

        // No: the file keeps its bytes, and the answer names it.
        const std::filesystem::path kept = Home / "kept.txt";
        WriteBytes(kept, "precious\n");
        prompt.Answers = {TMsgButton::No};
        const TCommandResult declined = save.Run(*Workspace, kept);
        EXPECT_EQ(declined.Outcome, TOutcome::Cancelled) << save.Name;
        EXPECT_EQ(ReadBytes(kept), "precious\n") << save.Name;
        ASSERT_EQ(prompt.Preselected.size(), 1u) << save.Name;
        EXPECT_EQ(prompt.Preselected[0], TMsgButton::No) << save.Name;
        EXPECT_EQ(prompt.LastText(), "该文件已经存在,确实要覆盖吗？\r\n" + kept.string())
            << save.Name;
        EXPECT_EQ(MessageText(declined), "该文件已经存在，没有覆盖：\r\n" + kept.string())
            << save.Name;
        // The window shows nothing after the user's own No.
        const size_t shown = prompt.Messages.size();
        RenderResult(declined, prompt);
        EXPECT_EQ(prompt.Messages.size(), shown) << save.Name;

        // Yes: replaced by what a new file gets.
        WriteBytes(Home / "replaced.txt", "precious\n");
        prompt.Answers = {TMsgButton::Yes};
        EXPECT_TRUE(save.Run(*Workspace, Home / "replaced.txt").Ok()) << save.Name;
        EXPECT_EQ(ReadBytes(Home / "replaced.txt"), written) << save.Name;
    }
    Workspace->SetPrompt(&Prompt);
}

TEST_F(SaveCommands, AStoreWithoutTicketsHasNothingToSave) {
    // A store a filter run emptied, as a store never bet, is refused before any question.
    ASSERT_TRUE(TChipResult::ClearStore(Store()));
    WriteBytes(Home / "out.txt", "precious\n");
    for (const TSave& save : {Saves[0], Saves[1]}) {
        for (const bool exists : {false, true}) {
            if (!exists)
                std::filesystem::remove(Store());
            else
                ASSERT_TRUE(TChipResult::ClearStore(Store()));
            Prompt.Messages.clear();
            const TCommandResult result = save.Run(*Workspace, Home / "out.txt");
            EXPECT_EQ(result.Outcome, TOutcome::Refused) << save.Name;
            EXPECT_EQ(MessageText(result), StoreEmptyText) << save.Name;
            EXPECT_TRUE(Prompt.Messages.empty()) << save.Name;
        }
    }
    EXPECT_EQ(ReadBytes(Home / "out.txt"), "precious\n");
    const TCommandResult noRows = TPrizeSaveCommand{Home / "out.txt", {}}.Execute(*Workspace);
    EXPECT_EQ(noRows.Outcome, TOutcome::Refused);
    EXPECT_EQ(MessageText(noRows), ShotQueryText::EmptyResult);
}

} // namespace
} // namespace jdx::testing
