#pragma once
// "类162注校验选注": the tickets of the store judged against each other. The three selections
// (standard, grouped, fast) keep the tickets whose counts of other tickets sharing a given
// number of numbers lie in ranges and rewrite the store with them; the check statistics
// list every ticket's count; the history hit statistics count how the tickets hit one draw.
#include "core/shell/Progress.h"
#include "core/stats/PairMatchCounter.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

class TdmAdoBase;
class TWorkspace;

inline constexpr const char* PairsCaption = "类162注校验选注";
inline constexpr const char* PairsEmptyConditionText = "校验条件为空，请先设置校验条件！";
inline constexpr const char* PairsNoDrawText = "该期数据不存在请选择正确的历史数据!";
inline constexpr const char* PairsCancelledText = "校验选注操作被用户取消！";
inline constexpr const char* PairsSaveFailedText = "对不起，投注结果保存失败！";

std::string PairsKeptText(int64_t kept);       // "处理后总投注数为：N注"
std::string PairsCheckMessage(int count);      // the fast check's progress text for N = count
std::string PairsStatMessage(int count);       // the statistics' progress text
std::string PairsStandardMessage();            // standard and grouped checks
std::string PairsStatColumnCaption(int count); // "[ 匹配N号码个数 ]"

// A standard-check row: counter K of a ticket must lie in [Min, Max].
struct TPairsRow {
    int K = 1;
    int Min = 0;
    int Max = 0;
};

// A grouped-check line "mask:min~max". Kind is the number of "Y" among the first seven
// characters of the upper-cased mask, minus 1: the common count the line counts.
struct TPairsCondition {
    int Kind = -1;
    std::array<bool, 7> Mask{};
    int Min = 0;
    int Max = 0;

    // False with error set when a bound is not a whole number.
    static bool Parse(const std::string& line, TPairsCondition& condition, std::string& error);
};

enum class TPairsMode { Standard, Grouped, Fast };

enum class TPairsOutcome {
    Done,
    Refused,   // bad input; the store is untouched
    Cancelled, // the store is untouched
    Failed,    // the store could not be read or written; the store is untouched
};

struct TPairsSelectInput {
    TPairsMode Mode = TPairsMode::Fast;
    std::vector<TPairsRow> Rows;    // standard: the ticked rows, K = 1 … 4 in order
    std::vector<std::string> Lines; // grouped: the condition lines in list order
    bool Allow = false;             // error allowance (standard and grouped)
    int Err1 = 0;
    int Err2 = 0;
    int Count = 6; // fast: CombCount
    int FastMin = 0;
    int FastMax = 0;
    int CodeCount = 7; // CodeCountA: rows need K <= CodeCount - 1
    std::filesystem::path Store;
    IProgress* Progress = nullptr;
    TPairCountOptions Counting;
};

struct TPairsSelectResult {
    TPairsOutcome Outcome = TPairsOutcome::Done;
    int64_t Before = 0;
    int64_t Kept = 0;
    std::string Message;
};

struct TPairsStatInput {
    int Count = 6;
    std::filesystem::path Store;
    IProgress* Progress = nullptr;
    TPairCountOptions Counting;
    // Every ticket's counter in store order, a run of tickets at a time: the run's first
    // ticket (0-based), its records as stored (recordLength bytes each, padded) and one
    // counter per record. The store's tickets are never held at once.
    std::function<void(int64_t first, std::string_view records, int recordLength,
                       const std::vector<uint32_t>& counts)>
        OnRun;
};

struct TPairsStatResult {
    TPairsOutcome Outcome = TPairsOutcome::Done;
    int64_t Tickets = 0;
    std::string Message;
};

struct TPairsHitsInput {
    std::string Draw; // the draw's basic numbers as ticket text; empty puts every ticket at 0
    int Count = 6;    // only for the progress text
    std::filesystem::path Store;
    IProgress* Progress = nullptr;
};

struct TPairsHitsResult {
    TPairsOutcome Outcome = TPairsOutcome::Done;
    std::vector<int64_t> Hits; // tickets hitting 0, 1, … numbers; at least eight counters
    std::string Message;
};

class TPairsCommand {
public:
    // Under the home's writer lock, with an undo step once the store was rewritten.
    static TPairsSelectResult Select(TWorkspace& workspace, const TPairsSelectInput& input);
    static TPairsStatResult Stat(const TPairsStatInput& input);
    static TPairsHitsResult Hits(const TPairsHitsInput& input);

    // The basic numbers of the issue's draw of the lottery, trimmed; empty when it has none.
    static std::string DrawText(TdmAdoBase& db, int lotteryId, const std::string& issue);
};

} // namespace jdx
