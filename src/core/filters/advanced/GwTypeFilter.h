#pragma once
// "尾数类型过滤": "号码和值|YYYYYYY:1*****=1" takes the last digit of an attribute over the
// chosen positions, describes it by six digit types (odd, big, prime, yin, remainder of 3,
// low/middle/high) and keeps the ticket when the number of types that match the pattern
// is in the list. No action prefix: a line fires when the count is not listed.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* GwTypeFilterName = "尾数类型过滤";

struct TGwTypeSet {
    int32_t Attr = 0;
    std::string Types;
    uint64_t Counts = 0;
    std::string Mask;
    TPositionMask Positions = 0;    // Mask, parsed
    std::array<uint8_t, 10> Hits{}; // TypeMatches of each last digit with Types
};

class TGwTypeFilter : public TSupFilter {
public:
    explicit TGwTypeFilter(TSession& session);

    std::vector<TGwTypeSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;

    // The six digit types of a last digit: "1"/"0" odd, 5..9, prime tail, yin; then its
    // remainder of 3 and its third (0..2, 3..6, 7..9) as "0".."2".
    static std::string TypeString(const TLotBaseRule& rule, int digit);
    // Positions, up to the shorter text, at which both have the same character; a "*" of
    // the pattern matches nothing.
    static int TypeMatches(std::string_view types, std::string_view pattern);
    // The digit-feature kinds behind the six types, in order.
    static constexpr std::array<int, 6> TypeKinds = {0, 4, 6, 8, 5, 9};

private:
    // The last digit of line i's attribute value.
    int Digit(size_t i, const TByteArrayChip& numbers) const;
};

} // namespace jdx
