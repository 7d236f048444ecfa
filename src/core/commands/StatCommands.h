#pragma once
// The ticket statistics as commands: number frequency, combination frequency and attribute
// distribution over the ticket store or the draw history. The dialogs and the CLI collect
// the inputs and render the results.
#include "core/stats/TicketStat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace jdx {

enum class TStatOutcome { Done, Refused, Cancelled };

// Where the lines come from: the store, or the drawn issues of a range ("历史数据").
struct TStatSource {
    bool History = false;
    std::string IssueMin, IssueMax;
    std::filesystem::path Store; // empty: the workspace's store
};

class TWorkspace;

// The lines of a source; null (with the refusal text) when the store is missing.
std::unique_ptr<ITicketLines> OpenStatLines(TWorkspace& workspace, const TStatSource& source,
                                            std::string& refusal);

struct TStatNumbersInput {
    TStatSource Source;
    bool AllRows = true;
    std::string FirstRow, LastRow; // texts typed for "从第 ... 到第 ... 行"
};

struct TStatNumbersResult {
    TStatOutcome Outcome = TStatOutcome::Done;
    std::string Message; // the refusal
    std::string Hint;    // what would make it work (TCommandResult::Hint)
    TNumberStat Stat;
};

class TStatNumbersCommand {
public:
    static TStatNumbersResult Run(TWorkspace& workspace, const TStatNumbersInput& input);
};

struct TStatCombosInput {
    TStatSource Source;
    int K = 1;
    bool OnlyDrawn = false; // "只显示已出号组合码"
};

struct TStatCombosResult {
    TStatOutcome Outcome = TStatOutcome::Done;
    std::string Message;
    TComboStat Stat;
};

class TStatCombosCommand {
public:
    static TStatCombosResult Run(TWorkspace& workspace, const TStatCombosInput& input,
                                 IProgress* progress = nullptr);
};

struct TStatDistInput {
    std::filesystem::path Store; // empty: the workspace's store
    std::string Attribute;       // its caption
    std::string Mask;            // "Y" per position taking part; empty: all
};

struct TStatDistResult {
    TStatOutcome Outcome = TStatOutcome::Done;
    std::string Message;
    std::string Hint; // what would make it work (TCommandResult::Hint)
    int Code = 0;
    TDistStat Stat;
};

class TStatDistCommand {
public:
    static TStatDistResult Run(TWorkspace& workspace, const TStatDistInput& input,
                               IProgress* progress = nullptr);
};

} // namespace jdx
