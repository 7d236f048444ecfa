#pragma once
// "单值排除过滤": "YYYYYYY:AC值:6" removes the tickets whose attribute over the chosen
// positions takes exactly that value.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* OneValDelFilterName = "单值排除过滤";

struct TOneValDelSet {
    std::string Mask;
    int32_t Attr = 0;
    int32_t Value = 0;
    TPositionMask Positions = 0; // Mask, parsed
};

class TOneValDelFilter : public TSupFilter {
public:
    explicit TOneValDelFilter(TSession& session);

    std::vector<TOneValDelSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

private:
    int Value(size_t i, const TByteArrayChip& numbers) const {
        return TLtcFunc::AttributeValueMasked(FSession.CurrentLottery().RuleA, FSets[i].Attr,
                                              numbers, FSets[i].Positions);
    }
};

} // namespace jdx
