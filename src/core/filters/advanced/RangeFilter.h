#pragma once
// The grid filters lay the numbers of the rule out in a square grid. A line "R1R2C5:1-3"
// wants one to three ticket numbers in row 1, row 2 or column 5; "R0:1-3" and "C0:1-3"
// count the empty rows and columns. A line fires when its count is outside the range.
// "行列组合过滤" fills the grid row by row; "江恩螺旋过滤" (TScrewFilter) spirals out from
// the centre. Either grid is turned into number sets once in Prepare, so a line costs a
// popcount (or one test per grid row) per ticket.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* RangeFilterName = "行列组合过滤";

struct TRangeFltSet {
    std::string Lines;
    int32_t Min = 0;
    int32_t Max = 0;
};

class TRangeBaseFilter : public TSupFilter {
public:
    using TSupFilter::TSupFilter;
    std::vector<TRangeFltSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;

protected:
    enum class TLineKind : uint8_t { Lines, EmptyRows, EmptyColumns, None };
    struct TLineTable {
        TLineKind Kind = TLineKind::None;
        uint64_t Numbers = 0; // the numbers on the line's rows and columns
    };
    // Lays out the grid of the current rule and fills FRows and FColumns with the number set
    // of every row and column that counts when it is empty.
    virtual void BuildGrid() = 0;
    // The numbers that lie on the rows and columns of the codes.
    virtual uint64_t LineNumbers(const std::string& lines) const = 0;

    std::vector<uint64_t> FRows;
    std::vector<uint64_t> FColumns;

private:
    int Value(size_t i, uint64_t numbers) const;
    bool Fires(size_t i, int value) const { return value < FSets[i].Min || value > FSets[i].Max; }

    std::vector<TLineTable> FTables;
};

class TRangeFilter : public TRangeBaseFilter {
public:
    explicit TRangeFilter(TSession& session);

    int32_t FSide = 0;

protected:
    void BuildGrid() override;
    uint64_t LineNumbers(const std::string& lines) const override;
};

} // namespace jdx
