#pragma once
// "差值组合过滤" and "和值组合过滤": lines "D|mask:VAL=v1,v2,..." test whether two of the
// selected positions differ by (or add up to) one of the values, removing or keeping the
// tickets for which it holds. Every line is counted.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* SubCombFilterName = "差值组合过滤";
inline constexpr const char* SumCombFilterName = "和值组合过滤";
inline constexpr const char* TwoPositionsText = "只能对两个号码位进行统计，请重新选择号码位！";

struct TSubSet {
    bool Delete = false;
    std::string Mask;
    std::string Values;
    TPositionMask Positions = 0;
    uint64_t ValueSet[2] = {0, 0}; // bits 0 .. 127
};

class TSubCombFilter : public TSupFilter {
public:
    explicit TSubCombFilter(TSession& session);

    int FMode = 0; // 0 difference, 1 sum
    std::vector<TSubSet> FSubSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

    static bool PairTest(const TSubSet& set, int mode, const TByteArrayChip& numbers);
    // History generation: prefix, the mask, ":VAL=" and the difference (mode 0) or sum of the
    // draw's numbers at the two masked positions. Empty unless the mask selects exactly two
    // positions the draw has.
    static std::string HisCondFixedLine(const std::string& prefix, int mode, std::string_view draw,
                                        std::string_view mask);
};

class TSumCombFilter : public TSubCombFilter {
public:
    explicit TSumCombFilter(TSession& session);
};

} // namespace jdx
