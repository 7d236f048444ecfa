#pragma once
// "定位过滤": lines "D|" or "K|" followed by a pattern in ticket text form, two characters
// per position ("*" matches any digit), removing or keeping the tickets that match.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* FreeFilterName = "定位过滤";
inline constexpr const char* MatchText = "符合";
inline constexpr const char* NoMatchText = "不符合";

// One debug item whose value is a text ("符合"/"不符合"); added when it fires or showAll.
void DebugTextLine(const std::string& line, const std::string& value, bool fires, bool showAll,
                   TDebugResult& result);

// A pattern compiled to one set of allowed numbers per position, so a ticket is matched
// from its number array.
struct TFreePattern {
    bool Delete = false;
    bool Never = false;            // a separator that no ticket text has
    int Required = 0;              // positions up to the last constrained one
    int MinSize = 0;               // a shorter ticket faces a constrained character
    std::vector<uint64_t> Allowed; // bit n: number n fits the position's two characters
};

class TFreeFilter : public TSupFilter {
public:
    explicit TFreeFilter(TSession& session);

    std::vector<TFreePattern> FPatterns;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

    // The text rule: every pattern character is "*", equals the ticket's character there,
    // or faces a "," of the ticket; a ticket shorter than the pattern fails where the
    // pattern is not "*".
    static bool PatternMatches(std::string_view pattern, std::string_view ticket);
    static TFreePattern Compile(std::string_view pattern);
    static bool Matches(const TFreePattern& pattern, const TByteArrayChip& numbers);
};

} // namespace jdx
