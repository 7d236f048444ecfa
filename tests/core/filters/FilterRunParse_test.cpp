// The filter run parses generated records itself and hands any other record to the ticket
// parser: both must give what the parser gives, and the number set the filters work on.
#include "FilterTestSupport.h"

#include "core/filters/FilterFactoryBase.h"
#include "core/filters/FilterRun.h"
#include "core/filters/TicketBlock.h"
#include "core/shell/DataHome.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/SetAttributeRow.h"
#include "core/tickets/StoreFile.h"
#include "core/tickets/TicketCheck.h"

using namespace jdx;

namespace {

class TRecordingFilter : public TFilter {
public:
    TRecordingFilter(TSession& session, std::vector<TByteArrayChip>& seen)
        : TFilter(session), Seen(seen) {
        FName = "seen";
    }
    int ErrorCount(std::string_view) override {
        Seen.push_back(CurTicket());
        return 0;
    }
    void Debug(std::string_view, bool, TDebugResult&) override {}
    bool Prepare() override { return true; }
    bool ConcurrentSafe() const override { return false; }
    std::vector<TByteArrayChip>& Seen;
};

class FilterRunParse : public jdx::test::TScratchHome {};

} // namespace

TEST_F(FilterRunParse, EveryRecordGivesTheParsersNumbers) {
    const std::vector<std::string> records = {
        "01 02 03 04 05 06 07", // the longest first: it sets the record length
        "05 09",
        "17",
        "01 02 03 04",
        "1 2 3 4 5 6 7",
        "01 02 0a 04 05",
        "01,02 03",
        "01 02 03 04 05 0/",
        "01 02 03 04 05 :6 07",
        "01 02 03 04 05 06 0:",
        "01 02 03 04 0506 07",
    };
    WriteStore(Work(CurStoreName), records);
    TFilterFactoryBase registry{Session};
    std::vector<TByteArrayChip> seen;
    registry.Add(std::make_unique<TRecordingFilter>(Session, seen));
    TFilterRun run(registry);
    run.WorkDir = Root / "work";
    run.Threads = 1;
    run.FilterStore("x");
    ASSERT_EQ(seen.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(seen[i] == TLtcResult::TextToNumbers(records[i])) << records[i];
}

TEST(TicketBlock, EveryRecordGivesTheParsersNumbersTheirWordAndSet) {
    // Records of one length, as a store holds them: shorter tickets padded with blanks.
    const std::vector<std::string> records = {
        "01 02 03 04 05 06 07",
        "05 09",
        "  17",
        "07 06 05 04 03 02 01",
        "01 02 03 03 05 06 07",
        "01 02 03 04 05 06 64",
        "00 02 03 04 05 06 07",
        "58 59 60 61 62 63 63",
        "01 02 03 04 05 0/",
        "01 02 03 04 05 :6 07",
        "1 2 3 4 5 6 7",
    };
    // The first record is the longest at 20 characters; the others are padded to it, since a block
    // is cut at fixed steps.
    const size_t length = records[0].size();
    std::string texts;
    for (const std::string& record : records)
        texts += record + std::string(length - record.size(), ' ');
    TTicketBlock block;
    block.Parse(texts.data(), static_cast<int>(records.size()), length);
    ASSERT_EQ(block.Count(), static_cast<int>(records.size()));
    // A single irregular record is enough to make Whole false for the block. Parsing only the
    // first, well-formed record at the end makes it true.
    EXPECT_FALSE(block.Whole());
    for (size_t i = 0; i < records.size(); ++i) {
        const int at = static_cast<int>(i);
        const TByteArrayChip expected = TLtcResult::TextToNumbers(records[i]);
        EXPECT_TRUE(block.Numbers(at) == expected) << records[i];
        EXPECT_EQ(block.Set(at), TSetAttribute::AscendingSet(expected)) << records[i];
        // The word is compared only for tickets that have no more numbers than it can hold.
        if (expected.size() <= TSetAttributeRow::MaxNumbers) {
            EXPECT_EQ(block.Word(at), TSetAttributeRow::PaddedWord(expected)) << records[i];
        }
        // Text gives the record back without the blanks it was padded with.
        EXPECT_EQ(block.Text(at), TrimRecord(records[i])) << records[i];
    }
    block.Parse(texts.data(), 1, length);
    EXPECT_TRUE(block.Whole());
}

// A block checked against a game is damaged by a record with a number outside the game's
// zones, whichever parser reads the record; what is no number at all is the filters' concern.
TEST(TicketBlock, ARecordWithANumberOutsideTheGameDamagesTheBlock) {
    TLotteryInfo oneZone; // 7 of 01 to 30
    oneZone.CodeCountA = 7;
    oneZone.RuleA.CodeMin = 1;
    oneZone.RuleA.CodeMax = 30;
    TLotteryInfo twoZones; // 5 of 01 to 35 and 2 of 01 to 12
    twoZones.CodeCountA = 5;
    twoZones.RuleA.CodeMin = twoZones.RuleB.CodeMin = 1;
    twoZones.RuleA.CodeMax = 35;
    twoZones.RuleB.CodeMax = 12;
    twoZones.HasRuleB = true;
    twoZones.CodeCountB = 2;
    const struct {
        const TLotteryInfo& Game;
        const char* Record;
        bool InGame;
    } cases[] = {
        {oneZone, "01 02 03 04 05 06 07", true},
        {oneZone, "01 02 03 04 05 06 71", false},
        {oneZone, "01 02 03 04 05 06 31", false},
        {oneZone, "00 02 03 04 05 06 07", false},
        {oneZone, "07 06 05 04 03 02 01", true},
        {oneZone, "05 09", true},
        {oneZone, "05 99", false},
        {oneZone, "01 02 03 04 05 06 07 + 08", true},
        {oneZone, "01 02 03 04 05 06 07 + 31", false},
        {oneZone, "01 02 0a 04", true},
        {oneZone, "1 2 3 4 5 6 7", true},
        {oneZone, "01 02 100", false},
        {twoZones, "01 02 03 04 35 + 11 12", true},
        {twoZones, "01 02 03 04 05 + 13 12", false},
        {twoZones, "01 02 03 04 36", false},
    };
    for (const auto& c : cases) {
        const TTicketCheck game(c.Game);
        EXPECT_EQ(game.NumbersInGame(c.Record), c.InGame) << c.Record;
        const std::string record = c.Record;
        TTicketBlock block;
        block.CheckAgainst(&game);
        EXPECT_EQ(block.Parse(record.data(), 1, record.size()), c.InGame) << c.Record;
        block.CheckAgainst(nullptr);
        EXPECT_TRUE(block.Parse(record.data(), 1, record.size())) << c.Record;
    }
}
