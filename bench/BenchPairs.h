#pragma once

// Ours and a reference timed in turns on the same work, the reference first in each pair,
// so that a change of the machine's load meets both alike: the medians of each side and
// the ratio, the reference's time over ours (above 1: ours is faster).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// The pairs a benchmark runs at least.
constexpr int kBenchPairs = 3;

inline double BenchMedian(std::vector<double> iValues)
{
    if (iValues.empty())
        return 0;
    std::sort(iValues.begin(), iValues.end());
    const std::size_t middle = iValues.size() / 2;
    return iValues.size() % 2 ? iValues[middle] : (iValues[middle - 1] + iValues[middle]) / 2;
}

inline double BenchLoadAverage()
{
    double load[1] = { 0 };
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

struct TBenchPairs {
    std::vector<double> Ours;
    std::vector<double> Reference;

    double OursMedian() const { return BenchMedian(Ours); }
    double ReferenceMedian() const { return BenchMedian(Reference); }
    double Ratio() const { return ReferenceMedian() / OursMedian(); }

    // Runs iPairs pairs of iReference() and iOurs(), each answering its time in seconds or
    // a negative one when it failed. False at the first failure.
    template <class TReference, class TOurs>
    bool Run(int iPairs, TReference&& iReference, TOurs&& iOurs)
    {
        for (int i = 0; i < iPairs; ++i) {
            const double reference = iReference();
            if (reference < 0)
                return false;
            Reference.push_back(reference);
            const double ours = iOurs();
            if (ours < 0)
                return false;
            Ours.push_back(ours);
        }
        return true;
    }

    // The counters "ours_<unit>", iReferenceName + "_<unit>", "ratio", "pairs" and "load"
    // (the one-minute load average when the pairs ended); the unit is "s" or "ms".
    void Report(benchmark::State& state, const std::string& iReferenceName,
        bool iMilliseconds = false) const
    {
        const double scale = iMilliseconds ? 1e3 : 1;
        const std::string unit = iMilliseconds ? "_ms" : "_s";
        state.counters["ours" + unit] = OursMedian() * scale;
        state.counters[iReferenceName + unit] = ReferenceMedian() * scale;
        state.counters["ratio"] = Ratio();
        state.counters["pairs"] = static_cast<double>(Ours.size());
        state.counters["load"] = BenchLoadAverage();
    }
};

// A run's CPU seconds (of this process and its waited-for children, or of what the run
// counts), its wall-clock seconds and, of the CPU, this process's own; CPU seconds below
// zero when it failed.
struct TBenchRunTimes {
    double Cpu = -1;
    double Wall = 0;
    double Self = 0;
};

// Pairs compared by their CPU time, with their wall-clock times beside.
struct TBenchCpuPairs {
    TBenchPairs Cpu;
    TBenchPairs Wall;
    std::vector<double> OursSelf;

    // TBenchPairs::Run for runs that answer TBenchRunTimes.
    template <class TReference, class TOurs>
    bool Run(int iPairs, TReference&& iReference, TOurs&& iOurs)
    {
        return Cpu.Run(
            iPairs,
            [&] {
                const TBenchRunTimes times = iReference();
                Wall.Reference.push_back(times.Wall);
                return times.Cpu;
            },
            [&] {
                const TBenchRunTimes times = iOurs();
                Wall.Ours.push_back(times.Wall);
                OursSelf.push_back(times.Self);
                return times.Cpu;
            });
    }

    // TBenchPairs::Report of the CPU times, and "wall_ratio": the same ratio of the
    // wall-clock times.
    void Report(benchmark::State& state, const std::string& iReferenceName) const
    {
        Cpu.Report(state, iReferenceName);
        state.counters["wall_ratio"] = Wall.Ratio();
    }
};

// The pairs of a benchmark over iBench (its Skip text, Reference() and Ours()), for each
// iteration of the state: false when iBench is skipped or a run failed (iFailure), which
// the state is told.
template <class TBench>
bool BenchRunPairsOf(
    benchmark::State& state, TBench& iBench, TBenchPairs& oPairs, const char* iFailure)
{
    if (!iBench.Skip.empty()) {
        state.SkipWithError(iBench.Skip.c_str());
        return false;
    }
    for (auto _ : state)
        if (!oPairs.Run(
                kBenchPairs, [&] { return iBench.Reference(); }, [&] { return iBench.Ours(); })) {
            state.SkipWithError(iFailure);
            return false;
        }
    return true;
}
