// The bet generator: every mode's tickets, counts and messages, the store it leaves, the
// covering library, the position pass, the pre-run check and the settings section.
#include "BetTestHome.h"

#include "core/shell/ExtIniFile.h"
#include "core/shell/Gbk.h"
#include "core/tickets/LtcChip.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <bit>
#include <random>

namespace jdx::test {
namespace {

// The game draws 7 of 30, so eight numbers hold C(8,7) = 8 tickets, few enough to check one by
// one.
constexpr const char* Eight = "01 02 03 04 05 06 07 08";
// Ten numbers hold C(10,7) = 120 tickets. Their count is also the C10 in the names of the library
// files that the shrink tests write.
constexpr const char* Ten = "01 02 03 04 05 06 07 08 09 10";
// Ten numbers that differ from their own indexes, so a mapping fault shows.
constexpr const char* OddTen = "01 03 05 07 09 11 13 15 17 19";

class BetTest : public TBetHome {
protected:
    // Sets all five inputs on each call, since Chip is reused and a position text or bet type from
    // an earlier run would otherwise still apply. The tests tell three results apart: a positive
    // count, 0 for a run that gave no tickets, and -1 for a compound or mode that can't be used.
    int64_t Run(const std::string& mode, const std::string& compound, const std::string& setting,
                int betType = 0, const std::string& position = "") {
        Chip.Mode = mode;
        Chip.Compound = compound;
        Chip.Setting = setting;
        Chip.BetType = betType;
        Chip.PositionText = position;
        return Chip.Execute();
    }

