// The set forms of the attributes, alone and as a row, against the catalogue's own
// computation over random tickets of several ranges, and the tickets that must stay with
// the catalogue.
#include "core/lottery/LotteryDef.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/SetAttributeRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

using namespace jdx;

namespace {

// A rule of numbers from 1..codeMax.
TLotBaseRule RuleUpTo(int codeMax) {
    TLotBaseRule rule;
    rule.CodeMin = 1;
    rule.CodeMax = codeMax;
    return rule;
}

} // namespace

TEST(SetAttribute, EqualsTheCatalogueOnRandomAscendingTickets) {
    std::mt19937 random(20261220);
    for (const int codeMax : {11, 30, 35, 49, 60, 63}) {
        const TLotBaseRule rule = RuleUpTo(codeMax);
        std::vector<TSetAttribute> forms;
        std::vector<int> codes;
        for (const TAttributeInfo& info : TLtcFunc::Attributes()) {
            TSetAttribute form;
            if (form.Prepare(rule, info.Code)) {
                forms.push_back(form);
                codes.push_back(info.Code);
            }
        }
        // Every attribute of the common filter's rows has a set form.
        for (const int code : {1, 4, 21, 64, 65, 42, 43, 27, 66, 61, 63, 45, 3, 67, 46, 41})
            EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
        // The row holds every code twice, the second time in reverse: values it shares
        // between codes and lanes must still land on each lane.
        std::vector<int> rowCodes = codes;
        rowCodes.insert(rowCodes.end(), codes.rbegin(), codes.rend());
        TSetAttributeRow row;
        ASSERT_TRUE(row.Prepare(rule, rowCodes));
        ASSERT_EQ(row.Size(), static_cast<int>(rowCodes.size()));
        std::vector<uint8_t> range(static_cast<size_t>(codeMax));
        std::iota(range.begin(), range.end(), uint8_t{1});
        for (int round = 0; round < 4000; ++round) {
            std::shuffle(range.begin(), range.end(), random);
            const int count = 1 + static_cast<int>(random() % std::min<unsigned>(12, codeMax));
            std::vector<uint8_t> picked(range.begin(), range.begin() + count);
            std::sort(picked.begin(), picked.end());
            TByteArrayChip ticket;
            for (uint8_t n : picked)
                ticket.push_back(n);
            const uint64_t set = TSetAttribute::AscendingSet(ticket);
            ASSERT_EQ(set, ticket.Mask());
            const TSetFeatures features = TSetFeatures::Of(set);
            std::vector<uint16_t> rowValues(rowCodes.size());
            if (count <= TSetAttributeRow::MaxNumbers)
                row.Values(TSetAttributeRow::Padded(ticket).data(), count, set, rowValues.data());
            for (size_t k = 0; k < forms.size(); ++k) {
                const int expected = TLtcFunc::AttributeValue(rule, codes[k], ticket);
                ASSERT_EQ(forms[k].Value(ticket, set), expected)
                    << "code " << codes[k] << " range " << codeMax << " ticket " << round;
                if (forms[k].Linear()) {
                    ASSERT_EQ(forms[k].LinearValue(features), expected) << "code " << codes[k];
                }
                if (count > TSetAttributeRow::MaxNumbers)
                    continue;
                ASSERT_EQ(rowValues[k], expected) << "row, code " << codes[k];
                ASSERT_EQ(rowValues[rowCodes.size() - 1 - k], expected) << "row, code " << codes[k];
            }
        }
    }
}

TEST(SetAttribute, TicketsWithoutASetFormAreLeftToTheCatalogue) {
    const TByteArrayChip empty;
    const TByteArrayChip descending{5, 3, 9};
    const TByteArrayChip repeated{3, 3, 9};
    const TByteArrayChip zero{0, 3, 9};
    const TByteArrayChip beyond{3, 9, 64};
    for (const TByteArrayChip* ticket : {&empty, &descending, &repeated, &zero, &beyond})
        EXPECT_EQ(TSetAttribute::AscendingSet(*ticket), 0u);
    const TLotBaseRule rule = RuleUpTo(30);
    TSetAttribute form;
    EXPECT_FALSE(form.Prepare(rule, 71)); // dispersion
    EXPECT_FALSE(form.Prepare(rule, -1)); // a name not in the catalogue
    EXPECT_FALSE(form.Ready());
    TSetAttributeRow row;
    ASSERT_TRUE(row.Prepare(rule, std::vector<int>{21, 63}));
    EXPECT_FALSE(row.Prepare(rule, std::vector<int>{21, 71, 63}));
    EXPECT_EQ(row.Size(), 0);
}

// Up to eight numbers are checked all at once; random short arrays, ascending or not, with
// numbers from 0 to 255, answer what a number-by-number check answers.
TEST(SetAttribute, ShortTicketsGiveTheSetOfTheNumberByNumberCheck) {
    std::mt19937 random(11);
    for (int sample = 0; sample < 20000; ++sample) {
        TByteArrayChip ticket;
        const int size = static_cast<int>(random() % 10);
        const unsigned spread = sample % 3 == 0 ? 256 : 66;
        for (int i = 0; i < size; ++i)
            ticket.push_back(static_cast<uint8_t>(random() % spread));
        if (sample % 2 == 0)
            std::sort(ticket.begin(), ticket.end());
        uint64_t expected = 0;
        bool ascending = true;
        for (int i = 0; i < size; ++i) {
            ascending &= ticket[i] > (i == 0 ? 0 : ticket[i - 1]) && ticket[i] < 64;
            if (ticket[i] < 64)
                expected |= uint64_t{1} << ticket[i];
        }
        EXPECT_EQ(TSetAttribute::AscendingSet(ticket), ascending ? expected : 0u);
    }
}
