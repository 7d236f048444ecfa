#include "core/commands/BatchCommand.h"

#include "core/commands/WriteScope.h"
#include "core/filters/Filter.h"
#include "core/filters/FilterRun.h"
#include "core/filters/TicketBlock.h"
#include "core/lottery/LotteryDef.h"
#include "core/shell/DataHome.h"
#include "core/tickets/ChipResult.h"
#include "core/workspace/Workspace.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace jdx {
namespace {

// The whole batch as one filter of a registry, so the filter run streams the store for it
// and hands it the store's blocks.
class TBatchVerdict : public TFilter {
public:
    using TJudge = std::function<bool(std::string_view)>;
    using TBlockJudge = std::function<void(const TTicketBlock& block,
                                           std::span<const uint8_t> which, bool* killed)>;
    TBatchVerdict(TSession& session, TJudge judge, TBlockJudge blockJudge, bool concurrentSafe)
        : TFilter(session), FJudge(std::move(judge)), FBlockJudge(std::move(blockJudge)),
          FConcurrentSafe(concurrentSafe) {}
    int ErrorCount(std::string_view ticket) override { return FJudge(ticket) ? 1 : 0; }
    void BlockErrorCounts(const TTicketBlock& block, std::span<const uint8_t> which,
                          int* counts) override {
        std::array<bool, TTicketBlock::Capacity> killed;
        FBlockJudge(block, which, killed.data());
        for (const uint8_t i : which)
            counts[i] = killed[i] ? 1 : 0;
    }
    bool Prepare() override { return true; }
    bool ConcurrentSafe() const override { return FConcurrentSafe; }

private:
    TJudge FJudge;
    TBlockJudge FBlockJudge;
    bool FConcurrentSafe;
};

std::filesystem::path WorkFolder(const TWorkspace& workspace, const TBatchInput& input) {
    return input.WorkDir.empty() ? workspace.Home().WorkDir : input.WorkDir;
}

TBatchResult Refused(std::string message) {
    return {TBatchOutcome::Refused, std::move(message), 0, 0};
}

// The outer window over the batches' verdicts, asked in order.
bool BatchesKill(const std::vector<std::unique_ptr<TBatchFltFactory>>& batches,
                 const TPlanList& list, std::string_view ticket) {
    // Without a window both bounds are 0, so a single kill removes the ticket.
    const int32_t high = list.WindowOn ? list.WindowMax : 0;
    const int32_t low = list.WindowOn ? list.WindowMin : 0;
    int64_t count = 0;
    for (size_t b = 0; b < batches.size(); ++b) {
        if (!batches[b]->BatchIsKilled(ticket))
            continue;
        ++count;
        // Stops as soon as the answer is certain: the count can only grow, and a kill by an
        // unticked batch removes the ticket whatever the window says. With a window of 0 to 1, one
        // kill by a ticked batch is tolerated and the second one returns here.
        if (count > high || !list.Projects[b].Ticked)
            return true;
    }
    // The lower bound can be judged only after every batch was asked. With a window of 1 to 2, a
    // ticket that no batch kills is removed as well.
    return count < low || count > high;
}

// The same for the tickets of a block.
void BatchesJudge(const std::vector<std::unique_ptr<TBatchFltFactory>>& batches,
                  const TPlanList& list, const TTicketBlock& block, std::span<const uint8_t> which,
                  bool* killed) {
    JudgeByWindow(list.Projects, list.WindowOn ? list.WindowMin : 0,
                  list.WindowOn ? list.WindowMax : 0, which, killed,
                  [&](size_t b, std::span<const uint8_t> open, bool* removes) {
                      batches[b]->BatchJudge(block, open, removes);
                  });
}

TBatchResult Stream(TWorkspace& workspace, const TBatchInput& input, TBatchVerdict::TJudge judge,
                    TBatchVerdict::TBlockJudge blockJudge, bool concurrentSafe) {
    TFilterFactoryBase registry(workspace);
    registry.Add(std::make_unique<TBatchVerdict>(workspace, std::move(judge), std::move(blockJudge),
                                                 concurrentSafe));
    TFilterRun run(registry);
    run.WorkDir = WorkFolder(workspace, input);
    run.Threads = input.Threads;
    run.Game = &workspace.CurrentLottery();
    run.CommitCancelled = false;
    run.ProgressMessage = BatchText::Running;
    run.RunFilter(false, {});
    TBatchResult result;
    switch (run.Outcome()) {
    case TFilterOutcome::Done: {
        result.Outcome = TBatchOutcome::Done;
        result.Kept = run.KeptCount();
        result.Removed = run.RemovedCount();
        result.Message = "过滤前为：" + std::to_string(result.Kept + result.Removed) +
                         " 注。\r\n过滤后为：" + std::to_string(result.Kept) + " 注。\r\n\r\n" +
                         (result.Kept < 1 ? FilterText::NoneKept : FilterText::SomeKept);
        break;
    }
    case TFilterOutcome::Cancelled:
        result = {TBatchOutcome::Cancelled, BatchText::Cancelled, 0, 0};
        break;
    case TFilterOutcome::NotRun:
        result = Refused(BatchText::EmptyStore);
        break;
    case TFilterOutcome::Failed:
        result.Outcome = TBatchOutcome::Failed; // the run has shown its warning
        break;
    }
    return result;
}

TBatchResult RunPlans(TWorkspace& workspace, const TBatchInput& input) {
    TBatchFltFactory batch(workspace, workspace.FilterClasses());
    batch.FProjects = input.List.Projects;
    batch.FTotalOn = input.List.WindowOn;
    batch.FTotalMin = input.List.WindowOn ? input.List.WindowMin : 0;
    batch.FTotalMax = input.List.WindowOn ? input.List.WindowMax : 0;
    workspace.Progress().SetMessage(BatchText::Preparing);
    if (!batch.PrepareAll()) {
        workspace.Progress().Close();
        return Refused(BatchText::BadCondition + batch.FailedPlan());
    }
    return Stream(
        workspace, input, [&batch](std::string_view ticket) { return batch.BatchIsKilled(ticket); },
        [&batch](const TTicketBlock& block, std::span<const uint8_t> which, bool* killed) {
            batch.BatchJudge(block, which, killed);
        },
        batch.ConcurrentSafe());
}

TBatchResult RunBatches(TWorkspace& workspace, const TBatchInput& input) {
    std::vector<std::unique_ptr<TBatchFltFactory>> batches;
    bool concurrentSafe = true;
    workspace.Progress().SetMessage(BatchText::Preparing);
    for (const TFltProject& entry : input.List.Projects) {
        auto& batch = batches.emplace_back(
            std::make_unique<TBatchFltFactory>(workspace, workspace.FilterClasses()));
        // A batch file that vanished since the check has no plans and removes nothing.
        if (batch->LoadPlanList(entry.FileName) && !batch->PrepareAll()) {
            workspace.Progress().Close();
            return Refused(BatchText::BadCondition + entry.FileName);
        }
        concurrentSafe = concurrentSafe && batch->ConcurrentSafe();
    }
    if (TChipResult::RecordCountOf(WorkFolder(workspace, input) / CurStoreName) < 1) {
        workspace.Progress().Close();
        return Refused(BatchText::NoTickets);
    }
    return Stream(
        workspace, input,
        [&](std::string_view ticket) { return BatchesKill(batches, input.List, ticket); },
        [&](const TTicketBlock& block, std::span<const uint8_t> which, bool* killed) {
            BatchesJudge(batches, input.List, block, which, killed);
        },
        concurrentSafe);
}

} // namespace