    TLtcChip Chip{Session};
};

// Checks banker and group rules on a finished ticket without repeating the generator's own
// arithmetic.
int Hits(const std::string& ticket, const std::string& numbers) {
    return TLtcResult::CommonCount(numbers, ticket);
}

// One Count serves the return value, FinalCount and both header counts. They agree here because no
// case has a zone B or a position pass, which make them differ.
struct TCountCase {
    const char* Mode;
    const char* Compound;
    const char* Setting;
    int64_t Count;
};

TEST_F(BetTest, ModesGenerateTheirSubsetsWithConsistentHeader) {
    const TCountCase cases[] = {
        {"全排列", Eight, "", 8},
        {"普通胆拖", Eight, "", 8}, // no bankers: the full expansion
        {"普通胆拖", "01 02 03 04 05 06 07 08 09", "01 02", 21},
        {"分组胆拖", "01 02 03 04 05 06 07 08 09", "01 02 03", 15},
        {"标准叠加", Eight, "01 02 03:2-2", 3},
        {"标准叠加", Eight, "", 8}, // no group: every subset
        {"分组叠加", Ten, "01 02:0-1;09 10:1-1", 26},
        {"标准注水", Ten, "7-7", 120},
        {"标准注水", Ten, "6-7", 120 + 210 * 20},
        {"冷号注水", Eight, "11 12:1-1", 2 * 28},
        {"冷号注水", Eight, "11 12", 8}, // no ":": nothing is injected
    };
    for (const TCountCase& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Setting);
        EXPECT_EQ(Run(c.Mode, c.Compound, c.Setting), c.Count);
        EXPECT_EQ(Chip.FinalCount, c.Count);
        const TStoreHeader header = Header(Store());
        EXPECT_EQ(header.TicketCount, c.Count);
        EXPECT_EQ(header.RecordCount, c.Count);
        EXPECT_EQ(header.RecordLength, 20);
        std::vector<std::string> tickets = Tickets(Store());
        for (const std::string& t : tickets)
            ASSERT_TRUE(TLtcResult::ValidateCompound(Session.CurrentLottery(), t).empty() &&
                        t.size() == 20)
                << t;
        EXPECT_TRUE(std::is_sorted(tickets.begin(), tickets.end()));
        EXPECT_EQ(std::unique(tickets.begin(), tickets.end()), tickets.end());
    }
}

// Pins the file layout byte by byte: a 32-byte header, then records of fixed length with no
// separator between them.
TEST_F(BetTest, FullExpansionOfEightWritesEightRecordsOfTwenty) {
    EXPECT_EQ(Run("全排列", Eight, ""), 8);
    const TStoreHeader header = Header(Store());
    EXPECT_EQ(header.TicketCount, 8);
    EXPECT_EQ(header.RecordCount, 8);
    EXPECT_EQ(header.RecordLength, 20);
    EXPECT_EQ(header.CompoundRecords, 0);
    const std::string bytes = Bytes(Store());
    // Stops the test on a wrong size, as substr would throw if its start lay beyond the end. The
    // expected size is 32 + 160 = 192.
    ASSERT_EQ(bytes.size(), 32u + 8 * 20);
    EXPECT_EQ(bytes.substr(32, 20), "01 02 03 04 05 06 07");
    // The eighth record starts at 32 + 140 = 172 and runs to the end of the file, so extra bytes
    // after it would fail here as well.
    EXPECT_EQ(bytes.substr(32 + 7 * 20), "02 03 04 05 06 07 08");
}

// Looks into each ticket where the mode table only counts. The tail digit case has three choices
// among 03, 13 and 23 and C(7,6) = 7 ways to fill up from the other seven numbers, hence 3 * 7.
TEST_F(BetTest, BankersAndGroupsAreHonouredTicketByTicket) {
    Run("普通胆拖", "01 02 03 04 05 06 07 08 09", "01 02");
    for (const std::string& t : Tickets(Store()))
        EXPECT_EQ(Hits(t, "01 02"), 2) << t;

    // Tail digit 3 over a compound holding 03, 13 and 23: exactly one of them per ticket.
    EXPECT_EQ(Run("尾号叠加", "01 02 03 04 05 06 13 23 24 25", "3:1-1"), 3 * 7);
    for (const std::string& t : Tickets(Store()))
        EXPECT_EQ(Hits(t, "03 13 23"), 1) << t;

    // Each ticket takes exactly one of the injected numbers 11 and 12 and six from the compound,
    // so 11 and 12 never meet in one ticket.
    Run("冷号注水", Eight, "11 12:1-1");
    for (const std::string& t : Tickets(Store()))
        EXPECT_EQ(Hits(t, "11 12"), 1) << t;
}

TEST_F(BetTest, TailDigitsMayBeSeparatedByBlanksOrCommas) {
    const std::vector<int> compound = {1, 3, 5, 8, 11, 13, 16, 19, 23, 25, 27, 29};
    // The 7-subsets holding one or two numbers that end in 3 or 8, counted here.
    int64_t expected = 0;
    for (unsigned subset = 0; subset < 1u << compound.size(); ++subset) {
        if (std::popcount(subset) != 7)
            continue;
        int tails = 0;
        for (size_t i = 0; i < compound.size(); ++i)
            tails += (subset >> i & 1) && (compound[i] % 10 == 3 || compound[i] % 10 == 8);
        expected += tails >= 1 && tails <= 2;
    }
    ASSERT_EQ(expected, 448);
    for (const char* setting : {"38:1-2", "3 8:1-2", "3,8:1-2", " 3 , 8 :1-2"}) {
        SCOPED_TRACE(setting);
        EXPECT_EQ(Run("尾号叠加", "01 03 05 08 11 13 16 19 23 25 27 29", setting), expected);
        for (const std::string& t : Tickets(Store())) {
            const int tails = Hits(t, "03 08 13 23");
            ASSERT_TRUE(tails >= 1 && tails <= 2) << t;
        }
    }
}

// The zone B text " + 01 02" adds 8 bytes to every record, 20 + 8 = 28. The full expansion returns
// the 8 records, while the banker mode returns 8 * 2 = 16 for the same compound. Callers therefore
// can't take the returned number as the number of records.
TEST_F(BetTest, ZoneBIsAppendedAndMultipliesAllButTheFullRun) {
    const std::string compound = std::string(Eight) + " + 01 02";
    EXPECT_EQ(Run("全排列", compound, ""), 8);
    EXPECT_EQ(Header(Store()).RecordLength, 28);
    EXPECT_EQ(Tickets(Store()).front(), "01 02 03 04 05 06 07 + 01 02");

    EXPECT_EQ(Run("普通胆拖", compound, ""), 16);
    const TStoreHeader header = Header(Store());
    EXPECT_EQ(header.TicketCount, 8); // the store counts records
    EXPECT_EQ(header.RecordCount, 8);
}

// Message is compared with BetError as exact text. The matching runs return 0.
struct TFailCase {
    const char* Mode;
    const char* Compound;
    const char* Setting;
    const char* Message;
};

TEST_F(BetTest, FailedRunsKeepThePreviousStoreAndSayWhy) {
    const TFailCase cases[] = {
        {"普通胆拖", Eight, "09", BetText::BankerError},
        {"普通胆拖", Eight, "01 02 03 04 05 06 07 08", BetText::BankerError},
        {"普通胆拖", Eight, "1 2", BetText::BankerError},
        {"分组叠加", Eight, "01 09:1-1", BetText::OverlayError},
        {"分组叠加", Eight, "01 02:x-1", BetText::OverlayError},
        {"尾号叠加", Eight, "a:1-1", BetText::OverlayError},
        {"标准注水", Ten, "x-7", BetText::InjectionError},
        {"标准注水", Ten, "8-9", BetText::InjectionError},
        {"冷号注水", Eight, "zz:1-2", BetText::InjectionError},
        {"标准缩水", Ten, "中7保6", BetText::LibraryMissing},
        {"标准缩水", Ten, "中7保6:11 12 13", BetText::TooManyBankers},
        {"标准缩水", Ten, "中7保6:05", BetText::BankerInCompound},
        {"标准缩水", Ten, "中x保6", BetText::Failed},
        {"标准缩水", Ten, "中7", BetText::Failed},
        {"复式缩水", Ten, "中7保6:复x式", BetText::Failed},
        {"复式缩水", Ten, "中7保6", BetText::Failed},
    };
    for (const TFailCase& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Setting);
        WriteStore(Store(), {"01 02 03 04 05 06 07"});
        const std::string before = Bytes(Store());
        EXPECT_EQ(Run(c.Mode, c.Compound, c.Setting), 0);
        EXPECT_EQ(Chip.BetError, c.Message);
        EXPECT_EQ(Bytes(Store()), before);
    }
}

