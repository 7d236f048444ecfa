#pragma once
#include "core/shell/Progress.h"

#include <chrono>
#include <string>

namespace jdx::cli {

// A one-line progress bar on stderr, redrawn at most ten times a second. The command line
// has no cancel button: the cancel flag stays as the core sets it.
class TTerminalProgress : public IProgress {
public:
    void SetMax(int64_t max) override { FMax = max > 0 ? max : 1; }
    void SetMessage(const std::string& text) override;
    void SetPosition(int64_t position, bool autoHide) override;
    void SetBusy(bool busy) override;
    void Close() override;

private:
    void Draw(bool force);

    int64_t FMax = 100;
    int64_t FPosition = 0;
    std::string FMessage;
    bool FBusy = false;
    bool FShown = false;
    std::chrono::steady_clock::time_point FLastDraw{};
};

} // namespace jdx::cli
