#include "core/commands/RandSelectCommand.h"

#include "core/commands/WriteScope.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"

#include <algorithm>

namespace jdx {
namespace {

constexpr const char* RandSelectRunning = "正在进行随机选注，请稍等...";

} // namespace

void TRandSelectCommand::Select(std::vector<std::string>& tickets, int64_t n, TRandSource source,
                                std::mt19937_64& random) {
    if (n <= 0) {
        tickets.clear();
        return;
    }
    if (source == TRandSource::Spread) {
        // Ten tickets and n = 3 give step 3 and keep indexes 0, 3 and 6; the size test stops
        // before 9. When n exceeds the tickets the division gives 0, and step 1 keeps them all.
        const size_t step = std::max<size_t>(1, tickets.size() / static_cast<size_t>(n));
        std::vector<std::string> kept;
        for (size_t i = 0; i < tickets.size() && static_cast<int64_t>(kept.size()) < n; i += step)
            kept.push_back(std::move(tickets[i]));
        tickets = std::move(kept);
        return;
    }
    // This may already leave fewer than n: Odd keeps 3 of 5 tickets, and with n = 4 nothing more
    // is removed.
    if (source != TRandSource::All) {
        // Odd keeps the 1-based positions 1, 3, 5, ...; Even keeps 2, 4, 6, ...
        const size_t first = source == TRandSource::Odd ? 0 : 1;
        std::vector<std::string> kept;
        for (size_t i = first; i < tickets.size(); i += 2)
            kept.push_back(std::move(tickets[i]));
        tickets = std::move(kept);
    }
    // While two or more remain the last ticket is never drawn.
    while (static_cast<int64_t>(tickets.size()) > n) {
        // The bounds are inclusive, so five tickets draw an index from 0 to 3.
        std::uniform_int_distribution<size_t> pick(0, tickets.size() >= 2 ? tickets.size() - 2 : 0);
        tickets.erase(tickets.begin() + static_cast<std::ptrdiff_t>(pick(random)));
    }
}

TCommandResult TRandSelectCommand::Execute(TWorkspace& workspace) const {
    const std::filesystem::path store = workspace.StorePath();
    if (InspectStore(store) == TStoreState::Missing)
        return TCommandResult::Refused(TMsg::StoreEmpty);
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (!scope.BeginUndo())
        return scope.SnapshotFailed();
    IProgress& progress = workspace.Progress();
    progress.SetMessage(RandSelectRunning);
    progress.SetBusy(true);
    auto finish = [&progress](TCommandResult result) {
        progress.SetBusy(false);
        progress.Close();
        return result;
    };
    if (!TLtcResult::SplitStoreCompounds(workspace, store))
        return finish(TCommandResult::Failed(TMsg::StoreDamaged));
    std::vector<std::string> tickets;
    TLtcResult::LoadTickets(workspace.CurrentLottery(), store, tickets, false);
    int64_t n = Count;
    if (n < 0)
        n = tickets.empty() ? 0
                            : std::uniform_int_distribution<int64_t>(
                                  0, static_cast<int64_t>(tickets.size()) - 1)(Random);
    Select(tickets, n, Source, Random);
    const bool written = tickets.empty() ? TChipResult::ClearStore(store)
                                         : TLtcResult::SaveTickets(store, tickets, 2);
    if (!written)
        return finish(TCommandResult::Failed(TMsg::StoreDamaged));
    TCommandResult result =
        TCommandResult::Done(TMsg::RandSelectDone, {std::to_string(tickets.size())});
    result.Count = static_cast<int64_t>(tickets.size());
    return finish(result);
}

} // namespace jdx
