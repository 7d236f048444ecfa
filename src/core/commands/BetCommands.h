#pragma once
// "投注" (and "原单处理", the bet again before a filter run), the result shrink
// "中N保N-c缩水" and "过滤恢复" (undo). The front end collects the bet settings into a
// TLtcChip (the window from its panels, the command line from options or a plan file);
// the flows and their messages are here, once.
#include "core/commands/CommandResult.h"
#include "core/tickets/LtcChip.h"

namespace jdx {

class TWorkspace;

class TBetCommand {
public:
    explicit TBetCommand(TLtcChip& chip) : Chip(chip) {}

    TLtcChip& Chip; // settings as collected; OutFile is set to the store
    // "原单处理": the settings text differs and success answers no message.
    bool Regenerate = false;
    // Off when a surrounding command holds the undo step (the filter run's "原单处理").
    bool TakeUndo = true;

    TCommandResult Execute(TWorkspace& workspace) const;
};

class TShrinkCommand {
public:
    int Level = 1; // 1..3

    TCommandResult Execute(TWorkspace& workspace);
};

class TUndoCommand {
public:
    bool More = false; // another step remains (filled by Execute)

    TCommandResult Execute(TWorkspace& workspace);
};

} // namespace jdx
