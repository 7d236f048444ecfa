#pragma once
// "和值奇偶过滤": "K|YYYYYYY:号码和值:奇数" keeps (or with "D|" removes) the tickets whose sum
// attribute over the chosen positions is odd ("奇数") or even ("偶数").
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* HzJoFilterName = "和值奇偶过滤";
inline constexpr const char* OddText = "奇数";
inline constexpr const char* EvenText = "偶数";

struct TJOFltSet {
    int32_t Attr = 0;
    bool Delete = false;
    std::string Mask;
    std::string Parity;
    TPositionMask Positions = 0; // Mask, parsed
    int Wanted = -1;             // Parity as 1 odd, 0 even, -1 neither (matches no value)
};

class THzJoFilter : public TSupFilter {
public:
    explicit THzJoFilter(TSession& session);

    std::vector<TJOFltSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

    // "奇数" or "偶数" for a value.
    static const char* ParityText(int value) { return value % 2 != 0 ? OddText : EvenText; }

private:
    int Value(size_t i, const TByteArrayChip& numbers) const;
    bool Fires(size_t i, int value) const;
};

} // namespace jdx
