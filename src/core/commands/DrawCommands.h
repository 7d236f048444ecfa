#pragma once
// The draw maintenance that rewrites the database: "删除" of one issue's draw, asked first.
#include "core/commands/CommandResult.h"

#include <string>

namespace jdx {

class TWorkspace;

inline std::string DrawDeleteQuestion(const std::string& issue) {
    return "是否删除第" + issue + "期的开奖记录？";
}

class TDrawDeleteCommand {
public:
    std::string Issue;
    TCommandResult Execute(TWorkspace& workspace) const;
};

} // namespace jdx
