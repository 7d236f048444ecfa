#pragma once
// "Today" and "now" for everything that depends on the date: the issue on sale, the sample
// history, report and model time stamps. The workspace owns one. Tests fix it; a whole
// process run (a command-line test, the README session) is fixed with the environment
// variable JDX_TODAY=yyyy-mm-dd[ hh:mm[:ss]] (noon when no time is given).
#include <ctime>
#include <optional>
#include <string>

namespace jdx {

class TClock {
public:
    TClock() = default; // the system clock
    static TClock Fixed(std::time_t now);
    // Fixed at a local "yyyy-mm-dd[ hh:mm[:ss]]"; nullopt when the text is no date.
    static std::optional<TClock> At(const std::string& local);
    // JDX_TODAY when set and valid, else the system clock.
    static TClock FromEnvironment();

    std::time_t Now() const;
    std::time_t Today() const; // local midnight of Now()
    bool IsFixed() const { return FFixed.has_value(); }

private:
    std::optional<std::time_t> FFixed;
};

} // namespace jdx
