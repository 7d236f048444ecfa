#pragma once
// The pieces every advanced filter's condition line is built from: the action prefix
// ("D|" delete, anything else keep), the position mask, the range "min-max", the count
// list "1,3,5", the number list "01 05 09" and the attribute name. Parsed once in Prepare.
#include "core/tickets/LtcFunc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

// A line "D|mask:rest" split at its first ":" after the two prefix characters.
struct TMaskedLine {
    bool Delete = false;
    std::string_view Mask;
    std::string_view Rest; // everything after the ":"
};

class TSupLine {
public:
    // The lines of a text; CR, LF and CR LF each end a line, a final break adds none.
    static std::vector<std::string> Lines(std::string_view text);
    // The line removes the tickets its test holds for ("D") or keeps them (anything else).
    static bool IsDelete(std::string_view line) { return !line.empty() && line[0] == 'D'; }
    // Drops the action character and the separator after it, whatever that is.
    static std::string_view DropAction(std::string_view line);
    // A delete line fires when its test holds, a keep line when it fails.
    static bool Fires(bool holds, bool isDelete) { return holds == isDelete; }
    // Prefix, mask before the first ":", rest after it; false when there is no ":".
    static bool SplitMasked(std::string_view line, TMaskedLine& out);
    static TPositionMask Mask(std::string_view mask) { return TCPBaseFunc::PositionMask(mask); }
    // Minimum before the first "-", maximum from up to 10 characters after it; false when
    // either does not convert.
    static bool ParseRange(std::string_view text, int32_t& minimum, int32_t& maximum);
    // Values of a ","-separated list as bits; values above 63 are ignored.
    static uint64_t CountList(std::string_view list) { return TCPBaseFunc::ValueSet(list); }
    // Bit n for every two-digit number of a ticket text.
    static uint64_t NumberList(std::string_view text);
    // The attribute code of a name, -1 when the attribute catalogue does not know it.
    static int Attribute(std::string_view name) { return TLtcFunc::AttributeCode(name); }
    // "from,from+1,...,to": how count-list lines take a range.
    static std::string CountListText(int from, int to);
    // The line with everything after its last ":" replaced by tail (appended after a ":"
    // when it has none).
    static std::string ReplaceTail(std::string_view line, std::string_view tail);
};

} // namespace jdx