// Here the run is refused for its compound or its mode name, and the result is -1. A compound with
// zone B alone counts as unusable too.
TEST_F(BetTest, UnusableCompoundOrModeLeavesThePreviousStore) {
    const struct {
        const char* Mode;
        const char* Compound;
        // A std::string, since two of the messages begin with the compound that was entered.
        std::string Message;
    } cases[] = {
        {"全排列", "", BetText::CompoundError},
        {"全排列", "  ", BetText::CompoundError},
        {"全排列", "+ 01", BetText::CompoundError},
        {"全排列", "01 03 02 04 05 06 07 08",
         "01 03 02 04 05 06 07 08: 号码未按从小到大顺序排列！"},
        {"全排列", "01,02", "01,02: 包含非法字符：, "},
        {"随便", Eight, BetText::Failed},
    };
    // Written once for all cases. As no run may touch it, the same bytes have to be there after
    // the last case too.
    WriteStore(Store(), {"01 02 03 04 05 06 07"});
    const std::string before = Bytes(Store());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Compound);
        EXPECT_EQ(Run(c.Mode, c.Compound, ""), -1);
        EXPECT_EQ(Chip.BetError, c.Message);
        EXPECT_EQ(Bytes(Store()), before);
    }
}

// Random settings in every listed mode, half with a position text made of the same garbage. The
// checks don't foresee a result; they hold only the rules that apply to every run.
TEST_F(BetTest, GarbledSettingsNeverBreakTheRun) {
    // Settings texts from files, cut and mixed: every run ends with a reason or tickets,
    // and the store stays readable.
    WriteLibrary("S7/C10S7E6.db", "01020304050607\n");
    // A valid store has to exist beforehand, as a failed run leaves the store alone and
    // InspectStore must still find a readable one.
    WriteStore(Store(), {"01 02 03 04 05 06 07"});
    const char* const pieces[] = {"0", "1", "7", "01", "09", "11", "30", "31", " ", ":",
                                  "-", ";", ",", "+",  "中", "保", "复", "式", "x"};
    const char* const modes[] = {"普通胆拖", "分组胆拖", "标准叠加", "分组叠加",
                                 "尾号叠加", "标准缩水", "复式缩水", "加胆缩水",
                                 "全排列",   "标准注水", "冷号注水"};
    // A fixed seed gives the same settings in each execution, so a failing one printed by the
    // trace can be repeated.
    std::mt19937 random(1212);
    for (const char* mode : modes) {
        for (int round = 0; round < 12; ++round) {
            // Every third round starts with a well-formed shrink condition, so that the garbage
            // also reaches the parsing behind it.
            std::string setting = round % 3 == 0 ? "中7保6" : "";
            for (int i = static_cast<int>(random() % 12); i > 0; --i)
                setting += pieces[random() % std::size(pieces)];
            SCOPED_TRACE(std::string(mode) + " [" + setting + "]");
            const int64_t count = Run(mode, Ten, setting, static_cast<int>(random() % 2), setting);
            // Never -1, because the compound Ten and the modes in the list are usable. A count of
            // 0 must come with a message.
            EXPECT_GE(count, 0);
            EXPECT_TRUE(count > 0 || !Chip.BetError.empty());
            TStoreHeader header;
            EXPECT_EQ(InspectStore(Store(), &header), TStoreState::Ok);
        }
    }
}

