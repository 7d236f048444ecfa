#include "core/commands/PairsCommand.h"

#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace jdx {
namespace {

// The overlaps among A to E are few enough to list: A-B, B-E and C-E share one number, A-C shares
// two, and the remaining pairs none.
constexpr const char* A = "01 02 03 04 05 06 07";
constexpr const char* B = "01 08 09 10 11 12 13"; // shares 1 with A
constexpr const char* C = "02 03 14 15 16 17 18"; // shares 2 with A
constexpr const char* D = "19 20 21 22 23 24 25"; // shares nothing
constexpr const char* E = "08 14 26 27 28 29 30"; // shares 1 with B and with C
// Differs from A in one number, 08 for 07, so the two share exactly six.
constexpr const char* SixOfA = "01 02 03 04 05 06 08";

// Moves report nothing; a move past the start sets the cancel flag when asked to.
class TCancellingProgress : public IProgress {
public:
    explicit TCancellingProgress(bool cancel) : FCancel(cancel) {}
    void SetMax(int64_t) override {}
    void SetMessage(const std::string& text) override { Message = text; }
    void SetPosition(int64_t position, bool) override {
        SetCancelled(position == 0 ? false : FCancel);
    }
    void SetBusy(bool) override {}
    void Close() override { Closed = true; }
    std::string Message;
    bool Closed = false;

private:
    bool FCancel;
};

class PairsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/jdx-pairs-XXXXXX";
        Folder = ::mkdtemp(pattern);
        Workspace = std::make_unique<TWorkspace>(TDataHome{Folder, Folder, {}});
        Store = Workspace->StorePath();
    }
    void TearDown() override {
        Workspace.reset();
        std::filesystem::remove_all(Folder);
    }
    TPairsSelectResult Select(const TPairsSelectInput& input) {
        return TPairsCommand::Select(*Workspace, input);
    }

    void Write(const std::vector<std::string>& tickets) {
        TStoreWriter writer(Store);
        ASSERT_TRUE(writer.Open());
        for (const std::string& t : tickets)
            ASSERT_TRUE(writer.WriteRecord(t));
        ASSERT_TRUE(writer.Commit());
    }
    std::vector<std::string> Tickets() const {
        std::vector<std::string> tickets;
        TStoreReader reader;
        if (reader.Open(Store) != TStoreState::Ok)
            return tickets;
        for (std::string_view record; reader.Next(record);)
            tickets.emplace_back(record);
        return tickets;
    }
    std::string Bytes() const {
        std::ifstream in(Store, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // "pairs stat": every ticket's text and counter, in store order.
    std::vector<std::pair<std::string, uint32_t>> StatRows(int count) {
        TPairsStatInput stat;
        stat.Store = Store;
        stat.Count = count;
        std::vector<std::pair<std::string, uint32_t>> rows;
        stat.OnRun = [&](int64_t first, std::string_view records, int length,
                         const std::vector<uint32_t>& counts) {
            EXPECT_EQ(first, static_cast<int64_t>(rows.size()));
            const auto width = static_cast<size_t>(length);
            for (size_t i = 0; i < counts.size(); ++i)
                rows.emplace_back(TrimRecord(records.substr(i * width, width)), counts[i]);
        };
        EXPECT_EQ(TPairsCommand::Stat(stat).Outcome, TPairsOutcome::Done);
        return rows;
    }
    TPairsSelectInput Input(TPairsMode mode) {
        TPairsSelectInput input;
        input.Mode = mode;
        input.Store = Store;
        return input;
    }

    std::filesystem::path Folder, Store;
    // The selections run on a session of Folder, which holds the store and the undo ring.
    std::unique_ptr<TWorkspace> Workspace;
};

TEST_F(PairsCommandTest, EmptyStoreKeepsNothingAndTakesNoUndoStep) {
    for (TPairsMode mode : {TPairsMode::Standard, TPairsMode::Fast}) {
        const TPairsSelectResult result = Select(Input(mode));
        EXPECT_EQ(result.Outcome, TPairsOutcome::Done);
        EXPECT_EQ(result.Kept, 0);
        EXPECT_EQ(result.Message, "处理后总投注数为：0注");
    }
    EXPECT_FALSE(std::filesystem::exists(Store));
    EXPECT_EQ(StoredUndoSteps(*Workspace), 0);
}

TEST_F(PairsCommandTest, OneTicketHasNoPairs) {
    const struct {
        TPairsMode Mode;
        int Min;
        int Kept;
    } cases[] = {{TPairsMode::Fast, 0, 1},
                 {TPairsMode::Fast, 1, 0},
                 {TPairsMode::Standard, 0, 1},
                 {TPairsMode::Standard, 1, 0}};
    for (const auto& c : cases) {
        Write({A});
        TPairsSelectInput input = Input(c.Mode);
        input.FastMin = c.Min;
        input.FastMax = 5;
        input.Rows = {{1, c.Min, 5}, {4, 0, 5}};
        const TPairsSelectResult result = Select(input);
        EXPECT_EQ(result.Kept, c.Kept);
        EXPECT_EQ(Tickets().size(), static_cast<size_t>(c.Kept));
    }
}

TEST_F(PairsCommandTest, TwoTicketsSharingSix) {
    Write({A, SixOfA});
    EXPECT_EQ(StatRows(6), (std::vector<std::pair<std::string, uint32_t>>{{A, 1}, {SixOfA, 1}}));

    // Counter 6 is no row's: rows 1 … 4 at [0, 0] keep both.
    TPairsSelectInput input = Input(TPairsMode::Standard);
    input.Rows = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    EXPECT_EQ(Select(input).Kept, 2);

    input = Input(TPairsMode::Fast);
    input.Count = 6;
    input.FastMin = 1;
    input.FastMax = 1;
    EXPECT_EQ(Select(input).Kept, 2);
    EXPECT_EQ(StoredUndoSteps(*Workspace), 2);
}

TEST_F(PairsCommandTest, IdenticalTicketsCountAtSeven) {
    Write({A, A, D});
    EXPECT_EQ(StatRows(7), (std::vector<std::pair<std::string, uint32_t>>{{A, 1}, {A, 1}, {D, 0}}));
    // A row beyond CodeCountA - 1 takes no part.
    TPairsSelectInput input = Input(TPairsMode::Standard);
    input.CodeCount = 4;
    input.Rows = {{4, 1, 1}};
    EXPECT_EQ(Select(input).Kept, 3);
}

TEST_F(PairsCommandTest, StatisticsOfALargeStoreComeInStoreOrder) {
    // More tickets than one piece of the store scan: the runs come from several workers and
    // are handed on in order, each with the counter the count over the list gives.
    std::vector<std::string> tickets;
    std::vector<TNumberMask> sets;
    uint32_t state = 5;
    while (tickets.size() < 40000) {
        state = state * 1103515245u + 12345u;
        TNumberMask set = 0;
        for (uint32_t bits = state; std::popcount(set) < 7; bits = bits * 69069u + 1u)
            set |= TNumberMask{1} << (1 + (bits >> 16) % 30);
        std::string text;
        for (TNumberMask rest = set; rest; rest &= rest - 1) {
            const int n = std::countr_zero(rest);
            text += (text.empty() ? "" : " ") + std::string(n < 10 ? "0" : "") + std::to_string(n);
        }
        tickets.push_back(text);
        sets.push_back(set);
    }
    Write(tickets);
    for (int count : {6, 2}) {
        TPairCounts expected;
        ASSERT_TRUE(CountPairMatches(sets, count, count, expected));
        const auto rows = StatRows(count);
        ASSERT_EQ(rows.size(), tickets.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].first, tickets[i]);
            ASSERT_EQ(rows[i].second, expected.At(i, count)) << i;
        }
    }
}

