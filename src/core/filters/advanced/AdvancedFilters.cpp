#include "core/filters/advanced/AdvancedFilters.h"

#include "core/filters/advanced/unt_Filter_CodeCount.h"
#include "core/filters/advanced/unt_Filter_HisItem.h"
#include "core/filters/advanced/unt_Filter_HotCode.h"
#include "core/filters/advanced/unt_Filter_Inherit.h"
#include "core/filters/advanced/unt_Filter_KjRec.h"
#include "core/filters/unt_Filter_Factory.h"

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
