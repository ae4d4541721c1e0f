// A native playlist file of 5,000 file items (the .qvp load also of 500 and 50,000) with their
// places' metadata, loaded and saved through the playlist's importers and exporters (.qvp XML and
// .qvpj JSON), each beside the reference reader of the same file in the same run: `xmllint --noout`
// for .qvp, `jq .` for .qvpj. Each benchmark reports our mean wall and processor times (ours_ms,
// ours_cpu_ms) and our best run (ours_best_ms), the reference's (ref_ms, ref_cpu_ms: the
// whole run of the tool, the best of its runs) and the ratios reference / ours (above 1:
// ours is faster): ratio and cpu_ratio (its best against our means), ratio_best (best
// against best). After
// the timed loop, rounds of one run of the tool and three of ours take turns, so that a
// slow spell of the machine meets both. Goal: load and save each under 100 ms and faster
// than the reference's parse.

#include "playlist/Playlist.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

#include <sys/resource.h>
#include <time.h>

namespace {

constexpr int kPlaces = 5000;

class TBenchFactory : public TFactoryStub {
public:
    explicit TBenchFactory(IInstanceData* iInstance)
        : fInstance(iInstance)
    {
        Register<TFilePlaylistItem>(IPlaylistItem::IID);
        RegisterPlaylistStorageClasses(*this);
    }
    Ref<IPlaylist> CreatePlaylist() override
    {
        return Ref<IPlaylist>(
            static_cast<IPlaylist*>(NewObject<TPlaylist>(Ref<IInstanceData>(fInstance))));
    }

private:
    IInstanceData* fInstance;
};

struct TBench {
    explicit TBench(int iPlaces)
    {
        fInstance.UseFactory(&fFactory);
        fPlaylist = fFactory.CreatePlaylist();
        fPlaylist->BeginUpdate();
        fPlaylist->SetTitle(QStringLiteral("Day"));
        fPlaylist->SetBaseTime(0.25);
        for (int i = 0; i < iPlaces; ++i) {
            Ref<IFilePlaylistItem> item(static_cast<IFilePlaylistItem*>(
                NewObject<TFilePlaylistItem>(Ref<IInstanceData>(&fInstance))));
            item->SetFilename(QStringLiteral("/music/track %1.mp3").arg(i));
            item->SetTitle(QStringLiteral("Track %1").arg(i));
            item->SetArtist(QStringLiteral("Artist %1").arg(i % 300));
            item->SetDuration(180 + i % 60);
            item->SetCuePosition(ptCueIn, 0.5);
            item->SetCuePosition(ptFadeOut, -4);
            if (i % 50 == 49) {
                item->SetTiming(timHard);
                item->SetFixTime((i / 50 % 24) / 24.0);
            }
            fPlaylist->Add(item);
        }
        fPlaylist->EndUpdate();
    }
    QString Path(const char* iName) { return fFolder.filePath(QString::fromLatin1(iName)); }

    TInstanceStub<> fInstance;
    TBenchFactory fFactory { &fInstance };
    Ref<IPlaylist> fPlaylist;
    QTemporaryDir fFolder;
};

// One bench per size, made on first use and kept (the tool's file of that size with it).
TBench& Bench(int iPlaces = kPlaces)
{
    static std::map<int, std::unique_ptr<TBench>> sBenches;
    std::unique_ptr<TBench>& bench = sBenches[iPlaces];
    if (!bench)
        bench = std::make_unique<TBench>(iPlaces);
    return *bench;
}

double ProcessCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double ChildrenCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The reference tool's wall and processor milliseconds on the file, the best of its runs;
// -1 where it failed.
struct TReference {
    double WallMs = 1e9;
    double CpuMs = 1e9;
};

// Runs the tool once; false when it failed.
bool RunReference(const QString& iProgram, const QStringList& iArguments, TReference& ioBest)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = ChildrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    process.start(iProgram, iArguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ioBest = { -1, -1 };
        return false;
    }
    ioBest.WallMs = std::min(ioBest.WallMs, timer.nsecsElapsed() / 1e6);
    ioBest.CpuMs = std::min(ioBest.CpuMs, ChildrenCpuMs() - cpuBefore);
    return true;
}

