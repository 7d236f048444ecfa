#pragma once
// "过滤回收": the ticked tickets of the removed-tickets list go back into the store, under
// the writer lock and with an undo step.
#include "core/commands/CommandResult.h"

namespace jdx {

class TFltRecover;
class TWorkspace;

class TRecoverCommand {
public:
    explicit TRecoverCommand(TFltRecover& recover) : Recover(recover) {}
    TFltRecover& Recover; // the list as the dialog holds it

    // Recover shows its own count or its "nothing ticked" warning; a store that cannot be
    // rewritten answers the damage message (the store is then unchanged).
    TCommandResult Execute(TWorkspace& workspace) const;
};

} // namespace jdx
