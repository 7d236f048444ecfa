// "过滤" as a command: its refusals, the message setting, the undo step and "原单处理"
// completing both steps or leaving the store as it was.
#include "support/ScratchWorkspace.h"
#include "support/StoreBytes.h"

#include "core/commands/FilterCommand.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/filters/UnDoList.h"
#include "core/lottery/Session.h"
#include "core/tickets/LtcChip.h"

#include <optional>

namespace jdx::testing {
namespace {

// Removes tickets that hold a given number.
class THolds : public TFilter {
public:
    THolds(TSession& session, int number) : TFilter(session), Number(number) { FName = "holds"; }
    int ErrorCount(std::string_view) override {
        for (uint8_t n : CurTicket())
            if (n == Number)
                return 1;
        return 0;
    }
    void Debug(std::string_view, bool, TDebugResult&) override {}
    bool Prepare() override { return Ready; }
    int Number;
    bool Ready = true;
};

class FilterCommand : public TScratchWorkspace {
protected:
    FilterCommand() : TScratchWorkspace("jdx-fltcmd-") {}
    void SetUp() override {
        TScratchWorkspace::SetUp();
        Registry.emplace(*Workspace, Workspace->FilterClasses());
        Run = std::make_unique<TFilterRun>(*Registry);
        Run->Threads = 1;
    }
    TCommandResult Execute(TLtcChip* regenerate = nullptr) {
        TFilterCommand command;
        command.Collect = [this] { return Collect; };
        command.Regenerate = regenerate;
        return command.Execute(*Workspace, *Run);
    }
    THolds* AddHolds(int number) {
        auto filter = std::make_unique<THolds>(*Workspace, number);
        THolds* raw = filter.get();
        Registry->Add(std::move(filter));
        return raw;
    }

    std::optional<TFilterFactory> Registry;
    std::unique_ptr<TFilterRun> Run;
    bool Collect = true;
};

TEST_F(FilterCommand, RefusalsCostNoUndoStep) {
    WriteStoreOf(Store(), AllTicketsOf(10, 7));
    const std::string before = ReadBytes(Store());

    TCommandResult result = Execute();
    EXPECT_EQ(result.Outcome, TOutcome::Refused);
    EXPECT_EQ(MessageText(result), FilterText::NoFilters);
    EXPECT_EQ(result.Kind, TMsgKind::Info);

    Collect = false;
    result = Execute();
    EXPECT_EQ(MessageText(result), FilterText::CollectFailed);
    EXPECT_EQ(StoredUndoSteps(*Workspace), 0);
    EXPECT_EQ(ReadBytes(Store()), before);

    // Off: the command answers its message but asks that nothing be shown.
    Collect = true;
    Workspace->Options().ShowFltInfo = false;
    AddHolds(1);
    result = Execute();
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.Kind, TMsgKind::None);
    EXPECT_EQ(result.Count, 36); // C(9,7) without number 1
    EXPECT_EQ(StoredUndoSteps(*Workspace), 1);
}

TEST_F(FilterCommand, RegenerateEitherCompletesBothStepsOrKeepsTheStore) {
    WriteStoreOf(Store(), {"01 02 03 04 05 06 07", "02 03 04 05 06 07 08"});
    const std::string before = ReadBytes(Store());
    TLtcChip chip(*Workspace);
    chip.Mode = "全排列";
    chip.Compound = "01 02 03 04 05 06 07 08 09";

    // The bet runs, then the filter cannot prepare: the store of before is back.
    AddHolds(1)->Ready = false;
    TCommandResult result = Execute(&chip);
    EXPECT_EQ(result.Outcome, TOutcome::Refused);
    EXPECT_EQ(ReadBytes(Store()), before);
    EXPECT_EQ(StoredUndoSteps(*Workspace), 0);

    // A bet that is refused stops the command before the filter.
    TLtcChip bad(*Workspace);
    bad.Mode = "全排列";
    bad.Compound = "01 02 03";
    result = Execute(&bad);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(ReadBytes(Store()), before);

    // Both steps: C(9,7) = 36 tickets regenerated, those with 1 removed: C(8,7) = 8 left,
    // and one undo step back to the store of before.
    Registry->Clear();
    AddHolds(1);
    result = Execute(&chip);
    ASSERT_TRUE(result.Ok()) << MessageText(result);
    EXPECT_EQ(result.Count, 8);
    EXPECT_EQ(StoredUndoSteps(*Workspace), 1);
    ASSERT_EQ(Workspace->Undo(), TUndoOutcome::Done);
    EXPECT_EQ(ReadBytes(Store()), before);
}

} // namespace
} // namespace jdx::testing
