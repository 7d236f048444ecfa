#include "core/filters/advanced/ScrewFilter.h"

namespace jdx {

TScrewFilter::TScrewFilter(TSession& session) : TRangeBaseFilter(session) {
    FName = ScrewFilterName;
}

void TScrewFilter::BuildGrid() {
    FGrid = TLtcFunc::SpiralGrid(FSession.CurrentLottery().RuleA);
    const int side = FGrid.Side();
    FRows.clear();
    FColumns.assign(static_cast<size_t>(side), 0);
    std::vector<uint64_t> rows(static_cast<size_t>(side), 0);
    int row = 0;
    int col = 0;
    for (int n = 1; n < 64; ++n)
        if (FGrid.Find(n, row, col)) {
            rows[static_cast<size_t>(row)] |= uint64_t{1} << n;
            FColumns[static_cast<size_t>(col)] |= uint64_t{1} << n;
        }
    // A row that starts with an empty cell lies beyond the range and never counts as empty.
    for (int r = 0; r < side; ++r)
        if (FGrid.At(r, 0) != 0)
            FRows.push_back(rows[static_cast<size_t>(r)]);
}

uint64_t TScrewFilter::LineNumbers(const std::string& lines) const {
    uint64_t numbers = 0;
    for (int n = 1; n < 64; ++n)
        if (TLtcFunc::LineHits(TByteArrayChip{static_cast<uint8_t>(n)}, lines, FGrid) > 0)
            numbers |= uint64_t{1} << n;
    return numbers;
}

} // namespace jdx
