#pragma once
// Text is UTF-8 inside the program; files that users exchange with other tools of the
// family are GBK. These convert at the file boundary.
#include <string>
#include <string_view>

namespace jdx {

bool IsValidUtf8(std::string_view bytes);
// GBK bytes to UTF-8; undecodable bytes become U+FFFD.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 to GBK; answers false when some character has no GBK form (out is then incomplete).
bool Utf8ToGbk(std::string_view utf8, std::string& out);
// Reading a file of the family: UTF-8 (with or without BOM) is taken as it is, else GBK.
std::string DecodeFileText(std::string_view bytes);
// Writing one: GBK where every character has a GBK form, else UTF-8 so nothing is lost.
std::string EncodeFileText(std::string_view utf8);

} // namespace jdx
