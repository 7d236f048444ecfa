/*
 * Binds the name constant of every advanced filter to a maker that builds a fresh object of the
 * matching class. Nothing is constructed here: each entry only hands TFilterFactory a name and a
 * callable, and a filter comes into being when that callable runs. Adding a filter takes two
 * edits, an include of its header and a Register line in the group it belongs to.
 */
#include "core/filters/advanced/AdvancedFilters.h"

#include "core/filters/FilterFactory.h"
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

// T must be default-constructible, because make_unique is called without arguments, so a filter
// gets its settings after it is built. The lambda captures nothing and so stays usable after
// Register returns; each call of it yields a new object owned by the caller.
template <typename T> void Register(const char* name) {
    TFilterFactory::RegisterClass(name, [] { return std::make_unique<T>(); });
}

} // namespace

void RegisterAdvancedFilters() {
    // These five classes share CodeCountFilter.h and are the kinds 0 to 4 of
    // TCodeCountFilter::CreateKind, in the same order. Their constructors put the same constants
    // into FName, so a name changed on one side only would make the object's name differ from its
    // catalogue entry.
    Register<TCodeCountFilter>(CodeCountFilterName);
    Register<TCodeSumFilter>(CodeSumFilterName);
    Register<TSeqCodeCountFilter>(SeqCodeCountFilterName);
    Register<TCodeMissFilter>(CodeMissFilterName);
    Register<TDisperseFilter>(DisperseFilterName);
    Register<THisItemFilter>(HisItemFilterName);
    Register<TKjRecFilter>(KjRecFilterName);
    Register<THotCodeFilter>(HotCodeFilterName);
    Register<TInheritCodeFilter>(InheritCodeFilterName);

    // Tail, gap, single-value, number-match and grid filters.
    Register<TMissGWFilter>(MissGWFilterName);
    Register<TDisCountFilter>(DisCountFilterName);
    Register<TOneValDelFilter>(OneValDelFilterName);
    Register<TMantissaFilter>(MantissaFilterName);
    Register<TGwTypeFilter>(GwTypeFilterName);
    Register<THzJoFilter>(HzJoFilterName);
    Register<TCoolFilter>(CoolFilterName);
    Register<TShotNumFilter>(ShotNumFilterName);
    Register<TIntersectDeleteFilter>(IntersectDeleteFilterName);
    Register<TIntersectKeepFilter>(IntersectKeepFilterName);
    Register<TRangeFilter>(RangeFilterName);
    Register<TScrewFilter>(ScrewFilterName);
    // Position, remainder, section, pair, companion, grade and feature filters.
    Register<TFreeFilter>(FreeFilterName);
    Register<TModCountFilter>(ModCountFilterName);
    Register<TSectionFilter>(SectionFilterName);
    // No included header carries this class's name; it arrives through one of the others, as do
    // TSumCombFilter and the two intersect filters.
    Register<TMissSectionFilter>(MissSectionFilterName);
    Register<TPosModFilter>(PosModFilterName);
    Register<TCodeEigenFilter>(CodeEigenFilterName);
    Register<TXsxkFilter>(XsxkFilterName);
    Register<THMDPFilter>(HMDPFilterName);
    Register<TCodeGradeFilter>(CodeGradeFilterName);
    Register<TSubCombFilter>(SubCombFilterName);
    Register<TSumCombFilter>(SumCombFilterName);
    // Media filters.
    Register<TSupMTFilter>(SupMTFilterName);
    Register<THitFBFilter>(HitFBFilterName);
}

} // namespace jdx
