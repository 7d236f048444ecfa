/*
 * Tests the stream that reads and rebuilds a ticket store in place. A rebuild reads the tickets,
 * clears the stream, appends the chosen ones, then sets the counts and writes the header. The file
 * changes only when the stream closes, so the tests put streams in inner scopes and compare the
 * file's bytes afterwards. Failed rebuilds, bad positions, a second opening and damaged files are
 * covered too.
 */
#include "StoreTestUtil.h"

#include "core/tickets/ChipStream.h"
#include "core/tickets/LtcResult.h"

namespace jdx {
namespace {

using namespace jdx::test;

// The ticket stream leaves a header with 4 as its last value, the base class 32 zero bytes,
// already there while it is open.
TEST(ChipStream, MissingFileBecomesAZeroHeader) {
    TTempFolder dir;
    { TLtcChipStream stream(dir / "new.ltc"); }
    EXPECT_EQ(ReadBytes(dir / "new.ltc").substr(0, 32), Header(0, 0, 4));
    {
        TChipStreamBase base(dir / "base.ltc");
        EXPECT_EQ(ReadBytes(dir / "base.ltc"), std::string(32, '\0'));
    }
}

TEST(ChipStream, RebuildKeepsSelectedTickets) {
    TTempFolder dir;
    const auto file = dir / "~CurTZ.ltc";
    MakeStore(file, {Ticket(1), Ticket(2), Ticket(3), Ticket(4)});
    {
        TLtcChipStream stream(file);
        TArrBinChipF tickets;
        // Must come before ClearStream, as the tickets to keep are appended from this copy.
        stream.ReadAllTickets(tickets);
        ASSERT_EQ(tickets.size(), 4u);
        EXPECT_EQ(TLtcResult::NumbersToText(tickets[2]), Ticket(3));
        stream.ClearStream();
        for (int i : {0, 1, 3})
            stream.AppendTicketText(TLtcResult::NumbersToText(tickets[static_cast<size_t>(i)]));
        stream.Header().TicketCount = 3;
        EXPECT_EQ(stream.RecountRecords(), 3);
        stream.WriteHeader();
        // Until the stream closes the old store is what a reader sees.
        EXPECT_EQ(TLtcResult::RecordCountOf(file), 4);
    }
    std::string bytes = ReadBytes(file);
    // The header and three records: 32 + 3 * 20 = 92.
    EXPECT_EQ(bytes.size(), 92u);
    EXPECT_EQ(bytes.substr(0, 32), Header(3, 3, 20));
    std::vector<std::string> list;
    ASSERT_TRUE(TLtcResult::ReadStore(file, list, false));
    EXPECT_EQ(list, (std::vector<std::string>{Ticket(1), Ticket(2), Ticket(4)}));
}

TEST(ChipStream, FailedRebuildLeavesTheOldStore) {
    TTempFolder dir;
    const auto file = dir / "~CurTZ.ltc";
    MakeStore(file, {Ticket(1), Ticket(2)});
    const std::string before = ReadBytes(file);
    try {
        // The exception leaves this block and destroys the stream halfway through the rebuild,
        // which must not replace the file.
        TLtcChipStream stream(file);
        stream.ClearStream();
        stream.AppendTicketText(Ticket(1));
        stream.AppendTicketText(Ticket(1) + " 30"); // longer than a record
    } catch (const std::length_error&) {
    }
    EXPECT_EQ(ReadBytes(file), before);
    // Only the store itself remains, with no working file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path), {}), 1);
}

// Valid positions run from 0 to the record count inclusive.
TEST(ChipStream, SeekRange) {
    TTempFolder dir;
    MakeStore(dir / "s.ltc", {Ticket(1), Ticket(2)});
    TLtcChipStream stream(dir / "s.ltc");
    EXPECT_NO_THROW(stream.SeekRecord(0));
    EXPECT_NO_THROW(stream.SeekRecord(2)); // the end
    for (int64_t bad : {int64_t{-1}, int64_t{3}}) {
        try {
            stream.SeekRecord(bad);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), RecordRangeText);
        }
    }
}

TEST(ChipStream, OpenIsExclusiveAndDamagedStoresAreRefused) {
    TTempFolder dir;
    MakeStore(dir / "s.ltc", {Ticket(1)});
    {
        TLtcChipStream first(dir / "s.ltc");
        EXPECT_THROW(TLtcChipStream second(dir / "s.ltc"), std::system_error);
    }
    EXPECT_NO_THROW(TLtcChipStream again(dir / "s.ltc"));
    // The header promises five records of 20 bytes, but none follow.
    WriteBytes(dir / "bad.ltc", Header(5, 5, 20));
    try {
        TLtcChipStream bad(dir / "bad.ltc");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), StoreDamagedText);
    }
}

// 99 counts like any other number: 5, 9 and 99 make 3.
TEST(ChipStream, CommonNumbers) {
    EXPECT_EQ(TLtcChipStream::CommonNumbers({1, 5, 9, 99}, {5, 9, 10, 99}), 3);
    EXPECT_EQ(TLtcChipStream::CommonNumbers({}, {1}), 0);
}

} // namespace
} // namespace jdx
