#include "core/shell/WriteFailure.h"

#include <cerrno>
#include <csignal>

namespace jdx {

bool IsDiskFullError(int errorNumber) {
    return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG;
}

std::string WriteFailureText(int errorNumber) {
    return WriteFailureText(errorNumber, WriteFailedText);
}

std::string WriteFailureText(int errorNumber, const std::string& otherwise) {
    return IsDiskFullError(errorNumber) ? DiskFullText : otherwise;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace jdx