TEST_F(PairsCommandTest, StandardCheckWithAndWithoutAllowance) {
    // Breaks of rows 1 and 2 at [0, 0]: A 2, B 1, C 2, D 0, E 1; row 3 at [1, 5] breaks all.
    const struct {
        bool Allow;
        bool Row3;
        std::vector<std::string> Kept;
    } cases[] = {{false, false, {D}}, {true, false, {A, B, C, E}}, {true, true, {B, D, E}}};
    for (const auto& c : cases) {
        Write({A, B, C, D, E});
        TPairsSelectInput input = Input(TPairsMode::Standard);
        input.Rows = {{1, 0, 0}, {2, 0, 0}};
        if (c.Row3)
            input.Rows.push_back({3, 1, 5});
        input.Allow = c.Allow;
        input.Err1 = 1;
        input.Err2 = 2;
        EXPECT_EQ(Select(input).Kept, static_cast<int64_t>(c.Kept.size()));
        EXPECT_EQ(Tickets(), c.Kept);
    }
}

TEST(PairsCondition, MaskCountsItsFirstSevenYs) {
    // Kind is the number of Ys less one, at most 6: one Y gives 0, an empty mask -1, and an eighth
    // Y is ignored. Letter case and blanks around the numbers make no difference.
    const struct {
        const char* Line;
        int Kind, Min, Max;
    } cases[] = {{"YYYYYYY:1~3", 6, 1, 3}, {"yyyyyyy:1~3", 6, 1, 3}, {"YYYYYYYY:1~3", 6, 1, 3},
                 {"YNNNNNN:0~0", 0, 0, 0}, {":2~4", -1, 2, 4},       {"YY: 1 ~ 12 ", 1, 1, 12}};
    for (const auto& c : cases) {
        TPairsCondition condition;
        std::string error;
        ASSERT_TRUE(TPairsCondition::Parse(c.Line, condition, error)) << c.Line;
        EXPECT_EQ(condition.Kind, c.Kind) << c.Line;
        EXPECT_EQ(condition.Min, c.Min) << c.Line;
        EXPECT_EQ(condition.Max, c.Max) << c.Line;
    }
    // A bound that is not a whole number, a missing bound and a missing range each fail with an
    // error text.
    for (const char* bad : {"YY:a~3", "YY:1~", "YY", "YY:1.5~3"}) {
        // Declared inside the loop, so an error text from the previous line cannot satisfy the
        // check.
        TPairsCondition condition;
        std::string error;
        EXPECT_FALSE(TPairsCondition::Parse(bad, condition, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(PairsCommandTest, GroupedCheckCountsPairsSharingSix) {
    for (const char* line : {"YYYYYYY:1~3", "yyyyyyy:1~3", "YYYYYYYY:1~3"}) {
        Write({A, D, SixOfA});
        TPairsSelectInput input = Input(TPairsMode::Grouped);
        input.Lines = {line};
        EXPECT_EQ(Select(input).Kept, 2) << line;
        EXPECT_EQ(Tickets(), (std::vector<std::string>{A, SixOfA}));
    }
    // An empty mask never counts: a range from 1 drops every ticket.
    Write({A, SixOfA});
    TPairsSelectInput input = Input(TPairsMode::Grouped);
    input.Lines = {":1~3"};
    EXPECT_EQ(Select(input).Kept, 0);
}

TEST_F(PairsCommandTest, RefusedAndCancelledRunsLeaveTheStore) {
    Write({A, B, C, D, E, SixOfA});
    const std::string before = Bytes();
    TPairsSelectInput input = Input(TPairsMode::Grouped);
    EXPECT_EQ(Select(input).Message, PairsEmptyConditionText);
    input.Lines = {"YYYYYYY:1~3", "YY:x~3"};
    const TPairsSelectResult refused = Select(input);
    EXPECT_EQ(refused.Outcome, TPairsOutcome::Refused);
    EXPECT_NE(refused.Message.find("x"), std::string::npos);

    TCancellingProgress progress(true);
    input = Input(TPairsMode::Fast);
    input.Progress = &progress;
    const TPairsSelectResult cancelled = Select(input);
    EXPECT_EQ(cancelled.Outcome, TPairsOutcome::Cancelled);
    EXPECT_EQ(progress.Message, "正在进行6码校验处理，请稍等 ...");
    EXPECT_TRUE(progress.Closed);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(StoredUndoSteps(*Workspace), 0);
}

TEST_F(PairsCommandTest, HitsCountTicketsByNumbersHit) {
    Write({A, SixOfA, D, A});
    TPairsHitsInput input;
    input.Store = Store;
    input.Draw = A;
    // The index is the number of hits: D has 0, SixOfA has 6 and the two copies of A have 7. The
    // entries add up to the four tickets.
    EXPECT_EQ(TPairsCommand::Hits(input).Hits, (std::vector<int64_t>{1, 0, 0, 0, 0, 0, 1, 2}));
    // Without a draw no ticket hits anything, yet all four are still counted, at index 0.
    input.Draw.clear();
    EXPECT_EQ(TPairsCommand::Hits(input).Hits, (std::vector<int64_t>{4, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace jdx
