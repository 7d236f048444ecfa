#include "core/commands/AideCommand.h"

#include "core/commands/OverwriteQuestion.h"

#include "core/filters/FilterFactory.h"
#include "core/filters/advanced/SupFilter.h"
#include "core/lottery/dmAdoBase.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace jdx {
namespace {

// A condition's lines, and the separator that joins them again.
std::vector<std::string> ConditionLines(const std::string& condition, std::string& separator) {
    // The separator is chosen once for the whole text: a single "\r\n" anywhere selects it,
    // otherwise "\r" is used. Empty lines are dropped, so they do not come back when the lines are
    // joined.
    separator = condition.find("\r\n") != std::string::npos ? "\r\n" : "\r";
    std::vector<std::string> lines;
    for (std::string_view line : TextLines(condition))
        if (!line.empty())
            lines.emplace_back(line);
    return lines;
}

} // namespace

std::vector<TAideDraw> AideDraws(TdmAdoBase& db, int lotteryId, const std::string& first,
                                 const std::string& second) {
    // BETWEEN needs its lower bound first, so the direction also decides how the two texts are
    // bound. For "2026010" and "2026001" the order is ascending and the bounds are swapped; equal
    // texts also take the ascending path.
    const bool descending = first < second;
    const std::string sql = std::string("SELECT Issue, ResultA1 FROM LotteryIssue WHERE "
                                        "LotteryID = ? AND Issue BETWEEN ? AND ? AND "
                                        "ResultA1 <> '' ORDER BY Issue ") +
                            (descending ? "DESC" : "ASC");
    std::vector<TAideDraw> draws;
    try {
        TSqlStmt query(db.Connection(), sql);
        query.BindAll(
            {int64_t{lotteryId}, descending ? first : second, descending ? second : first});
        while (query.Step())
            draws.push_back({query.Text(0), Trim(query.Text(1))});
    } catch (const TSqlError&) {
        // Rows read before the error are dropped, so the caller gets either the full range or an
        // empty list.
        draws.clear();
    }
    return draws;
}

std::vector<std::string> AideSampleLines(const std::vector<std::string>& lines,
                                         int numbersPerTicket) {
    std::vector<std::string> kept;
    // Six numbers give 3 * 6 - 1 = 17 bytes. Length is the sole test here; the content of a line
    // is not looked at.
    const size_t length = static_cast<size_t>(3 * numbersPerTicket - 1);
    for (const std::string& line : lines)
        if (line.size() == length)
            kept.push_back(line);
    return kept;
}

TBatFltSet MakeAideSet(const std::vector<TAideDraw>& samples, bool deleteOutliers, int percent,
                       std::string issueFrom, std::string issueTo) {
    TBatFltSet set;
    for (const TAideDraw& sample : samples) {
        set.Samples.push_back(sample.KjCode);
        set.SampleIssues.push_back(sample.Issue);
    }
    if (std::any_of(samples.begin(), samples.end(), [](auto& s) { return s.Issue.empty(); }))
        set.SampleIssues.clear();
    set.DeleteOutliers = deleteOutliers;
    set.CoverageRate = std::llround(percent / 100.0 * 10000);
    set.IssueFrom = Trim(issueFrom);
    set.IssueTo = Trim(issueTo);
    if (set.IssueFrom > set.IssueTo)
        std::swap(set.IssueFrom, set.IssueTo);
    set.Parsed.resize(set.Samples.size());
    return set;
}

TAideResult TAideCommand::Execute(TWorkspace& workspace, const std::filesystem::path& plan,
                                  TBatFltSet& set, const std::filesystem::path& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(plan, ec))
        return {false, AideText::PlanFailed, 0};
    if (set.Samples.empty())
        return {false, AideText::NoSamples, 0};
    if (!MayReplace(workspace.Prompt(), out))
        return {false, MessageText(FileKept(out)), 0};
    TFilterFactory registry(workspace, workspace.FilterClasses());
    try {
        registry.LoadFromFile(plan);
    } catch (const std::exception&) {
        return {false, AideText::PlanFailed, 0};
    }
    int changed = 0;
    for (int i = 0; i < registry.Count(); ++i) {
        TFilter* filter = registry.Filters(i);
        const std::string condition = registry.ResolveCondition(filter->FCondition);
        std::string separator;
        std::vector<std::string> lines = ConditionLines(condition, separator);
        const std::string stored = filter->FCondition;
        int n = 0;
        try {
            n = filter->RunBatchAide(lines, set);
        } catch (const std::exception&) {
            n = 0; // a filter whose class is not built has no aide
        }
        if (n <= 0) {
            filter->FCondition = stored; // an aide may have tried the text on itself
            continue;
        }
        changed += n;
        std::string text;
        for (const std::string& line : lines)
            text += line + separator;
        filter->FCondition = registry.StoreCondition(text, filter->FName);
    }
    // The plan with the new conditions goes to out in one write: a failure leaves no file.
    TExtIniFile written(plan);
    written.AutoSave = false;
    registry.SaveToIni(written);
    if (!written.SaveTo(out))
        return {false, WriteFailureText(written.LastErrno(), AideText::SaveFailed), changed};
    return {true, BatchAideDoneText(changed), changed};
}

} // namespace jdx
