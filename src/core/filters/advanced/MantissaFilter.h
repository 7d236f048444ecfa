#pragma once
// "尾数匹配过滤": "D|1,#,#,#,#,#,9:0" compares the last digit of each ticket number with
// the digit group of its position ("*" any digit, "#" none) and removes (with "K|" keeps)
// the tickets whose number of matches is listed.
#include "core/filters/advanced/ShotNumFilter.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* MantissaFilterName = "尾数匹配过滤";

class TMantissaFilter : public TSupFilter {
public:
    explicit TMantissaFilter(TSession& session);

    std::vector<TShotNumSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;

    // Group k of the pattern (groups joined by ",") against character k of the last-digit
    // string: each "*" of the group and each copy of that digit count 1.
    static int DigitPatternHits(std::string_view lastDigits, std::string_view pattern);

private:
    // Per line and position: the hits each last digit scores there.
    using TGroupHits = std::vector<std::array<uint8_t, 10>>;
    static TGroupHits GroupHits(std::string_view pattern);
    int Value(size_t i, const TByteArrayChip& numbers) const;
    bool Fires(size_t i, int value) const;

    std::vector<TGroupHits> FHits;
};

} // namespace jdx
