// The result shrink: the worked cases, an independent text-based run of the pivot rule on
// larger stores, progress and cancel, and the levels that do nothing.
#include "BetTestHome.h"

#include "core/shell/Progress.h"
#include "core/tickets/Combination.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/ResultShrink.h"

#include <random>

namespace jdx::test {
namespace {

class ShrinkTest : public TBetHome {
protected:
    int64_t Shrink(const std::vector<std::string>& tickets, int level) {
        WriteStore(Store(), tickets);
        return TResultShrink::ShrinkResult(Store(), level, Session.Progress());
    }
};

// Spreads a compound into its seven-number tickets: 8 numbers give 8 tickets, 12 give 792.
std::vector<std::string> AllTickets(const std::string& compound) {
    std::vector<std::string> list;
    TCombination combination(TLtcResult::NumberCount(compound), 0, 7);
    std::string labels;
    for (int i = 1; i <= TLtcResult::NumberCount(compound); ++i)
        labels += "\n" + TLtcResult::NumberAt(compound, i);
    combination.SetLabels(labels);
    combination.Execute(TCombination::ModePlain);
    combination.AddToStrings(list);
    return list;
}

// The pivot rule read literally, on texts and MissCount.
std::vector<std::string> ReferenceShrink(const std::vector<std::string>& tickets, int level) {
    const size_t count = tickets.size();
    // A chosen pivot is skipped in later passes, so it is neither measured again nor removed by
    // another pivot.
    std::vector<bool> removed(count), chosen(count);
    size_t pivot = 0;
    // Needs at least one ticket. With seven numbers the first pass finds nothing above 7, the
    // threshold falls to 6, and tickets seven apart become candidates.
    int threshold = TLtcResult::NumberCount(tickets[0]);
    for (;;) {
        chosen[pivot] = true;
        // Later candidates overwrite earlier ones, so the last far ticket in the list becomes the
        // next pivot.
        int64_t next = -1;
        for (size_t j = 0; j < count; ++j) {
            if (removed[j] || chosen[j])
                continue;
            int d = TLtcResult::MissCount(tickets[pivot], tickets[j]);
            // The bound is inclusive: at level 1 a ticket one number away is removed.
            if (d <= level)
                removed[j] = true;
            else if (d > threshold)
                next = static_cast<int64_t>(j);
        }
        // The threshold stays while it still yields pivots. Otherwise the same pivot is scanned
        // again with a lower one, so each pass uses up a ticket or a threshold step and the loop
        // ends.
        if (next >= 0)
            pivot = static_cast<size_t>(next);
        else
            --threshold;
        // The pass with threshold equal to level still runs. It turns the remaining survivors into
        // pivots, so kept tickets end up farther than level from each other, unless the first
        // ticket was shorter than the level.
        if (threshold < level)
            break;
    }
    std::vector<std::string> kept;
    // Survivors come out in list order, not in the order they became pivots, so the result can be
    // compared with the store directly.
    for (size_t j = 0; j < count; ++j)
        if (!removed[j])
            kept.push_back(tickets[j]);
    return kept;
}

// The range must be at least 7, or the inner loop could not find seven different numbers. The
// fixed seed makes the list the same on each run, and a ticket may occur twice in it.
std::vector<std::string> RandomTickets(int count, int range, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) {
        TNumberFlags flags{};
        for (int picked = 0; picked < 7;) {
            int n = static_cast<int>(random() % static_cast<unsigned>(range));
            if (!flags[static_cast<size_t>(n)])
                flags[static_cast<size_t>(n)] = true, ++picked;
        }
        list.push_back(TLtcResult::FlagsToText(flags));
    }
    return list;
}

class TRecordingProgress : public TSilentProgress {
public:
    void SetMax(int64_t max) override { Max = max; }
    void SetMessage(const std::string& text) override { Message = text; }
    void SetPosition(int64_t position, bool autoHide) override {
        TSilentProgress::SetPosition(position, autoHide);
        Positions.push_back(position);
        if (CancelAt >= 0 && position >= CancelAt)
            SetCancelled(true);
    }
    int64_t Max = -1;
    std::string Message;
    std::vector<int64_t> Positions;
    int64_t CancelAt = -1;
};

TEST_F(ShrinkTest, WorkedCases) {
    const std::string a = "01 02 03 04 05 06 07";
    EXPECT_EQ(Shrink({a}, 1), 1);
    for (int level : {1, 2}) {
        EXPECT_EQ(Shrink({a, "01 02 03 04 05 06 08"}, level), 1);
        EXPECT_EQ(Tickets(Store()), std::vector<std::string>{a});
    }
    for (int level : {1, 2, 3})
        EXPECT_EQ(Shrink({a, "11 12 13 14 15 16 17"}, level), 2);

    // All eight tickets of eight numbers are one number apart: the first one stays.
    EXPECT_EQ(Shrink(AllTickets("01 02 03 04 05 06 07 08"), 3), 1);
    EXPECT_EQ(Tickets(Store()), std::vector<std::string>{a});
    const TStoreHeader header = Header(Store());
    EXPECT_EQ(header.TicketCount, 1);
    EXPECT_EQ(header.RecordCount, 1);
    EXPECT_EQ(header.RecordLength, 20);

    // A first ticket shorter than the level ends the loop after one step: the candidates
    // farther than the level were never removed and stay.
    const std::vector<std::string> mixed{"01 02", "03 04 05 06 07 08 09", "01 02 04"};
    {
        TStoreWriter writer(Store(), 20);
        ASSERT_TRUE(writer.Open());
        for (const std::string& ticket : mixed)
            ASSERT_TRUE(writer.WriteRecord(ticket));
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_EQ(TResultShrink::ShrinkResult(Store(), 3, Session.Progress()), 2);
    EXPECT_EQ(Tickets(Store()), (std::vector<std::string>{"01 02", "03 04 05 06 07 08 09"}));
    EXPECT_EQ(Tickets(Store()), ReferenceShrink(mixed, 3));
}

TEST_F(ShrinkTest, KeepsExactlyWhatThePivotRuleKeeps) {
    const std::vector<std::string> stores[] = {
        AllTickets("01 02 03 04 05 06 07 08 09 10 11 12"),
        RandomTickets(1500, 14, 7),
        RandomTickets(1500, 30, 11),
    };
    for (const auto& tickets : stores) {
        for (int level : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(tickets.size()) + " tickets, level " +
                         std::to_string(level));
            const std::vector<std::string> expected = ReferenceShrink(tickets, level);
            EXPECT_EQ(Shrink(tickets, level), static_cast<int64_t>(expected.size()));
            EXPECT_EQ(Tickets(Store()), expected);
            // A second run with the same level finds nothing more to remove.
            EXPECT_EQ(TResultShrink::ShrinkResult(Store(), level, Session.Progress()),
                      static_cast<int64_t>(expected.size()));
        }
    }
}

TEST_F(ShrinkTest, ReportsProgressEveryTwoHundredStepsAndStopsOnCancel) {
    // Sparse random tickets make nearly every ticket a pivot: one step each.
    const std::vector<std::string> tickets = RandomTickets(2000, 30, 3);
    TRecordingProgress progress;
    Session.SetProgress(&progress);
    EXPECT_GT(Shrink(tickets, 1), 1000);
    EXPECT_EQ(progress.Message, ShrinkProgressText);
    EXPECT_EQ(progress.Max, 667);
    ASSERT_GE(progress.Positions.size(), 6u);
    EXPECT_EQ(progress.Positions[0], 0);
    EXPECT_EQ(progress.Positions[1], 1);
    EXPECT_EQ(progress.Positions[2], 201);
    EXPECT_EQ(progress.Positions[5], 801);

    WriteStore(Store(), tickets);
    const std::string before = Bytes(Store());
    progress.CancelAt = 201;
    EXPECT_EQ(TResultShrink::ShrinkResult(Store(), 1, Session.Progress()), -1);
    EXPECT_EQ(Bytes(Store()), before);
    Session.SetProgress(nullptr);
}

TEST_F(ShrinkTest, OtherLevelsAndEmptyStoresDoNothing) {
    const std::vector<std::string> tickets = AllTickets("01 02 03 04 05 06 07 08");
    for (int level : {0, 4, -1}) {
        EXPECT_EQ(Shrink(tickets, level), 0);
        EXPECT_EQ(Header(Store()).RecordCount, 8);
    }
    EXPECT_EQ(TResultShrink::ShrinkResult(Root / "missing.ltc", 1, Session.Progress()), -1);
    ASSERT_TRUE(TChipResult::ClearStore(Store()));
    EXPECT_EQ(TResultShrink::ShrinkResult(Store(), 1, Session.Progress()), -1);
}

} // namespace
} // namespace jdx::test
