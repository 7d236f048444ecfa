#include "core/commands/FilterCommand.h"

#include "core/commands/BetCommands.h"
#include "core/commands/WriteScope.h"
#include "core/filters/FilterRun.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/DataHome.h"
#include "core/tickets/LtcResult.h"

#include <stdexcept>

namespace jdx {
namespace {

// The store before "原单处理", put back when the filter step does not complete: a second
// link to it, so that the store put back is the very file it was (and no undo step is
// taken for it).
class TStoreKeeper {
public:
    explicit TStoreKeeper(const std::filesystem::path& store) : FStore(store) {}
    ~TStoreKeeper() {
        std::error_code ec;
        if (!FKeep.empty())
            std::filesystem::remove(FKeep, ec);
    }
    TStoreKeeper(const TStoreKeeper&) = delete;
    TStoreKeeper& operator=(const TStoreKeeper&) = delete;

    bool Keep() {
        std::error_code ec;
        FHadStore = std::filesystem::is_regular_file(FStore, ec);
        if (FHadStore)
            FKeep = ShareAside(FStore, FStore, &FErrno);
        return !FHadStore || !FKeep.empty();
    }
    int LastErrno() const { return FErrno; }
    void Restore() {
        std::error_code ec;
        if (!FHadStore)
            std::filesystem::remove(FStore, ec);
        else if (DurableRename(FKeep, FStore, nullptr))
            FKeep.clear();
    }

private:
    std::filesystem::path FStore, FKeep;
    bool FHadStore = false;
    int FErrno = 0;
};

TOutcome OutcomeOf(TFilterOutcome run) {
    switch (run) {
    case TFilterOutcome::Done:
        return TOutcome::Done;
    case TFilterOutcome::Cancelled:
        return TOutcome::Cancelled;
    case TFilterOutcome::Failed:
        return TOutcome::Failed;
    case TFilterOutcome::NotRun:
        break;
    }
    return TOutcome::Refused;
}

} // namespace

TCommandResult TFilterCommand::Execute(TWorkspace& workspace, TFilterRun& run) const {
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (!scope.BeginUndo())
        return scope.SnapshotFailed();
    // A run may be pointed at another working folder (tests do).
    const std::filesystem::path store =
        run.WorkDir.empty() ? workspace.StorePath() : run.WorkDir / CurStoreName;
    TStoreKeeper keeper(store);
    if (Regenerate) {
        if (!keeper.Keep())
            return TCommandResult::WriteFailed(keeper.LastErrno(), TMsg::UndoSnapshotFailed);
        TBetCommand bet(*Regenerate);
        bet.Regenerate = true;
        bet.TakeUndo = false;
        TCommandResult result = bet.Execute(workspace);
        if (!result.Ok()) {
            keeper.Restore();
            return result;
        }
    }
    const bool tell = workspace.Options().ShowFltInfo;
    TCommandResult result;
    bool collected = false;
    std::string reason;
    try {
        collected = Collect && Collect();
    } catch (const std::exception& error) {
        reason = error.what();
    }
    if (!collected) {
        result = TCommandResult::Refused(TMsg::Text, {FilterText::CollectFailed});
        result.Detail = reason;
    } else {
        const int64_t before = TLtcResult::TicketCountOf(store);
        run.Replaced = &scope.Replaced();
        run.Game = &workspace.CurrentLottery();
        const std::string message = run.RunFilter(before == 0, std::to_string(before));
        run.Replaced = nullptr; // the scope goes with this call
        result.Outcome = OutcomeOf(run.Outcome());
        result.Message = TMsg::Text;
        result.Args = {message};
    }
    // With no filter set the regenerated store is what was asked for; any other refusal or
    // failure of the filter step puts the store of before back.
    const bool regeneratedOnly =
        Regenerate && collected && MessageText(result) == FilterText::NoFilters;
    const bool changed = result.Outcome == TOutcome::Done ||
                         result.Outcome == TOutcome::Cancelled || regeneratedOnly;
    if (changed)
        result.Count = TLtcResult::TicketCountOf(store);
    else if (Regenerate)
        keeper.Restore();
    // A run that failed inside has shown its warning; the rest is told when ShowFltInfo is on.
    result.Kind = result.Outcome == TOutcome::Failed || !tell || MessageText(result).empty()
                      ? TMsgKind::None
                      : TMsgKind::Info;
    return result;
}

} // namespace jdx
