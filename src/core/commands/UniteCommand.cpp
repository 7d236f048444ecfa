#include "core/commands/UniteCommand.h"

#include "core/commands/WriteScope.h"
#include "core/shell/Progress.h"
#include "core/tickets/ChipResult.h"

#include <algorithm>

namespace jdx {
namespace {

// The count reports its position every this many tickets.
constexpr int64_t UniteStep = 500;

} // namespace

TTicketCounts CountTickets(std::vector<std::string> tickets, IProgress& progress) {
    // Sorting puts equal tickets side by side, so comparing with the last entry is enough: B, A, B
    // becomes A with 1 and B with 2.
    std::sort(tickets.begin(), tickets.end());
    TTicketCounts counts;
    progress.SetMessage("正在进行合并投注，请稍等 ...");
    progress.SetMax(static_cast<int64_t>(tickets.size()));
    progress.SetPosition(0);
    for (size_t i = 0; i < tickets.size(); ++i) {
        if (static_cast<int64_t>(i) % UniteStep == 0)
            progress.SetPosition(static_cast<int64_t>(i));
        if (!counts.empty() && counts.back().first == tickets[i])
            ++counts.back().second;
        else
            counts.emplace_back(std::move(tickets[i]), 1);
    }
    progress.Close();
    return counts;
}

TCommandResult TUniteCommand::Execute(TWorkspace& workspace) const {
    std::vector<std::string> kept;
    if (Counts)
        for (const auto& [ticket, count] : *Counts)
            if (count >= Min && count <= Max)
                kept.push_back(ticket);
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (!scope.BeginUndo())
        return scope.SnapshotFailed();
    const std::filesystem::path store = workspace.StorePath();
    const bool written =
        kept.empty() ? TChipResult::ClearStore(store) : TChipResult::WriteStore(store, kept);
    if (!written)
        return TCommandResult::Failed(TMsg::StoreSaveFailed);
    TCommandResult result = TCommandResult::Done();
    result.Count = static_cast<int64_t>(kept.size());
    return result;
}

} // namespace jdx
