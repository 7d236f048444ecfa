#pragma once
// "历史回测": a plan played on every drawn issue of a range, in order. For each issue the
// issue is the current one (the history filters and statistics count back from it, as when
// the user sets "投注期号" to it), the plan's filters judge the plan's bet (or the store),
// and the kept tickets are checked against the issue's draw as "中奖查询" checks them. Each
// row holds what that issue cost and won; the summary adds them up.
//
// Nothing of the home is written: the bet and the sieved tickets live in a scratch folder
// the command removes, the store is only read, so no home lock is taken. The bet and the
// filters that do not depend on the issue run once; the others run for every issue.
#include "core/commands/CommandResult.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

class TWorkspace;

namespace BacktestText {
inline constexpr const char* Caption = "历史回测";
inline constexpr const char* Progress = "正在进行历史回测，请稍等 ...";
// SYSTEM/"TicketPrice": the price of one ticket in 元.
inline constexpr const char* PriceKey = "TicketPrice";
} // namespace BacktestText

// Amounts are counted in fen (1/100 元).
inline constexpr int64_t DefaultTicketPrice = 200;
// "-65.00": 元 with two decimals.
std::string YuanText(int64_t fen);
// "2", "2.5", "0.50" (at most two decimals, not negative) as fen; false for anything else.
bool ParseYuan(std::string_view text, int64_t& fen);

struct TBacktestRow {
    std::string Issue;
    std::string DrawCode;         // as the prize check takes it: "01 05 ... 30 + 08"
    int64_t Tickets = 0;          // single tickets kept
    int64_t Cost = 0;             // fen
    int64_t Won = 0;              // fen
    int64_t Balance = 0;          // fen: won minus cost, summed over this issue and those before
    std::vector<int64_t> Winners; // per prize level, in the order of TBacktestResult::Levels
};

struct TBacktestSummary {
    int64_t Issues = 0;
    int64_t Tickets = 0;
    int64_t Cost = 0;         // fen
    int64_t Won = 0;          // fen
    double ReturnPercent = 0; // won / cost * 100; 0 without cost
    std::vector<int64_t> Winners;
    // The issue that won the most (the first of equals); empty when nothing was won.
    std::string BestIssue;
    int64_t BestWon = 0;
    // The longest run of issues in a row without any prize, its first and last issue.
    int64_t LongestDry = 0;
    std::string DryFrom, DryTo;
};

struct TBacktestResult {
    TCommandResult Command;
    std::vector<std::string> Levels; // the prize levels' GradeName, by GradeID
    int64_t Price = 0;               // fen per ticket
    bool FromStore = false;          // the store was played instead of the plan's bet
    std::vector<TBacktestRow> Rows;  // every issue played (those before a cancel)
    TBacktestSummary Summary;
};

class TBacktestCommand {
public:
    std::filesystem::path Plan; // a plan or filter-setting file
    std::string From, To;       // the issue range, both included
    // Fen per ticket; without it SYSTEM/"TicketPrice", else 2 元.
    std::optional<int64_t> Price;
    // "只用过滤条件": play the current store instead of the plan's bet. A file without a bet
    // part plays the store too.
    bool UseStore = false;
    // Threads of a pass; 0: one per core this process may run on.
    int Threads = 0;

    TBacktestResult Execute(TWorkspace& workspace) const;

    // SYSTEM/"TicketPrice" in fen; 2 元 when it is missing or not an amount.
    static int64_t DefaultPrice(TWorkspace& workspace);
};

TBacktestSummary SummarizeBacktest(const std::vector<TBacktestRow>& rows, size_t levels);
// The winners of a row as "名称×个数" joined by ",", levels without winners left out.
std::string BacktestWinnersText(const TBacktestResult& result, const TBacktestRow& row);
// The summary as the window and the command line show it, lines separated by CR LF.
std::string BacktestSummaryText(const TBacktestResult& result);
// "保存": the rows as CSV, UTF-8 with a byte order mark, CR LF line ends (docs/FORMATS.md).
std::string BacktestCsv(const TBacktestResult& result);

} // namespace jdx
