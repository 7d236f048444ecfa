#include "AdvancedTestSupport.h"

#include "core/filters/advanced/CodeCountFilter.h"
#include "core/filters/advanced/HisItemFilter.h"
#include "core/filters/advanced/HotCodeFilter.h"
#include "core/filters/advanced/InheritCodeFilter.h"
#include "core/filters/advanced/KjRecFilter.h"

using namespace jdx;
using namespace jdx::test;

using AdvancedRegistration = TAdvancedHome;

TEST_F(AdvancedRegistration, CatalogueNamesCreateTheirClasses) {
    TFilterFactory factory(Session, Classes);
    ExpectCatalogueCreates(factory, {
                                        {"号码个数过滤", typeid(TCodeCountFilter)},
                                        {"号码和值过滤", typeid(TCodeSumFilter)},
                                        {"连续号码过滤", typeid(TSeqCodeCountFilter)},
                                        {"遗漏总值过滤", typeid(TCodeMissFilter)},
                                        {"散度偏度过滤", typeid(TDisperseFilter)},
                                        {"历史排除过滤", typeid(THisItemFilter)},
                                        {"开奖记录过滤", typeid(TKjRecFilter)},
                                        {"冷温热号过滤", typeid(THotCodeFilter)},
                                        {"遗传号码过滤", typeid(TInheritCodeFilter)},
                                    });
    EXPECT_EQ(factory.Count(), 9);
}
