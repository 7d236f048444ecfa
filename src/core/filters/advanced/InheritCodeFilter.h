#pragma once
// "遗传号码过滤": "K|YYYYYYY:G1YC:1-3" keeps tickets that repeat one to three numbers of the
// draw one issue back; "JO" and "ZH" compare parity and prime class position by position.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* InheritCodeFilterName = "遗传号码过滤";

class TInheritCodeFilter : public TSupFilter {
public:
    explicit TInheritCodeFilter(TSession& session);

    std::vector<TCodeShotSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;

    // Value of a line for a ticket: inherited numbers (kind 0), same-position parity (1)
    // or prime class (2) against the set's parent draw.
    static int Value(const TCodeShotSet& set, const TByteArrayChip& ticket);

private:
    struct TWork {
        TPositionMask Positions = 0; // selected positions the parent has too
        uint64_t ParentNumbers = 0;  // the parent's numbers at the selected positions
        uint64_t ParentClass = 0;    // bit i: the parent's number i is odd (JO) or prime (ZH)
    };
    int LineValue(size_t i, const TByteArrayChip& ticket) const;
    // Odd (kind 1) or prime (kind 2).
    bool InClass(int kind, int n) const;
    std::vector<TWork> FWork;
    uint64_t FPrimes = 0; // bit n: n is prime
};

} // namespace jdx
