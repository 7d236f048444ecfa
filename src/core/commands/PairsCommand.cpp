#include "core/commands/PairsCommand.h"

#include "core/commands/WriteScope.h"
#include "core/lottery/dmAdoBase.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>

namespace jdx {
namespace {

// The zone-A numbers of a record ("01 02 … + 05" counts only the part before "+").
TNumberMask RecordSet(std::string_view record) {
    return TLtcResult::TextToNumberSet(record.substr(0, record.find('+')));
}

struct TStoreTickets {
    TStoreState State = TStoreState::Missing;
    int RecordLength = 0;
    std::vector<TNumberMask> Sets;
    std::vector<std::string> Texts; // only when asked for
};

TStoreTickets ReadTickets(const std::filesystem::path& store, bool withTexts) {
    TStoreTickets tickets;
    TStoreReader reader;
    tickets.State = reader.Open(store);
    if (tickets.State != TStoreState::Ok)
        return tickets;
    tickets.RecordLength = reader.RecordLength();
    tickets.Sets.reserve(static_cast<size_t>(reader.RecordCount()));
    for (std::string_view record; reader.Next(record);) {
        tickets.Sets.push_back(RecordSet(record));
        if (withTexts)
            tickets.Texts.push_back(Trim(record));
    }
    if (reader.Failed())
        tickets.State = TStoreState::Damaged;
    return tickets;
}

// Progress over n tickets, the count's share of the work mapped onto it.
TPairCountOptions WithProgress(TPairCountOptions options, IProgress* progress, size_t n,
                               bool cancellable) {
    if (progress == nullptr)
        return options;
    options.Progress = [progress, n, cancellable](int64_t done, int64_t total) {
        // Position 0 would clear the cancel flag: only a run's start shows it.
        const int64_t position = total > 0 ? done * static_cast<int64_t>(n) / total : 0;
        if (position > 0)
            progress->SetPosition(position);
        return !(cancellable && progress->Cancelled());
    };
    return options;
}

void StartProgress(IProgress* progress, const std::string& message, size_t n) {
    if (progress == nullptr)
        return;
    progress->SetMax(static_cast<int64_t>(n));
    progress->SetMessage(message);
    progress->SetPosition(0);
}

void CloseProgress(IProgress* progress) {
    if (progress != nullptr)
        progress->Close();
}

bool ParseWhole(std::string_view text, int& value) {
    const std::string trimmed = Trim(text);
    const char* const last = trimmed.data() + trimmed.size();
    const auto [end, ec] = std::from_chars(trimmed.data(), last, value);
    return !trimmed.empty() && ec == std::errc() && end == last;
}

// Which tickets a selection keeps, from their counts.
std::vector<bool> Judge(const TPairsSelectInput& input, const std::vector<TPairsRow>& rows,
                        const std::vector<TPairsCondition>& conditions, const TPairCounts& counts,
                        size_t n) {
    std::vector<bool> keep(n, false);
    auto outside = [](uint32_t value, int min, int max) {
        return static_cast<int64_t>(value) < min || static_cast<int64_t>(value) > max;
    };
    for (size_t i = 0; i < n; ++i) {
        int violations = 0;
        bool kept = true;
        switch (input.Mode) {
        case TPairsMode::Standard:
            for (const TPairsRow& row : rows) {
                if (outside(counts.At(i, row.K), row.Min, row.Max) &&
                    (++violations > input.Err2 || !input.Allow)) {
                    kept = false;
                    break;
                }
            }
            kept = kept && !(input.Allow && violations < input.Err1);
            break;
        case TPairsMode::Grouped:
            for (const TPairsCondition& c : conditions)
                violations += outside(c.Kind < 0 ? 0 : counts.At(i, c.Kind), c.Min, c.Max);
            kept = violations == 0 ||
                   (input.Allow && violations >= input.Err1 && violations <= input.Err2);
            break;
        case TPairsMode::Fast:
            kept = !outside(counts.At(i, input.Count), input.FastMin, input.FastMax);
            break;
        }
        keep[i] = kept;
    }
    return keep;
}

// Writes the kept records, in store order, over the store; false with the writer's errno
// in errorNumber (0 when the store could not be read).
bool Rewrite(const std::filesystem::path& store, const std::vector<bool>& keep, int recordLength,
             int codeCount, int& errorNumber) {
    TStoreReader reader;
    if (reader.Open(store) != TStoreState::Ok)
        return false;
    TStoreWriter writer(store, recordLength);
    const auto failed = [&] {
        errorNumber = writer.LastErrno();
        return false;
    };
    if (!writer.Open())
        return failed();
    int32_t kept = 0, compounds = 0;
    size_t i = 0;
    for (std::string_view record; reader.Next(record); ++i) {
        if (i >= keep.size() || !keep[i])
            continue;
        if (!writer.WriteFixed(record))
            return failed();
        ++kept;
        compounds += std::popcount(RecordSet(record)) > codeCount;
    }
    if (reader.Failed() || i != keep.size())
        return false;
    reader.Close();
    writer.SetTicketCount(kept);
    writer.Header().CompoundRecords = compounds;
    return writer.Commit() || failed();
}

} // namespace

std::string PairsKeptText(int64_t kept) {
    return "处理后总投注数为：" + std::to_string(kept) + "注";
}

std::string PairsCheckMessage(int count) {
    return "正在进行" + std::to_string(count) + "码校验处理，请稍等 ...";
}

std::string PairsStatMessage(int count) {
    return "正在进行" + std::to_string(count) + "码统计处理，请稍等 ...";
}

std::string PairsStandardMessage() {
    return "正在进行150注校验处理，请稍等 ...";
}

std::string PairsStatColumnCaption(int count) {
    return "[ 匹配" + std::to_string(count) + "号码个数 ]";
}

bool TPairsCondition::Parse(const std::string& line, TPairsCondition& condition,
                            std::string& error) {
    const std::string upper = UpperAscii(line);
    const size_t colon = upper.find(':');
    const std::string mask = upper.substr(0, colon);
    const size_t tilde = upper.find('~');
    const std::string rest = colon == std::string::npos ? std::string() : upper.substr(colon + 1);
    const size_t restTilde = rest.find('~');
    const std::string minText = rest.substr(0, restTilde);
    const std::string maxText =
        tilde == std::string::npos ? std::string() : upper.substr(tilde + 1, 10);
    condition = {};
    for (size_t k = 0; k < condition.Mask.size() && k < mask.size(); ++k)
        condition.Mask[k] = mask[k] == 'Y';
    condition.Kind =
        static_cast<int>(std::count(condition.Mask.begin(), condition.Mask.end(), true)) - 1;
    for (const auto& [text, value] :
         {std::pair{&minText, &condition.Min}, std::pair{&maxText, &condition.Max}}) {
        if (!ParseWhole(*text, *value)) {
            error = "对不起，校验条件“" + line + "”中的“" + Trim(*text) + "”不是有效的整数！";
            return false;
        }
    }
    return true;
}

TPairsSelectResult TPairsCommand::Select(TWorkspace& workspace, const TPairsSelectInput& input) {
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return {TPairsOutcome::Refused, 0, 0, MessageText(TWriteScope::Busy())};
    TPairsSelectResult result;
    std::vector<TPairsRow> rows;
    for (const TPairsRow& row : input.Rows)
        if (row.K <= input.CodeCount - 1)
            rows.push_back(row);
    std::vector<TPairsCondition> conditions;
    if (input.Mode == TPairsMode::Grouped) {
        if (input.Lines.empty())
            return {TPairsOutcome::Refused, 0, 0, PairsEmptyConditionText};
        for (const std::string& line : input.Lines) {
            TPairsCondition condition;
            std::string error;
            if (!TPairsCondition::Parse(line, condition, error))
                return {TPairsOutcome::Refused, 0, 0, error};
            conditions.push_back(condition);
        }
    }

    const TStoreTickets tickets = ReadTickets(input.Store, false);
    if (tickets.State == TStoreState::Damaged)
        return {TPairsOutcome::Failed, 0, 0, StoreDamagedText};
    const size_t n = tickets.Sets.size();
    result.Before = static_cast<int64_t>(n);

    // The common counts the mode looks at.
    int lowest = 1 << 20, highest = -1;
    auto need = [&](int c) {
        if (c >= 0) {
            lowest = std::min(lowest, c);
            highest = std::max(highest, c);
        }
    };
    for (const TPairsRow& row : rows)
        need(row.K);
    for (const TPairsCondition& c : conditions)
        need(c.Kind);
    if (input.Mode == TPairsMode::Fast)
        need(input.Count);

    StartProgress(input.Progress,
                  input.Mode == TPairsMode::Fast ? PairsCheckMessage(input.Count)
                                                 : PairsStandardMessage(),
                  n);
    TPairCounts counts;
    if (highest >= 0 && !CountPairMatches(tickets.Sets, lowest, highest, counts,
                                          WithProgress(input.Counting, input.Progress, n, true))) {
        CloseProgress(input.Progress);
        return {TPairsOutcome::Cancelled, result.Before, 0, PairsCancelledText};
    }
    const std::vector<bool> keep = Judge(input, rows, conditions, counts, n);
    CloseProgress(input.Progress);
    result.Kept = std::count(keep.begin(), keep.end(), true);
    result.Message = PairsKeptText(result.Kept);
    if (n == 0)
        return result; // nothing to rewrite
    if (!scope.BeginUndo())
        return {TPairsOutcome::Failed, result.Before, 0, MessageText(scope.SnapshotFailed())};
    if (int errorNumber = 0;
        !Rewrite(input.Store, keep, tickets.RecordLength, input.CodeCount, errorNumber))
        return {TPairsOutcome::Failed, result.Before, 0,
                MessageText(
                    TCommandResult::WriteFailed(errorNumber, TMsg::Text, {PairsSaveFailedText}))};
    return result;
}

TPairsStatResult TPairsCommand::Stat(const TPairsStatInput& input) {
    TPairsStatResult result;
    TStoreTickets tickets = ReadTickets(input.Store, true);
    if (tickets.State == TStoreState::Damaged)
        return {TPairsOutcome::Failed, {}, StoreDamagedText};
    const size_t n = tickets.Sets.size();
    StartProgress(input.Progress, PairsStatMessage(input.Count), n);
    TPairCounts counts;
    CountPairMatches(tickets.Sets, input.Count, input.Count, counts,
                     WithProgress(input.Counting, input.Progress, n, false));
    CloseProgress(input.Progress);
    result.Rows.reserve(n);
    for (size_t i = 0; i < n; ++i)
        result.Rows.push_back({std::move(tickets.Texts[i]), counts.At(i, input.Count)});
    return result;
}

TPairsHitsResult TPairsCommand::Hits(const TPairsHitsInput& input) {
    TPairsHitsResult result;
    const TStoreTickets tickets = ReadTickets(input.Store, false);
    if (tickets.State == TStoreState::Damaged)
        return {TPairsOutcome::Failed, {}, StoreDamagedText};
    const size_t n = tickets.Sets.size();
    StartProgress(input.Progress, PairsStatMessage(input.Count), n);
    const TNumberMask draw = RecordSet(input.Draw);
    result.Hits.assign(8, 0);
    for (size_t i = 0; i < n; ++i) {
        const auto hit = static_cast<size_t>(std::popcount(tickets.Sets[i] & draw));
        if (hit >= result.Hits.size())
            result.Hits.resize(hit + 1, 0);
        ++result.Hits[hit];
        if (input.Progress != nullptr && i % 200 == 0)
            input.Progress->SetPosition(static_cast<int64_t>(i));
    }
    CloseProgress(input.Progress);
    return result;
}

std::string TPairsCommand::DrawText(TdmAdoBase& db, int lotteryId, const std::string& issue) {
    return Trim(db.QueryText("SELECT ResultA1 FROM LotteryIssue WHERE LotteryID = ? AND "
                             "Issue = ? AND ResultA1 IS NOT NULL AND ResultA1 <> ''",
                             "", {int64_t{lotteryId}, issue}));
}

} // namespace jdx
