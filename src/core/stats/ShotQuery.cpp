#include "core/stats/ShotQuery.h"

#include "core/lottery/dmLottery.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/Gbk.h"
#include "core/shell/Progress.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"
#include "core/tickets/StoreScan.h"
#include "core/tickets/TicketCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

namespace jdx {
namespace {

// The number set of a ticket text; records as the generator writes them ("01 02 ... 07")
// are read in place (plain tells so), anything else through the ticket parser.
uint64_t TicketSet(std::string_view ticket, int& count, bool& plain) {
    if (ticket.size() % 3 == 2) {
        uint64_t set = 0;
        plain = true;
        for (size_t i = 0; i < ticket.size() && plain; i += 3) {
            const unsigned tens = static_cast<unsigned char>(ticket[i]) - '0';
            const unsigned units = static_cast<unsigned char>(ticket[i + 1]) - '0';
            const unsigned number = tens * 10 + units;
            plain = tens < 10 && units < 10 && number < 64 &&
                    (i + 2 == ticket.size() || ticket[i + 2] == ' ');
            set |= uint64_t{1} << (number & 63);
        }
        if (plain) {
            count = static_cast<int>((ticket.size() + 1) / 3);
            return set;
        }
    }
    plain = false;
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    count = numbers.size();
    return numbers.Mask();
}

// Number set and "**" count of a space-separated list of two-digit numbers.
uint64_t DrawSet(std::string_view text, int& wild) {
    uint64_t set = 0;
    wild = 0;
    for (const std::string& piece : Split(Trim(text), ' ')) {
        if (piece == "**") {
            ++wild;
        } else if (!piece.empty()) {
            // Pieces without a usable number give 0 and are passed over. This also covers the "+"
            // left between two special numbers, so "08 + 09" yields both in one set.
            const int number = std::atoi(piece.c_str());
            if (number > 0 && number < 64)
                set |= uint64_t{1} << number;
        }
    }
    return set;
}

// The winners of a piece of the store: ChipID, level and ticket text (kept in one string).
struct TPrizePiece {
    struct TWinner {
        int64_t ChipID = 0;
        int Level = 0;
        size_t At = 0;
        size_t Length = 0;
    };
    std::vector<TWinner> Winners;
    std::string Texts;
    int64_t Checked = 0;
    bool Compound = false; // a record of more numbers than a ticket ends the piece
    bool Damaged = false;  // so does a record with a number outside the game

    void Clear() {
        Winners.clear();
        Texts.clear();
        Checked = 0;
        Compound = Damaged = false;
    }
    void Add(int64_t chipId, int level, std::string_view ticket) {
        Winners.push_back({chipId, level, Texts.size(), ticket.size()});
        Texts += ticket;
    }
    std::string_view Text(const TWinner& winner) const {
        return std::string_view(Texts).substr(winner.At, winner.Length);
    }
};

// The result rows inserted many at a time: one prepared statement of BatchRows rows, the
// rest one by one at the end.
class TWinnerRows {
public:
    static constexpr int BatchRows = 100;

    explicit TWinnerRows(TdmLottery& db)
        : FOne(db.Connection(), Insert(1)), FBatch(db.Connection(), Insert(BatchRows)) {}
    void Add(int64_t chipId, std::string_view ticket, const TWinMod& win) {
        FWaiting.push_back({chipId, std::string(ticket), &win});
        if (FWaiting.size() == BatchRows) {
            Bind(FBatch, 0, BatchRows);
            FWaiting.clear();
        }
    }
    void Flush() {
        for (size_t i = 0; i < FWaiting.size(); ++i)
            Bind(FOne, i, 1);
        FWaiting.clear();
    }

private:
    struct TRow {
        int64_t ChipID;
        std::string Ticket;
        const TWinMod* Win;
    };
    static std::string Insert(int rows) {
        std::string sql = "INSERT INTO tmp_ShotQueryResult (ChipID, ChipStr, WinName, WinGrade, "
                          "WinBonus) VALUES (?, ?, ?, ?, ?)";
        for (int i = 1; i < rows; ++i)
            sql += ", (?, ?, ?, ?, ?)";
        return sql;
    }
    // Runs the statement with the waiting rows from..from + rows - 1.
    void Bind(TSqlStmt& insert, size_t from, size_t rows) {
        insert.Reset();
        for (size_t i = 0; i < rows; ++i) {
            const TRow& row = FWaiting[from + i];
            const int at = static_cast<int>(5 * i);
            insert.BindInt(at + 1, row.ChipID)
                .BindText(at + 2, row.Ticket)
                .BindText(at + 3, row.Win->GradeName)
                .BindInt(at + 4, row.Win->GradeID)
                .BindInt(at + 5, row.Win->GradeBouns);
        }
        insert.Exec();
    }

