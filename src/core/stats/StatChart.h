#pragma once
// The chart engine of the statistics window and its assistants: one value per past draw of a
// range for an attribute, a position or a filter kind, shown as a trend, a histogram or a
// table. Also the parse of an assistant's name and item into the code and its parameters.
#include "core/lottery/LotteryDef.h"
#include "core/lottery/Session.h"
#include "core/lottery/dmLotteryStat.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace jdx {

class TdmLottery;

inline constexpr const char* StatDrawErrorText =
    "开奖历史号码存在错误!\r\r错误原因:存在不符合当前开奖格式的开奖记录!";

// One draw of a statistic's range.
struct TStatDraw {
    std::string Issue;
    std::string Draw; // ticket text (special number appended when the game draws fewer basics)
    TByteArrayChip Numbers;
    TByteArrayChip Special; // the special numbers drawn
};
using TArrStatDraw = std::vector<TStatDraw>;

// One chart point.
struct TStatRec {
    std::string Label;
    int32_t Value = 0;
    std::string Draw;
    std::string Feature;
    bool Match = false;
};
using TArrStatRec = std::vector<TStatRec>;

struct TChartData {
    std::string Title;
    TArrStatRec Points;
    std::vector<int32_t> Second;                 // second quantity, one per point when plotted
    std::vector<std::vector<int32_t>> Positions; // code 1010: one series per position
    int Draws = 0;                               // skipped draws included
    int Min = 0;
    int Max = 0;
    double Mean = 0;
};

enum class TChartView { Trend, Histogram, Table };

// The drawn issues of [issueMin, issueMax], ascending, and the draw before the first.
TArrStatDraw LoadStatDraws(TdmLottery& db, const TLotteryInfo& lottery, const std::string& issueMin,
                           const std::string& issueMax, TByteArrayChip* drawBefore = nullptr);

// What an assistant opened with a name and an item computes.
struct TAssistantSpec {
    std::string FilterText; // chart title
    std::string ItemText;   // I
    std::string Condition;  // C
    std::string Label;      // Name (Item)
    int Code = 0;
    int Tag = 0; // 0: nothing to compute
};
TAssistantSpec ParseAssistant(const std::string& name, const std::string& item);

// What the history-based codes read of the draws before an issue.
class IStatHistory {
public:
    virtual ~IStatHistory() = default;
    // The miss values going into the issue; false when the issue has no previous issue.
    virtual bool MissInto(const std::string& issue, TNumberCounts& miss) = 0;
    // The numbers whose frequency over the draws before the issue lies in the band (tenths).
    virtual std::string Classify(const std::string& issue, int draws, int low, int high) = 0;
    virtual std::string GoldenPick(const std::string& issue, int draws, int pickSize) = 0;
};

// The database's answers for the session's lottery.
class TDbStatHistory : public IStatHistory {
public:
    explicit TDbStatHistory(TSession& session) : FSession(session), FDb(session.Lottery()) {}
    bool MissInto(const std::string& issue, TNumberCounts& miss) override;
    std::string Classify(const std::string& issue, int draws, int low, int high) override;
    std::string GoldenPick(const std::string& issue, int draws, int pickSize) override;

private:
    TSession& FSession;
    TdmLottery& FDb;
};

class TStatChartEngine {
public:
    // Charts draws of a lottery of this basic rule.
    explicit TStatChartEngine(const TLotBaseRule& rule) : FRule(rule) {}

    IStatHistory* History = nullptr; // codes 501, 502, 551, 802 need it
    // Code 20000: the value an attached line source gives for a draw.
    std::function<int(const TStatDraw& draw)> LineValue;

    // False when the parameters do not parse or a value cannot be computed; the points made
    // so far stay in data.
    bool Run(int code, const std::string& condition, const std::string& item,
             const std::string& mask, const TArrStatDraw& draws, const TByteArrayChip& drawBefore,
             TChartData& data) const;

private:
    TLotBaseRule FRule;
};

// Issue without its first two characters.
std::string ShortIssue(const std::string& issue);
// Bars of distinct values in text order of their labels, with their issue counts.
std::vector<std::pair<std::string, int>> HistogramBars(const TArrStatRec& points);
// Table rows of issue, draw and value, then the total row.
std::string ChartTableRows(const TChartData& data, const std::string& valueTitle);
// A report page from a template: "#caption#", "#content#" and "#updatetime#" replaced.
std::string FillTemplate(std::string page, const std::string& caption, const std::string& content,
                         std::time_t updated);
// Template text of the named file of the session's data home, or a plain page when it is
// missing.
std::string ReadTemplate(const TShellSession& session, const std::string& name);

} // namespace jdx
