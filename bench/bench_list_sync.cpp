// Synchronising two lists of 10,000 items that differ in 5 % of their places.
//
// BM_Sync alternates one list between two versions: B is A with 500 changes (places
// replaced by new items, dropped, or new items inserted), so each iteration is one Sync
// of 10,000 items into 10,000 with about 250 deletions and 250 insertions each way.
// Reports the time per Sync and, from a counting allocator, the peak of memory allocated
// during one Sync beyond what was allocated before it (the goal: under 20 ms and under
// 5 MB beyond the lists: "sync_ms" and "peak_extra_KiB"). BM_Diff times the common-subsequence
// search alone.

#include "ListSyncSetup.h"

#include "core/InstanceDataIntf.h"
#include "core/ListDiff.h"
#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<std::int64_t> gAllocated { 0 };
std::atomic<std::int64_t> gPeak { 0 };

void Count(std::int64_t iBytes)
{
    const std::int64_t now = gAllocated.fetch_add(iBytes) + iBytes;
    std::int64_t peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) { }
}

} // namespace

void* operator new(std::size_t iSize)
{
    void* p = std::malloc(iSize ? iSize : 1);
    if (!p)
        throw std::bad_alloc();
    Count(static_cast<std::int64_t>(malloc_usable_size(p)));
    return p;
}
void operator delete(void* iPtr) noexcept
{
    if (!iPtr)
        return;
    Count(-static_cast<std::int64_t>(malloc_usable_size(iPtr)));
    std::free(iPtr);
}
void operator delete(void* iPtr, std::size_t) noexcept
{
    operator delete(iPtr);
}

namespace {

using TBenchInstance = TInstanceStub<>;

constexpr int kItems = 10000;
constexpr int kChanges = 500; // 5 %

struct TSetup {
    TBenchInstance fInstance;
    Ref<IInstanceData> fInstanceRef { &fInstance };
    TListVersions fLists { fInstanceRef, kItems, kChanges };
};

void BM_Sync(benchmark::State& ioState)
{
    TSetup setup;
    std::int64_t peakBeyond = 0;
    bool toB = true;
    double seconds = 0;
    for (auto _ : ioState) {
        const std::int64_t before = gAllocated.load();
        gPeak.store(before);
        const auto start = std::chrono::steady_clock::now();
        setup.fLists.fList->Sync(toB ? setup.fLists.fB : setup.fLists.fA, false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peakBeyond = std::max(peakBeyond, gPeak.load() - before);
        toB = !toB;
    }
    // The mean Sync, for the goal (the time column is the same, but not a counter).
    ioState.counters["sync_ms"]
        = ioState.iterations() > 0 ? seconds * 1000 / static_cast<double>(ioState.iterations()) : 0;
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    ioState.counters["peak_extra_KiB"] = static_cast<double>(peakBeyond) / 1024.0;
    ioState.counters["maxrss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Sync)->Unit(benchmark::kMillisecond);

void BM_Diff(benchmark::State& ioState)
{
    TSetup setup;
    std::vector<IInterface*> a;
    std::vector<IInterface*> b;
    for (std::int32_t i = 0; i < setup.fLists.fA->GetCount(); ++i)
        a.push_back(setup.fLists.fA->GetListItem(i).get());
    for (std::int32_t i = 0; i < setup.fLists.fB->GetCount(); ++i)
        b.push_back(setup.fLists.fB->GetListItem(i).get());
    std::int64_t peakBeyond = 0;
    for (auto _ : ioState) {
        const std::int64_t before = gAllocated.load();
        gPeak.store(before);
        benchmark::DoNotOptimize(ListDiffLCS(a, b));
        peakBeyond = std::max(peakBeyond, gPeak.load() - before);
    }
    ioState.counters["peak_extra_KiB"] = static_cast<double>(peakBeyond) / 1024.0;
}
BENCHMARK(BM_Diff)->Unit(benchmark::kMillisecond);

} // namespace
