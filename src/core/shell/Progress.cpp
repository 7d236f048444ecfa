#include "core/shell/Progress.h"

namespace jdx {

std::atomic<bool> ProgressCancelled{false};

namespace {
TSilentProgress SilentProgress;
IProgress* CurrentProgress = &SilentProgress;
} // namespace

IProgress& Progress() {
    return *CurrentProgress;
}

void SetProgress(IProgress* progress) {
    CurrentProgress = progress ? progress : &SilentProgress;
}

} // namespace jdx
