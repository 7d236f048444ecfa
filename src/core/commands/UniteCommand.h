#pragma once
// "合并投注": counts how often each distinct ticket occurs among tickets gathered from the
// store and from files, and makes those whose count lies in a range the new store.
#include "core/commands/CommandResult.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace jdx {

class IProgress;
class TWorkspace;

// Distinct tickets in text order with their counts.
using TTicketCounts = std::vector<std::pair<std::string, int64_t>>;
TTicketCounts CountTickets(std::vector<std::string> tickets, IProgress& progress);

// "返回投注": the tickets counted Min..Max times become the store.
class TUniteCommand {
public:
    const TTicketCounts* Counts = nullptr;
    int64_t Min = 1;
    int64_t Max = 1;

    TCommandResult Execute(TWorkspace& workspace) const;
};

} // namespace jdx
