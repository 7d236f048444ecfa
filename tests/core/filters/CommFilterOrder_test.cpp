// The common filter tests its conditions in an order of its own and from the ticket's number
// set, one ticket at a time or a block at once; its verdicts must equal a plain pass over
// the conditions in the order written.
#include "FilterTestSupport.h"
#include "core/lottery/Session.h"

#include "core/filters/CommFilter.h"
#include "core/filters/TicketBlock.h"
#include "core/tickets/LtcFunc.h"

#include <algorithm>
#include <cstdio>
#include <random>

using namespace jdx;

namespace {

constexpr const char* Sixteen =
    "奇号个数:2-5;大号个数:2-5;号码和值:60-180;最大号码:28-36;最小号码:1-8;最大奇号连续:0-3;"
    "最大偶号连续:0-3;尾数和值:18-48;极号间距:22-36;最大邻号间距:8-18;AC值:6-16;连号个数:0-3;"
    "质号个数:2-4;尾数组数:3-6;连号组数:0-2;最大升序连号:0-3;号码散度:2-9;";

// The verdict written out: conditions in their order, values from the catalogue.
int PlainCount(const TCommFilter& filter, const TByteArrayChip& ticket) {
    int count = 0;
    for (const TCommCondition& cond : filter.FConds) {
        const int value =
            TLtcFunc::AttributeValue(jdx::testing::ServedLottery().RuleA, cond.Attr, ticket);
        if (value >= cond.Min && value <= cond.Max)
            continue;
        if (!cond.MayFail)
            return HardFail;
        ++count;
    }
    return count;
}

} // namespace

TEST(CommFilterOrder, VerdictsEqualThePlainPass) {
    TSession session{TDataHome{}};
    session.SetCurrentLottery(jdx::testing::ServedLottery());
    std::mt19937 random(5);
    // No condition may fail; several may (with and without a hard one left); all may; an
    // empty range on a linear condition and on another one; the largest step, tested on the
    // bytes of the distances, with ranges from 0, past any distance and empty.
    const std::string sixteen = Sixteen;
    const struct {
        std::string condition;
        const char* mayFail;
    } plans[] = {
        {sixteen, ""},
        {sixteen, "最大号码|极号间距|最大邻号间距|质号个数|"},
        {sixteen, "奇号个数|大号个数|号码和值|最大号码|最小号码|最大奇号连续|最大偶号连续|"
                  "尾数和值|极号间距|最大邻号间距|AC值|连号个数|质号个数|尾数组数|"
                  "连号组数|最大升序连号|号码散度|"},
        {"奇号个数:2-5;连号个数:3-1;号码和值:60-180;", "奇号个数|"},
        {"奇号个数:2-5;连号个数:0-3;AC值:9-2;", "连号个数|"},
        {"最大邻号间距:0-9;尾数组数:4-200;", ""},
        {"最大邻号间距:7-300;最大号码:9-2;", "最大号码|"},
        {"最大邻号间距:9-2;奇号个数:2-5;", "最大邻号间距|"},
    };
    std::vector<uint8_t> range(30);
    for (size_t n = 0; n < range.size(); ++n)
        range[n] = static_cast<uint8_t>(n + 1);
    for (const auto& plan : plans) {
        TCommFilter filter(session);
        filter.FCondition = plan.condition;
        filter.FMayFail = plan.mayFail;
        ASSERT_TRUE(filter.ResetAndPrepare());
        std::string records;
        std::vector<TByteArrayChip> tickets;
        for (int round = 0; round < 20000; ++round) {
            std::shuffle(range.begin(), range.end(), random);
            TByteArrayChip& ticket = CurTicket();
            ticket.clear();
            for (int i = 0; i < 7; ++i)
                ticket.push_back(range[static_cast<size_t>(i)]);
            // Most tickets ascend as the store holds them; some are left as drawn.
            if (round % 8 != 0)
                std::sort(ticket.begin(), ticket.end());
            const TByteArrayChip copy = ticket;
            ASSERT_EQ(filter.ErrorCount({}), PlainCount(filter, copy)) << plan.condition << round;
            for (size_t i = 0; i < filter.FConds.size(); ++i)
                ASSERT_EQ(filter.AttrValue(static_cast<int>(i)),
                          TLtcFunc::AttributeValue(session.CurrentLottery().RuleA,
                                                   filter.FConds[i].Attr, copy));
            if (tickets.size() < TTicketBlock::Capacity) {
                char text[32];
                std::snprintf(text, sizeof text, "%02d %02d %02d %02d %02d %02d %02d", copy[0],
                              copy[1], copy[2], copy[3], copy[4], copy[5], copy[6]);
                records += text;
                tickets.push_back(copy);
            }
        }
        TTicketBlock block;
        block.Parse(records.data(), static_cast<int>(tickets.size()), 20);
        // Every other ticket of the block, as the filters after another one see it.
        std::vector<uint8_t> which;
        for (size_t i = 0; i < tickets.size(); i += 2)
            which.push_back(static_cast<uint8_t>(i));
        std::vector<int> counts(tickets.size(), -1);
        filter.BlockErrorCounts(block, which, counts.data());
        for (size_t i = 0; i < tickets.size(); ++i)
            ASSERT_EQ(counts[i], i % 2 == 0 ? PlainCount(filter, tickets[i]) : -1)
                << plan.condition << " ticket " << i;
    }
}
