/*
 * Tests the enumerator that picks k of n positions, turns them into label texts and filters them
 * by bankers or groups. Labels, bankers and groups are set first, then Execute chooses the mode.
 * After that, the subsets can be collected as lines, written to a record sink or visited as plain
 * indexes. Expected results come from small cases counted by hand and from a simple recursion used
 * for comparison.
 */
#include "core/tickets/Combination.h"
#include "support/StoreBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace jdx {
namespace {

std::string Labels(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "\n" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    return text;
}

// Runs one mode and returns the subsets that pass its filter, as joined label texts.
std::vector<std::string> Kept(TCombination& c, int mode) {
    c.Execute(mode);
    std::vector<std::string> lines;
    c.AddToStrings(lines);
    return lines;
}

// The depth-first recursion with availability flags that the streaming enumerator replaces.
void Reference(int n, int k, int p, std::vector<bool>& available, std::vector<int>& current,
               std::vector<std::vector<int>>& out) {
    if (p == k) {
        out.push_back(current);
        return;
    }
    // Starting one above the previous number keeps each subset ascending, so every set appears
    // once and the list comes out in lexicographic order.
    for (int c = p == 0 ? 1 : current[static_cast<size_t>(p - 1)] + 1; c <= n; ++c) {
        if (!available[static_cast<size_t>(c)])
            continue;
        current[static_cast<size_t>(p)] = c;
        available[static_cast<size_t>(c)] = false;
        Reference(n, k, p + 1, available, current, out);
        // Freed again for later branches: 3 is used in 1 3 and is needed once more in 2 3.
        available[static_cast<size_t>(c)] = true;
    }
}

TEST(Combination, PlainSubsetsInLexicographicOrder) {
    TCombination c(5, 0, 3);
    c.SetLabels(Labels(5));
    auto lines = Kept(c, TCombination::ModePlain);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "01 02 03");
    EXPECT_EQ(lines[1], "01 02 04");
    EXPECT_EQ(lines.back(), "03 04 05");
    EXPECT_EQ(c.ResultCount(), 10);
}

// Ten subsets of 8 characters give 80 bytes, the second starting right behind the first.
TEST(Combination, WriteHasNoSeparatorAndAppendsSuffix) {
    TCombination c(5, 0, 3);
    c.SetLabels(Labels(5));
    c.Execute(TCombination::ModePlain);
    TBytesSink bytes;
    EXPECT_EQ(c.WriteToStream(bytes), 10);
    EXPECT_EQ(bytes.Bytes.size(), 80u);
    EXPECT_EQ(bytes.Bytes.substr(0, 16), "01 02 0301 02 04");

    // The suffix takes effect without another Execute.
    c.SetSuffix(" + 09");
    std::vector<std::string> lines;
    c.AddToStrings(lines);
    EXPECT_EQ(lines.front(), "01 02 03 + 09");
}

// Into a store of a record length already set: texts whose suffix ends in a blank are
// trimmed (then padded with spaces), as the writer takes any record, while texts without one
// go in as they are.
TEST(Combination, StoredTextsAreTrimmedWhateverTheSuffix) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("combination-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The first text fills the 13 characters exactly, 8 + 5. The second loses its tab, has 12 left
    // and gets one space as padding.
    for (const auto& [suffix, first] :
         {std::pair{" + 09", "01 02 03 + 09"}, {" + 9\t", "01 02 03 + 9 "}}) {
        TCombination c(6, 0, 3);
        c.SetLabels(Labels(6));
        c.SetSuffix(suffix);
        c.Execute(TCombination::ModePlain);
        TStoreWriter writer(dir / "s.ltc", 13);
        ASSERT_TRUE(writer.Open());
        ASSERT_EQ(c.WriteToStream(writer), 20);
        // The records are read back from the file, so the writer has to commit first.
        ASSERT_TRUE(writer.Commit());
        const std::vector<std::string> records =
            testing::Records(testing::ReadBytes(dir / "s.ltc"));
        ASSERT_EQ(records.size(), 20u);
        EXPECT_EQ(records.front(), first) << suffix;
    }
    std::filesystem::remove_all(dir);
}

// Choosing all four gives one subset; choosing four of three gives none and no error.
TEST(Combination, EdgeSizes) {
    TCombination all(4, 0, 4);
    all.SetLabels(Labels(4));
    EXPECT_EQ(Kept(all, 0), std::vector<std::string>{"01 02 03 04"});
    TCombination none(3, 0, 4);
    none.SetLabels(Labels(3));
    EXPECT_TRUE(Kept(none, 0).empty());
}

// The blanks around the labels go, and the carriage return of the first line must not end up
// inside the text.
TEST(Combination, LabelsAreTrimmedAfterJoining) {
    TCombination c(2, 0, 2);
    c.SetLabels("\n 1\r\n2 ");
    EXPECT_EQ(Kept(c, 0), std::vector<std::string>{"1 2"});
}

// Without bankers the mode filters nothing and all C(4,3) = 4 subsets stay. With two bankers and
// no range set, both are required.
TEST(Combination, BankerRange) {
    TCombination none(4, 0, 3);
    none.SetLabels(Labels(4));
    EXPECT_EQ(Kept(none, TCombination::ModeDanRange).size(), 4u);

    TCombination c(4, 2, 3);
    c.SetLabels(Labels(4));
    ASSERT_TRUE(c.SetDanCodes("01 02"));
    EXPECT_EQ(Kept(c, TCombination::ModeDanRange),
              (std::vector<std::string>{"01 02 03", "01 02 04"}));
    // Exactly one banker: 01 or 02, each with both 03 and 04.
    c.SetDanRange(1, 1);
    EXPECT_EQ(Kept(c, TCombination::ModeDanRange),
              (std::vector<std::string>{"01 03 04", "02 03 04"}));
}