TBatchKind BatchKindOf(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Only ASCII capitals are lowered, so ".BBB" is recognised as well and other bytes of the
    // extension stay as they are.
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return ext == std::string(".") + BatchBatchListExt ? TBatchKind::Batches : TBatchKind::Plans;
}

std::string CheckPlans(const TArrFltProject& projects, const std::filesystem::path& workDir) {
    std::error_code ec;
    if (!std::filesystem::exists(workDir / CurStoreName, ec))
        return BatchText::EmptyStore;
    if (projects.empty())
        return BatchText::EmptyList;
    for (const TFltProject& project : projects)
        if (!std::filesystem::exists(project.FileName, ec))
            return BatchText::MissingPlan + project.FileName;
    return {};
}

TBatchResult TBatchCommand::Execute(TWorkspace& workspace, const TBatchInput& input) {
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return Refused(MessageText(TWriteScope::Busy()));
    const std::filesystem::path store = WorkFolder(workspace, input) / CurStoreName;
    std::error_code ec;
    const auto size = std::filesystem::file_size(store, ec);
    if (input.Kind == TBatchKind::Plans && (ec || size <= 4))
        return Refused(BatchText::EmptyStore);
    if (std::string message = CheckPlans(input.List.Projects, WorkFolder(workspace, input));
        !message.empty())
        return Refused(message);
    if (!scope.BeginUndo())
        return {TBatchOutcome::Failed, MessageText(scope.SnapshotFailed()), 0, 0};
    return input.Kind == TBatchKind::Plans ? RunPlans(workspace, input)
                                           : RunBatches(workspace, input);
}

} // namespace jdx
