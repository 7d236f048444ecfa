#include "core/stats/CodeLost.h"
#include "core/stats/OneBase.h"

#include "core/ServedLottery.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace jdx;

namespace {

class CodeLostTest : public ::testing::Test {
protected:
    const TLotBaseRule Rule = jdx::testing::ServedLottery().RuleA;
};

TEST_F(CodeLostTest, CalculatorsOnTheirCases) {
    struct TCase {
        const TOneBase& Calculator;
        TByteArrayChip Numbers;
        std::string Mask;
        int Expected;
    };
    const TSum sum;
    const TSumEnd sumEnd;
    const TOddCount odd;
    const TAverage average;
    const TBigCount big(Rule);
    const TPrime prime;
    const TBreakPoint breaks;
    const TReCodeCount repeats;
    const TCase cases[] = {
        {sum, {1, 2, 3, 5, 8, 13, 21}, "YYYYYYY", 53},
        {sum, {1, 2, 3, 5, 8, 13, 21}, "YNYNNNN", 4},
        {sumEnd, {1, 2, 3, 5, 8, 13, 21}, "YYYYYYY", 3},
        {odd, {1, 2, 3, 5, 8, 13, 21}, "YYYYYYY", 5},
        {average, {1, 2}, "YY", 2},
        {average, {2, 3}, "YY", 2},
        {average, {2, 3}, "NN", 0},
        {big, {1, 15, 16, 30}, "YYYY", 2},
        {prime, {1, 2, 4, 9, 29}, "YYYYY", 3},
        {breaks, {1, 11, 21}, "YYY", 0},
        {breaks, {3, 5, 8}, "YYY", 2},
        {repeats, {1, 11, 23}, "YYY", 1},
        {repeats, {1, 11, 21}, "YYN", 1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Calculator.GetValue(c.Numbers, c.Mask), c.Expected)
            << c.Calculator.GetName() << " " << c.Mask;
}

TEST_F(CodeLostTest, ValueListsCountsAndRates) {
    auto sum = MakeCodeLost<TSumCodeLost>(Rule);
    EXPECT_EQ(sum->Values().front(), "28");
    EXPECT_EQ(sum->Values().back(), "189");
    EXPECT_EQ(sum->ValueCount(), 162);
    // 28 is the sum of exactly one ticket of C(30,7).
    EXPECT_DOUBLE_EQ(sum->TheoryRates().front(), 100.0 / 2035800);

    auto average = MakeCodeLost<TAverageLost>(Rule);
    EXPECT_EQ(average->Values().front(), "4");
    EXPECT_EQ(average->Values().back(), "27");
    EXPECT_EQ(average->ValueCount(), 23);

    auto one = MakeCodeLost<TOneCodeLost>(Rule);
    EXPECT_EQ(one->Values().front(), "01");
    EXPECT_EQ(one->Values().size(), 30u);
    EXPECT_DOUBLE_EQ(one->TheoryRates()[4], 700.0 / 30);

    auto tails = MakeCodeLost<TEndLost>(Rule);
    EXPECT_EQ(tails->Values().size(), 10u);
    EXPECT_EQ(tails->ValueCount(), 30);

    auto breaks = MakeCodeLost<TBreakPointLost>(Rule);
    EXPECT_EQ(breaks->Values().back(), "6");
    EXPECT_EQ(breaks->ValueCount(), 8);
}

TEST_F(CodeLostTest, TheoryRatesAreSharesOfAllTickets) {
    // Hypergeometric: k odd numbers of the 15 odd and 7 - k of the 15 even ones.
    auto odd = MakeCodeLost<TOddCountLost>(Rule);
    const double all = 2035800;
    const double choose15[] = {1, 15, 105, 455, 1365, 3003, 5005, 6435};
    ASSERT_EQ(odd->TheoryRates().size(), 8u);
    for (int k = 0; k <= 7; ++k)
        EXPECT_NEAR(odd->TheoryRates()[static_cast<size_t>(k)],
                    100.0 * choose15[k] * choose15[7 - k] / all, 1e-9)
            << k;
    // Tail 0 is on 10, 20, 30: missing from C(27,7) of the tickets.
    auto tails = MakeCodeLost<TEndLost>(Rule);
    EXPECT_NEAR(tails->TheoryRates()[0], 100.0 * (1 - 888030.0 / all), 1e-9);
    auto sums = MakeCodeLost<TSumCodeLost>(Rule);
    for (const TCodeLost* lost :
         {static_cast<const TCodeLost*>(odd.get()), static_cast<const TCodeLost*>(sums.get())}) {
        double total = 0;
        for (double r : lost->TheoryRates())
            total += r;
        EXPECT_NEAR(total, 100.0, 1e-9) << lost->GetName();
    }
}

TEST_F(CodeLostTest, DerivedCountsComplementTheirParents) {
    const std::string draw = "01 03 05 08 16 20 22"; // 3 odd, 3 big (16, 20, 22)
    EXPECT_EQ(MakeCodeLost<TEvenCount>(Rule)->GetValue(draw), 4);
    EXPECT_EQ(MakeCodeLost<TLitCountLost>(Rule)->GetValue("01 03 05 08 10 20 22"), 5);
}

TEST_F(CodeLostTest, MissAndHitsWalkFromTheNewestDraw) {
    const TDrawTexts draws = {"01 02 03 04 05 06 07", "01 10 11 12 13 14 15",
                              "02 10 20 21 22 23 24"};
    auto one = MakeCodeLost<TOneCodeLost>(Rule);
    EXPECT_EQ(one->GetMiss("24", draws), 0);
    EXPECT_EQ(one->GetMiss("01", draws), 1);
    EXPECT_EQ(one->GetMiss("30", draws), 3);
    EXPECT_EQ(one->GetHitCount("10", draws), 2);
    auto tails = MakeCodeLost<TEndLost>(Rule);
    EXPECT_EQ(tails->GetMiss("7", draws), 2);
    EXPECT_EQ(tails->GetHitCount("0", draws), 2);
    auto odd = MakeCodeLost<TOddCountLost>(Rule);
    EXPECT_EQ(odd->GetMiss("2", draws), 0);
    EXPECT_EQ(odd->GetMiss("4", draws), 1);
    EXPECT_EQ(odd->GetMiss("5", draws), 3);
}

TEST_F(CodeLostTest, FillListsEveryValueAndRefusesAnEmptyRange) {
    const TDrawTexts all = {"01 02 03 04 05 06 07", "01 10 11 12 13 14 15"};
    const TDrawTexts range = {"01 10 11 12 13 14 15"};
    auto one = MakeCodeLost<TOneCodeLost>(Rule);
    TStatTable view;
    one->Fill(all, range, view);
    ASSERT_EQ(view.Columns.size(), 10u);
    EXPECT_EQ(view.Columns[1].Title, "单号遗漏");
    EXPECT_EQ(view.Columns[8].Width, 100);
    ASSERT_EQ(view.Rows.size(), 30u);
    EXPECT_EQ(view.Rows[0], (std::vector<std::string>{"1", "01", "1", "100", view.Rows[0][4],
                                                      view.Rows[0][5], "2", "100", "0", "0"}));
    EXPECT_EQ(view.Rows[1][2], "0");
    EXPECT_EQ(view.Rows[1][7], "50");
    EXPECT_EQ(view.Rows[1][9], "1");
    EXPECT_THROW(one->Fill(all, {}, view), std::domain_error);
}

} // namespace
