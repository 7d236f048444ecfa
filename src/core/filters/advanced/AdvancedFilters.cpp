#include "core/filters/advanced/AdvancedFilters.h"

#include "core/filters/advanced/CodeCountFilter.h"
#include "core/filters/advanced/HisItemFilter.h"
#include "core/filters/advanced/HotCodeFilter.h"
#include "core/filters/advanced/InheritCodeFilter.h"
#include "core/filters/advanced/KjRecFilter.h"
#include "core/filters/FilterFactory.h"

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

namespace jdx {
namespace {

template <typename T> void Register(const char* name) {
    TFilterFactory::RegisterClass(name, [] { return std::make_unique<T>(); });
}

} // namespace

void RegisterAdvancedFilters() {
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
}

} // namespace jdx
