#pragma once
// Validation of a batch at the level of whole plans: for every ticket of a list, which plans
// (or, for a list of batches, which batches) would remove it, the count and the verdict of
// the window. Rows go to a sink as they are judged: the HTML report "~FltCheck.htm" and the
// command line's tab-separated lines are two sinks.
#include "core/commands/BatchCommand.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* FltCheckReportName = "~FltCheck.htm";

namespace BatchCheckText {
inline constexpr const char* NoRemoved = "过滤结果为空，请先进行投注和过滤操作！";
inline constexpr const char* NoStore = "投注结果为空，请先进行投注操作！";
inline constexpr const char* Progress = "正在进行过滤条件校验，请稍等 ...";
inline constexpr const char* PlansTitle = "博远网金鼎星过滤软件批量方案过滤校验结果";
inline constexpr const char* BatchesTitle = "博远网金鼎星过滤软件批量批量方案过滤校验结果";
} // namespace BatchCheckText

struct TBatchCheckRow {
    std::string Ticket;
    std::vector<bool> Killed; // one per plan or batch
    int Count = 0;
    bool Removed = false;
};

class IBatchCheckSink {
public:
    virtual ~IBatchCheckSink() = default;
    virtual bool Begin(TBatchKind kind, size_t columns) = 0;
    virtual bool Row(const TBatchCheckRow& row) = 0;
    virtual bool End() = 0;
};

struct TBatchCheckResult {
    bool Done = false; // the sink has every row judged (also after a cancel)
    bool Cancelled = false;
    std::string Message; // a refusal, or the cancel message
};

class TWorkspace;

class TBatchFltCheck {
public:
    // The list and the window: for plans the window counts only when on, for batches its
    // two values count whether or not it is on. Ticks play no part. workDir: default the
    // workspace's.
    static TBatchCheckResult Run(TWorkspace& workspace, TBatchKind kind, const TPlanList& list,
                                 const std::vector<std::string>& tickets, IBatchCheckSink& sink,
                                 const std::filesystem::path& workDir = {});
};

// The HTML report, written beside the target and renamed over it at End.
class TBatchFltCheckReport : public IBatchCheckSink {
public:
    explicit TBatchFltCheckReport(std::filesystem::path target);
    ~TBatchFltCheckReport() override;
    bool Begin(TBatchKind kind, size_t columns) override;
    bool Row(const TBatchCheckRow& row) override;
    bool End() override;

private:
    bool Put(const std::string& text);
    std::string HeaderRow() const;

    std::unique_ptr<class TAtomicFile> FFile;
    TBatchKind FKind = TBatchKind::Plans;
    size_t FColumns = 0;
    std::vector<int64_t> FKills;
    int64_t FRows = 0;
};

} // namespace jdx
