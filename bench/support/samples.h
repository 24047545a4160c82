#pragma once
// The timings the offscreen benches take: this thread's CPU time, and wall and CPU samples
// reported as their median and worst.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace kelvane::bench {

inline double threadCpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

inline double threadCpuMs() { return threadCpuMicroseconds() / 1e3; }

// One measurement taken many times, in milliseconds.
struct Figures {
    std::vector<double> wall, cpu;
};

// Prints "label median … wall, … CPU; worst …" with the label padded to `labelWidth` and the
// samples counted as `noun`.
inline void report(const char* label, Figures f, int labelWidth, const char* noun)
{
    std::sort(f.wall.begin(), f.wall.end());
    std::sort(f.cpu.begin(), f.cpu.end());
    std::printf("%-*s median %6.2f ms wall, %6.2f ms CPU; worst %6.2f ms wall, %6.2f ms CPU (%zu %s)\n", labelWidth,
                label, f.wall[f.wall.size() / 2], f.cpu[f.cpu.size() / 2], f.wall.back(), f.cpu.back(), f.wall.size(),
                noun);
}

} // namespace kelvane::bench
