#include "core/commands/FilterCommand.h"

#include "core/commands/BetCommands.h"
#include "core/commands/WriteScope.h"
#include "core/filters/FilterRun.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/DataHome.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/LtcResult.h"

#include <stdexcept>

namespace jdx {
namespace {

constexpr const char* RegenerateKeepName = "~RegenTZ.ltc";

// The store before "原单处理", put back when the filter step does not complete.
class TStoreKeeper {
public:
    TStoreKeeper(const std::filesystem::path& store, const std::filesystem::path& keep)
        : FStore(store), FKeep(keep) {}
    ~TStoreKeeper() {
        std::error_code ec;
        std::filesystem::remove(FKeep, ec);
    }
    TStoreKeeper(const TStoreKeeper&) = delete;
    TStoreKeeper& operator=(const TStoreKeeper&) = delete;

    bool Keep() {
        std::error_code ec;
        FHadStore = std::filesystem::is_regular_file(FStore, ec);
        return !FHadStore || TChipResult::CopyStore(FStore, FKeep);
    }
    void Restore() {
        std::error_code ec;
        if (FHadStore)
            DurableRename(FKeep, FStore, nullptr);
        else
            std::filesystem::remove(FStore, ec);
    }

private:
    std::filesystem::path FStore, FKeep;
    bool FHadStore = false;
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
        return TWriteScope::SnapshotFailed();
    // A run may be pointed at another working folder (tests do).
    const std::filesystem::path store =
        run.WorkDir.empty() ? workspace.StorePath() : run.WorkDir / CurStoreName;
    TStoreKeeper keeper(store, store.parent_path() / RegenerateKeepName);
    if (Regenerate) {
        if (!keeper.Keep())
            return TWriteScope::SnapshotFailed();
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
        run.TakeSnapshot = nullptr; // the command's own step covers the run
        run.Replaced = &scope.Replaced();
        const std::string message = run.RunFilter(before == 0, std::to_string(before));
        run.Replaced = nullptr; // the scope goes with this call
        result.Outcome = OutcomeOf(run.Outcome());
        result.Message = TMsg::Text;
        result.Args = {message};
        if (message == FilterText::BadCondition && !run.Registry().FailedFilter.empty())
            result.Hint = "过滤条件设置错误的是：" + run.Registry().FailedFilter;
    }
    // With no filter set the regenerated store is what was asked for; any other refusal or
    // failure of the filter step puts the store of before back.
    const bool regeneratedOnly =
        Regenerate && collected && MessageText(result) == FilterText::NoFilters;
    const bool changed = result.Outcome == TOutcome::Done ||
                         result.Outcome == TOutcome::Cancelled || regeneratedOnly;
    if (changed) {
        scope.CommitUndo();
        result.Count = TLtcResult::TicketCountOf(store);
    } else if (Regenerate) {
        keeper.Restore();
    }
    // A run that failed inside has shown its warning; the rest is told when ShowFltInfo is on.
    result.Kind = result.Outcome == TOutcome::Failed || !tell || MessageText(result).empty()
                      ? TMsgKind::None
                      : TMsgKind::Info;
    return result;
}

} // namespace jdx