template <class TStep, class TRunReference>
void Measure(benchmark::State& ioState, TStep iStep, TRunReference iRunReference)
{
    double wall = 0;
    double cpu = 0;
    double best = 1e9;
    for (auto _ : ioState) {
        const double cpuBefore = ProcessCpuMs();
        QElapsedTimer timer;
        timer.start();
        iStep();
        const double ms = timer.nsecsElapsed() / 1e6;
        wall += ms;
        best = std::min(best, ms);
        cpu += ProcessCpuMs() - cpuBefore;
    }
    TReference reference;
    constexpr int kRounds = 7;
    for (int round = 0; round < kRounds && iRunReference(reference); ++round)
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            iStep();
            best = std::min(best, timer.nsecsElapsed() / 1e6);
        }
    const double iterations = static_cast<double>(ioState.iterations());
    ioState.counters["ours_ms"] = wall / iterations;
    ioState.counters["ours_cpu_ms"] = cpu / iterations;
    ioState.counters["ours_best_ms"] = best;
    ioState.counters["ref_ms"] = reference.WallMs;
    ioState.counters["ref_cpu_ms"] = reference.CpuMs;
    ioState.counters["ratio"] = wall > 0 ? reference.WallMs / (wall / iterations) : 0;
    ioState.counters["ratio_best"] = best > 0 ? reference.WallMs / best : 0;
    ioState.counters["cpu_ratio"] = cpu > 0 ? reference.CpuMs / (cpu / iterations) : 0;
}

// One format against its reference tool: the file in the bench folder, read by the tool
// with its argument before the file name.
struct TFormat {
    const char* File;
    const char* Tool;
    const char* Argument;
};
constexpr TFormat kQVP { "day.qvp", "xmllint", "--noout" };
constexpr TFormat kQVPJ { "day.qvpj", "jq", "." };

// One run of the format's tool on the file, kept in ioBest.
auto Reference(const TFormat& iFormat, const QString& iFile)
{
    return [&iFormat, iFile](TReference& ioBest) {
        return RunReference(QString::fromLatin1(iFormat.Tool),
            { QString::fromLatin1(iFormat.Argument), iFile }, ioBest);
    };
}

void BenchSave(benchmark::State& ioState, const TFormat& iFormat)
{
    TBench& bench = Bench();
    const QString file = bench.Path(iFormat.File);
    bench.fPlaylist->SaveToFile(file);
    Measure(
        ioState, [&] { bench.fPlaylist->SaveToFile(file); }, Reference(iFormat, file));
}

void BenchLoad(benchmark::State& ioState, const TFormat& iFormat, int iPlaces = kPlaces)
{
    TBench& bench = Bench(iPlaces);
    const QString file = bench.Path(iFormat.File);
    bench.fPlaylist->SaveToFile(file);
    Measure(
        ioState,
        [&] {
            Ref<IPlaylist> loaded = bench.fFactory.CreatePlaylist();
            loaded->LoadFromFile(file);
            benchmark::DoNotOptimize(loaded->GetCount());
        },
        Reference(iFormat, file));
    ioState.counters["places"] = iPlaces;
    ioState.counters["per_place_us"] = ioState.counters["ours_ms"] * 1000 / iPlaces;
}

void BM_QVPSave(benchmark::State& ioState)
{
    BenchSave(ioState, kQVP);
}
BENCHMARK(BM_QVPSave)->Unit(benchmark::kMillisecond);

// Also at 500 and 50,000 places: the cost of a place should not grow with the list.
void BM_QVPLoad(benchmark::State& ioState)
{
    BenchLoad(ioState, kQVP, static_cast<int>(ioState.range(0)));
}
BENCHMARK(BM_QVPLoad)->Arg(kPlaces)->Arg(500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_QVPJSave(benchmark::State& ioState)
{
    BenchSave(ioState, kQVPJ);
}
BENCHMARK(BM_QVPJSave)->Unit(benchmark::kMillisecond);

void BM_QVPJLoad(benchmark::State& ioState)
{
    BenchLoad(ioState, kQVPJ);
}
BENCHMARK(BM_QVPJLoad)->Unit(benchmark::kMillisecond);

} // namespace
