#pragma once
// Every command slot of a window runs through RunCommand: a refusal (Refuse, UserPrompt.h)
// has already shown its message, so the command just ends and the window stays as it was.
#include "core/shell/UserPrompt.h"

#include <utility>

namespace jdx::ui {

template <class TCommand> void RunCommand(TCommand&& command) {
    try {
        std::forward<TCommand>(command)();
    } catch (const CommandRefused&) {
    }
}

} // namespace jdx::ui
