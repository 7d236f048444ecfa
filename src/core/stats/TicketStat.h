#pragma once
// Statistics over ticket lines (the store's records or past draws): how often each number
// occurs, how often each combination of one to three numbers occurs, and how the tickets
// spread over the values of an attribute.
#include "core/shell/Progress.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/TicketCheck.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* TicketStoreMissingText =
    "对不起，投注结果文件不存在，请先进行投注操作！";
inline constexpr const char* StatRangeErrorText = "请输入正确的统计范围！";
inline constexpr const char* DistStoreEmptyText = "投注结果为空，请先进行投注操作！";
inline constexpr const char* ComboProgressText = "正在生成统计图表，请稍等 ...";
inline constexpr int TicketPrice = 2;

// Ticket lines in order; the visitor answers false to stop early.
class ITicketLines {
public:
    using TVisitor = std::function<bool(std::string_view line)>;
    // A line and the worker that visits it.
    using TSharedVisitor = std::function<void(int worker, std::string_view line)>;
    virtual ~ITicketLines() = default;
    // False when the lines cannot be read.
    virtual bool ForEach(const TVisitor& visit) const = 0;
    // The last ForEach or ForEachShared stopped at a damaged store.
    virtual bool Damaged() const { return false; }
    // Every line once, on up to SharedWorkers() workers at the same time, in any order. By
    // default on the calling thread as worker 0.
    virtual int SharedWorkers() const { return 1; }
    virtual bool ForEachShared(const TSharedVisitor& visit) const;
};

// The records of a ticket store, trimmed. A record holding a number outside the game is
// not visited: the reading stops there, the store counts as damaged.
class TStoreLines : public ITicketLines {
public:
    TStoreLines(std::filesystem::path store, const TLotteryInfo& game)
        : FStore(std::move(store)), FGame(game) {}
    bool ForEach(const TVisitor& visit) const override;
    bool Damaged() const override { return FDamaged; }
    // Pieces of the store on every core.
    int SharedWorkers() const override;
    bool ForEachShared(const TSharedVisitor& visit) const override;

private:
    std::filesystem::path FStore;
    TTicketCheck FGame;
    mutable bool FDamaged = false;
};

// Lines held in memory (past draws), trimmed.
class TTextLines : public ITicketLines {
public:
    explicit TTextLines(std::vector<std::string> lines) : FLines(std::move(lines)) {}
    bool ForEach(const TVisitor& visit) const override;
    const std::vector<std::string>& Lines() const { return FLines; }

private:
    std::vector<std::string> FLines;
};

// Numbers of a line read two characters at every third position, as ticket texts hold them;
// pieces that are not two digits are skipped.
template <class TVisit> void ForEachLineNumber(std::string_view line, TVisit&& visit) {
    for (size_t at = 0; at + 2 <= line.size(); at += 3) {
        const char a = line[at], b = line[at + 1];
        if (a >= '0' && a <= '9' && b >= '0' && b <= '9')
            visit((a - '0') * 10 + (b - '0'));
    }
}

// ---- number frequency ("单码出号统计")
struct TNumberStat {
    int CodeMin = 1;
    std::vector<int64_t> Counts; // Counts[i]: number CodeMin + i
    int64_t Total = 0;           // "总注数"
    int64_t Single = 0;          // "单式注数"
    int64_t Compound = 0;        // "复式注数"
    int64_t Amount = 0;          // "总金额"
};

// Lines first ... last (1-based; last is lowered to the line count) of tickets of lottery.
// False when the range holds no line or the lines cannot be read.
bool CountNumbers(const TLotteryInfo& lottery, const ITicketLines& lines, int64_t first,
                  int64_t last, TNumberStat& stat);

// ---- combination frequency ("多码组合统计")
struct TComboRow {
    int Index = 0;       // running number from 1
    std::string Numbers; // the subset's ticket text
    int64_t Count = 0;   // lines holding all of its numbers
    std::string Percent; // Count * 100 / lines, "%0.2f"
};

struct TComboStat {
    std::vector<TComboRow> Rows;
    int64_t Lines = 0;
    bool Cancelled = false;
};

// Every k-subset (k = 1 ... 3) of codeMin ... codeMax in enumeration order with the count of
// lines that hold it. Each line adds its own k-subsets to a counter indexed by the subset's
// rank, so the work is C(line, k) per line, not C(range, k). The progress moves every ten
// subsets while rows are made; a cancel keeps the rows made so far.
TComboStat CountCombinations(const ITicketLines& lines, int k, int codeMin, int codeMax,
                             bool onlyDrawn, IProgress* progress = nullptr);

// The plain statistic: every subset tested against every line. For checks and comparisons.
std::vector<int64_t> CountCombinationsPlain(const std::vector<std::string>& lines, int k,
                                            int codeMin, int codeMax);

// ---- attribute distribution ("投注结果分布")
struct TDistStat {
    int Min = 0; // smallest value seen
    int Max = -1;
    int64_t Records = 0;
    std::map<int, int64_t> Counts; // value -> tickets

    int64_t CountOf(int value) const {
        auto it = Counts.find(value);
        return it == Counts.end() ? 0 : it->second;
    }
    std::string PercentOf(int value) const;
};

// False when the lines cannot be read. Big numbers are those of rule.
bool CountDistribution(const TLotBaseRule& rule, const ITicketLines& lines, int code,
                       TPositionMask mask, TDistStat& stat, IProgress* progress = nullptr);

// The report table rows: the value header with "合计", "结果注数" and "百分比(%)".
std::string DistributionTableRows(const std::string& attribute, const TDistStat& stat);

std::string Percent2(int64_t part, int64_t whole);

} // namespace jdx
