#include "core/shell/ProgramVersion.h"

namespace jdx {

// JDX_VERSION is set on this file alone, so a new version recompiles nothing else.
std::string_view ProgramVersion() {
    return JDX_VERSION;
}

} // namespace jdx
