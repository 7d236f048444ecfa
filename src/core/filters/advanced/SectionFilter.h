#pragma once
// "号码区间过滤" and "遗漏区间过滤": lines "D|mask:lo-hi:min-max" count the selected
// positions whose number (or the number's miss value) lies in lo .. hi, removing or
// keeping the tickets whose count lies in min .. max.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* SectionFilterName = "号码区间过滤";
inline constexpr const char* MissSectionFilterName = "遗漏区间过滤";

struct TSectionFltSet {
    bool Delete = false;
    std::string Mask;
    int32_t SecMin = 0;
    int32_t SecMax = 0;
    int32_t Min = 0;
    int32_t Max = 0;
    TPositionMask Positions = 0;
    uint64_t Section = 0; // bit n: number n lies in the section
};
using TMissSectionFltSet = TSectionFltSet;

class TSectionFilter : public TSupFilter {
public:
    explicit TSectionFilter(TSession& session);

    std::vector<TSectionFltSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;

    // "lo-hi:min-max" at its fixed places (two digits, two digits, one digit, one digit).
    static bool ParseFixed(std::string_view rest, TSectionFltSet& set);
    static int Value(const TSectionFltSet& set, const TByteArrayChip& numbers);
    static bool LineFires(const TSectionFltSet& set, int value) {
        return (value >= set.Min && value <= set.Max) == set.Delete;
    }

protected:
    // Reads the lines with parse, then lets the sets know their number section.
    template <typename Parse> bool PrepareSets(Parse&& parse);
    virtual bool FillSections() { return true; }
};

class TMissSectionFilter : public TSectionFilter {
public:
    explicit TMissSectionFilter(TSession& session);

    std::array<int32_t, 60> FMissTable{}; // entry n - 1: miss value of number n

    bool Prepare() override;
    int BatchAide(std::vector<std::string>&, TBatFltSet&) override { return 0; }

    // "lo-hi:min-max" with numbers of any length.
    static bool ParseFree(std::string_view rest, TMissSectionFltSet& set);
    // The section of each line from a miss table; false when the table looks incomplete
    // (an entry above 1000 or a sum below 1).
    bool UseMissTable(const std::array<int32_t, 60>& miss);

protected:
    bool FillSections() override;
};

} // namespace jdx
