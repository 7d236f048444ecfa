#include "core/commands/StoreCommands.h"

#include "core/commands/OverwriteQuestion.h"
#include "core/commands/WriteScope.h"
#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"
#include "core/tickets/TicketCheck.h"

#include <stdexcept>

namespace jdx {
namespace {

// An existing store that cannot be read is refused before anything is written.
std::optional<TCommandResult> RefuseDamaged(const TWorkspace& workspace) {
    if (InspectStore(workspace.StorePath()) == TStoreState::Damaged)
        return TCommandResult::Refused(TMsg::StoreDamaged);
    return std::nullopt;
}

std::optional<TCommandResult> RequireStore(const TWorkspace& workspace) {
    // Missing is tested first because RefuseDamaged lets a missing store through, which suits
    // counting but not an operation that needs tickets.
    if (InspectStore(workspace.StorePath()) == TStoreState::Missing)
        return TCommandResult::Refused(TMsg::StoreEmpty);
    return RefuseDamaged(workspace);
}

// Adds the present ticket count to a result of whatever outcome, so a failed rewrite also tells
// how many tickets the store holds.
TCommandResult WithCount(TCommandResult result, const TWorkspace& workspace) {
    result.Count = TLtcResult::TicketCountOf(workspace.StorePath());
    return result;
}

// Runs one rewrite of the store under the writer lock with its pending undo step;
// failure is the message to answer when the operation answers false without having set a
// result of its own (it may also put a warning on a success).
template <class TOperation>
TCommandResult Rewrite(TWorkspace& workspace, TMsg failure, TOperation&& operation) {
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (!scope.BeginUndo())
        return scope.SnapshotFailed();
    TCommandResult result;
    try {
        if (!operation(result) && result.Ok())
            result = TCommandResult::Failed(failure);
    } catch (const std::exception& error) {
        result = TCommandResult::Failed(failure);
        result.Detail = error.what();
    }
    return WithCount(std::move(result), workspace);
}

} // namespace

std::optional<TCommandResult> RefuseWithoutTickets(const std::filesystem::path& store, TMsg empty,
                                                   TStoreHeader* header) {
    TStoreHeader read;
    switch (InspectStore(store, &read)) {
    case TStoreState::Missing:
        return TCommandResult::Refused(empty);
    case TStoreState::Damaged:
        return TCommandResult::Refused(TMsg::StoreDamaged);
    case TStoreState::Ok:
        break;
    }
    // A store a filter run or "全部清除" emptied holds nothing either.
    if (read.RecordCount == 0)
        return TCommandResult::Refused(empty);
    if (header)
        *header = read;
    return std::nullopt;
}

TCommandResult TStoreCountCommand::Execute(TWorkspace& workspace) const {
    if (auto refused = RefuseDamaged(workspace))
        return *refused;
    return WithCount(TCommandResult::Done(), workspace);
}

TCommandResult TStorePageCommand::Execute(TWorkspace& workspace) {
    Lines.clear();
    if (!TLtcResult::ReadPage(Lines, workspace.StorePath(), Page))
        return TCommandResult::Refused(TMsg::StoreDamaged);
    return TCommandResult::Done();
}

TCommandResult TStoreExportCommand::Execute(TWorkspace& workspace) const {
    if (auto refused = RefuseWithoutTickets(workspace.StorePath()))
        return *refused;
    if (!MayReplace(workspace.Prompt(), File))
        return FileKept(File);
    const int kind = UpperAscii(File.extension().string()) == ".TXT" ? 1 : 2;
    int errorNumber = 0;
    try {
        if (TLtcResult::ExportFile(workspace.CurrentLottery(), File, workspace.StorePath(), kind,
                                   &errorNumber))
            return TCommandResult::Done(TMsg::StoreSaved);
    } catch (const std::exception& error) {
        TCommandResult result = TCommandResult::Failed(TMsg::StoreSaveFailed);
        result.Detail = error.what();
        return result;
    }
    return TCommandResult::WriteFailed(errorNumber, TMsg::StoreSaveFailed);
}

namespace {

// A ticket file read with what it left out: refused as a whole with the report's reason,
// or done with a warning that names the lines left out.
bool Reported(bool read, const TTicketFileReport& report, TCommandResult& result) {
    if (!read)
        result = TCommandResult::Failed(TMsg::Text, {report.FailureText()});
    else if (!report.Complete())
        result = TCommandResult::Done(TMsg::Text, {report.Message()}, TMsgKind::Warning);
    return read;
}

// The text a failed rewrite of the store answers: a full disk by name, else damage.
TCommandResult RewriteFailure(int errorNumber) {
    return errorNumber != 0 ? TCommandResult::Failed(TMsg::Text, {WriteFailureText(errorNumber)})
                            : TCommandResult::Failed(TMsg::StoreDamaged);
}

} // namespace

TCommandResult TStoreImportCommand::Execute(TWorkspace& workspace) const {
    return Rewrite(workspace, TMsg::StoreDamaged, [&](TCommandResult& result) {
        TTicketFileReport report;
        return Reported(TLtcResult::ImportFile(workspace.CurrentLottery(), File,
                                               workspace.StorePath(), &report),
                        report, result);
    });
}

TCommandResult TStoreAppendCommand::Execute(TWorkspace& workspace) const {
    return Rewrite(workspace, TMsg::StoreDamaged, [&](TCommandResult& result) {
        const std::filesystem::path store = workspace.StorePath();
        if (InspectStore(store) == TStoreState::Missing && !TChipResult::ClearStore(store))
            return false;
        TTicketFileReport report;
        return Reported(TLtcResult::AppendFile(workspace, File, Duplicates, store, &report) >= 0,
                        report, result);
    });
}

TCommandResult TStoreRewriteCommand::Execute(TWorkspace& workspace) const {
    const std::filesystem::path store = workspace.StorePath();
    switch (Operation) {
    case TStoreRewrite::Clear:
        return Rewrite(workspace, TMsg::StoreSaveFailed, [&](TCommandResult& result) {
            int errorNumber = 0;
            if (TChipResult::ClearStore(store, &errorNumber))
                return true;
            if (IsDiskFullError(errorNumber))
                result = RewriteFailure(errorNumber);
            return false;
        });
    case TStoreRewrite::Sort:
    case TStoreRewrite::Shuffle:
    case TStoreRewrite::Split:
        break;
    }
    if (auto refused = RequireStore(workspace))
        return *refused;
    return Rewrite(workspace, TMsg::StoreDamaged, [&](TCommandResult& result) {
        int errorNumber = 0;
        bool done = false;
        switch (Operation) {
        case TStoreRewrite::Sort:
            done = TChipResult::SortStore(store, &errorNumber);
            break;
        case TStoreRewrite::Shuffle:
            done = TChipResult::ShuffleStore(store, 0, &errorNumber);
            break;
        default: {
            const auto outcome = TLtcResult::SplitStore(workspace, store, &errorNumber);
            if (outcome == TLtcResult::TSplitOutcome::Done)
                return true;
            result = outcome == TLtcResult::TSplitOutcome::Declined
                         ? TCommandResult::Cancelled(TMsg::Text, TMsgKind::Warning)
                         : TCommandResult::Failed(TMsg::Text,
                                                  {TLtcResult::SplitMessage(outcome, errorNumber)});
            if (outcome == TLtcResult::TSplitOutcome::Declined)
                result.Args = {"分解复式操作被取消，投注结果未被改动。"};
            return false;
        }
        }
        if (!done)
            result = RewriteFailure(errorNumber);
        return done;
    });
}

} // namespace jdx