    TSqlStmt FOne;
    TSqlStmt FBatch;
    std::vector<TRow> FWaiting;
};

} // namespace

bool LoadWinMods(TdmLottery& db, const TLotteryInfo& lottery, TArrWinMod& levels) {
    levels.clear();
    const int resultId = db.GetResultID(lottery.LotteryID);
    if (resultId <= 0)
        return false;
    try {
        TSqlStmt query(db.Connection(), "SELECT GradeName, GradeID, GradeMemo, ShotTypeA, "
                                        "GradeBouns FROM BonusGrade WHERE ResultID = ? "
                                        "ORDER BY GradeID");
        // The order by GradeID is kept in the vector, and Check relies on it when several levels
        // fit one pattern.
        query.Bind(1, int64_t{resultId});
        while (query.Step())
            levels.push_back({Trim(query.Text(0)), static_cast<int>(query.Int(1)),
                              Trim(query.Text(3)), Trim(query.Text(2)), query.Int(4), true});
    } catch (const TSqlError&) {
        // An error may come after some rows were read; a partial list is not handed out.
        levels.clear();
        return false;
    }
    return !levels.empty();
}

void EnableLevels(TArrWinMod& levels, const std::string& name) {
    const bool all = name.empty() || name == ShotQueryText::AllLevels;
    for (TWinMod& level : levels)
        level.Enabled = all || level.GradeName == name;
}

void UseIssueAmounts(TdmLottery& db, int lotteryId, const std::string& issue, TArrWinMod& levels) {
    const TArrIssue rows = db.LoadIssues(lotteryId, issue, issue);
    if (rows.empty())
        return;
    const int64_t amounts[] = {rows.front().Bonus1, rows.front().Bonus2, rows.front().Bonus3};
    for (TWinMod& level : levels)
        if (level.GradeBouns == 0 && level.GradeID >= 1 && level.GradeID <= 3)
            level.GradeBouns = amounts[level.GradeID - 1];
}

TPrizeMatcher::TPrizeMatcher(std::string_view drawCode) {
    std::string code = Trim(drawCode);
    const size_t plus = code.find('+');
    // Without a plus the position is npos and substr takes the whole text as basic numbers.
    FBasic = DrawSet(std::string_view(code).substr(0, plus), FBasicWild);
    if (plus != std::string::npos) {
        int wild = 0;
        FSpecial = DrawSet(std::string_view(code).substr(plus + 1), wild);
        FSpecialWild = wild > 0;
        // A plus followed by nothing usable leaves the draw without a special number, and patterns
        // then have no "+" part.
        FHasSpecial = FSpecialWild || FSpecial != 0;
    }
}

int TPrizeMatcher::BasicHits(uint64_t ticket, int count) const {
    const int known = std::popcount(ticket & FBasic);
    // A "**" stands for a basic number, which is never one of the given special numbers.
    const int open = count - known - std::popcount(ticket & FSpecial & ~FBasic);
    return known + std::min(FBasicWild, std::max(open, 0));
}

bool TPrizeMatcher::SpecialHit(uint64_t ticket, int count) const {
    if ((ticket & FSpecial) != 0)
        return true;
    // For a ticket of 7 numbers a wild special is hit at 6 basic hits (6+1) but not at 7, where no
    // number is left for it.
    return FSpecialWild && count > BasicHits(ticket, count);
}

std::string TPrizeMatcher::Pattern(uint64_t ticket, int count) const {
    // Check builds its lookup patterns in the same form; a change here has to be made there too.
    std::string text = std::to_string(BasicHits(ticket, count));
    if (FHasSpecial)
        text += SpecialHit(ticket, count) ? "+1" : "+0";
    return text;
}

TPrizeLevels::TPrizeLevels(const TArrWinMod& levels, bool special) {
    FLevelOf.fill(-1);
    for (int hits = 0; hits <= MaxHits; ++hits)
        for (int plus = 0; plus < 2; ++plus) {
            std::string pattern = std::to_string(hits);
            if (special)
                pattern += plus ? "+1" : "+0";
            for (size_t l = 0; l < levels.size(); ++l)
                if (levels[l].Enabled && levels[l].ShotTypeA.find(pattern) != std::string::npos) {
                    FLevelOf[static_cast<size_t>(2 * hits + plus)] = static_cast<int>(l);
                    break;
                }
        }
}

std::string TShotQuery::Execute(const std::string& drawCode, const std::filesystem::path& store) {
    FCancelled = false;
    FDamaged = false;
    // A header the file does not back would read as an empty store: say so instead.
    if (InspectStore(store) == TStoreState::Damaged) {
        FDamaged = true;
        FDb.ClearTable("tmp_ShotQueryResult");
        return StoreDamagedText;
    }
    TChecked checked = Check(drawCode, store);
    // Compound records: the store is split into single tickets and checked again.
    if (checked == TChecked::Compound && TLtcResult::SplitStoreCompounds(FSession, store))
        checked = Check(drawCode, store);
    if (checked == TChecked::Damaged) {
        FDamaged = true;
        FDb.ClearTable("tmp_ShotQueryResult");
        return StoreDamagedText;
    }
    std::string summary = CountedSummary();
    if (summary.empty())
        summary = Summary(FDb);
    return summary.empty() ? ShotQueryText::NoneFound : ShotQueryText::Found + summary;
}

TShotQuery::TChecked TShotQuery::Check(const std::string& drawCode,
                                       const std::filesystem::path& store) {
    FChecked = FWinners = 0;
    FCommitted = false;
    FLevelWinners.assign(FLevels.size(), 0);
    // Emptying the table and the new rows are one transaction: a failed check leaves the
    // rows of the last one.
    TSqlTransaction transaction(FDb.Connection());
    FDb.ClearTable("tmp_ShotQueryResult");
    TStoreReader reader;
    if (reader.Open(store) != TStoreState::Ok) {
        transaction.Commit();
        return TChecked::Done;
    }
    const TPrizeMatcher matcher(drawCode);
    const TPrizeLevels levels(FLevels, matcher.HasSpecial());
    const TLotteryInfo& lottery = FSession.CurrentLottery();
    const int k = lottery.CodeCountA;
    // Numbers outside the game never reach a number set: such a record damages the store.
    const TTicketCheck game(lottery);
    IProgress& progress = FSession.Progress();
    // A header the file does not back ends the reading at the last record.
    const int64_t count = std::min<int64_t>(reader.Header().TicketCount, reader.RecordCount());
    progress.SetMax(count);
    progress.SetMessage(ShotQueryText::Progress);
    progress.SetPosition(0);
    // The tickets are checked a piece at a time on every core; the winners of each piece
    // go into the table in store order, so a cancel keeps those before it.
    TStoreScan scan;
    scan.Progress = [this, &progress](int64_t done) {
        if (done > 0)
            progress.SetPosition(done);
        FCancelled = progress.Cancelled();
        return !FCancelled;
    };
    const auto length = static_cast<size_t>(reader.RecordLength());
    TWinnerRows rows(FDb);
    TChecked checked = TChecked::Done;
    scan.RunOrdered<TPrizePiece>(
        reader,
        [&](int, int64_t first, std::string_view records, TPrizePiece& piece) {
            piece.Clear();
            for (size_t at = 0; at + length <= records.size(); at += length) {
                const int64_t r = first + static_cast<int64_t>(at / length) + 1;
                if (r > count)
                    break;
                const std::string_view ticket = TrimRecord(records.substr(at, length));
                int numbers = 0;
                bool plain = false;
                // A zone-B suffix (" + ...") is not part of the ticket's basic numbers.
                const uint64_t set =
                    TicketSet(TrimRecord(ticket.substr(0, ticket.find('+'))), numbers, plain);
                if (plain ? (set & ~game.ZoneA()) != 0 : !game.NumbersInGame(ticket)) {
                    piece.Damaged = true;
                    break;
                }
                if (numbers > k && k > 0) {
                    piece.Compound = true;
                    break;
                }
                ++piece.Checked;
                const int level = levels.LevelOf(matcher, set, numbers);
                if (level >= 0)
                    piece.Add(r, level, ticket);
            }
        },
        [&](int64_t, std::string_view, const TPrizePiece& piece) {
            FChecked += piece.Checked;
            if (piece.Damaged || piece.Compound) {
                checked = piece.Damaged ? TChecked::Damaged : TChecked::Compound;
                return false;
            }
            for (const TPrizePiece::TWinner& winner : piece.Winners) {
                rows.Add(winner.ChipID, piece.Text(winner),
                         FLevels[static_cast<size_t>(winner.Level)]);
                ++FLevelWinners[static_cast<size_t>(winner.Level)];
            }
            FWinners += static_cast<int64_t>(piece.Winners.size());
            return true;
        });
    rows.Flush();
    progress.Close();
    if (checked != TChecked::Done)
        return checked; // the transaction rolls back
    transaction.Commit();
    FCommitted = true;
    return TChecked::Done;
}

std::string TShotQuery::CountedSummary() const {
    if (!FCommitted)
        return {};
    // The lines of Summary's query: one per name, by the average level of its rows.
    struct TGroup {
        const std::string* Name;
        int64_t Count = 0;
        int64_t Bonus = 0;
        int64_t Grades = 0;
        double Average() const { return static_cast<double>(Grades) / static_cast<double>(Count); }
    };
    std::vector<TGroup> groups;
    for (size_t l = 0; l < FLevels.size(); ++l) {
        const int64_t winners = FLevelWinners[l];
        if (winners == 0)
            continue;
        const TWinMod& level = FLevels[l];
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const TGroup& g) { return *g.Name == level.GradeName; });
        if (group == groups.end())
            group = groups.insert(groups.end(), TGroup{&level.GradeName});
        group->Count += winners;
        group->Bonus += winners * level.GradeBouns;
        group->Grades += winners * level.GradeID;
    }
    std::sort(groups.begin(), groups.end(),
              [](const TGroup& a, const TGroup& b) { return a.Average() < b.Average(); });
    std::string lines;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g > 0 && groups[g].Average() == groups[g - 1].Average())
            return {};
        lines += *groups[g].Name + "  " + std::to_string(groups[g].Count) + " 个，共 " +
                 std::to_string(groups[g].Bonus) + " 元\r\n";
    }
    return lines;
}

