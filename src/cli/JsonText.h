#pragma once
// The pieces of the --json output: strings quoted and escaped as JSON needs (UTF-8 passes as
// it is), numbers written as they are.
#include <string>
#include <string_view>

namespace jdx::cli {

// text as a JSON string literal.
std::string JsonString(std::string_view text);

} // namespace jdx::cli
