#include "StoreTestUtil.h"

#include "core/ServedLottery.h"
#include "core/shell/Gbk.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <random>

namespace jdx {
namespace {

using namespace jdx::test;
using R = TLtcResult;

class Store : public ::testing::Test {
protected:
    void SetUp() override {
        Session.SetCurrentLottery(jdx::testing::ServedLottery());
        Session.SetPrompt(&Prompt);
    }

    std::vector<std::string> All(const std::filesystem::path& file) {
        std::vector<std::string> list;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The false
        // asks for tickets without their "n=" numbers.
        EXPECT_TRUE(R::ReadStore(file, list, false));
        return list;
    }

    TTempFolder Dir;
    std::filesystem::path StoreFile = Dir / "~CurTZ.ltc";
    TScriptedPrompt Prompt;
    TSession Session{TDataHome{}};
    const TLotteryInfo& Game = Session.CurrentLottery();
};

TEST_F(Store, LayoutIsHeaderThenFixedRecords) {
    MakeStore(StoreFile, {"01 02 03 04 05 06 07", "  03 04 05 06 07 08 09 ", "01 02"});
    std::string bytes = ReadBytes(StoreFile);
    // A 32-byte header and three records of 20 bytes make 92, so the records start at 32, 52 and
    // 72.
    ASSERT_EQ(bytes.size(), 32u + 3 * 20);
    EXPECT_EQ(bytes.substr(0, 32), Header(3, 3, 20));
    EXPECT_EQ(bytes.substr(32, 20), "01 02 03 04 05 06 07");
    EXPECT_EQ(bytes.substr(52, 20), "03 04 05 06 07 08 09");
    EXPECT_EQ(bytes.substr(72, 20), "01 02" + std::string(15, ' ')); // padded with blanks
    EXPECT_EQ(R::TicketCountOf(StoreFile), 3);
    EXPECT_EQ(R::RecordCountOf(StoreFile), 3);
}

TEST_F(Store, WriterRejectsLongerRecordsAndKeepsTheOldStoreUntilCommit) {
    MakeStore(StoreFile, {"01 02 03 04 05 06 07"});
    const std::string before = ReadBytes(StoreFile);
    {
        // Without a given length the first record sets it, here 5 characters. "01 02 03" has 8 and
        // is refused, and after that refusal the commit fails too.
        TStoreWriter writer(StoreFile);
        ASSERT_TRUE(writer.Open());
        EXPECT_TRUE(writer.WriteRecord("01 02"));
        EXPECT_TRUE(writer.WriteRecord("   ")); // no ticket: skipped
        EXPECT_EQ(writer.RecordCount(), 1);
        EXPECT_FALSE(writer.WriteRecord("01 02 03"));
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(ReadBytes(StoreFile), before);
    {
        TStoreWriter abandoned(StoreFile);
        ASSERT_TRUE(abandoned.Open());
        // This writer goes out of scope without a commit, which must leave the old store
        // unchanged.
        abandoned.WriteRecord("01 02 03 04 05 06 08");
    }
    EXPECT_EQ(ReadBytes(StoreFile), before);
    // One entry in the folder means that neither writer left a working file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path), {}), 1);
}

TEST_F(Store, PageBoundaries) {
    std::vector<std::string> tickets;
    for (int i = 0; i < 1001; ++i)
        tickets.push_back(Ticket(i));
    const std::filesystem::path full = Dir / "full.ltc", more = Dir / "more.ltc";
    // A page holds 1000 tickets: exactly 1000 still fit on one page, and the 1001st opens a
    // second.
    MakeStore(full, std::vector<std::string>(tickets.begin(), tickets.begin() + 1000));
    MakeStore(more, tickets);
    EXPECT_EQ(R::PageCountOf(full), 1);
    EXPECT_EQ(R::PageCountOf(more), 2);

    std::vector<std::string> page;
    ASSERT_TRUE(R::ReadPage(page, more, 1));
    ASSERT_EQ(page.size(), 1000u);
    // Page lines start with a blank and their numbers run on across pages, so page 2 begins at
    // 1001.
    EXPECT_EQ(page.front(), " 1=" + tickets[0]);
    EXPECT_EQ(page.back(), " 1000=" + tickets[999]);
    ASSERT_TRUE(R::ReadPage(page, more, 2));
    EXPECT_EQ(page, std::vector<std::string>{" 1001=" + tickets[1000]});
    // A page outside the range counts as success but must empty the list, so old lines do not
    // linger.
    for (int beyond : {0, 3, -1}) {
        page = {"stale"};
        EXPECT_TRUE(R::ReadPage(page, more, beyond));
        EXPECT_TRUE(page.empty()) << beyond;
    }
}

TEST_F(Store, MissingStoreIsEmpty) {
    std::vector<std::string> list{"x"};
    EXPECT_EQ(R::TicketCountOf(StoreFile), 0);
    EXPECT_EQ(R::PageCountOf(StoreFile), 0);
    EXPECT_TRUE(R::ReadPage(list, StoreFile, 1));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(R::NumberUnion(Prompt, StoreFile), "");
    EXPECT_EQ(Prompt.LastText(), StoreEmptyText);
}

TEST_F(Store, DamagedHeadersAreReportedAndNothingIsTouched) {
    const std::string records(3 * 20, '1');
    const std::pair<const char*, std::string> cases[] = {
        {"negative tickets", Header(-1, 3, 20) + records},
        {"negative records", Header(3, -3, 20) + records},
        {"negative compounds", Header(3, 3, 20, -1) + records},
        {"length 0", Header(3, 3, 0) + records},
        {"length 401", Header(3, 3, 401) + records},
        {"more records than bytes", Header(4, 4, 20) + records},
        {"huge count", Header(INT32_MAX, INT32_MAX, 400) + records},
        {"short header", Header(3, 3, 20).substr(0, 10)},
    };
    for (const auto& [name, bytes] : cases) {
        WriteBytes(StoreFile, bytes);
        EXPECT_EQ(InspectStore(StoreFile), TStoreState::Damaged) << name;
        EXPECT_EQ(R::TicketCountOf(StoreFile), 0) << name;
        std::vector<std::string> list;
        EXPECT_FALSE(R::ReadPage(list, StoreFile, 1)) << name;
        EXPECT_FALSE(R::ReadStore(StoreFile, list, false)) << name;
        EXPECT_TRUE(list.empty()) << name;
        EXPECT_FALSE(R::SortStore(StoreFile)) << name;
        EXPECT_FALSE(R::ShuffleStore(StoreFile)) << name;
        EXPECT_FALSE(R::SplitStoreCompounds(Session, StoreFile)) << name;
        EXPECT_FALSE(R::ImportFile(Game, StoreFile, Dir / "other.ltc")) << name;
        EXPECT_EQ(R::NumberUnion(Prompt, StoreFile), "") << name;
        EXPECT_EQ(Prompt.LastText(), StoreDamagedText) << name;
        EXPECT_EQ(ReadBytes(StoreFile), bytes) << name;
    }
    // A zero header (what clearing a missing store writes) and an empty file are empty stores.
    for (const std::string& bytes : {Header(0, 0, 0), std::string()}) {
        WriteBytes(StoreFile, bytes);
        EXPECT_EQ(InspectStore(StoreFile), TStoreState::Ok);
    }
    // Bytes beyond the announced records are ignored.
    WriteBytes(StoreFile, Header(1, 1, 20) + records);
    EXPECT_EQ(All(StoreFile).size(), 1u);
}

TEST_F(Store, WriteAndReadWholeStore) {
    // An empty list is refused and does not even create the file.
    EXPECT_FALSE(R::WriteStore(StoreFile, {}));
    EXPECT_FALSE(std::filesystem::exists(StoreFile));
    ASSERT_TRUE(R::WriteStore(StoreFile, {"01 02 03 04 05 06 07", "01 02 03 04 05 06 07 08 "}));
    EXPECT_EQ(InspectStore(StoreFile), TStoreState::Ok);
    // Eight two-digit numbers and seven blanks make 23 characters; the trailing blank of the input
    // is not counted.
    EXPECT_EQ(ReadBytes(StoreFile).size(), 32u + 2 * 23); // the longest line sets the length
    std::vector<std::string> list;
    ASSERT_TRUE(R::ReadStore(StoreFile, list, true));
    EXPECT_EQ(list,
              (std::vector<std::string>{"1=01 02 03 04 05 06 07", "2=01 02 03 04 05 06 07 08"}));
    // Records end at 400 characters, so a line of 401 is refused.
    EXPECT_FALSE(R::WriteStore(StoreFile, {std::string(401, '1')}));
}

TEST_F(Store, ImportTextPutsCompoundsFirst) {
    const std::filesystem::path text = Dir / "tickets.TXT";
    WriteBytes(text, "01 02 03 04 05 06 07\r\n01 02 03 04 05 06 07 08\r\n01 02\r\n"
                     "03 04 05 06 07 08 09\r\n");
    ASSERT_TRUE(R::ImportFile(Game, text, StoreFile));
    EXPECT_EQ(All(StoreFile),
              (std::vector<std::string>{"01 02 03 04 05 06 07 08", "01 02 03 04 05 06 07"}));
    std::vector<std::string> list;
    EXPECT_EQ(R::LoadTickets(Game, text, list, true), 2);
    EXPECT_EQ(list,
              (std::vector<std::string>{"1=01 02 03 04 05 06 07", "2=01 02 03 04 05 06 07 08"}));
    EXPECT_FALSE(R::ImportFile(Game, Dir / "missing.txt", StoreFile));
    EXPECT_EQ(All(StoreFile).size(), 2u);
}

TEST_F(Store, ImportGbkPrintout) {
    const std::filesystem::path text = Dir / "printout.txt";
    WriteBytes(text, EncodeFileText("鸿运通彩票投注单\r\n方案\r\n"
                                    " 1: 01 02 03 04 05 06 07  1注\r\n"
                                    " 2: 01 02 03 04 05 06 07 08  8注\r\n"
                                    "打印时间: 2004-01-01 10:00\r\n"));
    std::vector<std::string> compounds, singles;
    ASSERT_TRUE(R::ReadTextTickets(Game, text, compounds, singles));
    EXPECT_EQ(compounds, std::vector<std::string>{"01 02 03 04 05 06 07 08"});
    EXPECT_EQ(singles, std::vector<std::string>{"01 02 03 04 05 06 07"});
    ASSERT_TRUE(R::ImportFile(Game, text, StoreFile));
    EXPECT_EQ(R::TicketCountOf(StoreFile), 2);
}

TEST_F(Store, ImportStoreCopyReplacesTheStore) {
    MakeStore(StoreFile, {Ticket(1)});
    const std::filesystem::path saved = Dir / "saved.ssf";
    MakeStore(saved, {Ticket(2), Ticket(3)});
    ASSERT_TRUE(R::ImportFile(Game, saved, StoreFile));
    EXPECT_EQ(All(StoreFile), (std::vector<std::string>{Ticket(2), Ticket(3)}));
    WriteBytes(saved, "not a store at all, just some text");
    EXPECT_FALSE(R::ImportFile(Game, saved, StoreFile));
    EXPECT_EQ(All(StoreFile).size(), 2u);
}

TEST_F(Store, ExportTextRoundTrip) {
    MakeStore(StoreFile, {"01 02 03 04 05 06 07 08", Ticket(5), Ticket(6)});
    const std::filesystem::path text = Dir / "out.txt";
    ASSERT_TRUE(R::ExportFile(Game, text, StoreFile, 1));
    EXPECT_EQ(ReadBytes(text),
              "01 02 03 04 05 06 07 08\r\n" + Ticket(5) + "\r\n" + Ticket(6) + "\r\n");
    const std::filesystem::path again = Dir / "again.ltc";
    ASSERT_TRUE(R::ImportFile(Game, text, again));
    EXPECT_EQ(All(again), All(StoreFile));

    const std::filesystem::path copy = Dir / "copy.ssf";
    ASSERT_TRUE(R::ExportFile(Game, copy, StoreFile, 2));
    EXPECT_EQ(ReadBytes(copy), ReadBytes(StoreFile));
}

TEST_F(Store, SortOrdersAsText) {
    // Numbers have two digits with a leading zero, so for tickets of equal length text order is
    // also number order.
    MakeStore(StoreFile, {"02 03 04 05 06 07 08", "01 02 03 04 05 06 09", "01 02 03 04 05 06 08"});
    ASSERT_TRUE(R::SortStore(StoreFile));
    EXPECT_EQ(All(StoreFile),
              (std::vector<std::string>{"01 02 03 04 05 06 08", "01 02 03 04 05 06 09",
                                        "02 03 04 05 06 07 08"}));
}

TEST_F(Store, ShuffleKeepsTicketsAndCounts) {
    std::vector<std::string> tickets;
    for (int i = 0; i < 200; ++i)
        tickets.push_back(Ticket(i));
    MakeStore(StoreFile, tickets);
    const std::string header = ReadBytes(StoreFile).substr(0, 32);
    // The fixed seed keeps the check for a changed order from depending on chance.
    ASSERT_TRUE(R::ShuffleStore(StoreFile, 99));
    std::vector<std::string> shuffled = All(StoreFile);
    EXPECT_NE(shuffled, tickets);
    // Both lists are sorted so that they compare by content: no ticket may be lost, doubled or
    // altered.
    std::sort(shuffled.begin(), shuffled.end());
    std::sort(tickets.begin(), tickets.end());
    EXPECT_EQ(shuffled, tickets);
    EXPECT_EQ(ReadBytes(StoreFile).substr(0, 32), header);

    MakeStore(StoreFile, {Ticket(1)});
    ASSERT_TRUE(R::ShuffleStore(StoreFile));
    EXPECT_EQ(All(StoreFile), std::vector<std::string>{Ticket(1)});
}

TEST_F(Store, ClearKeepsTheOtherHeaderFields) {
    WriteBytes(StoreFile, Header(2, 2, 20, 1) + std::string(40, '1'));
    ASSERT_TRUE(R::ClearStore(StoreFile));
    // Clearing zeroes both counts and cuts off the records, but the length 20 and the compound
    // count 1 stay.
    EXPECT_EQ(ReadBytes(StoreFile), Header(0, 0, 20, 1));
    std::filesystem::remove(StoreFile);
    ASSERT_TRUE(R::ClearStore(StoreFile));
    // With no old header to keep, the new file is 32 zero bytes, which the readers accept as an
    // empty store.
    EXPECT_EQ(ReadBytes(StoreFile), std::string(32, '\0'));
}

TEST_F(Store, SplitCompoundRecords) {
    MakeStore(StoreFile, {"01 02 03 04 05 06 07 08", "21 22 23 24 25 26 27", "01 02"});
    ASSERT_TRUE(R::SplitStoreCompounds(Session, StoreFile));
    std::vector<std::string> list = All(StoreFile);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0], "01 02 03 04 05 06 07");
    EXPECT_EQ(list[7], "02 03 04 05 06 07 08");
    EXPECT_EQ(list[8], "21 22 23 24 25 26 27");
    EXPECT_EQ(ReadBytes(StoreFile).size(), 32u + 9 * 20);

