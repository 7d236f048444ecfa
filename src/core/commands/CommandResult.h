#pragma once
// What every command of the command layer answers: an outcome, the message to show (an id
// from the catalogue of its domain with the arguments the text takes) and the counts a
// front end renders. Commands never show anything themselves; a front end renders the
// result with RenderResult (the window through its message boxes, the command line on the
// terminal), so both give the same messages.
#include "core/shell/UserPrompt.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

enum class TOutcome {
    Done,      // the command did what it was asked
    Refused,   // its inputs or the state of the home did not allow it; nothing changed
    Failed,    // it started and could not finish; nothing changed
    Cancelled, // the user stopped it
};

// Every message a command can answer, grouped by domain; the texts are in CommandMessages.
enum class TMsg {
    None,
    // The ticket store.
    StoreEmpty,
    StoreDamaged,
    StoreSaved,
    StoreSaveFailed,
    TicketInvalid,
    FileKept, // {the file}
    TailsSaved,
    RandSelectDone, // {ticket count}
    // Bet and shrink.
    BetPositionRefused,
    BetSettingsError,
    RegenerateSettingsError,
    BetPlanLoadFailed,
    BetReason, // {BetError}
    BetDone,   // {compound summary, ticket count}
    ShrinkEmpty,
    ShrinkCancelled,
    ShrinkDone, // {count before, count after}
    // Undo.
    UndoNothing,
    UndoFailed,
    UndoSnapshotFailed,
    UndoDone, // {ticket count}
    // The home.
    HomeBusy,
    DiskFull, // a write did not fit: nothing was changed
    // The lottery.
    LotteryUnknown,
    IssueUnknown, // {the issue}
    DrawDeleteFailed,
    DrawDeleted,    // {the issue}
    DrawNotDeleted, // {the issue}
    SettingsNotSaved,
    // Draw data from the data server.
    DataNetworkFailed,
    DataUpdateFailed,
    DataLatestNothing,
    DataLatestDone,
    DataHistoryNothing,
    DataHistoryDone,
    DataRulesNothing,
    DataRulesDone,
    DataNoIssueServer,
    DataNotFound,    // {file name}
    DataServerError, // {HTTP status, file name}
    DataStalled,     // {file name}
    DataTimedOut,    // {file name}
    DataTooLarge,    // {file name, limit in KB}
    DataNotSaved,    // {local file}
    DataCancelled,
    DataTooManyAddresses, // {limit}
    DataScriptFailed,     // {file name, reason}
    DataScriptTimedOut,   // {file name, limit in seconds}
    // The history backtest.
    BacktestRange,
    BacktestNoDraws, // {first issue, last issue}
    BacktestPrice,
    BacktestCancelled,
    Text, // {the text itself}: a reason that comes from below (a filter's message)
};

// Terminal: a message the window does not show, because what the user sees there tells it
// already (the list after an undo, the question the user just answered No to); the command
// line prints it, so that it says what it did or why not.
enum class TMsgKind { None, Info, Warning, Terminal };

struct TCommandResult {
    TOutcome Outcome = TOutcome::Done;
    TMsg Message = TMsg::None;
    std::vector<std::string> Args;
    TMsgKind Kind = TMsgKind::None;
    // The store's ticket count after the command (-1: not known or unchanged).
    int64_t Count = -1;
    // Why a command failed, as the layer below told it (kept for logs and tests; the
    // message is what the user sees).
    std::string Detail;

    bool Ok() const { return Outcome == TOutcome::Done; }
    static TCommandResult Done(TMsg message = TMsg::None, std::vector<std::string> args = {},
                               TMsgKind kind = TMsgKind::Info);
    static TCommandResult Refused(TMsg message, std::vector<std::string> args = {});
    static TCommandResult Failed(TMsg message, std::vector<std::string> args = {});
    static TCommandResult Cancelled(TMsg message, TMsgKind kind = TMsgKind::Info);
    // A write that failed with errorNumber: DiskFull when the data did not fit, else
    // otherwise; the system's reason goes to Detail.
    static TCommandResult WriteFailed(int errorNumber, TMsg otherwise,
                                      std::vector<std::string> args = {});
};

// The system's text of a message, byte for byte as the program shows it.
std::string MessageText(TMsg message, const std::vector<std::string>& args = {});
inline std::string MessageText(const TCommandResult& result) {
    return MessageText(result.Message, result.Args);
}

// Shows the result's message, if any, through the prompt.
void RenderResult(const TCommandResult& result, IUserPrompt& prompt);

} // namespace jdx