TEST(Combination, BankerCodeThatIsNoLabel) {
    TCombination c(4, 2, 3);
    c.SetLabels(Labels(4));
    EXPECT_FALSE(c.SetDanCodes("01 07"));
    EXPECT_FALSE(c.SetDanCodes("01")); // fewer numbers than bankers
}

TEST(Combination, GroupRangeZeroAvoidsTheGroup) {
    TCombination c(5, 0, 3);
    c.SetLabels(Labels(5));
    ASSERT_TRUE(c.SetDanGroups("01 02:0-0"));
    EXPECT_EQ(Kept(c, TCombination::ModeDanGroups), std::vector<std::string>{"03 04 05"});
}

// 04 and 05 take two of the three places, and the last must go to 01 or 02. So 03 04 05 fails the
// first group.
TEST(Combination, GroupsMustAllHold) {
    TCombination c(5, 0, 3);
    c.SetLabels(Labels(5));
    ASSERT_TRUE(c.SetDanGroups("01 02:1-2;04 05:2-2"));
    EXPECT_EQ(Kept(c, TCombination::ModeDanGroups),
              (std::vector<std::string>{"01 04 05", "02 04 05"}));
}

// A false result doesn't mean an empty list: groups read before the fault stay, as with "01
// 02:1-2;07:0-1". One group with ":" is enough for success.
TEST(Combination, GroupParsing) {
    struct Case {
        const char* Text;
        bool Ok;
        size_t Groups;
    };
    const Case cases[] = {
        {"01 02:1-2", true, 1},
        {"01 02:1-2;03:0-1", true, 2},
        {"01 02", false, 1}, // no group with ":"
        {"", false, 0},
        {"01 02:1-2;07:0-1", false, 1}, // a number that is no label stops the parsing
        {"07:0-1;01:1-1", false, 0},
        {"01:1-1;02 03", true, 2}, // a group without ":" stays empty
    };
    for (const Case& tc : cases) {
        // A new object for each case, so the group count comes from this text alone.
        TCombination c(5, 0, 3);
        c.SetLabels(Labels(5));
        EXPECT_EQ(c.SetDanGroups(tc.Text), tc.Ok) << tc.Text;
        EXPECT_EQ(c.DanGroups().size(), tc.Groups) << tc.Text;
    }
    TCombination c(5, 0, 3);
    c.SetLabels(Labels(5));
    ASSERT_TRUE(c.SetDanGroups("01 02 03:1-23x;04 05:2-2"));
    const TDanSet& g = c.DanGroups()[0];
    EXPECT_EQ(g.Count, 3);
    EXPECT_EQ(g.Codes, (TByteArray{1, 2, 3}));
    EXPECT_EQ(g.Min, 1);
    EXPECT_EQ(g.Max, 23); // two characters after "-"
    // Parsing again replaces the earlier groups; the second one had two numbers before and has
    // none now.
    ASSERT_TRUE(c.SetDanGroups("01:1-1;02 03"));
    EXPECT_EQ(c.DanGroups()[1].Count, 0);
    EXPECT_EQ(c.DanGroups()[1].Max, 0);
}

// Compares 40 random sizes, n from 1 to 12 and k from 1 to n, with the recursion, including the
// order of the subsets.
TEST(Combination, StreamsTheSameSubsetsAsTheRecursion) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        int n = 1 + static_cast<int>(random() % 12);
        int k = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        std::vector<std::vector<int>> expected;
        // One element more than n, since the numbers start at 1 and index 0 stays unused.
        std::vector<bool> available(static_cast<size_t>(n + 1), true);
        std::vector<int> current(static_cast<size_t>(k));
        Reference(n, k, 0, available, current, expected);

        TCombination c(n, 0, k);
        c.Execute(TCombination::ModePlain);
        std::vector<std::vector<int>> got;
        // No labels are set, because the callback receives indexes. They are copied as ints to
        // compare with the recursion's lists.
        c.ForEachSubset([&](const TByteArray& s) {
            got.emplace_back(s.begin(), s.end());
            return true;
        });
        ASSERT_EQ(got, expected) << n << " " << k;
    }
}

// The sink refuses the third of 15 records. Writing stops there, and the refused record isn't
// counted.
TEST(Combination, SinkCanStopTheWrite) {
    struct TStopAfterTwo : IRecordSink {
        int Seen = 0;
        bool WriteRecord(std::string_view) override { return ++Seen < 3; }
    } sink;
    TCombination c(6, 0, 2);
    c.SetLabels(Labels(6));
    c.Execute(0);
    EXPECT_EQ(c.WriteToStream(sink), 2);
}

// The third argument fixes that many numbers: C(10,7) with two fixed is C(8,5) = 56, and with all
// seven fixed 1. For 60 over 30 the product 60 * 59 * ... * 31 doesn't fit in 64 bits although the
// result does, so it can't be formed as one product and divided at the end.
TEST(Combination, Count) {
    EXPECT_EQ(TCombination::CombinationCount(30, 7), 2035800u);
    EXPECT_EQ(TCombination::CombinationCount(10, 7, 2), 56u);
    EXPECT_EQ(TCombination::CombinationCount(10, 7, 7), 1u);
    EXPECT_EQ(TCombination::CombinationCount(5, 6), 0u);
    EXPECT_EQ(TCombination::CombinationCount(60, 30), 118264581564861424u);
}

} // namespace
} // namespace jdx
