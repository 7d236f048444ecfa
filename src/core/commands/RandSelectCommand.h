#pragma once
// "随机选注": keeps a chosen number of the store's tickets, spread evenly or drawn at random
// from all, the odd or the even record numbers. Compounds are split into tickets first.
#include "core/commands/CommandResult.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace jdx {

class TWorkspace;

enum class TRandSource { All, Odd, Even, Spread };

class TRandSelectCommand {
public:
    explicit TRandSelectCommand(std::mt19937_64& random) : Random(random) {}

    TRandSource Source = TRandSource::All;
    // The count to keep; negative: a random count of the tickets there are.
    int64_t Count = -1;
    std::mt19937_64& Random;

    TCommandResult Execute(TWorkspace& workspace) const;

    // Keeps n of tickets: every step-th with Spread, else after dropping the even (Odd) or
    // odd (Even) 1-based positions, random removals until n remain.
    static void Select(std::vector<std::string>& tickets, int64_t n, TRandSource source,
                       std::mt19937_64& random);
};

} // namespace jdx
