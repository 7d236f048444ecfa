#pragma once
// "批量方案过滤" (a batch of plans) and "批量批量方案过滤" (a list of batches) over the
// ticket store. Both stream the store once through the filter run: tickets parsed once,
// every plan judged on the number set, in parallel, with both files written beside the old
// ones and renamed at the end; a refusal or a cancel leaves both files as they were.
#include "core/filters/BatchFltFactory.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace jdx {

namespace BatchText {
inline constexpr const char* EmptyStore = "对不起，投注结果为空，请先进行投注操作！";
inline constexpr const char* EmptyList = "对不起，请选择添加过滤方案文件后再进行批量过滤！";
inline constexpr const char* MissingPlan = "过滤方案文件不存在，请检查或删除后重试！\r\n";
inline constexpr const char* BadCondition = "过滤条件设置错误，过滤操作被取消！\r\n";
inline constexpr const char* Cancelled = "批量过滤操作被取消！";
inline constexpr const char* NoTickets = "投注结果为空，过滤操作被取消！";
inline constexpr const char* Preparing = "正在进行批量过滤准备，请稍等 ...";
inline constexpr const char* Running = "正在进行批量过滤处理，请稍等 ...";
} // namespace BatchText

enum class TBatchKind { Plans, Batches };
enum class TBatchOutcome { Done, Refused, Cancelled, Failed };

struct TBatchInput {
    TBatchKind Kind = TBatchKind::Plans;
    // The entries and the window (off means 0 and 0).
    TPlanList List;
    std::filesystem::path WorkDir; // default: the workspace's
    int Threads = 0;               // 0: one worker per core
};

struct TBatchResult {
    TBatchOutcome Outcome = TBatchOutcome::Refused;
    std::string Message; // empty when a failure was shown as a warning already
    int64_t Kept = 0;
    int64_t Removed = 0;
};

// The kind a list file names by its extension (".bbb": batches, anything else: plans).
TBatchKind BatchKindOf(const std::filesystem::path& file);

// The message of the dialogs' check before a run or a validation, empty when the list
// may run: the store of workDir exists, the list is not empty and every entry's file exists.
std::string CheckPlans(const TArrFltProject& projects, const std::filesystem::path& workDir);

class TWorkspace;

class TWorkspace;

// Runs under the home's writer lock; its undo step is taken once the run replaced the store.
class TBatchCommand {
public:
    static TBatchResult Execute(TWorkspace& workspace, const TBatchInput& input);
};

} // namespace jdx
