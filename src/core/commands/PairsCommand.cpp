#include "core/commands/PairsCommand.h"

#include "core/commands/WriteScope.h"
#include "core/filters/TicketBlock.h"
#include "core/lottery/dmAdoBase.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"
#include "core/tickets/StoreScan.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>

namespace jdx {
namespace {

// The zone-A numbers of a record ("01 02 … + 05" counts only the part before "+").
TNumberMask RecordSet(std::string_view record) {
    // Without a "+" find answers npos, and substr then takes the whole record.
    return TLtcResult::TextToNumberSet(record.substr(0, record.find('+')));
}

struct TStoreTickets {
    TStoreState State = TStoreState::Missing;
    std::vector<TNumberMask> Sets;
};

TStoreTickets ReadTickets(const std::filesystem::path& store) {
    TStoreTickets tickets;
    TStoreReader reader;
    tickets.State = reader.Open(store);
    if (tickets.State != TStoreState::Ok)
        return tickets;
    tickets.Sets.reserve(static_cast<size_t>(reader.RecordCount()));
    for (std::string_view record; reader.Next(record);)
        tickets.Sets.push_back(RecordSet(record));
    if (reader.Failed())
        tickets.State = TStoreState::Damaged;
    return tickets;
}

// The number sets of a run of records of length bytes each.
template <class TVisit> void ForEachSet(std::string_view records, size_t length, TVisit&& visit) {
    // Whole blocks through the ticket parser of the filter run: a record whose numbers ascend
    // within 1..63 has its set there, and holds no "+"; the others are read one by one.
    TTicketBlock block;
    const size_t count = records.size() / length;
    for (size_t first = 0; first < count; first += TTicketBlock::Capacity) {
        const size_t size = std::min<size_t>(TTicketBlock::Capacity, count - first);
        const char* from = records.data() + first * length;
        block.Parse(from, static_cast<int>(size), length);
        for (size_t i = 0; i < size; ++i) {
            const uint64_t set = block.Set(static_cast<int>(i));
            visit(set != 0 ? set : RecordSet(std::string_view(from + i * length, length)));
        }
    }
}

// Runs of records with one counter per ticket for each common count counted.
using TOnCounts = std::function<void(int64_t first, std::string_view records,
                                     const std::vector<uint32_t>& counts)>;

// Counts the tickets of the store against each other for the common counts lowest … highest
// without holding them: one pass over the file for their shape, one for the subset tables,
// and one that hands each run of records with its counters to onCounts in store order. The
// tickets are held only when they are too wide for subset tables. Cancelled when progress
// stopped it, Failed when the store could not be read.
TPairsOutcome CountStore(const TStoreReader& reader, int lowest, int highest,
                         const TPairCountOptions& options, const TOnCounts& onCounts) {
    const auto length = static_cast<size_t>(reader.RecordLength());
    const int64_t n = reader.RecordCount();
    TStoreScan scan;
    int pass = 0; // each pass is a third of the work
    bool stopped = false;
    scan.Progress = [&](int64_t done) {
        stopped = options.Progress && !options.Progress(pass * n + done, 3 * n);
        return !stopped;
    };
    const auto failed = [&] { return stopped ? TPairsOutcome::Cancelled : TPairsOutcome::Failed; };
    scan.Threads = static_cast<int>(options.Threads);
    std::vector<TTicketShape> shapes(static_cast<size_t>(scan.Workers(n)));
    if (!scan.Run(reader, [&](int worker, int64_t, std::string_view records) {
            ForEachSet(records, length,
                       [&](TNumberMask set) { shapes[static_cast<size_t>(worker)].Add(set); });
        }))
        return failed();
    TTicketShape shape;
    for (const TTicketShape& part : shapes)
        shape.Add(part);
    ++pass;
    const int width = std::max(0, highest - std::max(0, lowest) + 1);
    TPairMatchTables tables(shape, lowest, highest, options);
    TPairCounts held; // the counts of tickets too wide for the tables
    if (tables.Direct()) {
        std::vector<TNumberMask> sets(static_cast<size_t>(n));
        if (!scan.Run(reader, [&](int, int64_t first, std::string_view records) {
                auto at = static_cast<size_t>(first);
                ForEachSet(records, length, [&](TNumberMask set) { sets[at++] = set; });
            }))
            return failed();
        held = CountPairMatchesDirect(sets, lowest, highest);
    } else {
        scan.Threads = static_cast<int>(tables.Workers());
        if (!scan.Run(reader, [&](int worker, int64_t, std::string_view records) {
                ForEachSet(records, length, [&](TNumberMask set) {
                    tables.Add(static_cast<unsigned>(worker), set);
                });
            }))
            return failed();
        tables.Merge();
        scan.Threads = static_cast<int>(options.Threads);
    }
    ++pass;
    const bool counted = scan.RunOrdered<std::vector<uint32_t>>(
        reader,
        [&](int, int64_t first, std::string_view records, std::vector<uint32_t>& counts) {
            counts.resize(records.size() / length * static_cast<size_t>(width));
            uint32_t* next = counts.data();
            auto i = static_cast<size_t>(first);
            ForEachSet(records, length, [&](TNumberMask set) {
                if (width == 0)
                    return;
                if (tables.Direct()) {
                    for (int c = held.Lowest(); c <= held.Highest(); ++c)
                        *next++ = held.At(i, c);
                    ++i;
                } else {
                    tables.Count(set, next);
                    next += width;
                }
            });
        },
        [&](int64_t first, std::string_view records, const std::vector<uint32_t>& counts) {
            onCounts(first, records, counts);
            return true;
        });
    return counted ? TPairsOutcome::Done : failed();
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
    // Position 0 clears the cancel flag, so a cancel left over from an earlier run does not end
    // this one.
    progress->SetPosition(0);
}

void CloseProgress(IProgress* progress) {
    if (progress != nullptr)
        progress->Close();
}

bool ParseWhole(std::string_view text, int& value) {
    const std::string trimmed = Trim(text);
    const char* const last = trimmed.data() + trimmed.size();
    // The number must fill the whole trimmed text: "12a" stops at "a" and fails, as do a leading
    // "+" and a value too large for int. A leading "-" is accepted.
    const auto [end, ec] = std::from_chars(trimmed.data(), last, value);
    return !trimmed.empty() && ec == std::errc() && end == last;
}

// Whether a selection keeps a ticket with these counters: counts[c - lowest] for each common
// count c of lowest … highest, 0 for any other.
bool Keeps(const TPairsSelectInput& input, const std::vector<TPairsRow>& rows,
           const std::vector<TPairsCondition>& conditions, const uint32_t* counts, int lowest,
           int highest) {
    const auto at = [&](int c) { return c < lowest || c > highest ? 0u : counts[c - lowest]; };
    const auto outside = [](uint32_t value, int min, int max) {
        return static_cast<int64_t>(value) < min || static_cast<int64_t>(value) > max;
    };
    int violations = 0;
    switch (input.Mode) {
    case TPairsMode::Standard:
        for (const TPairsRow& row : rows)
            if (outside(at(row.K), row.Min, row.Max) && (++violations > input.Err2 || !input.Allow))
                return false;
        return !(input.Allow && violations < input.Err1);
    case TPairsMode::Grouped:
        for (const TPairsCondition& c : conditions)
            violations += outside(c.Kind < 0 ? 0 : at(c.Kind), c.Min, c.Max);
        return violations == 0 ||
               (input.Allow && violations >= input.Err1 && violations <= input.Err2);
    case TPairsMode::Fast:
        return !outside(at(input.Count), input.FastMin, input.FastMax);
    }
    return true;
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
    // Example: "yyynnnn:2~5" sets the first three Mask entries and gives Kind 2, Min 2 and Max 5.
    // Without a colon the minimum text is empty, and the line is refused.
    const std::string upper = UpperAscii(line);
    const size_t colon = upper.find(':');
    const std::string mask = upper.substr(0, colon);
    const size_t tilde = upper.find('~');
    const std::string rest = colon == std::string::npos ? std::string() : upper.substr(colon + 1);
    const size_t restTilde = rest.find('~');
    // The minimum ends at the first "~" after the colon. The maximum is at most ten characters
    // after the first "~" of the whole line; with no "~" it is empty and fails to parse.
    const std::string minText = rest.substr(0, restTilde);
    const std::string maxText =
        tilde == std::string::npos ? std::string() : upper.substr(tilde + 1, 10);
    condition = {};
    // Entries past the end of a short mask stay false, and characters after the seventh are
    // ignored.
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

    TStoreReader reader;
    const TStoreState state = reader.Open(input.Store);
    if (state == TStoreState::Damaged)
        return {TPairsOutcome::Failed, 0, 0, StoreDamagedText};
    const auto n = static_cast<size_t>(state == TStoreState::Ok ? reader.RecordCount() : 0);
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
    std::vector<bool> keep;
    keep.reserve(n);
    if (highest < 0) {
        keep.assign(n, Keeps(input, rows, conditions, nullptr, 0, -1)); // every counter 0
    } else if (n > 0) {
        const auto width = static_cast<size_t>(highest - lowest + 1);
        const TPairsOutcome counted = CountStore(
            reader, lowest, highest, WithProgress(input.Counting, input.Progress, n, true),
            [&](int64_t, std::string_view, const std::vector<uint32_t>& counts) {
                for (size_t at = 0; at < counts.size(); at += width)
                    keep.push_back(
                        Keeps(input, rows, conditions, counts.data() + at, lowest, highest));
            });
        if (counted != TPairsOutcome::Done) {
            CloseProgress(input.Progress);
            if (counted == TPairsOutcome::Failed)
                return {TPairsOutcome::Failed, result.Before, 0, StoreDamagedText};
            return {TPairsOutcome::Cancelled, result.Before, 0, PairsCancelledText};
        }
    }
    CloseProgress(input.Progress);
    result.Kept = std::count(keep.begin(), keep.end(), true);
    result.Message = PairsKeptText(result.Kept);
    if (n == 0)
        return result; // nothing to rewrite
    const int recordLength = reader.RecordLength();
    reader.Close();
    if (!scope.BeginUndo())
        return {TPairsOutcome::Failed, result.Before, 0, MessageText(scope.SnapshotFailed())};
    if (int errorNumber = 0;
        !Rewrite(input.Store, keep, recordLength, input.CodeCount, errorNumber))
        return {TPairsOutcome::Failed, result.Before, 0,
                MessageText(
                    TCommandResult::WriteFailed(errorNumber, TMsg::Text, {PairsSaveFailedText}))};
    return result;
}

TPairsStatResult TPairsCommand::Stat(const TPairsStatInput& input) {
    TPairsStatResult result;
    TStoreReader reader;
    const TStoreState state = reader.Open(input.Store);
    if (state == TStoreState::Damaged)
        return {TPairsOutcome::Failed, 0, StoreDamagedText};
    const auto n = static_cast<size_t>(state == TStoreState::Ok ? reader.RecordCount() : 0);
    StartProgress(input.Progress, PairsStatMessage(input.Count), n);
    const int length = reader.RecordLength();
    if (n > 0 && CountStore(reader, input.Count, input.Count,
                            WithProgress(input.Counting, input.Progress, n, false),
                            [&](int64_t first, std::string_view records,
                                const std::vector<uint32_t>& counts) {
                                if (input.OnRun)
                                    input.OnRun(first, records, length, counts);
                            }) != TPairsOutcome::Done) {
        CloseProgress(input.Progress);
        return {TPairsOutcome::Failed, 0, StoreDamagedText};
    }
    CloseProgress(input.Progress);
    result.Tickets = static_cast<int64_t>(n);
    return result;
}

TPairsHitsResult TPairsCommand::Hits(const TPairsHitsInput& input) {
    TPairsHitsResult result;
    const TStoreTickets tickets = ReadTickets(input.Store);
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
    // An issue whose result is null or empty does not match, so it gives the same empty default as
    // an unknown issue.
    return Trim(db.QueryText("SELECT ResultA1 FROM LotteryIssue WHERE LotteryID = ? AND "
                             "Issue = ? AND ResultA1 IS NOT NULL AND ResultA1 <> ''",
                             "", {int64_t{lotteryId}, issue}));
}

} // namespace jdx
