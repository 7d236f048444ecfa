#pragma once
// Makes an issue of the current lottery the current issue ("投注期号"): what the history
// filters and statistics count back from.
#include "core/commands/CommandResult.h"

#include <string>

namespace jdx {

class TWorkspace;

class TIssueCommand {
public:
    explicit TIssueCommand(std::string issue) : Issue(std::move(issue)) {}
    // Refused with the issue named when the current lottery does not list it.
    TCommandResult Execute(TWorkspace& workspace) const;

    std::string Issue;
};

} // namespace jdx
