#pragma once
// One JSON document written as its values come, for every --json of the command line: a
// store of a million tickets streams out without being held. Strings are escaped as JSON
// needs (UTF-8 passes as it is); numbers are written as numbers.
//
// Layout: the document's own members one per line; an array of objects or arrays one
// element per line; everything else on the line of its key.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace jdx::cli {

class TJsonWriter {
public:
    explicit TJsonWriter(std::ostream& out);

    // A value begins where the document starts, after Key, or as the next array element.
    TJsonWriter& Object();
    TJsonWriter& Array();
    // Closes the innermost object or array.
    TJsonWriter& End();
    // The name of the next member of the current object.
    TJsonWriter& Key(std::string_view key);

    TJsonWriter& String(std::string_view text);
    // null for a value that does not exist (an empty text).
    TJsonWriter& StringOrNull(std::string_view text);
    TJsonWriter& Int(int64_t value);
    // With that many decimals ("%.2f"); null when value is not finite.
    TJsonWriter& Fixed(double value, int decimals = 2);
    // A number already written in decimal by the system ("-65.00", "12.50"); anything that
    // is not a JSON number is a fault of the caller and throws std::logic_error.
    TJsonWriter& Decimal(std::string_view number);
    TJsonWriter& Bool(bool value);
    TJsonWriter& Null();

    // Ends the document with a line break and writes out what is left.
    void Finish();

private:
    struct TLevel {
        bool Array = false;
        bool Lines = false; // one member or element per line
        int Count = 0;
    };

    void BeginValue(bool container);
    TJsonWriter& Scalar(std::string_view text);
    TJsonWriter& Open(bool array);
    void Indent(size_t depth);
    void FlushIfLarge();

    std::ostream& FOut;
    std::string FText;
    std::vector<TLevel> FLevels;
    bool FAfterKey = false;
};

// text as a JSON string literal.
std::string JsonString(std::string_view text);

} // namespace jdx::cli
