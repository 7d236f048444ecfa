#include "core/commands/PlanFilters.h"

#include "core/filters/CommFilter.h"
#include "core/filters/DllFilter.h"
#include "core/filters/advanced/CodeCountFilter.h"
#include "core/filters/advanced/CodeEigenFilter.h"
#include "core/filters/advanced/CodeGradeFilter.h"
#include "core/filters/advanced/CoolFilter.h"
#include "core/filters/advanced/DisCountFilter.h"
#include "core/filters/advanced/FreeFilter.h"
#include "core/filters/advanced/GwTypeFilter.h"
#include "core/filters/advanced/HMDPFilter.h"
#include "core/filters/advanced/HitFBFilter.h"
#include "core/filters/advanced/HzJoFilter.h"
#include "core/filters/advanced/IntersectFilter.h"
#include "core/filters/advanced/KjRecFilter.h"
#include "core/filters/advanced/MantissaFilter.h"
#include "core/filters/advanced/MissGWFilter.h"
#include "core/filters/advanced/ModCountFilter.h"
#include "core/filters/advanced/OneValDelFilter.h"
#include "core/filters/advanced/PosModFilter.h"
#include "core/filters/advanced/RangeFilter.h"
#include "core/filters/advanced/ScrewFilter.h"
#include "core/filters/advanced/SectionFilter.h"
#include "core/filters/advanced/ShotNumFilter.h"
#include "core/filters/advanced/SubCombFilter.h"
#include "core/filters/advanced/SupMTFilter.h"
#include "core/filters/advanced/XsxkFilter.h"

#include <algorithm>
#include <iterator>

namespace jdx {
namespace {

// The catalogue classes that judge a ticket by its numbers, the condition and the rule of
// the lottery alone. "开奖记录过滤" reads draws, but of the issue range its condition names,
// whatever the current issue. A class that reads anything counted back from the current
// issue (misses, frequencies, the draws before it) must not be listed here: the backtest
// would judge it once for all issues.
constexpr const char* IssueFreeClasses[] = {
    CommFilterName,          CodeCountFilterName, CodeSumFilterName,   SeqCodeCountFilterName,
    FreeFilterName,          CoolFilterName,      ShotNumFilterName,   IntersectDeleteFilterName,
    IntersectKeepFilterName, KjRecFilterName,     CodeEigenFilterName, SupMTFilterName,
    ModCountFilterName,      SectionFilterName,   XsxkFilterName,      RangeFilterName,
    ScrewFilterName,         HMDPFilterName,      CodeGradeFilterName, SubCombFilterName,
    SumCombFilterName,       HitFBFilterName,     MissGWFilterName,    PosModFilterName,
    DisCountFilterName,      OneValDelFilterName, MantissaFilterName,  GwTypeFilterName,
    HzJoFilterName,
};

} // namespace

bool TPlanFilters::FollowsIssue(const TFilter& filter) {
    if (dynamic_cast<const TDllFilterBase*>(&filter))
        return true; // a plug-in may ask for the current issue
    return std::none_of(std::begin(IssueFreeClasses), std::end(IssueFreeClasses),
                        [&](const char* name) { return filter.FName == name; });
}

void TPlanFilters::MoveIssueBound(TPlanFilters& perIssue) {
    const auto bound =
        std::stable_partition(FFilters.begin(), FFilters.end(),
                              [](const auto& filter) { return !FollowsIssue(*filter); });
    std::move(bound, FFilters.end(), std::back_inserter(perIssue.FFilters));
    FFilters.erase(bound, FFilters.end());
    perIssue.SetTotalErr(FTotalErrOn, FTotalErrMin, FTotalErrMax);
}

} // namespace jdx
