#pragma once

// What the benchmarks that measure each case in a child process of its own
// share: the page read from a file, the CPU time and the resident sizes of
// the process.

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

inline std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// CPU time of the process, not the clock on the wall: the machine is shared,
// and time spent waiting for a core is not the engine's.
inline double CpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Kilobytes of a field of /proc/self/status.
inline long StatusKilobytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

// From here on the peak resident size (VmHWM) starts again from the resident
// size now.
inline void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
