#pragma once
// The command "过滤校验": the filters of a registry replayed against one ticket, the store,
// the tickets of the last filter run or the winning numbers of a range of past draws, into
// the HTML report. No ticket file and no filter setting changes. After a history report,
// when asked, the efficiency of each filter: how many of the range's winners it removes
// against the share of the current store it removes.
#include "core/filters/FilterFactoryBase.h"
#include "core/shell/UserPrompt.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace jdx {

namespace ValidateText {
inline constexpr const char* EmptyTicket = "请录入完整的单式投注结果后执行单注校验！";
inline constexpr const char* NoStore = "投注结果为空，请先进行投注操作！";
inline constexpr const char* NoRemoved = "过滤结果为空，请先进行投注和过滤操作！";
inline constexpr const char* Failed = "对不起，过滤校验失败！\r\n";
inline constexpr const char* EfficiencyTitle = "过滤效率";
} // namespace ValidateText

// The tag of the menu entry and of each tab's "开始校验".
enum class TValidateMode { Single = 0, Store = 1, Removed = 2, History = 3 };

struct TFilterEfficiency {
    std::string FilterName;
    int64_t WinnersRemoved = 0;
    int64_t Draws = 0;
    int64_t StoreRemoved = 0;
    int64_t StoreTickets = 0;

    // Percent of the store the filter removes (0 without a store).
    double StoreShare() const;
    // Share of winners removed over share of the store removed; below 1 the filter removes
    // winners less often than it removes tickets at large. Negative when undefined.
    double Ratio() const;
};

struct TValidateInput {
    TValidateMode Mode = TValidateMode::Single;
    std::string Ticket; // Single: as typed
    // Off: only the conditions a ticket breaks (and the plug-ins' texts) make rows.
    bool ShowAll = true;
    std::string IssueFrom, IssueTo;
    // History: also the efficiency of each filter, which reads the whole store once.
    bool Efficiency = false;
    std::filesystem::path Report; // empty: "~FltCheck.htm" in WorkDir
    // Every filter result that makes rows, in report order.
    std::function<void(const std::string& ticket, const TDebugResult& result)> OnResult;
};

enum class TValidateOutcome { Done, Cancelled, Refused, Failed };

struct TValidateResult {
    TValidateOutcome Outcome = TValidateOutcome::Refused;
    std::string Message; // refusal or failure text
    std::string Hint;    // what would make a refused validation work (TCommandResult::Hint)
    std::filesystem::path Report;
    int64_t Tickets = 0;
    int64_t Rows = 0;
    int64_t Bytes = 0;
    // History mode: one entry per filter of the registry that could be prepared.
    std::vector<TFilterEfficiency> Efficiency;
    // The names of the filters whose condition could not be prepared: the report names
    // them and goes on without them, and the front ends say so after it.
    std::vector<std::string> Unprepared;
    // Unprepared as one text a line (empty when every filter took part).
    std::string UnpreparedText() const;
};

class TValidateCommand {
public:
    explicit TValidateCommand(TFilterFactoryBase& registry) : FRegistry(registry) {}

    // The working folder (default: that of the registry's session).
    std::filesystem::path WorkDir;
    // Asked before a report file the user named replaces an existing file; without a
    // prompt such a file is kept.
    IUserPrompt* Prompt = nullptr;

    TValidateResult Execute(const TValidateInput& input);

    // The typed ticket when its trimmed length is that of a full single ticket of the
    // lottery, else "".
    static std::string SingleTicket(const TLotteryInfo& lottery, const std::string& text);
    // ResultA1 of the session's lottery's draws with Issue in [from, to], trimmed, oldest
    // first; draws without numbers are skipped.
    static std::vector<std::string> HistoryTickets(TSession& session, const std::string& from,
                                                   const std::string& to);
    // Per filter: the winners it removes (Verdict not 0) and, in one pass over the store on
    // every core the filters allow, the store tickets it removes. The filters are prepared
    // but for those of skipped (indexes), which get no entry; the registry's session shows
    // the pass.
    static std::vector<TFilterEfficiency> MeasureEfficiency(TFilterFactoryBase& registry,
                                                            const std::vector<std::string>& winners,
                                                            const std::filesystem::path& store,
                                                            const std::vector<int>& skipped = {});
    // The summary table of the report, on one line (a page of the window shows whole lines).
    static std::string EfficiencyHtml(const std::vector<TFilterEfficiency>& rows);

private:
    std::filesystem::path Work(const char* name) const;

    TFilterFactoryBase& FRegistry;
};

} // namespace jdx
