#pragma once
// The day every test runs on, whatever the calendar says: a Monday on which the sample
// lottery sells issue 2026152, the issue after the last draw its examples name.
#include "core/lottery/Clock.h"

#include <ctime>

namespace jdx::testing {

inline constexpr const char* TestDay = "2026-12-21";

inline TClock TestClock() {
    return *TClock::At(TestDay);
}

inline std::time_t TestToday() {
    return TestClock().Today();
}

} // namespace jdx::testing
