#pragma once
// The draw maintenance: "删除" of one issue's draw, asked first, and the export of a
// lottery's draws ("开奖结果" / "开奖号码尾数") to a text file.
#include "core/commands/CommandResult.h"
#include "core/lottery/DrawRecordFile.h"

#include <filesystem>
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

// An existing file is replaced only when the user agrees.
class TDrawExportCommand {
public:
    int LotteryID = 0;
    std::filesystem::path File;
    TDrawExportKind Kind = TDrawExportKind::Results;
    TCommandResult Execute(TWorkspace& workspace) const;
};

} // namespace jdx
