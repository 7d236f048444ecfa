#pragma once
// A boolean that tells one listener when its value changes: the plan's "modified" state,
// which the window's title shows, is set and cleared from many places.
#include <functional>
#include <utility>

namespace jdx {

class TChangeFlag {
public:
    TChangeFlag& operator=(bool value) {
        if (value != FValue) {
            FValue = value;
            if (FChanged)
                FChanged(value);
        }
        return *this;
    }
    operator bool() const { return FValue; }

    // Makes changed the listener, in place of any other; owner names it for Forget.
    void Listen(const void* owner, std::function<void(bool)> changed) {
        FOwner = owner;
        FChanged = std::move(changed);
    }
    // Removes the listener when owner installed it (a newer one stays).
    void Forget(const void* owner) {
        if (FOwner == owner) {
            FOwner = nullptr;
            FChanged = nullptr;
        }
    }

private:
    bool FValue = false;
    const void* FOwner = nullptr;
    std::function<void(bool)> FChanged;
};

} // namespace jdx
