#include "core/filters/advanced/AdvancedFilters.h"
#include "core/filters/advanced/CodeCountFilter.h"
#include "core/filters/advanced/HisItemFilter.h"
#include "core/filters/advanced/HotCodeFilter.h"
#include "core/filters/advanced/InheritCodeFilter.h"
#include "core/filters/advanced/KjRecFilter.h"
#include "core/filters/FilterFactory.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace jdx;

TEST(AdvancedRegistration, CatalogueNamesCreateTheirClasses) {
    RegisterAdvancedFilters();
    const struct {
        const char* Name;
        const std::type_info& Type;
    } cases[] = {
        {"号码个数过滤", typeid(TCodeCountFilter)},    {"号码和值过滤", typeid(TCodeSumFilter)},
        {"连续号码过滤", typeid(TSeqCodeCountFilter)}, {"遗漏总值过滤", typeid(TCodeMissFilter)},
        {"散度偏度过滤", typeid(TDisperseFilter)},     {"历史排除过滤", typeid(THisItemFilter)},
        {"开奖记录过滤", typeid(TKjRecFilter)},        {"冷温热号过滤", typeid(THotCodeFilter)},
        {"遗传号码过滤", typeid(TInheritCodeFilter)},
    };
    TFilterFactory factory;
    for (const auto& c : cases) {
        TFilter* filter = factory.FilterByName(c.Name);
        ASSERT_NE(filter, nullptr) << c.Name;
        EXPECT_EQ(typeid(*filter), c.Type) << c.Name;
        EXPECT_EQ(filter->FName, c.Name);
    }
    EXPECT_EQ(factory.Count(), 9);
}
