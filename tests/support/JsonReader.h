#pragma once
// A strict reader of one JSON document, for the tests of the command line's --json: any
// text that is not exactly one well-formed document (trailing commas, bare words, control
// characters in strings, a second document) fails to parse, so the tests also check the
// writer. Numbers keep the text they were written as.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace jdx::testing {

class TJson {
public:
    enum class TKind { Null, Bool, Number, String, Array, Object };

    // Throws std::runtime_error with the offset of the first fault.
    static TJson Parse(std::string_view text) {
        TParser parser{text};
        TJson value = parser.Value();
        parser.Blanks();
        if (parser.At != text.size())
            parser.Fail("text after the document");
        return value;
    }

    TKind Kind() const { return FKind; }
    bool IsNull() const { return FKind == TKind::Null; }
    // The text of a string, or a number as written; "" for null.
    const std::string& Text() const { return FText; }
    double Number() const { return std::stod(Need(TKind::Number).FText); }
    int64_t Int() const { return std::stoll(Need(TKind::Number).FText); }
    bool Bool() const { return Need(TKind::Bool).FText == "true"; }
    size_t Size() const { return FKind == TKind::Object ? FKeys.size() : FItems.size(); }
    const TJson& operator[](size_t index) const { return Need(TKind::Array).FItems.at(index); }
    const TJson& operator[](const std::string& key) const {
        const TJson& object = Need(TKind::Object);
        for (size_t i = 0; i < object.FKeys.size(); ++i)
            if (object.FKeys[i] == key)
                return object.FItems[i];
        throw std::runtime_error("no key " + key);
    }
    bool Has(const std::string& key) const {
        for (const std::string& k : Need(TKind::Object).FKeys)
            if (k == key)
                return true;
        return false;
    }
    // The keys of an object in document order.
    const std::vector<std::string>& Keys() const { return Need(TKind::Object).FKeys; }

private:
    const TJson& Need(TKind kind) const {
        if (FKind != kind)
            throw std::runtime_error("JSON value of another kind");
        return *this;
    }

    struct TParser {
        std::string_view Text;
        size_t At = 0;

        [[noreturn]] void Fail(const std::string& what) const {
            throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(At));
        }
        void Blanks() {
            while (At < Text.size() &&
                   (Text[At] == ' ' || Text[At] == '\n' || Text[At] == '\r' || Text[At] == '\t'))
                ++At;
        }
        bool Take(char c) {
            Blanks();
            if (At < Text.size() && Text[At] == c) {
                ++At;
                return true;
            }
            return false;
        }
        void Expect(char c) {
            if (!Take(c))
                Fail(std::string("'") + c + "' expected");
        }
        bool Word(std::string_view word) {
            if (Text.substr(At, word.size()) != word)
                return false;
            At += word.size();
            return true;
        }
        static bool Digit(char c) { return c >= '0' && c <= '9'; }

        std::string String() {
            Expect('"');
            std::string text;
            while (true) {
                if (At >= Text.size())
                    Fail("unterminated string");
                const char c = Text[At++];
                if (c == '"')
                    return text;
                if (static_cast<unsigned char>(c) < 0x20)
                    Fail("control character in a string");
                if (c != '\\') {
                    text += c;
                    continue;
                }
                if (At >= Text.size())
                    Fail("unterminated escape");
                const char e = Text[At++];
                const std::string_view simple = "\"\\/bfnrt";
                const std::string_view meaning = "\"\\/\b\f\n\r\t";
                if (const size_t i = simple.find(e); i != std::string_view::npos) {
                    text += meaning[i];
                } else if (e == 'u' && At + 4 <= Text.size()) {
                    const unsigned code = std::stoul(std::string(Text.substr(At, 4)), nullptr, 16);
                    At += 4;
                    if (code >= 0x80)
                        Fail("only ASCII escapes are read");
                    text += static_cast<char>(code);
                } else {
                    Fail("bad escape");
                }
            }
        }

        std::string NumberText() {
            const size_t start = At;
            if (At < Text.size() && Text[At] == '-')
                ++At;
            const size_t digits = At;
            while (At < Text.size() && Digit(Text[At]))
                ++At;
            if (At == digits || (Text[digits] == '0' && At - digits > 1))
                Fail("bad number");
            if (At < Text.size() && Text[At] == '.') {
                const size_t fraction = ++At;
                while (At < Text.size() && Digit(Text[At]))
                    ++At;
                if (At == fraction)
                    Fail("bad fraction");
            }
            return std::string(Text.substr(start, At - start));
        }

        TJson Value() {
            Blanks();
            TJson value;
            if (At >= Text.size())
                Fail("value expected");
            const char c = Text[At];
            if (c == '{') {
                ++At;
                value.FKind = TKind::Object;
                if (Take('}'))
                    return value;
                do {
                    Blanks();
                    value.FKeys.push_back(String());
                    Expect(':');
                    value.FItems.push_back(Value());
                } while (Take(','));
                Expect('}');
            } else if (c == '[') {
                ++At;
                value.FKind = TKind::Array;
                if (Take(']'))
                    return value;
                do
                    value.FItems.push_back(Value());
                while (Take(','));
                Expect(']');
            } else if (c == '"') {
                value.FKind = TKind::String;
                value.FText = String();
            } else if (Word("true") || Word("false")) {
                value.FKind = TKind::Bool;
                value.FText = c == 't' ? "true" : "false";
            } else if (Word("null")) {
                value.FKind = TKind::Null;
            } else {
                value.FKind = TKind::Number;
                value.FText = NumberText();
            }
            return value;
        }
    };

    TKind FKind = TKind::Null;
    std::string FText;
    std::vector<std::string> FKeys;
    std::vector<TJson> FItems;
};

} // namespace jdx::testing
