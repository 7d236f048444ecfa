#pragma once
// The program's version: the project version the build was configured with, the one the
// package, the man pages and "--version" of both programs show.
#include <string_view>

namespace jdx {

std::string_view ProgramVersion();

} // namespace jdx
