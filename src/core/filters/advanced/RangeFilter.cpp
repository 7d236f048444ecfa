#include "core/filters/advanced/RangeFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/tickets/LtcResult.h"

#include <bit>

namespace jdx {

bool TRangeBaseFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TRangeBaseFilter::Prepare() {
    FSets.clear();
    FTables.clear();
    if (!ParseHeader())
        return false;
    std::vector<TRangeFltSet> sets;
    for (const std::string& line : FLines) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon < 1)
            return false;
        TRangeFltSet set;
        set.Lines = line.substr(0, colon);
        if (!TSupLine::ParseRange(std::string_view(line).substr(colon + 1), set.Min, set.Max))
            return false;
        sets.push_back(std::move(set));
    }
    FSets = std::move(sets);
    // The grid must exist before the loop below, because LineNumbers reads the side or grid that
    // BuildGrid stores.
    BuildGrid();
    for (const TRangeFltSet& set : FSets) {
        TLineTable& table = FTables.emplace_back();
        // A '0' as second character marks the empty-row and empty-column forms; "R1R2C5" has '1'
        // there and becomes a number set. A '0' after any other letter leaves the kind None, which
        // counts 0.
        if (set.Lines.size() < 2 || set.Lines[1] != '0') {
            table.Kind = TLineKind::Lines;
            table.Numbers = LineNumbers(set.Lines);
        } else if (set.Lines.starts_with("R0")) {
            table.Kind = TLineKind::EmptyRows;
        } else if (set.Lines.starts_with("C0")) {
            table.Kind = TLineKind::EmptyColumns;
        }
    }
    return true;
}

int TRangeBaseFilter::Value(size_t i, uint64_t numbers) const {
    const TLineTable& table = FTables[i];
    const auto empty = [numbers](const std::vector<uint64_t>& groups) {
        int count = 0;
        for (uint64_t group : groups)
            count += (numbers & group) == 0;
        return count;
    };
    switch (table.Kind) {
    case TLineKind::Lines:
        // A number on both a listed row and a listed column counts once, because the set is a
        // union. With side 6, "R1C2" and the ticket numbers 2, 7 and 8 give 2.
        return std::popcount(numbers & table.Numbers);
    case TLineKind::EmptyRows:
        return empty(FRows);
    case TLineKind::EmptyColumns:
        return empty(FColumns);
    case TLineKind::None:
        break;
    }
    return 0;
}

int TRangeBaseFilter::ErrorCount(std::string_view) {
    const uint64_t numbers = CurTicket().Mask();
    return CountFiring(FTables.size(), [&](size_t i) { return Fires(i, Value(i, numbers)); });
}

void TRangeBaseFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const uint64_t numbers = TLtcResult::TextToNumberSet(ticket);
    for (size_t i = 0; i < FTables.size(); ++i) {
        const int value = Value(i, numbers);
        DebugLine(i, value, Fires(i, value), showAll, result);
    }
}

int TRangeBaseFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    return AideLines(lines, set,
                     [&](size_t i, size_t, const TByteArrayChip& sample) -> std::optional<int> {
                         // A value is returned for every sample, so this callback never ends
                         // AideLines early.
                         return Value(i, sample.Mask());
                     });
}

TRangeFilter::TRangeFilter(TSession& session) : TRangeBaseFilter(session) {
    FName = RangeFilterName;
}

void TRangeFilter::BuildGrid() {
    const TLotBaseRule& rule = FSession.CurrentLottery().RuleA;
    FSide = TLtcFunc::GridSide(FSession.CurrentLottery().RuleA);
    FRows.clear();
    FColumns.assign(static_cast<size_t>(FSide), 0);
    if (FSide <= 0)
        return;
    // A last row left over by a range that fills one row less is no row of the grid.
    const int rows = FSide * FSide - FSide == rule.CodeMax ? FSide - 1 : FSide;
    FRows.assign(static_cast<size_t>(rows), 0);
    for (int n = 1; n < 64; ++n) {
        const size_t row = static_cast<size_t>((n - 1) / FSide);
        if (row < FRows.size())
            FRows[row] |= uint64_t{1} << n;
        FColumns[static_cast<size_t>((n - 1) % FSide)] |= uint64_t{1} << n;
    }
}

uint64_t TRangeFilter::LineNumbers(const std::string& lines) const {
    uint64_t numbers = 0;
    // Each number is tried as a ticket of its own, which leaves the reading of the row and column
    // codes to TLtcFunc.
    for (int n = 1; n < 64; ++n)
        if (TLtcFunc::LineHitsByWidth(TByteArrayChip{static_cast<uint8_t>(n)}, lines, FSide) > 0)
            numbers |= uint64_t{1} << n;
    return numbers;
}

} // namespace jdx
