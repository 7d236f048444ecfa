#pragma once
// "开奖记录过滤": the first line is an issue range "first-last", further lines "D<k>"
// remove tickets that differ from some draw of that range in exactly k numbers.
#include "core/filters/advanced/SupFilter.h"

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
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

private:
    int Count(const TByteArrayChip& numbers) const;
    // How many draws share exactly `common` numbers with the ticket, for every common count
    // that fires, by bit-sliced counting over the draws of each number.
    int CountSliced(const TByteArrayChip& numbers) const;

    std::vector<uint64_t> FDraws; // number sets of the drawn issues of FLines
    // Bit d of word w of FDrawsOf[n * FWords + w]: draw 64 w + d holds number n.
    std::vector<uint64_t> FDrawsOf;
    size_t FWords = 0;
};

} // namespace jdx
