#include "core/filters/advanced/AdvancedFilters.h"

#include "core/filters/advanced/CodeCountFilter.h"
#include "core/filters/advanced/HisItemFilter.h"
#include "core/filters/advanced/HotCodeFilter.h"
#include "core/filters/advanced/InheritCodeFilter.h"
#include "core/filters/advanced/KjRecFilter.h"
#include "core/filters/FilterFactory.h"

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
}

} // namespace jdx
