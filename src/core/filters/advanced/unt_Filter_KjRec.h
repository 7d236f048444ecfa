#pragma once
// "开奖记录过滤": the first line is an issue range "first-last", further lines "D<k>"
// remove tickets that differ from some draw of that range in exactly k numbers.
#include "core/filters/advanced/unt_Filter_Sup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* KjRecFilterName = "开奖记录过滤";

class TKjRecFilter : public TSupFilter {
public:
    TKjRecFilter();

    std::string FText;   // the body as written, for Debug
    uint32_t FDiffs = 0; // bit k: remove tickets differing from a draw in k numbers (k <= 7)
    // After Prepare, FLines holds the draw texts of the issue range, newest first.

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit() override;
    bool Prepare() override;

private:
    int Count(const TByteArrayChip& numbers) const;
    std::vector<uint64_t> FDraws; // number sets of the drawn issues of FLines
};

} // namespace jdx
