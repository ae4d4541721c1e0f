#pragma once

// CPU seconds (user and system) spent so far, for benchmarks that weigh work done in
// child processes (encoder programs, reference tools) with their own.

#include <sys/resource.h>

// The CPU seconds of RUSAGE_SELF or RUSAGE_CHILDREN (the waited-for children).
inline double CpuSeconds(int iWho)
{
    rusage usage {};
    getrusage(iWho, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// This process and its waited-for children together.
inline double TotalCpu()
{
    return CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN);
}
