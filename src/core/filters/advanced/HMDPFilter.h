#pragma once
// "号码搭配过滤": lines "AA|numbers B:counts" remove the tickets that hold number A but
// whose count of the numbers B is not in the count list.
#include "core/filters/advanced/SupFilter.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* HMDPFilterName = "号码搭配过滤";

struct THMDPFltSet {
    std::string CodeA;
    std::string Numbers;
    uint64_t Counts = 0;
    uint64_t ASet = 0;      // bit of number A
    uint64_t NumberSet = 0; // bits of the numbers B
};

class THMDPFilter : public TSupFilter {
public:
    explicit THMDPFilter(TSession& session);

    std::vector<THMDPFltSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;

    static bool ParseLine(std::string_view line, THMDPFltSet& set);
    // -1 when the ticket lacks A, else its count of the numbers B.
    static int CompanionCount(const THMDPFltSet& set, uint64_t ticket) {
        return (ticket & set.ASet) ? std::popcount(ticket & set.NumberSet) : -1;
    }
    static bool LineFires(const THMDPFltSet& set, int value) {
        return value >= 0 && (value > 63 || !(set.Counts >> value & 1));
    }
};

} // namespace jdx
