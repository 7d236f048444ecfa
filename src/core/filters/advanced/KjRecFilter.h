#pragma once
// "开奖记录过滤": the first line is an issue range "first-last", further lines "D<k>"
// remove tickets that differ from some draw of that range in exactly k numbers.
#include "core/filters/advanced/SupFilter.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* KjRecFilterName = "开奖记录过滤";

class TKjRecFilter : public TSupFilter {
public:
    explicit TKjRecFilter(TSession& session);

    std::string FText;   // the body as written, for Debug
    uint32_t FDiffs = 0; // bit k: remove tickets differing from a draw in k numbers (k <= 7)
    // After Prepare, FLines holds the draw texts of the issue range, newest first.

    int ErrorCount(std::string_view ticket) override;
    void BlockErrorCounts(const TTicketBlock& block, std::span<const uint8_t> which,
                          int* counts) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

private:
    // Draws a ticket is counted against side by side, in words of 64.
    static constexpr size_t MaxSlicedWords = 32;
    // Per word of draws, how many numbers of a ticket (or of its first numbers) each draw
    // holds, in three bit planes.
    struct TPlanes {
        std::array<uint64_t, MaxSlicedWords> C0, C1, C2;
    };

    int Count(const TByteArrayChip& numbers) const;
    // Whether the ticket is counted on bit planes: at most seven numbers, below 64, and at
    // most MaxSlicedWords words of draws.
    bool Sliced(const TByteArrayChip& numbers) const;
    // Per ticket size, the common counts that fire (bit c for c numbers in common), and
    // whether they are one run Lowest … Above - 1.
    struct TFiring {
        unsigned Counts = 0;
        bool Run = false;
        unsigned Lowest = 0;
        unsigned Above = 0;
    };

    // Zeroes the words of the draws.
    void Clear(TPlanes& planes) const;
    void AddNumber(TPlanes& planes, uint8_t number) const;
    // The draws whose common count with a ticket of size numbers fires, the ticket's
    // counters being planes with number added (none when negative).
    int FiringDraws(const TPlanes& planes, int number, int size) const;
    // The count that already breaks the own window.
    int StopAt() const;

    std::vector<uint64_t> FDraws; // number sets of the drawn issues of FLines
    // Bit d of word w of FDrawsOf[n * FWords + w]: draw 64 w + d holds number n.
    std::vector<uint64_t> FDrawsOf;
    size_t FWords = 0;
    std::vector<uint64_t> FLive; // per word, the bits that stand for a draw
    std::array<TFiring, 8> FFiring;
};

} // namespace jdx
