// Input a command refuses changes nothing, and files are read only as far as they are
// tickets of the game: each case names the input, what the user is told and checks that the
// store is byte for byte as it was when the input was refused.
#include "BetTestHome.h"
#include "support/FileSizeLimit.h"

#include "core/shell/ExtIniFile.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/LtcChip.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/ResultShrink.h"

#include <functional>
#include <stdexcept>

using namespace jdx;
using namespace jdx::test;

namespace {

using R = TLtcResult;

// The eight ways to leave one number out of 01..08; their texts all have the same length.
const std::vector<std::string> EightTickets{
    "01 02 03 04 05 06 07", "01 02 03 04 05 06 08", "01 02 03 04 05 07 08", "01 02 03 04 06 07 08",
    "01 02 03 05 06 07 08", "01 02 04 05 06 07 08", "01 03 04 05 06 07 08", "02 03 04 05 06 07 08"};

// Puts header and records together without comparing them, so a test can write a header that
// contradicts its records.
std::string RawStore(const TStoreHeader& header, const std::string& records) {
    const auto bytes = header.Encode();
    return std::string(bytes.begin(), bytes.end()) + records;
}

// Each test starts with a store of eight sound tickets and a copy of its bytes to compare against
// after a refusal.
class RefusedInput : public TBetHome {
protected:
    void SetUp() override {
        // The base set-up has to come first, as the store is written into the home it prepares.
        TBetHome::SetUp();
        WriteStore(Store(), EightTickets);
        Before = Bytes(Store());
    }
    // Binary mode keeps CR, LF and CR LF exactly as the case spells them. The stream is a
    // temporary, closed at the end of its statement, so the file is complete when its path is
    // returned.
    std::filesystem::path File(const std::string& name, const std::string& bytes) const {
        const auto file = Root / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // Tests that put another store in place must take a new copy, or they would compare with the
    // wrong bytes.
    std::string Before;
};

TEST_F(RefusedInput, RefusedBetsKeepTheStore) {
    WriteLibrary("S7/C10S7E6.db", "01020304050607\n");
    const struct {
        const char* Mode;
        const char* Compound;
        const char* Setting;
    } cases[] = {
        {"全排列", "01 02 03", ""},
        {"标准缩水", "01 02 03 04 05 06 07 08 09 10", ""},
        {"标准缩水", "01 02 03 04 05 06 07 08 09 10", "中9保6"},
        {"普通胆拖", "01 02 03 04 05 06 07 08", "31"},
        {"标准缩水", "01 02 03", "中7保6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Compound + " " + c.Setting);
        TLtcChip chip(Session);
        chip.Mode = c.Mode;
        chip.Compound = c.Compound;
        chip.Setting = c.Setting;
        EXPECT_LE(chip.Execute(), 0);
        EXPECT_FALSE(chip.BetError.empty());
        EXPECT_EQ(Bytes(Store()), Before);
    }
}

TEST_F(RefusedInput, TextFilesKeepOnlyTicketsOfTheGame) {
    const std::string good = "01 02 03 04 05 06 09";
    const struct {
        std::string Text;
        int64_t Accepted;
        int64_t FirstRefused; // line, 0: none
        const char* Reason;
        int64_t Stopped;
    } cases[] = {
        {good + "\r\n31 02 03 04 05 06 07\r\n", 1, 2, "31 不在 01-30 之内", 0},
        {"00 02 03 04 05 06 07\r\n" + good + "\r\n", 1, 1, "00 不在 01-30 之内", 0},
        {good + "\n01 01 02 03 04 05 06\n", 1, 2, "01 重复", 0},
        {"07 06 05 04 03 02 01\n" + good + "\n", 1, 1, "从小到大", 0},
        {good + "\nhello\n01 02 03 04 05 06 10\n", 1, 0, "", 2},
        {good + "\r01 02 03 04 05 06 10\r", 2, 0, "", 0},      // CR line ends
        {good + "\r\n01 02 03 04 05 06 10", 2, 0, "", 0},      // CR LF, no end at the end
        {good + "\n01 02 03 04 05 06 07 31\n", 1, 2, "31", 0}, // a compound too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TTicketFileReport report;
        ASSERT_TRUE(
            R::ImportFile(Session.CurrentLottery(), File("in.txt", c.Text), Store(), &report));
        EXPECT_EQ(report.Accepted, c.Accepted);
        EXPECT_EQ(report.Refused, c.FirstRefused ? 1 : 0);
        EXPECT_EQ(report.FirstRefusedLine, c.FirstRefused);
        EXPECT_NE(report.FirstRefusedReason.find(c.Reason), std::string::npos);
        EXPECT_EQ(report.StoppedAtLine, c.Stopped);
        EXPECT_EQ(TChipResult::RecordCountOf(Store()), c.Accepted);
        const std::string line = "第 " + std::to_string(c.FirstRefused + c.Stopped) + " 行";
        EXPECT_EQ(report.Message().find(line) != std::string::npos, !report.Complete());
    }
}

TEST_F(RefusedInput, AFileWithNoTicketOfTheGameIsRefusedByImportAndAppendAlike) {
    const auto garbage =
        File("garbage.txt", "garbage line here, long enough\n31 32 33 34 35 36 37\n");
    for (bool append : {false, true}) {
        SCOPED_TRACE(append ? "append" : "import");
        TTicketFileReport report;
        const bool refused =
            append ? R::AppendFile(Session, garbage, true, Store(), &report) < 0
                   : !R::ImportFile(Session.CurrentLottery(), garbage, Store(), &report);
        EXPECT_TRUE(refused);
        EXPECT_EQ(report.Refused, 2);
        EXPECT_EQ(report.FirstRefusedLine, 1);
        EXPECT_EQ(Bytes(Store()), Before);
    }
}

TEST_F(RefusedInput, StoreFilesAreCheckedRecordByRecord) {
    TStoreHeader header;
    header.RecordLength = 20;
    const std::string one = "01 02 03 04 05 06 07";
    const std::string bad = "01 02 03 04 05 06 31";
    const struct {
        const char* Name;
        int32_t TicketCount;
        std::string Records;
        bool Imported;
        int64_t Kept;
    } cases[] = {
        {"header counts more tickets than the record gives", INT32_MAX, one, false, 0},
        {"two records, header says three", 3, one + "01 02 03 04 05 06 08", false, 0},
        {"a record outside the range is left out", 2, one + bad, true, 1},
        {"only records outside the range", 1, bad, false, 0},
        {"a sound store", 1, one, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        header.TicketCount = c.TicketCount;
        header.RecordCount = static_cast<int32_t>(c.Records.size() / 20);
        const auto source = File("in.ltc", RawStore(header, c.Records));
        WriteStore(Store(), EightTickets);
        TTicketFileReport report;
        EXPECT_EQ(R::ImportFile(Session.CurrentLottery(), source, Store(), &report), c.Imported);
        if (!c.Imported) {
            EXPECT_EQ(Bytes(Store()), Before);
            continue;
        }
        EXPECT_EQ(TChipResult::RecordCountOf(Store()), c.Kept);
        EXPECT_EQ(TChipResult::TicketCountOf(Store()), c.Kept);
    }
}

TEST_F(RefusedInput, SplitRefusesRecordsOfOtherGamesAndAsksBeforeAHugeStore) {
    // A stray byte: 47 "numbers" in one record of a 30-number game.
    std::string stray;
    for (int i = 1; i <= 47; ++i)
        stray += (i > 1 ? " " : "") + std::string(i < 10 ? "0" : "") + std::to_string(i);
    WriteStore(Store(), {stray});
    std::string before = Bytes(Store());
    EXPECT_EQ(R::SplitStore(Session, Store()), R::TSplitOutcome::NotOfGame);
    EXPECT_EQ(Bytes(Store()), before);

    // 20 numbers split into 77,520 tickets: far more than ten times the store.
    WriteStore(Store(), {"01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20"});
    before = Bytes(Store());
    Prompt.Answers = {TMsgButton::No};
    EXPECT_EQ(R::SplitStore(Session, Store()), R::TSplitOutcome::Declined);
    EXPECT_EQ(Prompt.Messages.back().MessageKind, TScriptedPrompt::TMessage::Question);
    EXPECT_EQ(Bytes(Store()), before);
    Prompt.Answers = {TMsgButton::Yes};
    EXPECT_EQ(R::SplitStore(Session, Store()), R::TSplitOutcome::Done);
    EXPECT_EQ(TChipResult::RecordCountOf(Store()), 77520);

    // A split the user asked for at its size: no question.
    Prompt.Messages.clear();
    WriteStore(Store(), {"01 02 03 04 05 06 07 08"});
    EXPECT_EQ(R::SplitStore(Session, Store()), R::TSplitOutcome::Done);
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(RefusedInput, ShrinkOfADamagedStoreSaysItIsDamaged) {
    TStoreHeader header;
    header.TicketCount = header.RecordCount = 5;
    header.RecordLength = 20;
    const auto store = File("damaged.ltc", RawStore(header, std::string(20, '1')));
    const std::string before = Bytes(store);
    try {
        TResultShrink::ShrinkResult(store, 1, Session.Progress());
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), StoreDamagedText);
    }
    EXPECT_EQ(Bytes(store), before);
}

} // namespace

namespace {

// Each writer, over the file-size limit (which the program meets like a full disk), names
// the full disk and leaves the store as it was.
TEST_F(RefusedInput, EveryWriterNamesAFullDisk) {
    // A store of 3,432 tickets, far over the limit the writers get below.
    TLtcChip big(Session);
    big.Mode = "全排列";
    big.Compound = "01 02 03 04 05 06 07 08 09 10 11 12 13 14";
    ASSERT_EQ(big.Execute(), 3432);
    Before = Bytes(Store());
    std::string text;
    for (const std::string& ticket : EightTickets)
        text += ticket + "\r\n";
    for (int i = 0; i < 9; ++i)
        text += text;
    const auto tickets = File("many.txt", text);
    const struct {
        const char* Name;
        std::function<std::string()> Write; // the text the user is shown
    } writers[] = {
        {"store import",
         [&] {
             TTicketFileReport report;
             return R::ImportFile(Session.CurrentLottery(), tickets, Store(), &report)
                        ? ""
                        : report.FailureText();
         }},
        {"store append",
         [&] {
             TTicketFileReport report;
             return R::AppendFile(Session, tickets, true, Store(), &report) >= 0
                        ? ""
                        : report.FailureText();
         }},
        {"bet",
         [this] {
             TLtcChip chip(Session);
             chip.Mode = "全排列";
             chip.Compound = "01 02 03 04 05 06 07 08 09 10 11 12 13 15";
             return chip.Execute() > 0 ? "" : chip.BetError;
         }},
        {"sort",
         [this] {
             int error = 0;
             return R::SortStore(Store(), &error) ? "" : WriteFailureText(error);
         }},
        {"shuffle",
         [this] {
             int error = 0;
             return R::ShuffleStore(Store(), 3, &error) ? "" : WriteFailureText(error);
         }},
        {"split",
         [this] {
             int error = 0;
             const auto outcome = R::SplitStore(Session, Store(), &error);
             return R::SplitMessage(outcome, error);
         }},
        {"settings",
         [this] {
             TExtIniFile ini(Root / "jdx.ini");
             ini.AutoSave = false;
             ini.WriteString("SYSTEM", "Padding", std::string(20000, 'x'));
             return ini.Save() ? "" : ini.FailureText();
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.Name);
        EXPECT_TRUE(jdx::testing::HoldsUnderFileSizeLimit(
            8192, [&] { return writer.Write().starts_with(DiskFullText); }));
        EXPECT_EQ(Bytes(Store()), Before);
    }
}

} // namespace
