#pragma once
// "江恩螺旋过滤": the grid lines of "行列组合过滤" on the spiral grid.
#include "core/filters/advanced/RangeFilter.h"

namespace jdx {

inline constexpr const char* ScrewFilterName = "江恩螺旋过滤";

class TScrewFilter : public TRangeBaseFilter {
public:
    explicit TScrewFilter(TSession& session);

    TNumberGrid FGrid;

protected:
    void BuildGrid() override;
    uint64_t LineNumbers(const std::string& lines) const override;
};

} // namespace jdx
