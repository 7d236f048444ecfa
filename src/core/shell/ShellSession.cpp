/*
 * Holds the process-wide pointer to the active session; while it is null, a default session built
 * on first use serves instead.
 */
#include "core/shell/ShellSession.h"

namespace jdx {
namespace {

TShellSession& DefaultSession() {
    static TShellSession session;
    return session;
}

TShellSession* Installed = nullptr;

} // namespace

TShellSession& ShellSession() {
    return Installed ? *Installed : DefaultSession();
}

TShellSession* InstallShellSession(TShellSession* session) {
    TShellSession* previous = Installed;
    Installed = session;
    return previous;
}

} // namespace jdx
