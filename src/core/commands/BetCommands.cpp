#include "core/commands/BetCommands.h"

#include "core/commands/StoreCommands.h"
#include "core/commands/WriteScope.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/ResultShrink.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <stdexcept>

namespace jdx {
namespace {

constexpr const char* BetRunning = "正在进行投注操作，请稍等...";

// Ends the busy display however the bet ends.
class TBusyProgress {
public:
    // The message is set before the busy state goes on; the destructor reverses this by clearing
    // busy and then closing.
    explicit TBusyProgress(IProgress& progress) : FProgress(progress) {
        FProgress.SetMessage(BetRunning);
        FProgress.SetBusy(true);
    }
    ~TBusyProgress() {
        FProgress.SetBusy(false);
        FProgress.Close();
    }
    TBusyProgress(const TBusyProgress&) = delete;
    TBusyProgress& operator=(const TBusyProgress&) = delete;

private:
    IProgress& FProgress;
};

// What the bet of chip needed, for a bet that made nothing or was refused for its
// settings; empty when its reason says it already.
std::string BetHint(const TLtcChip& chip, int ticketNumbers) {
    if (chip.BetError == BetText::SettingIncomplete)
        return "投注方式“" + chip.Mode + "”须有投注设置";
    if (chip.BetError == BetText::MultiShrinkError)
        return "“复式缩水”的投注设置为“中a保b:复c式”，如“中7保6:复9式”";
    if (chip.BetError != BetText::Failed && chip.BetError != BetText::CompoundError)
        return {};
    const int numbers = TLtcResult::NumberCount(chip.ZoneAText);
    const std::string need = "每注 " + std::to_string(ticketNumbers) +
                             " 个号码：投注复式至少要有 " + std::to_string(ticketNumbers) +
                             " 个号码";
    if (chip.BetError == BetText::CompoundError)
        return "投注复式为从小到大、以空格分隔的号码；" + need;
    if (TLtcChip::DrawsFromCompound(chip.Mode) && numbers < ticketNumbers)
        return need + "（现有 " + std::to_string(numbers) + " 个）";
    return {};
}

} // namespace

TCommandResult TBetCommand::Execute(TWorkspace& workspace) const {
    if (!Regenerate && Chip.BetType == 1)
        return TCommandResult::Refused(TMsg::BetPositionRefused);
    Chip.OutFile = workspace.StorePath().string();
    const int ticketNumbers = workspace.CurrentLottery().CodeCountA;
    if (!Chip.CheckSettings()) {
        if (Chip.BetError.empty())
            return TCommandResult::Refused(Regenerate ? TMsg::RegenerateSettingsError
                                                      : TMsg::BetSettingsError);
        TCommandResult result = TCommandResult::Refused(TMsg::BetReason, {Chip.BetError});
        result.Hint = BetHint(Chip, ticketNumbers);
        return result;
    }
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (TakeUndo && !scope.BeginUndo())
        return scope.SnapshotFailed();
    int64_t count = 0;
    {
        TBusyProgress busy(workspace.Progress());
        try {
            count = Chip.Execute();
        } catch (const std::exception& error) {
            Chip.BetError = error.what();
            count = 0;
        }
    }
    if (count <= 0) {
        TCommandResult result = TCommandResult::Failed(
            TMsg::BetReason, {Chip.BetError.empty() ? BetText::Failed : Chip.BetError});
        result.Detail = Chip.BetError;
        result.Hint = BetHint(Chip, ticketNumbers);
        return result;
    }
    TCommandResult result =
        Regenerate || !workspace.Options().ShowChipInfo
            ? TCommandResult::Done()
            : TCommandResult::Done(TMsg::BetDone, {TLtcResult::CompoundSummary(
                                                       workspace.CurrentLottery(), Chip.Compound),
                                                   std::to_string(count)});
    result.Count = count;
    return result;
}

TCommandResult TShrinkCommand::Execute(TWorkspace& workspace) {
    const std::filesystem::path store = workspace.StorePath();
    TStoreHeader header;
    if (auto refused = RefuseWithoutTickets(store, TMsg::ShrinkEmpty, &header))
        return *refused;
    const std::string before = std::to_string(header.TicketCount);
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (!scope.BeginUndo())
        return scope.SnapshotFailed();
    int64_t kept = -1;
    try {
        kept = TResultShrink::ShrinkResult(store, Level, workspace.Progress());
    } catch (const std::exception& error) {
        workspace.Progress().Close();
        TCommandResult result = TCommandResult::Failed(TMsg::StoreDamaged);
        result.Detail = error.what();
        return result;
    }
    workspace.Progress().Close();
    const bool tell = workspace.Options().ShowChipInfo;
    if (kept < 0)
        return TCommandResult::Cancelled(tell ? TMsg::ShrinkCancelled : TMsg::None);
    TCommandResult result =
        tell ? TCommandResult::Done(TMsg::ShrinkDone, {before, std::to_string(kept)})
             : TCommandResult::Done();
    result.Count = kept;
    return result;
}

TCommandResult TUndoCommand::Execute(TWorkspace& workspace) {
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    int errorNumber = 0;
    switch (workspace.Undo(&More, &errorNumber)) {
    case TUndoOutcome::Nothing:
        return TCommandResult::Refused(TMsg::UndoNothing);
    case TUndoOutcome::Failed:
        return TCommandResult::WriteFailed(errorNumber, TMsg::UndoFailed);
    case TUndoOutcome::Missing: {
        TCommandResult result = TCommandResult::Failed(TMsg::UndoFailed);
        result.Detail = "the snapshot of this step is missing";
        return result;
    }
    case TUndoOutcome::Done:
        break;
    }
    const int64_t count = TLtcResult::TicketCountOf(workspace.StorePath());
    // The window shows the restored list; the command line says what it restored.
    TCommandResult result =
        TCommandResult::Done(TMsg::UndoDone, {std::to_string(count)}, TMsgKind::Terminal);
    result.Count = count;
    return result;
}

} // namespace jdx