// Library lines hold positions in the compound, not ticket numbers. With OddTen index 08 becomes
// 15 and index 10 becomes 19, so 01020304050810 reads 01 03 05 07 09 15 19. Windows line ends and
// blank lines at the end of the file are accepted.
TEST_F(BetTest, StandardShrinkMapsLibraryIndexesOntoTheCompound) {
    WriteLibrary("S7/C10S7E6.db", "01020304050607\r\n01020304050810\r\n\r\n");
    EXPECT_EQ(Run("标准缩水", OddTen, "中7保6"), 2);
    EXPECT_EQ(Tickets(Store()),
              (std::vector<std::string>{"01 03 05 07 09 11 13", "01 03 05 07 09 15 19"}));
    EXPECT_EQ(Header(Store()).TicketCount, 2);

    // Two library tickets times two zone B numbers return 4; each stored record carries both
    // numbers.
    EXPECT_EQ(Run("标准缩水", std::string(OddTen) + " + 01 02", "中7保6"), 4);
    EXPECT_EQ(Tickets(Store()).back(), "01 03 05 07 09 15 19 + 01 02");
}

// Each banker takes one place, so both numbers of the condition drop by the count of bankers: 中7保6
// with two bankers reads S5/C10S5E4. The bankers are then sorted into each ticket, not put in
// front.
TEST_F(BetTest, ShrinkBankersJoinTheLibraryTicketsInOrder) {
    // Two bankers: the library of 5 of 10 for 中5保4.
    WriteLibrary("S5/C10S5E4.db", "0102030405\n0607080910\n");
    EXPECT_EQ(Run("标准缩水", OddTen, "中7保6:02 30"), 2);
    EXPECT_EQ(Tickets(Store()),
              (std::vector<std::string>{"01 02 03 05 07 09 30", "02 11 13 15 17 19 30"}));
    // The indexes select from the compound's numbers as split at blanks, also a last one
    // that the count of its text does not reach.
    EXPECT_EQ(Run("标准缩水", "01 03 05 07 09 11 13 15 17 8", "中7保6:02 30"), 2);
    // Indexes 06 to 10 pick 11 13 15 17 and the last number 8, which is written as 08 and sorted
    // in behind banker 02.
    EXPECT_EQ(Tickets(Store()).back(), "02 08 11 13 15 17 30");

    // In the compound shrink the folder follows the size of the compound ticket, here 9, while the
    // file name keeps the condition. Nine numbers make records of 18 + 8 = 26 bytes.
    WriteLibrary("S9/C10S7E6.db", "010203040506070809\n");
    EXPECT_EQ(Run("复式缩水", OddTen, "中7保6:复9式"), 1);
    EXPECT_EQ(Tickets(Store()), (std::vector<std::string>{"01 03 05 07 09 11 13 15 17"}));
    EXPECT_EQ(Header(Store()).RecordLength, 26);

    // One banker lowers both: folder S8 for the 9 - 1 indexes of a line and C10S6E5 for 中7保6.
    WriteLibrary("S8/C10S6E5.db", "0102030405060708\n");
    EXPECT_EQ(Run("复式缩水", OddTen, "中7保6:复9式:21"), 1);
    EXPECT_EQ(Tickets(Store()), (std::vector<std::string>{"01 03 05 07 09 11 13 15 21"}));
}

