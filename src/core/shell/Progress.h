#pragma once
// The shared progress display of long operations. The core reports through it at the
// intervals of each operation and polls ProgressCancelled; the GUI repaints and processes
// pending events there so the window stays responsive.
#include <atomic>
#include <cstdint>
#include <string>

namespace jdx {

// Set by the progress dialog's "取消"; cleared when a run starts at position 0.
extern std::atomic<bool> ProgressCancelled;

class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void SetMax(int64_t max) = 0;
    virtual void SetMessage(const std::string& text) = 0;
    // Position 0 shows the display and clears ProgressCancelled; reaching the maximum
    // with autoHide hides it again.
    virtual void SetPosition(int64_t position, bool autoHide = false) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual void Close() = 0;
};

// Shows nothing; only keeps the cancel-flag contract.
class TSilentProgress : public IProgress {
public:
    void SetMax(int64_t) override {}
    void SetMessage(const std::string&) override {}
    void SetPosition(int64_t position, bool) override {
        if (position == 0)
            ProgressCancelled = false;
    }
    void SetBusy(bool) override {}
    void Close() override {}
};

// The display of the active session; never null (a silent one until a front end installs
// its own).
IProgress& Progress();
void SetProgress(IProgress* progress);

} // namespace jdx
