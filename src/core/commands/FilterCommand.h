#pragma once
// The command "过滤": optionally regenerate the store from the bet settings first
// ("原单处理"), collect the filters, run them over the store, and answer the run's
// message. Both steps complete or the store is left as it was; the undo step is the store
// before the command, taken once and only when the store changed.
#include "core/commands/CommandResult.h"

#include <functional>

namespace jdx {

class TFilterRun;
class TLtcChip;
class TWorkspace;

class TFilterCommand {
public:
    // Fills the run's registry (the window from its rows, the command line from a plan);
    // false when the filters could not be built.
    std::function<bool()> Collect;
    // The bet settings of "原单处理", collected by the front end; null: off.
    TLtcChip* Regenerate = nullptr;

    TCommandResult Execute(TWorkspace& workspace, TFilterRun& run) const;
};

} // namespace jdx
