#include "core/lottery/Clock.h"

#include "core/lottery/DrawDate.h"

#include <cstdlib>

namespace jdx {

TClock TClock::Fixed(std::time_t now) {
    TClock clock;
    clock.FFixed = now;
    return clock;
}

std::optional<TClock> TClock::At(const std::string& local) {
    std::time_t t = 0;
    if (!ParseDateTime(local, t))
        return std::nullopt;
    // A bare date means noon: far from midnight, so no zone change moves it to another day.
    if (local.find(' ') == std::string::npos)
        t += 12 * 60 * 60;
    return Fixed(t);
}

TClock TClock::FromEnvironment() {
    const char* today = std::getenv("JDX_TODAY");
    if (today == nullptr || *today == '\0')
        return TClock();
    return At(today).value_or(TClock());
}

std::time_t TClock::Now() const {
    return FFixed ? *FFixed : std::time(nullptr);
}

std::time_t TClock::Today() const {
    return StartOfDay(Now());
}

} // namespace jdx
