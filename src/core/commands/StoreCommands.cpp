#include "core/commands/StoreCommands.h"

#include "core/commands/WriteScope.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"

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
    if (InspectStore(workspace.StorePath()) == TStoreState::Missing)
        return TCommandResult::Refused(TMsg::StoreEmpty);
    return RefuseDamaged(workspace);
}

TCommandResult WithCount(TCommandResult result, const TWorkspace& workspace) {
    result.Count = TLtcResult::TicketCountOf(workspace.StorePath());
    return result;
}

// Runs one rewrite of the store under the writer lock with its pending undo step;
// failure is the message to answer when the operation answers false.
template <class TOperation>
TCommandResult Rewrite(TWorkspace& workspace, TMsg failure, TOperation&& operation) {
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (!scope.BeginUndo())
        return TWriteScope::SnapshotFailed();
    TCommandResult result;
    try {
        if (!operation())
            result = TCommandResult::Failed(failure);
    } catch (const std::exception& error) {
        result = TCommandResult::Failed(failure);
        result.Detail = error.what();
    }
    if (result.Ok())
        scope.CommitUndo();
    return WithCount(std::move(result), workspace);
}

} // namespace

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
    if (auto refused = RequireStore(workspace))
        return *refused;
    const int kind = UpperAscii(File.extension().string()) == ".TXT" ? 1 : 2;
    try {
        if (TLtcResult::ExportFile(File, workspace.StorePath(), kind))
            return TCommandResult::Done(TMsg::StoreSaved);
    } catch (const std::exception& error) {
        TCommandResult result = TCommandResult::Failed(TMsg::StoreSaveFailed);
        result.Detail = error.what();
        return result;
    }
    return TCommandResult::Failed(TMsg::StoreSaveFailed);
}

TCommandResult TStoreImportCommand::Execute(TWorkspace& workspace) const {
    return Rewrite(workspace, TMsg::StoreDamaged,
                   [&] { return TLtcResult::ImportFile(File, workspace.StorePath()); });
}

TCommandResult TStoreAppendCommand::Execute(TWorkspace& workspace) const {
    return Rewrite(workspace, TMsg::StoreDamaged, [&] {
        const std::filesystem::path store = workspace.StorePath();
        if (InspectStore(store) == TStoreState::Missing && !TChipResult::ClearStore(store))
            return false;
        return TLtcResult::AppendFile(File, Duplicates, store) >= 0;
    });
}

TCommandResult TStoreRewriteCommand::Execute(TWorkspace& workspace) const {
    const std::filesystem::path store = workspace.StorePath();
    switch (Operation) {
    case TStoreRewrite::Clear:
        return Rewrite(workspace, TMsg::StoreSaveFailed,
                       [&] { return TChipResult::ClearStore(store); });
    case TStoreRewrite::Sort:
    case TStoreRewrite::Shuffle:
    case TStoreRewrite::Split:
        break;
    }
    if (auto refused = RequireStore(workspace))
        return *refused;
    return Rewrite(workspace, TMsg::StoreDamaged, [&] {
        switch (Operation) {
        case TStoreRewrite::Sort:
            return TChipResult::SortStore(store);
        case TStoreRewrite::Shuffle:
            return TChipResult::ShuffleStore(store);
        default:
            return TLtcResult::SplitStoreCompounds(store);
        }
    });
}

} // namespace jdx
