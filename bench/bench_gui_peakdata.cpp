// Peak-data look-ups from four threads at once on one peakdata.db: every look-up must be
// answered (none failing on a busy database). One iteration is 1,000 look-ups, 250 per
// thread, of blocks stored before the run.

#include "core/InstanceDataIntf.h"
#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"

#include "gui/framework/PeakDataService.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The root folder is a temporary directory that is deleted together with the instance.
class TBenchInstance : public TInstanceStub<> {
public:
    TBenchInstance() { UseSystemLog(&fLog); }
    QString GetRootFolder() override { return fDir.path() + QLatin1Char('/'); }
    QTemporaryDir fDir;
    TMemorySystemLog fLog;
};

constexpr int kThreads = 4;
constexpr int kLookups = 1000;
constexpr int kBlocks = 64;

void BM_PeakDataLookupsFromFourThreads(benchmark::State& state)
{
    TBenchInstance instance;
    Ref<IPeakDataService> peaks(NewObject<TPeakDataService>(&instance));
    TPeakData block {};
    for (int i = 0; i < kBlocks; ++i) {
        block[0] = float(i);
        // Block i belongs to file i % 8, so block 13 is stored under 5.mp3; the look-ups below
        // must pair them the same way.
        peaks->SetPeakData(QStringLiteral("file:///bench/%1.mp3").arg(i % 8), 0, i, block);
    }
    std::atomic<int> misses { 0 };
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t]() {
                TPeakData read {};
                for (int k = 0; k < kLookups / kThreads; ++k) {
                    // Thread 1 asks for blocks 1, 5, ... 61 and then 1 again: as kBlocks is a
                    // multiple of kThreads, no two threads share a block.
                    const int i = (k * kThreads + t) % kBlocks;
                    if (!peaks->GetPeakData(
                            QStringLiteral("file:///bench/%1.mp3").arg(i % 8), 0, i, 0, read))
                        misses.fetch_add(1);
                }
            });
        // Joining keeps all look-ups inside the iteration, and destroying a joinable thread would
        // terminate the process.
        for (std::thread& thread : threads)
            thread.join();
    }
    state.counters["failed"] = double(misses.load());
    state.counters["warnings"] = double(instance.fLog.Entries().size());
    if (misses.load() != 0)
        state.SkipWithError("a look-up was not answered");
}

} // namespace

// Real time is measured because the main thread mostly waits in join, using little CPU time
// itself.
BENCHMARK(BM_PeakDataLookupsFromFourThreads)->Unit(benchmark::kMillisecond)->UseRealTime();
