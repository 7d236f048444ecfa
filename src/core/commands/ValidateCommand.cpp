#include "core/commands/ValidateCommand.h"

#include "core/commands/OverwriteQuestion.h"

#include "core/filters/FltCheckReport.h"
#include "core/filters/TicketBlock.h"
#include "core/shell/DataHome.h"
#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"
#include "core/tickets/StoreScan.h"
#include "core/tickets/TicketCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace jdx {
namespace {

std::string Percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f", value);
    return text;
}

// Counts, for every filter that is asked, the tickets whose verdict it does not let pass.
void CountRemoved(TFilterFactoryBase& registry, const std::vector<bool>& asked,
                  std::string_view ticket, std::vector<int64_t>& removed) {
    CurTicket() = TLtcResult::TextToNumbers(ticket);
    for (int f = 0; f < registry.Count(); ++f)
        if (asked[static_cast<size_t>(f)] && registry.Filters(f)->Verdict(ticket) != 0)
            ++removed[static_cast<size_t>(f)];
}

// A single ticket of k numbers, with the first k numbers as the example.
std::string SingleTicketHint(int k) {
    std::string example;
    for (int n = 1; n <= k; ++n) {
        example += (n > 1 ? " " : "") + std::string(n < 10 ? "0" : "") + std::to_string(n);
    }
    return "单式投注为 " + std::to_string(k) + " 个两位数的号码，以空格分隔，如“" + example + "”";
}

} // namespace

// A percentage: 25 removed of 200 tickets gives 12.5. An empty or unread store gives 0 instead of
// a division by zero.
double TFilterEfficiency::StoreShare() const {
    return StoreTickets > 0
               ? 100.0 * static_cast<double>(StoreRemoved) / static_cast<double>(StoreTickets)
               : 0.0;
}

// Share of winners removed divided by share of store tickets removed. With 5 of 100 draws and 40
// of 100 tickets it is 0.05 / 0.4 = 0.125; below 1 the filter hits winners less often than store
// tickets. A real ratio is never negative, so -1 can mark that none exists.
double TFilterEfficiency::Ratio() const {
    if (Draws <= 0 || StoreRemoved <= 0 || StoreTickets <= 0)
        return -1.0;
    return (static_cast<double>(WinnersRemoved) / static_cast<double>(Draws)) /
           (static_cast<double>(StoreRemoved) / static_cast<double>(StoreTickets));
}

std::string TValidateResult::UnpreparedText() const {
    std::string text;
    for (const std::string& name : Unprepared)
        text += (text.empty() ? "" : "\r\n") + FltCheckText::NotValidated(name);
    return text;
}

std::filesystem::path TValidateCommand::Work(const char* name) const {
    return (WorkDir.empty() ? FRegistry.Session().Home().WorkDir : WorkDir) / name;
}

std::string TValidateCommand::SingleTicket(const TLotteryInfo& lottery, const std::string& text) {
    const std::string ticket = Trim(text);
    const int length = 3 * lottery.CodeCountA - 1;
    return static_cast<int>(ticket.size()) == length ? ticket : std::string();
}

std::vector<std::string> TValidateCommand::HistoryTickets(TSession& session,
                                                          const std::string& from,
                                                          const std::string& to) {
    std::vector<std::string> tickets;
    TSqlStmt query(session.Lottery().Connection(),
                   "SELECT ResultA1 FROM LotteryIssue WHERE LotteryID = ? AND Issue >= ? AND "
                   "Issue <= ? AND ResultA1 IS NOT NULL AND TRIM(ResultA1) <> '' ORDER BY Issue");
    query.BindAll({int64_t{session.CurrentLottery().LotteryID}, from, to});
    while (query.Step())
        tickets.push_back(Trim(query.Text(0)));
    return tickets;
}

