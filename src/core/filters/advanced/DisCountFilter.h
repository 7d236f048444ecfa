#pragma once
// "间距个数过滤": "D0|YYYYYYY:0:2,3" counts the neighbour pairs among the chosen positions
// whose gap (difference minus one) is one of the gap values, the last and the first
// number of the range closing the circle, and removes the tickets whose count is not
// listed.
#include "core/filters/advanced/SupFilter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* DisCountFilterName = "间距个数过滤";

struct TDisFltRec {
    int32_t Mode = 0;
    uint64_t GapValues = 0;
    uint64_t Counts = 0;
    std::string Mask;
};
using TArrDisFltRec = std::vector<TDisFltRec>;

class TDisCountFilter : public TSupFilter {
public:
    explicit TDisCountFilter(TSession& session);

    TArrDisFltRec FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

private:
    int Value(size_t i, const TByteArrayChip& numbers) const;
};

} // namespace jdx
