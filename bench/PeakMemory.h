#pragma once
// The peak resident memory of the benchmark process, which its memory goals are read from.
#include <cstdlib>
#include <fstream>
#include <string>

namespace jdx::bench {

// VmHWM of /proc/self/status in megabytes; 0 where it cannot be read.
inline double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

} // namespace jdx::bench