std::vector<TShotQueryRow> TShotQuery::Rows(TdmLottery& db) {
    std::vector<TShotQueryRow> rows;
    TSqlStmt query(db.Connection(), "SELECT ChipID, ChipStr, WinName, WinGrade, WinBonus FROM "
                                    "tmp_ShotQueryResult ORDER BY ChipID");
    while (query.Step())
        rows.push_back({query.Int(0), query.Text(1), query.Text(2), static_cast<int>(query.Int(3)),
                        query.Int(4)});
    return rows;
}

std::vector<TShotLevelSum> TShotQuery::LevelSums(TdmLottery& db) {
    std::vector<TShotLevelSum> sums;
    TSqlStmt query(db.Connection(),
                   "SELECT WinName, Count(ChipID) AS nCount, Sum(WinBonus) AS nBonus FROM "
                   "tmp_ShotQueryResult GROUP BY WinName ORDER BY Avg(WinGrade)");
    while (query.Step())
        sums.push_back({query.Text(0), query.Int(1), query.Int(2)});
    return sums;
}

std::string TShotQuery::Summary(TdmLottery& db) {
    std::string lines;
    for (const TShotLevelSum& sum : LevelSums(db))
        lines += sum.WinName + "  " + std::to_string(sum.Count) + " 个，共 " +
                 std::to_string(sum.Bonus) + " 元\r\n";
    return lines;
}

