#include "core/filters/advanced/AdvancedFilters.h"

#include "core/filters/FilterClasses.h"
#include "core/filters/advanced/CodeCountFilter.h"
#include "core/filters/advanced/HisItemFilter.h"
#include "core/filters/advanced/HotCodeFilter.h"
#include "core/filters/advanced/InheritCodeFilter.h"
#include "core/filters/advanced/KjRecFilter.h"

// Tail, gap, single-value, number-match and grid filters.
#include "core/filters/advanced/CoolFilter.h"
#include "core/filters/advanced/DisCountFilter.h"
#include "core/filters/advanced/GwTypeFilter.h"
#include "core/filters/advanced/HzJoFilter.h"
#include "core/filters/advanced/IntersectFilter.h"
#include "core/filters/advanced/MantissaFilter.h"
#include "core/filters/advanced/MissGWFilter.h"
#include "core/filters/advanced/OneValDelFilter.h"
#include "core/filters/advanced/RangeFilter.h"
#include "core/filters/advanced/ScrewFilter.h"
#include "core/filters/advanced/ShotNumFilter.h"
// Position, remainder, section, pair, companion, grade and feature filters.
#include "core/filters/advanced/CodeEigenFilter.h"
#include "core/filters/advanced/CodeGradeFilter.h"
#include "core/filters/advanced/FreeFilter.h"
#include "core/filters/advanced/HMDPFilter.h"
#include "core/filters/advanced/ModCountFilter.h"
#include "core/filters/advanced/PosModFilter.h"
#include "core/filters/advanced/SectionFilter.h"
#include "core/filters/advanced/SubCombFilter.h"
#include "core/filters/advanced/XsxkFilter.h"
// Media filters.
#include "core/filters/advanced/HitFBFilter.h"
#include "core/filters/advanced/SupMTFilter.h"

namespace jdx {
namespace {

template <typename T> void Register(TFilterClasses& classes, const char* name) {
    classes.Register(name, [](TSession& session) { return std::make_unique<T>(session); });
}

} // namespace

void RegisterAdvancedFilters(TFilterClasses& classes) {
    Register<TCodeCountFilter>(classes, CodeCountFilterName);
    Register<TCodeSumFilter>(classes, CodeSumFilterName);
    Register<TSeqCodeCountFilter>(classes, SeqCodeCountFilterName);
    Register<TCodeMissFilter>(classes, CodeMissFilterName);
    Register<TDisperseFilter>(classes, DisperseFilterName);
    Register<THisItemFilter>(classes, HisItemFilterName);
    Register<TKjRecFilter>(classes, KjRecFilterName);
    Register<THotCodeFilter>(classes, HotCodeFilterName);
    Register<TInheritCodeFilter>(classes, InheritCodeFilterName);

    // Tail, gap, single-value, number-match and grid filters.
    Register<TMissGWFilter>(classes, MissGWFilterName);
    Register<TDisCountFilter>(classes, DisCountFilterName);
    Register<TOneValDelFilter>(classes, OneValDelFilterName);
    Register<TMantissaFilter>(classes, MantissaFilterName);
    Register<TGwTypeFilter>(classes, GwTypeFilterName);
    Register<THzJoFilter>(classes, HzJoFilterName);
    Register<TCoolFilter>(classes, CoolFilterName);
    Register<TShotNumFilter>(classes, ShotNumFilterName);
    Register<TIntersectDeleteFilter>(classes, IntersectDeleteFilterName);
    Register<TIntersectKeepFilter>(classes, IntersectKeepFilterName);
    Register<TRangeFilter>(classes, RangeFilterName);
    Register<TScrewFilter>(classes, ScrewFilterName);
    // Position, remainder, section, pair, companion, grade and feature filters.
    Register<TFreeFilter>(classes, FreeFilterName);
    Register<TModCountFilter>(classes, ModCountFilterName);
    Register<TSectionFilter>(classes, SectionFilterName);
    Register<TMissSectionFilter>(classes, MissSectionFilterName);
    Register<TPosModFilter>(classes, PosModFilterName);
    Register<TCodeEigenFilter>(classes, CodeEigenFilterName);
    Register<TXsxkFilter>(classes, XsxkFilterName);
    Register<THMDPFilter>(classes, HMDPFilterName);
    Register<TCodeGradeFilter>(classes, CodeGradeFilterName);
    Register<TSubCombFilter>(classes, SubCombFilterName);
    Register<TSumCombFilter>(classes, SumCombFilterName);
    // Media filters.
    Register<TSupMTFilter>(classes, SupMTFilterName);
    Register<THitFBFilter>(classes, HitFBFilterName);
}

} // namespace jdx
