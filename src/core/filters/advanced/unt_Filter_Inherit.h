#pragma once
// "遗传号码过滤": "K|YYYYYYY:G1YC:1-3" keeps tickets that repeat one to three numbers of the
// draw one issue back; "JO" and "ZH" compare parity and prime class position by position.
#include "core/filters/advanced/unt_Filter_Sup.h"
#include "core/tickets/unt_LtcFunc.h"

#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* InheritCodeFilterName = "遗传号码过滤";

class TInheritCodeFilter : public TSupFilter {
public:
    TInheritCodeFilter();

    std::vector<TCodeShotSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit() override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;

    // Value of a line for a ticket: inherited numbers (kind 0), same-position parity (1)
    // or prime class (2) against the set's parent draw.
    static int Value(const TCodeShotSet& set, const TByteArrayChip& ticket);

private:
    struct TWork {
        TPositionMask Positions = 0;
        uint64_t ParentNumbers = 0; // the parent's numbers at the selected positions
    };
    int LineValue(size_t i, const TByteArrayChip& ticket) const;
    std::vector<TWork> FWork;
};

} // namespace jdx
