#include "core/filters/advanced/AdvancedFilters.h"

#include "core/filters/advanced/CodeCountFilter.h"
#include "core/filters/advanced/HisItemFilter.h"
#include "core/filters/advanced/HotCodeFilter.h"
#include "core/filters/advanced/InheritCodeFilter.h"
#include "core/filters/advanced/KjRecFilter.h"
#include "core/filters/FilterFactory.h"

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

    // Position, remainder, section, pair, companion, grade and feature filters.
    Register<TFreeFilter>(FreeFilterName);
    Register<TModCountFilter>(ModCountFilterName);
    Register<TSectionFilter>(SectionFilterName);
    Register<TMissSectionFilter>(MissSectionFilterName);
    Register<TPosModFilter>(PosModFilterName);
    Register<TCodeEigenFilter>(CodeEigenFilterName);
    Register<TXsxkFilter>(XsxkFilterName);
    Register<THMDPFilter>(HMDPFilterName);
    Register<TCodeGradeFilter>(CodeGradeFilterName);
    Register<TSubCombFilter>(SubCombFilterName);
    Register<TSumCombFilter>(SumCombFilterName);
}

} // namespace jdx
