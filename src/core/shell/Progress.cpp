#include "core/shell/Progress.h"

#include "core/shell/ShellSession.h"

namespace jdx {

IProgress& Progress() {
    return ShellSession().Progress();
}

void SetProgress(IProgress* progress) {
    ShellSession().SetProgress(progress);
}

} // namespace jdx
