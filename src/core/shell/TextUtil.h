#pragma once
// Small text helpers shared by the core (ASCII-only case folding: names and keys of the
// program's files are compared the way its settings reader does).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

std::string UpperAscii(std::string_view text);
std::string Trim(std::string_view text);
// Whole text an optionally signed decimal integer (leading blanks allowed)?
bool ParseInt(std::string_view text, int& value);
bool ParseInt64(std::string_view text, int64_t& value);
// Splits at every occurrence of sep; an empty text gives no parts.
std::vector<std::string> Split(std::string_view text, char sep);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// The line starting at pos (without its end) and pos moved past it; CR, LF and CR LF all
// end a line. False once pos is at the end of the text.
bool NextLine(std::string_view text, size_t& pos, std::string_view& line);
// Every line of text as NextLine gives them, as views into text: a final line end adds no
// empty line.
std::vector<std::string_view> TextLines(std::string_view text);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

} // namespace jdx
