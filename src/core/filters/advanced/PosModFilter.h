#pragma once
// "定位余数过滤": lines "K|d/g1,g2,...:counts" count the positions whose number leaves a
// remainder of its group (digits of g_i) modulo d, removing or keeping by the count list.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* PosModFilterName = "定位余数过滤";

struct TPosModSet {
    bool Delete = false;
    int32_t Divisor = 0;
    TArrModSet Residues; // one residue set per position
    uint64_t Counts = 0;
};

class TPosModFilter : public TSupFilter {
public:
    explicit TPosModFilter(TSession& session);

    std::vector<TPosModSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;

    static bool ParseLine(std::string_view line, TPosModSet& set);
    static int Value(const TPosModSet& set, const TByteArrayChip& numbers);
    static bool LineFires(const TPosModSet& set, int value);

    // History generation: prefix "D|"/"K|", the divisor, the remainder of the draw's number
    // at each position the mask selects ("Y"), ":0". Empty for a draw that does not parse.
    static std::string HisCondFixedLine(const std::string& prefix, int divisor,
                                        std::string_view draw, std::string_view mask);
};

} // namespace jdx