bool TShotQuery::SaveRows(const std::filesystem::path& file,
                          const std::vector<TShotQueryRow>& rows) {
    std::string text;
    for (const TShotQueryRow& row : rows)
        text += std::to_string(row.ChipID) + '\x07' + row.ChipStr + '\x07' + row.WinName + '\x07' +
                std::to_string(row.WinBonus) + "\r\n";
    return AtomicWriteFile(file, EncodeFileText(text));
}

} // namespace jdx

namespace jdx {

std::string FrameDrawCode(std::string_view numbers, int basic, int special) {
    std::string text(numbers);
    // Blanking each plus lets basic and special numbers be split alike; from here on only their
    // position tells them apart.
    for (size_t at = 0; (at = text.find('+', at)) != std::string::npos;)
        text[at] = ' ';
    std::vector<std::string> pieces;
    for (std::string& piece : Split(text, ' '))
        if (!piece.empty())
            pieces.push_back(std::move(piece));
    std::string code;
    // Places are filled in order and surplus numbers are dropped. "01 02" with 3 basic and 1
    // special becomes "01 02 ** + **".
    for (int i = 0; i < basic + special; ++i) {
        const auto at = static_cast<size_t>(i);
        code += i == 0 ? "" : i >= basic ? " + " : " ";
        code += at < pieces.size() ? pieces[at] : "**";
    }
    return code;
}

} // namespace jdx