// Each damaged text except the empty one starts with a good line, so a run must not keep tickets
// read before the fault. The message is the same as for a library that doesn't exist.
TEST_F(BetTest, DamagedLibraryIsRefusedAndTheStoreKept) {
    const char* damaged[] = {
        "01020304050607\n010203040506\n",     // short line
        "01020304050607\n0102030405060708\n", // long line
        "01020304050607\n01020304050611\n",   // index beyond the compound
        "01020304050607\n00020304050607\n",   // index 0
        "01020304050607\n0102030405060x\n",   // not a digit
        "01020304050607\n01020304050706\n",   // out of order
        "01020304050607\n01020304050606\n",   // repeated index
        "01020304050607\n\n01020304050608\n", // blank line between tickets
        "",                                   // no ticket at all
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        WriteLibrary("S7/C10S7E6.db", text);
        WriteStore(Store(), {"01 02 03 04 05 06 07"});
        const std::string before = Bytes(Store());
        EXPECT_EQ(Run("标准缩水", Ten, "中7保6"), 0);
        EXPECT_EQ(Chip.BetError, BetText::LibraryMissing);
        EXPECT_EQ(Bytes(Store()), before);
    }
}

TEST_F(BetTest, PositionPassKeepsTicketsWhoseNumbersFitTheirPositions) {
    EXPECT_EQ(Run("全排列", Eight, "", 1, "01,02,03,04,05,06,07 08"), 8);
    EXPECT_EQ(Chip.FinalCount, 2);
    EXPECT_EQ(Tickets(Store()),
              (std::vector<std::string>{"01 02 03 04 05 06 07", "01 02 03 04 05 06 08"}));
    const TStoreHeader header = Header(Store());
    EXPECT_EQ(header.TicketCount, 2);
    EXPECT_EQ(header.RecordLength, 20);
    EXPECT_EQ(TChipResult::RecordCountOf(Session.Work(TempStoreName)), 8);

    // Only seven groups count.
    EXPECT_EQ(TLtcChip::PositionCompound("01 03,02 03,,,,, 29,30"), "01 02 03 29");

    // An empty third group lets nothing through: no tickets, so the store stays.
    const std::string before = Bytes(Store());
    EXPECT_EQ(Run("全排列", Eight, "", 1, "01 02,02 03,,04 05 06,05 06 07,06 07 08,07 08"), 0);
    EXPECT_EQ(Chip.FinalCount, 0);
    EXPECT_EQ(Chip.BetError, BetText::Failed);
    EXPECT_EQ(Bytes(Store()), before);
}

