// Storage synchronisation. BM_ScanStorageVsFind: the walk over a storage of 100,000 audio
// files in 1,000 folders (a tenth of them with other files beside) as the sync window
// walks it, every name checked by the class factory (goal: within 1.5 times `find <dir>
// -type f | wc -l` on the same tree, timed in turns, first; "ratio" is find's time over
// ours, "goal_ratio" ratio over the goal, at least 1 meets it; "files" the audio files
// found). BM_MatchFileNames: the file-name matching of 5,000 new files against 5,000
// missing ones at the largest distance, 10 (goal: under a second; "seconds" the time of one
// run on the one core the benchmarks are pinned to, "pairs" the pairs found).

#include "BenchPairs.h"

#include "db/sync/SyncTestData.h"

#include "db/sync/FileNameMatcher.h"
#include "db/sync/StorageScan.h"

#include "db/DBTestInstance.h"

#include "app/Factory.h"
#include "playlist/PlaylistCreators.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace {

constexpr double kScanGoalRatio = 1 / 1.5;

class TScanBench {
public:
    TScanBench()
    {
        fFactory = std::make_unique<TFactory>(fInstance->Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        for (const char* e : { "mp3", "wav", "flac", "ogg", "m4a", "aac", "wma", "opus" })
            fFactory->RegisterAudioFileExtension(QString::fromLatin1(e));
        const QString root = fFolder.path();
        for (int f = 0; f < 1000; ++f) {
            const QString folder
                = QStringLiteral("%1/artist %2/album %3/").arg(root).arg(f / 10).arg(f % 10);
            QDir().mkpath(folder);
            for (int i = 0; i < 100; ++i) {
                QFile file(folder + QStringLiteral("%1 - track number %2.mp3").arg(i).arg(f));
                if (!file.open(QIODevice::WriteOnly))
                    Skip = "cannot make the files";
            }
            if (f % 10 == 0)
                QFile(folder + QStringLiteral("cover.jpg")).open(QIODevice::WriteOnly);
        }
    }
    ~TScanBench()
    {
        if (fFactory)
            fFactory->ReleaseInstance();
    }

    double Ours()
    {
        QElapsedTimer timer;
        timer.start();
        const Ref<IFactory> factory(fFactory.get());
        TStorageScan scan(fFolder.path(),
            [&factory](const QString& iName) { return factory->IsAudioFile(iName); });
        int files = 0;
        scan.Run([&files](const QString&) { ++files; });
        Files = files;
        return files == 100000 ? timer.nsecsElapsed() / 1e9 : -1;
    }
    double Reference()
    {
        QElapsedTimer timer;
        timer.start();
        QProcess p;
        p.start(QStringLiteral("sh"),
            { QStringLiteral("-c"), QStringLiteral("find \"$0\" -type f | wc -l"),
                fFolder.path() });
        if (!p.waitForFinished(60000))
            return -1;
        const double seconds = timer.nsecsElapsed() / 1e9;
        return p.readAllStandardOutput().trimmed().toInt() == 100100 ? seconds : -1;
    }

    std::string Skip;
    int Files = 0;

private:
    QTemporaryDir fFolder;
    Ref<TDBTestInstance> fInstance { new TDBTestInstance };
    std::unique_ptr<TFactory> fFactory;
};

void BM_ScanStorageVsFind(benchmark::State& state)
{
    TScanBench bench;
    TBenchPairs pairs;
    if (!BenchRunPairsOf(state, bench, pairs, "a scan failed"))
        return;
    pairs.Report(state, "find", true);
    state.counters["goal_ratio"] = pairs.Ratio() / kScanGoalRatio;
    state.counters["files"] = bench.Files;
}
BENCHMARK(BM_ScanStorageVsFind)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MatchFileNames(benchmark::State& state)
{
    std::mt19937 random(5);
    const QStringList left = synctest::LibraryFileNames(random, 5000, true, 26, 5000);
    const QStringList right = synctest::LibraryFileNames(random, 5000, false, 26, 5000);
    const TFileNameMatcher matcher(left, right);
    std::vector<double> seconds;
    std::size_t pairs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pairs = matcher.FindMatches(10).size();
        seconds.push_back(timer.nsecsElapsed() / 1e9);
    }
    state.counters["seconds"] = BenchMedian(seconds);
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["load"] = BenchLoadAverage();
}
BENCHMARK(BM_MatchFileNames)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
