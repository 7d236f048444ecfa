#pragma once
// The progress display of long operations. The core reports through it at the intervals of
// each operation and polls Cancelled(); the GUI repaints and processes pending events there
// so the window stays responsive.
#include <atomic>
#include <cstdint>
#include <string>

namespace jdx {

class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void SetMax(int64_t max) = 0;
    virtual void SetMessage(const std::string& text) = 0;
    // Position 0 shows the display and clears the cancel flag; reaching the maximum with
    // autoHide hides it again.
    virtual void SetPosition(int64_t position, bool autoHide = false) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual void Close() = 0;

    // The cancel flag: set by the display's "取消", cleared when a run starts.
    bool Cancelled() const { return FCancelled.load(std::memory_order_relaxed); }
    void SetCancelled(bool cancelled) { FCancelled.store(cancelled, std::memory_order_relaxed); }

private:
    std::atomic<bool> FCancelled{false};
};

// Shows nothing; only keeps the cancel-flag contract.
class TSilentProgress : public IProgress {
public:
    void SetMax(int64_t) override {}
    void SetMessage(const std::string&) override {}
    void SetPosition(int64_t position, bool) override {
        if (position == 0)
            SetCancelled(false);
    }
    void SetBusy(bool) override {}
    void Close() override {}
};

} // namespace jdx