// The check before a run is looser than the run: 标准叠加 with an empty setting passes here but ends
// in OverlayError when executed. No library is needed for the shrink case either, since
// CheckSettings doesn't look for one.
TEST_F(BetTest, CheckSettingsRefusesIncompleteOrContradictorySettings) {
    const struct {
        const char* Mode;
        const char* Setting;
        std::string Message; // empty: passes
    } cases[] = {
        {"分组叠加", " ", BetText::SettingIncomplete},
        {"分组胆拖", "", BetText::SettingIncomplete},
        {"冷号注水", "", BetText::SettingIncomplete},
        {"标准注水", "", BetText::SettingIncomplete},
        {"尾号叠加", "", BetText::SettingIncomplete},
        {"冷号注水", "03 11:1-2",
         "对不起，所选冷号不能包含投注复式中的投注结果！\r\n\r\n投注复式: 01 02 03 04 05 06 07 "
         "08\r\n冷号复式: 03 11"},
        {"复式缩水", "中7保6:9式", BetText::MultiShrinkError},
        {"冷号注水", "11 12:1-2", ""},
        {"普通胆拖", "", ""},
        {"标准叠加", "", ""},
        {"全排列", "", ""},
        {"复式缩水", "中7保6:复9式", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Setting);
        // The fields are set directly, as Run would also execute the bet.
        Chip.Mode = c.Mode;
        Chip.Setting = c.Setting;
        Chip.Compound = Eight;
        EXPECT_EQ(Chip.CheckSettings(), c.Message.empty());
        // Chip is reused, so a passing case after a failing one also shows that the check clears
        // the old message.
        EXPECT_EQ(Chip.BetError, c.Message);
    }
}

TEST_F(BetTest, SettingsSectionRoundTripsAndMergesIntoAFile) {
    const auto file = Root / "plan.byp";
    std::ofstream(file) << "[过滤]\nA=1\n\n";
    Chip.BetIssue = "2004001";
    Chip.Compound = Ten;
    Chip.Mode = "标准缩水";
    Chip.Setting = "中7保6:11 12";
    Chip.BetType = 1;
    Chip.PositionText = "01,02,,,,,";
    ASSERT_TRUE(Chip.SaveSettings(file));

    TLtcChip loaded(Session);
    ASSERT_TRUE(loaded.LoadSettings(file));
    EXPECT_EQ(loaded.BetIssue, "2004001");
    EXPECT_EQ(loaded.Compound, Ten);
    EXPECT_EQ(loaded.Mode, "标准缩水");
    EXPECT_EQ(loaded.Setting, "中7保6:11 12");
    EXPECT_EQ(loaded.KeepMask, DefaultKeepMask);
    EXPECT_EQ(loaded.BetType, 1);
    EXPECT_EQ(loaded.PositionText, "01,02,,,,,");
    EXPECT_EQ(TExtIniFile(file).ReadString("过滤", "A", ""), "1");

    // Keys missing from a file read as empty, the type as 0.
    std::ofstream(file, std::ios::trunc) << "[投注]\n投注方式=全排列\n投注类型=x\n";
    ASSERT_TRUE(loaded.LoadSettings(file));
    EXPECT_EQ(loaded.Mode, "全排列");
    EXPECT_EQ(loaded.Compound, "");
    EXPECT_EQ(loaded.KeepMask, "");
    EXPECT_EQ(loaded.BetType, 0);
    EXPECT_FALSE(loaded.LoadSettings(Root / "missing.byp"));

    // Plan files of the program are GBK.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << EncodeFileText("[投注]\r\n投注方式=复式缩水\r\n投注设置=中7保6:复9式\r\n");
    ASSERT_TRUE(loaded.LoadSettings(file));
    EXPECT_EQ(loaded.Mode, "复式缩水");
    EXPECT_EQ(loaded.Setting, "中7保6:复9式");
}

} // namespace
} // namespace jdx::test
