#include "core/shell/ReleaseLater.h"

#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace jdx {

TReleaseLater::~TReleaseLater() {
    Release(); // then the closers join
}

void TReleaseLater::Hold(const std::filesystem::path& target) {
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        FHeld.push_back(fd);
}

void TReleaseLater::Release() {
    for (const int fd : FHeld) {
        try {
            FClosers.emplace_back([fd] { ::close(fd); });
        } catch (const std::system_error&) {
            ::close(fd); // no thread to be had: freed here
        }
    }
    FHeld.clear();
}

} // namespace jdx