std::vector<TFilterEfficiency> TValidateCommand::MeasureEfficiency(
    TFilterFactoryBase& registry, const std::vector<std::string>& winners,
    const std::filesystem::path& store, const std::vector<int>& skipped) {
    const auto filters = static_cast<size_t>(registry.Count());
    std::vector<bool> asked(filters, true);
    for (const int f : skipped)
        asked[static_cast<size_t>(f)] = false;
    std::vector<int64_t> winnersRemoved(filters), storeRemoved(filters);
    for (const std::string& ticket : winners)
        CountRemoved(registry, asked, ticket, winnersRemoved);
    int64_t storeTickets = 0;
    TStoreReader reader;
    if (reader.Open(store) == TStoreState::Ok) {
        IProgress& progress = registry.Session().Progress();
        progress.SetMax(reader.RecordCount());
        progress.SetMessage(FltCheckText::Progress);
        progress.SetPosition(0);
        // Every filter judges every ticket, a block at a time, on every core the filters
        // allow; each worker counts into its own row, summed at the end.
        TStoreScan scan;
        scan.Threads = registry.ConcurrentSafe() ? 0 : 1;
        scan.Progress = [&progress](int64_t done) {
            if (done > 0)
                progress.SetPosition(done);
            return !progress.Cancelled();
        };
        const auto length = static_cast<size_t>(reader.RecordLength());
        std::vector<std::vector<int64_t>> removed(
            static_cast<size_t>(scan.Workers(reader.RecordCount())),
            std::vector<int64_t>(filters + 1));
        scan.Run(reader, [&](int worker, int64_t, std::string_view records) {
            std::vector<int64_t>& mine = removed[static_cast<size_t>(worker)];
            TTicketBlock block;
            std::array<int, TTicketBlock::Capacity> verdicts;
            const size_t count = records.size() / length;
            for (size_t first = 0; first < count; first += TTicketBlock::Capacity) {
                const size_t size = std::min<size_t>(TTicketBlock::Capacity, count - first);
                block.Parse(records.data() + first * length, static_cast<int>(size), length);
                for (size_t f = 0; f < filters; ++f) {
                    if (!asked[f])
                        continue;
                    registry.Filters(static_cast<int>(f))
                        ->Verdicts(block, {TTicketBlock::Everyone.data(), size}, verdicts.data());
                    for (size_t i = 0; i < size; ++i)
                        mine[f] += verdicts[i] != 0;
                }
            }
            mine[filters] += static_cast<int64_t>(count);
        });
        for (const std::vector<int64_t>& mine : removed) {
            for (size_t f = 0; f < filters; ++f)
                storeRemoved[f] += mine[f];
            storeTickets += mine[filters];
        }
        progress.Close();
    }
    std::vector<TFilterEfficiency> rows;
    for (size_t f = 0; f < filters; ++f)
        if (asked[f])
            rows.push_back({registry.Filters(static_cast<int>(f))->FName, winnersRemoved[f],
                            static_cast<int64_t>(winners.size()), storeRemoved[f], storeTickets});
    return rows;
}

std::string TValidateCommand::EfficiencyHtml(const std::vector<TFilterEfficiency>& rows) {
    std::string html = std::string("<br>") + TFltCheckReport::TableTag() +
                       "<tr align=\"center\" bgcolor=\"#C0C0C0\"><td colspan=\"5\" height=\"25\">" +
                       ValidateText::EfficiencyTitle +
                       "</td></tr><tr align=\"center\" bgcolor=\"#C0C0C0\"><td "
                       "width=\"200\">过滤名称</td><td width=\"120\">滤除开奖号码</td><td "
                       "width=\"120\">开奖期数</td><td width=\"140\">投注结果滤除比例</td><td "
                       "width=\"120\">效率比</td></tr>";
    for (const TFilterEfficiency& row : rows) {
        // A negative ratio is the mark for none and is shown as "-" below.
        const double ratio = row.Ratio();
        html += "<tr align=\"center\"><td>" + HtmlEscape(row.FilterName) + "</td><td>" +
                std::to_string(row.WinnersRemoved) + "</td><td>" + std::to_string(row.Draws) +
                "</td><td>" + Percent(row.StoreShare()) + "%</td><td>" +
                (ratio < 0 ? std::string("-") : Percent(ratio)) + "</td></tr>";
    }
    return html + "</table>\r\n";
}

