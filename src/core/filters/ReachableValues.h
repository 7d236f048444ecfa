#pragma once
// The values a number attribute takes on the tickets of a game, so that default filter
// ranges fit the game in use: "最大号码" 28-36 suits a 1..36 game, not a 1..30 one. The
// values are those of real tickets of the game (every block of consecutive numbers, the two
// ends, tickets drawn from the odd, even, big, small, prime and tail classes and a fixed
// sample), so each bound is reached by some ticket.
#include "core/lottery/LotteryDef.h"

#include <optional>
#include <string_view>
#include <vector>

namespace jdx {

struct TValueRange {
    int Min = 0;
    int Max = 0;
};

class TReachableValues {
public:
    // Tickets of pickCount numbers out of rule.CodeMin..rule.CodeMax; big and small numbers
    // are split at the pivot of rule.
    TReachableValues(const TLotBaseRule& rule, int pickCount);

    // The range of a catalogue attribute over the game's tickets; nullopt for a name the
    // catalogue does not know or an attribute that needs more than the ticket (history).
    std::optional<TValueRange> Of(std::string_view attribute) const;

    // The part of wanted that tickets reach, or all of reachable when they reach none of it.
    static TValueRange Fit(TValueRange wanted, TValueRange reachable);

private:
    TLotBaseRule FRule;
    std::vector<TByteArrayChip> FTickets;
};

} // namespace jdx
