#include "cli/IssueOption.h"

#include "cli/UsageText.h"
#include "core/commands/IssueCommand.h"

namespace jdx::cli {

void TIssueOption::Add(CLI::App& command) {
    command.add_option("--issue", FIssue, "本次运行的当前期号（默认为正在销售的一期）")
        ->check(IssueArgument());
}

TCommandResult TIssueOption::Apply(TWorkspace& workspace) const {
    return Given() ? TIssueCommand(FIssue).Execute(workspace) : TCommandResult::Done(TMsg::None);
}

} // namespace jdx::cli
