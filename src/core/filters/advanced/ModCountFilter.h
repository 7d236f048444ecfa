#pragma once
// "余数过滤": lines "d/r1,r2,...:counts" (no action prefix) keep the tickets whose count
// of numbers leaving one of the remainders r modulo d is in the count list.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* ModCountFilterName = "余数过滤";

struct TModFltSet {
    int32_t Divisor = 0;
    uint32_t Residues = 0; // bit r for remainder r (0 .. 15)
    uint64_t Counts = 0;
};

class TModCountFilter : public TSupFilter {
public:
    explicit TModCountFilter(TSession& session);

    std::vector<TModFltSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;

    static bool ParseLine(std::string_view line, TModFltSet& set);
    static int Value(const TModFltSet& set, const TByteArrayChip& numbers) {
        return TLtcFunc::ResidueHitCount(numbers, set.Divisor, set.Residues);
    }
    static bool LineFires(const TModFltSet& set, int value) {
        return value > 63 || !(set.Counts >> value & 1);
    }
};

} // namespace jdx
