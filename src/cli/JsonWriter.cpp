#include "cli/JsonWriter.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace jdx::cli {
namespace {

constexpr size_t FlushSize = 1 << 16;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The JSON number grammar: an optional "-", an integer without leading zeros, optionally a
// fraction.
bool IsJsonNumber(std::string_view text) {
    size_t at = text.starts_with('-') ? 1 : 0;
    const size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    if (at == start || (text[start] == '0' && at - start > 1))
        return false;
    if (at < text.size() && text[at] == '.') {
        const size_t fraction = ++at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        if (at == fraction)
            return false;
    }
    return at == text.size();
}

} // namespace

TJsonWriter::TJsonWriter(std::ostream& out) : FOut(out) {}

void TJsonWriter::Indent(size_t depth) {
    FText += '\n';
    FText.append(2 * depth, ' ');
}

void TJsonWriter::BeginValue(bool container) {
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    if (FLevels.empty())
        return;
    TLevel& level = FLevels.back();
    if (!level.Array)
        throw std::logic_error("JSON: a member without a key");
    if (level.Count == 0 && container)
        level.Lines = true;
    if (level.Count > 0)
        FText += level.Lines ? "," : ", ";
    if (level.Lines)
        Indent(FLevels.size());
    ++level.Count;
}

TJsonWriter& TJsonWriter::Key(std::string_view key) {
    if (FLevels.empty() || FLevels.back().Array || FAfterKey)
        throw std::logic_error("JSON: a key outside an object");
    TLevel& level = FLevels.back();
    if (level.Count > 0)
        FText += level.Lines ? "," : ", ";
    if (level.Lines)
        Indent(FLevels.size());
    ++level.Count;
    FText += JsonString(key);
    FText += ": ";
    FAfterKey = true;
    return *this;
}

TJsonWriter& TJsonWriter::Open(bool array) {
    BeginValue(true);
    FText += array ? '[' : '{';
    // The document's own members go one per line; an array decides at its first element.
    FLevels.push_back({array, FLevels.empty() && !array, 0});
    return *this;
}

TJsonWriter& TJsonWriter::Object() {
    return Open(false);
}

TJsonWriter& TJsonWriter::Array() {
    return Open(true);
}

TJsonWriter& TJsonWriter::End() {
    if (FLevels.empty() || FAfterKey)
        throw std::logic_error("JSON: nothing to close");
    const TLevel level = FLevels.back();
    FLevels.pop_back();
    if (level.Lines && level.Count > 0)
        Indent(FLevels.size());
    FText += level.Array ? ']' : '}';
    FlushIfLarge();
    return *this;
}

TJsonWriter& TJsonWriter::Scalar(std::string_view text) {
    BeginValue(false);
    FText += text;
    return *this;
}

TJsonWriter& TJsonWriter::String(std::string_view text) {
    return Scalar(JsonString(text));
}

TJsonWriter& TJsonWriter::StringOrNull(std::string_view text) {
    return text.empty() ? Null() : String(text);
}

TJsonWriter& TJsonWriter::Int(int64_t value) {
    return Scalar(std::to_string(value));
}

TJsonWriter& TJsonWriter::Fixed(double value, int decimals) {
    if (!std::isfinite(value))
        return Null();
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return Scalar(text);
}

TJsonWriter& TJsonWriter::Decimal(std::string_view number) {
    if (!IsJsonNumber(number))
        throw std::logic_error("JSON: not a number: " + std::string(number));
    return Scalar(number);
}

TJsonWriter& TJsonWriter::Bool(bool value) {
    return Scalar(value ? "true" : "false");
}

TJsonWriter& TJsonWriter::Null() {
    return Scalar("null");
}

void TJsonWriter::FlushIfLarge() {
    if (FText.size() >= FlushSize) {
        FOut << FText;
        FText.clear();
    }
}

void TJsonWriter::Finish() {
    if (!FLevels.empty() || FAfterKey)
        throw std::logic_error("JSON: the document is not complete");
    FOut << FText << '\n' << std::flush;
    FText.clear();
}

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

} // namespace jdx::cli
