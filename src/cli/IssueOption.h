#pragma once
// --issue I: the current issue for this run, as "投注期号" sets it in the window. The history
// filters and statistics count back from it; without the option the issue on sale is used.
#include "core/commands/CommandResult.h"

#include <CLI/CLI.hpp>

#include <string>

namespace jdx {
class TWorkspace;
}

namespace jdx::cli {

class TIssueOption {
public:
    void Add(CLI::App& command);
    bool Given() const { return !FIssue.empty(); }
    // Makes the issue current (nothing to do without the option); a refusal otherwise.
    TCommandResult Apply(TWorkspace& workspace) const;

private:
    std::string FIssue;
};

} // namespace jdx::cli
