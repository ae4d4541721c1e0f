// The system log under load, with the daily file written.
//
// BM_LogFromFourThreads: 4 threads log 1,000,000 entries in all (250,000 each) into a
// system log of the playout run mode with the daily file on. It reports the callers' rate
// (entries per second while the threads log), the median and 99th percentile of the time
// one Log call takes on the caller's thread (goal: 99th percentile under 5 us), and the
// time until the persistence worker has written every line (drain_s).

#include "app/SystemLog.h"
#include "core/InstanceDataIntf.h"
#include "support/InstanceStub.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using TBenchInstance = TInstanceStub<>;

constexpr int kThreads = 4;
constexpr int kEntries = 1000000;

// Counts the lines of a growing file, reading only what was added since the last call.
class TLineCounter {
public:
    explicit TLineCounter(const QString& iPath)
        : fFile(iPath)
    {
    }
    std::int64_t Count()
    {
        if (!fFile.isOpen() && !fFile.open(QIODevice::ReadOnly))
            return 0;
        for (QByteArray chunk; !(chunk = fFile.read(1 << 20)).isEmpty();)
            fLines += chunk.count('\n');
        return fLines;
    }

private:
    QFile fFile;
    std::int64_t fLines = 0;
};

void BM_LogFromFourThreads(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir root;
        TBenchInstance instance;
        auto* raw = NewObject<TSystemLog>(&instance, true, root.path());
        Ref<ISystemLogService> log(raw);
        const TDateTime day = Now();
        raw->SetClock([day] { return day; }); // one daily file for the whole run
        const QString path = root.path() + QStringLiteral("/Log/") + TSystemLog::DailyFileName(day);

        std::vector<std::vector<std::int64_t>> durations(kThreads);
        std::vector<std::thread> threads;
        const auto start = Clock::now();
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                auto& mine = durations[std::size_t(t)];
                mine.reserve(kEntries / kThreads);
                const QString text = QStringLiteral("Player %1 started: Nächster Titel — ").arg(t);
                for (int i = 0; i < kEntries / kThreads; ++i) {
                    QString message = text + QString::number(i);
                    const auto before = Clock::now();
                    log->Log(lcInfo, message, {}, false);
                    mine.push_back(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - before)
                            .count());
                }
            });
        for (auto& thread : threads)
            thread.join();
        const double logSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        TLineCounter lines(path);
        while (lines.Count() < kEntries)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const double drainSeconds = std::chrono::duration<double>(Clock::now() - start).count();

        std::vector<std::int64_t> all;
        all.reserve(kEntries);
        for (const auto& d : durations)
            all.insert(all.end(), d.begin(), d.end());
        std::sort(all.begin(), all.end());
        state.counters["entries_per_s"] = kEntries / logSeconds;
        state.counters["written_per_s"] = kEntries / drainSeconds;
        state.counters["p50_us"] = double(all[all.size() / 2]) / 1000.0;
        state.counters["p99_us"] = double(all[all.size() * 99 / 100]) / 1000.0;
        state.counters["max_us"] = double(all.back()) / 1000.0;
        state.counters["drain_s"] = drainSeconds;
    }
}
BENCHMARK(BM_LogFromFourThreads)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