    // Nothing to split into: the store stays as it was.
    MakeStore(StoreFile, {"01 02", "03 04"});
    std::string before = ReadBytes(StoreFile);
    EXPECT_FALSE(R::SplitStoreCompounds(Session, StoreFile));
    EXPECT_EQ(ReadBytes(StoreFile), before);
    ASSERT_TRUE(R::ClearStore(StoreFile));
    before = ReadBytes(StoreFile);
    EXPECT_TRUE(R::SplitStoreCompounds(Session, StoreFile));
    EXPECT_EQ(ReadBytes(StoreFile), before);
}

TEST_F(Store, NumberUnion) {
    MakeStore(StoreFile, {"01 02 03 04 05 06 07", "03 10 11 12 13 14 30"});
    EXPECT_EQ(R::NumberUnion(Prompt, StoreFile), "01 02 03 04 05 06 07 10 11 12 13 14 30");
}

TEST_F(Store, AppendWithAndWithoutDuplicates) {
    const std::filesystem::path text = Dir / "more.txt";
    WriteBytes(text,
               Ticket(1) + "\n" + Ticket(2) + "\n" + Ticket(2) + "\n01 02 03 04 05 06 07 08\n");
    MakeStore(StoreFile, {Ticket(1)});
    EXPECT_EQ(R::AppendFile(Session, text, false, StoreFile), 2);
    EXPECT_EQ(All(StoreFile),
              (std::vector<std::string>{Ticket(1), Ticket(2), "01 02 03 04 05 06 07 08"}));
    EXPECT_EQ(R::AppendFile(Session, text, true, StoreFile), 4);
    EXPECT_EQ(All(StoreFile).size(), 7u);

    std::filesystem::remove(StoreFile);
    EXPECT_EQ(R::AppendFile(Session, text, false, StoreFile), 3);
    EXPECT_EQ(R::AppendFile(Session, Dir / "missing.txt", false, StoreFile), -1);
    EXPECT_EQ(R::AppendFile(Session, Dir / "missing.ltc", false, StoreFile), -1);
    EXPECT_EQ(All(StoreFile).size(), 3u);
}

// Random headers over random files: every reader answers without crashing, without reading
// past the file, and accepts a header only when its records fit the file.
TEST_F(Store, ReaderSurvivesRandomFiles) {
    std::mt19937 random(4321);
    const int32_t interesting[] = {0, 1, -1, 20, 400, 401, INT32_MAX, INT32_MIN, 3, 1000};
    auto field = [&] {
        return random() % 2 ? interesting[random() % std::size(interesting)]
                            : static_cast<int32_t>(random() % 64);
    };
    for (int round = 0; round < 400; ++round) {
        std::string bytes = Header(field(), field(), field(), field());
        bytes.resize(random() % 300);
        for (size_t i = 32; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(random());
        WriteBytes(StoreFile, bytes);
        TStoreHeader header;
        TStoreState state = InspectStore(StoreFile, &header);
        std::vector<std::string> list;
        EXPECT_EQ(R::ReadStore(StoreFile, list, true), state == TStoreState::Ok);
        if (state == TStoreState::Ok) {
            EXPECT_LE(32 + int64_t{header.RecordCount} * header.RecordLength,
                      static_cast<int64_t>(bytes.size()) + (bytes.empty() ? 32 : 0));
            EXPECT_EQ(list.size(), static_cast<size_t>(header.RecordCount));
        }
        EXPECT_EQ(R::ReadPage(list, StoreFile, 1 + static_cast<int>(random() % 3)),
                  state == TStoreState::Ok);
        R::NumberUnion(Prompt, StoreFile);
        if (state == TStoreState::Ok && header.RecordCount > 0) {
            EXPECT_TRUE(R::SortStore(StoreFile));
            EXPECT_EQ(InspectStore(StoreFile), TStoreState::Ok);
        }
    }
}

} // namespace
} // namespace jdx
