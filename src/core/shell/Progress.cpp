/*
 * Hands out the active session's progress display, or one shared silent display when the session
 * has none set.
 */
#include "core/shell/Progress.h"

#include "core/shell/ShellSession.h"

namespace jdx {

std::atomic<bool> ProgressCancelled{false};

IProgress& Progress() {
    static TSilentProgress silent;
    IProgress* progress = ShellSession().Progress;
    return progress ? *progress : silent;
}

void SetProgress(IProgress* progress) {
    ShellSession().Progress = progress;
}

} // namespace jdx