TValidateResult TValidateCommand::Execute(const TValidateInput& input) {
    TValidateResult result;
    result.Report = input.Report.empty() ? Work(FltCheckName) : input.Report;
    std::error_code ec;
    if (!input.Report.empty() && std::filesystem::exists(input.Report, ec) &&
        !(Prompt && MayReplace(*Prompt, input.Report))) {
        result.Message = MessageText(FileKept(input.Report));
        return result;
    }
    std::vector<std::string> list; // single and history tickets
    TStoreReader reader;           // store modes stream the file
    switch (input.Mode) {
    case TValidateMode::Single: {
        const std::string ticket = SingleTicket(FRegistry.Session().CurrentLottery(), input.Ticket);
        if (ticket.empty()) {
            result.Message = ValidateText::EmptyTicket;
            result.Hint = SingleTicketHint(FRegistry.Session().CurrentLottery().CodeCountA);
            return result;
        }
        list.push_back(ticket);
        break;
    }
    case TValidateMode::Store:
    case TValidateMode::Removed: {
        const bool store = input.Mode == TValidateMode::Store;
        const std::filesystem::path file = Work(store ? CurStoreName : FltStoreName);
        if (!std::filesystem::exists(file, ec)) {
            result.Message = store ? ValidateText::NoStore : ValidateText::NoRemoved;
            return result;
        }
        if (reader.Open(file) == TStoreState::Damaged) {
            result.Message = StoreDamagedText;
            return result;
        }
        break;
    }
    case TValidateMode::History:
        list = HistoryTickets(FRegistry.Session(), input.IssueFrom, input.IssueTo);
        break;
    }

    TFltCheckReport report(FRegistry);
    report.ShowAll = input.ShowAll;
    report.OnResult = input.OnResult;
    if (!report.Open(result.Report)) {
        result.Outcome = TValidateOutcome::Failed;
        result.Message = WriteFailureText(report.LastErrno(),
                                          std::string(ValidateText::Failed) + report.LastError());
        return result;
    }
    const bool fromStore =
        input.Mode == TValidateMode::Store || input.Mode == TValidateMode::Removed;
    if (fromStore) {
        bool damaged = false;
        report.WriteStore(reader, TTicketCheck(FRegistry.Session().CurrentLottery()), damaged);
        if (damaged) {
            result.Outcome = TValidateOutcome::Failed;
            result.Message = StoreDamagedText;
            return result; // the report is dropped
        }
    } else {
        size_t next = 0;
        report.WriteTickets(
            [&](std::string& ticket) {
                if (next >= list.size())
                    return false;
                ticket = list[next++];
                return true;
            },
            static_cast<int64_t>(list.size()));
    }
    const bool cancelled = report.Cancelled();
    for (const int f : report.Unprepared())
        result.Unprepared.push_back(FRegistry.Filters(f)->FName);
    if (input.Mode == TValidateMode::History && input.Efficiency && !cancelled) {
        result.Efficiency =
            MeasureEfficiency(FRegistry, list, Work(CurStoreName), report.Unprepared());
        report.WriteHtml(EfficiencyHtml(result.Efficiency));
    }
    const bool written = report.Finish();
    result.Tickets = report.Tickets();
    result.Rows = report.Rows();
    result.Bytes = report.Bytes();
    if (!written) {
        result.Outcome = TValidateOutcome::Failed;
        result.Message = WriteFailureText(report.LastErrno(),
                                          std::string(ValidateText::Failed) + report.LastError());
        return result;
    }
    result.Outcome = cancelled ? TValidateOutcome::Cancelled : TValidateOutcome::Done;
    return result;
}

} // namespace jdx
