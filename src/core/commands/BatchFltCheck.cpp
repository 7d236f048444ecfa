#include "core/commands/BatchFltCheck.h"

#include "core/filters/Filter.h"
#include "core/filters/FltCheckReport.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/DataHome.h"
#include "core/shell/Gbk.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <memory>

namespace jdx {
namespace {

constexpr int64_t ProgressStep = 500;

// The page declares its charset here, so the encoding applied in Put has to stay in step with it.
// The title is inserted without escaping and must be plain text.
std::string Head(const char* title) {
    return std::string("<html><head><title>") + title +
           "</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
           "<style>body,td{font-size:12px;font-family:宋体;color:#555555}</style></head><body>"
           "<p align=\"center\"><b>" +
           title + "</b></p>\r\n";
}

std::string PlanTable(size_t plans) {
    // The width adds up the columns: 160 for the ticket, 50 for each plan and 50 each for verdict
    // and count. Three plans give 160 + 150 + 100 = 410.
    return "<table border=\"1\" width=\"" + std::to_string(160 + 50 * plans + 100) +
           "\" cellspacing=\"0\" cellpadding=\"0\" align=\"center\" style=\"BORDER-COLLAPSE: "
           "collapse\" bordercolor=#669999>";
}

const char* Mark(bool killed) {
    return killed ? "<font color=red>×</font>" : "<font color=blue>√</font>";
}

const char* Verdict(bool removed) {
    return removed ? "<font color=red>滤除</font>" : "<font color=blue>保留</font>";
}

} // namespace

TBatchCheckResult TBatchFltCheck::Run(TWorkspace& workspace, TBatchKind kind, const TPlanList& list,
                                      const std::vector<std::string>& tickets,
                                      IBatchCheckSink& sink, const std::filesystem::path& workDir) {
    if (tickets.empty()) {
        std::error_code ec;
        const std::filesystem::path folder = workDir.empty() ? workspace.Home().WorkDir : workDir;
        return {false, false,
                std::filesystem::exists(folder / CurStoreName, ec) ? BatchCheckText::NoStore
                                                                   : BatchCheckText::NoRemoved};
    }
    // Plans are one batch whose window decides; batches each keep their own window.
    std::vector<std::unique_ptr<TBatchFltFactory>> batches;
    if (kind == TBatchKind::Plans) {
        auto& batch = batches.emplace_back(
            std::make_unique<TBatchFltFactory>(workspace, workspace.FilterClasses()));
        batch->FProjects = list.Projects;
        if (!batch->PrepareAll())
            return {false, false, BatchText::BadCondition + batch->FailedPlan()};
    } else {
        for (const TFltProject& entry : list.Projects) {
            auto& batch = batches.emplace_back(
                std::make_unique<TBatchFltFactory>(workspace, workspace.FilterClasses()));
            if (batch->LoadPlanList(entry.FileName) && !batch->PrepareAll())
                return {false, false, BatchText::BadCondition + entry.FileName};
        }
    }
    const int32_t low = kind == TBatchKind::Plans && !list.WindowOn ? 0 : list.WindowMin;
    const int32_t high = kind == TBatchKind::Plans && !list.WindowOn ? 0 : list.WindowMax;
    const size_t columns = kind == TBatchKind::Plans ? list.Projects.size() : batches.size();
    TBatchCheckResult result{true, false, {}};
    if (!sink.Begin(kind, columns))
        return {false, false, "对不起，过滤校验失败！"};
    IProgress& progress = workspace.Progress();
    progress.SetMax(static_cast<int64_t>(tickets.size()));
    progress.SetMessage(BatchCheckText::Progress);
    progress.SetCancelled(false);
    progress.SetPosition(0);
    TBatchCheckRow row;
    for (size_t i = 0; i < tickets.size(); ++i) {
        if (i % ProgressStep == 0 && i > 0) {
            progress.SetPosition(static_cast<int64_t>(i));
            if (progress.Cancelled()) {
                result.Cancelled = true;
                result.Message = BatchText::Cancelled;
                break;
            }
        }
        row.Ticket = Trim(tickets[i]);
        CurTicket() = TLtcResult::TextToNumbers(row.Ticket);
        row.Killed.clear();
        if (kind == TBatchKind::Plans) {
            for (const auto& registry : batches.front()->FRegistries)
                row.Killed.push_back(registry->IsKilled(row.Ticket));
        } else {
            for (const auto& batch : batches)
                row.Killed.push_back(batch->BatchIsKilled(row.Ticket));
        }
        row.Count = static_cast<int>(std::count(row.Killed.begin(), row.Killed.end(), true));
        row.Removed = row.Count < low || row.Count > high;
        if (!sink.Row(row))
            return {false, false, "对不起，过滤校验失败！"};
    }
    progress.Close();
    if (!sink.End())
        return {false, result.Cancelled, "对不起，过滤校验失败！"};
    return result;
}

// Only the target is handed over here; the file is opened in Begin, so a report that is never
// begun opens nothing.
TBatchFltCheckReport::TBatchFltCheckReport(std::filesystem::path target)
    : FFile(std::make_unique<TAtomicFile>(std::move(target))) {}

// Destroying the unique_ptr needs the complete TAtomicFile, which this source file includes.
TBatchFltCheckReport::~TBatchFltCheckReport() = default;

bool TBatchFltCheckReport::Put(const std::string& text) {
    return FFile->Write(EncodeFileText(text));
}

// The last two columns differ in order: plans show the verdict before the count, batches the count
// before the verdict. Row has to write its cells in the same order.
std::string TBatchFltCheckReport::HeaderRow() const {
    std::string row = "<tr align=\"center\" bgcolor=\"#C0C0C0\">";
    if (FKind == TBatchKind::Plans) {
        row += "<td width=\"160\" height=\"25\">被校验投注</td>";
        for (size_t k = 1; k <= FColumns; ++k)
            row += "<td width=\"50\">方案" + std::to_string(k) + "</td>";
        return row + "<td width=\"50\">判定</td><td width=\"50\">容错</td></tr>";
    }
    row += "<td nowrap>被校验投注</td>";
    for (size_t k = 1; k <= FColumns; ++k)
        row += "<td width=\"40\">批量" + std::to_string(k) + "</td>";
    return row + "<td width=\"40\">容错</td><td width=\"40\">判定</td></tr>";
}

bool TBatchFltCheckReport::Begin(TBatchKind kind, size_t columns) {
    FKind = kind;
    FColumns = columns;
    FKills.assign(columns, 0);
    FRows = 0;
    if (!FFile->Open())
        return false;
    // For plans the header is a closed table of its own, and each row follows as another table of
    // equal width, so the columns line up through their fixed widths. For batches one table stays
    // open until End closes it.
    if (kind == TBatchKind::Plans)
        return Put(Head(BatchCheckText::PlansTitle) + PlanTable(columns) + HeaderRow() +
                   "</table>\r\n");
    return Put(Head(BatchCheckText::BatchesTitle) +
               "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" align=\"center\" "
               "style=\"BORDER-COLLAPSE: collapse\" bordercolor=#669999>" +
               HeaderRow() + "\r\n");
}

bool TBatchFltCheckReport::Row(const TBatchCheckRow& row) {
    ++FRows;
    std::string text;
    if (FKind == TBatchKind::Plans) {
        text = PlanTable(FColumns) + "<tr align=\"center\"><td width=\"160\">" +
               HtmlEscape(row.Ticket) + "</td>";
        for (bool killed : row.Killed)
            text += std::string("<td width=\"50\">") + Mark(killed) + "</td>";
        text += std::string("<td width=\"50\">") + Verdict(row.Removed) + "</td><td width=\"50\">" +
                std::to_string(row.Count) + "</td></tr></table>\r\n";
        return Put(text);
    }
    text = "<tr align=\"center\"><td nowrap>" + HtmlEscape(row.Ticket) + "</td>";
    for (size_t b = 0; b < row.Killed.size(); ++b) {
        text += std::string("<td>") + Mark(row.Killed[b]) + "</td>";
        // The kills are summed per batch for the footer. The index is valid because Run announces
        // as many columns in Begin as each row has verdicts.
        FKills[b] += row.Killed[b] ? 1 : 0;
    }
    text +=
        "<td>" + std::to_string(row.Count) + "</td><td>" + Verdict(row.Removed) + "</td></tr>\r\n";
    return Put(text);
}

bool TBatchFltCheckReport::End() {
    std::string tail;
    if (FKind == TBatchKind::Batches) {
        std::string killed = "<tr align=\"center\"><td nowrap>过滤注数</td>";
        std::string kept = "<tr align=\"center\"><td nowrap>保留注数</td>";
        for (int64_t kills : FKills) {
            killed += "<td>" + std::to_string(kills) + "</td>";
            // Kept tickets are derived from the rows written: 10 rows with 3 kills by a batch give
            // 7. After a cancel this covers only the tickets judged so far.
            kept += "<td>" + std::to_string(FRows - kills) + "</td>";
        }
        tail = HeaderRow() + killed + "<td colspan=2>过滤注数</td></tr>" + kept +
               "<td colspan=2>保留注数</td></tr></table>";
    }
    // The commit is reached only if the closing text was written, so a failed last write does not
    // put a cut-off page in place.
    return Put(tail + "</body></html>") && FFile->Commit();
}

} // namespace jdx
