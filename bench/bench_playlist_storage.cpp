// A native playlist file of 5,000 file items (the .qvp load also of 500 and 50,000) with their
// places' metadata, loaded and saved through the playlist's importers and exporters (.qvp XML and
// .qvpj JSON), each beside the reference reader of the same file in the same run: `xmllint --noout`
// for .qvp, `jq .` for .qvpj. After the framework's timed loop, runs of the tool and of ours take
// turns (9 pairs, 5 at 50,000 places, 7 for saves); each benchmark reports the medians of our
// wall and processor times (ours_ms, ours_cpu_ms) and of the tool's whole runs (ref_ms,
// ref_cpu_ms), and ratio = ref_ms / ours_ms (above 1: ours is faster; cpu_ratio the same for
// processor time). The loads give the cost per place (per_place_us), the heap a loaded list
// holds per place (heap_bytes_per_place), and the one of 50,000 places its cost per place
// against the one of 5,000 (per_place_vs_5000, from loads of both sizes taking turns; see
// MeasurePerPlaceVs5000). Goals: load and save each under 100 ms and faster than the
// reference's parse; a place of 50,000 within 1.2 times the cost of one of 5,000.

#include "core/InstanceDataIntf.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/Playlist.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

namespace {

constexpr int kPlaces = 5000;

class TBenchFactory : public TFactoryStub {
public:
    explicit TBenchFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(iInstance.get())
    {
        Register<TFilePlaylistItem>(IPlaylistItem::IID);
        Register<TContainerPlaylistItem>(IPlaylistItem::IID);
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
            Ref<IFilePlaylistItem> item(
                static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(&fInstance)));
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

// One timed run: wall and processor milliseconds.
struct TRun {
    double WallMs = 0;
    double CpuMs = 0;
};

double Median(std::vector<double> iValues)
{
    std::sort(iValues.begin(), iValues.end());
    const std::size_t n = iValues.size();
    return n == 0 ? 0 : n % 2 ? iValues[n / 2] : (iValues[n / 2 - 1] + iValues[n / 2]) / 2;
}

// Runs the tool once on the file; false when it failed.
bool RunReference(const QString& iProgram, const QStringList& iArguments, TRun& oRun)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = ChildrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    process.start(iProgram, iArguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    oRun = { timer.nsecsElapsed() / 1e6, ChildrenCpuMs() - cpuBefore };
    return true;
}

template <class TStep> TRun RunOurs(TStep iStep)
{
    const double cpuBefore = ProcessCpuMs();
    QElapsedTimer timer;
    timer.start();
    iStep();
    return { timer.nsecsElapsed() / 1e6, ProcessCpuMs() - cpuBefore };
}

// After the framework's timed loop, iPairs runs of the reference and of ours take turns
// (reference, ours, reference, ...), so that a slow spell of the machine meets both; the
// counters are the medians of each side and ratio = reference / ours (above 1: ours is
// faster).
template <class TStep, class TRunReference>
void Measure(benchmark::State& ioState, TStep iStep, TRunReference iRunReference, int iPairs)
{
    for (auto _ : ioState)
        iStep();
    std::vector<double> oursWall, oursCpu, refWall, refCpu;
    for (int pair = 0; pair < iPairs; ++pair) {
        TRun reference;
        if (!iRunReference(reference)) {
            ioState.SkipWithError("the reference tool failed");
            return;
        }
        refWall.push_back(reference.WallMs);
        refCpu.push_back(reference.CpuMs);
        const TRun ours = RunOurs(iStep);
        oursWall.push_back(ours.WallMs);
        oursCpu.push_back(ours.CpuMs);
    }
    const double ours = Median(oursWall);
    ioState.counters["pairs"] = iPairs;
    ioState.counters["ours_ms"] = ours;
    ioState.counters["ours_cpu_ms"] = Median(oursCpu);
    ioState.counters["ref_ms"] = Median(refWall);
    ioState.counters["ref_cpu_ms"] = Median(refCpu);
    ioState.counters["ratio"] = ours > 0 ? Median(refWall) / ours : 0;
    ioState.counters["cpu_ratio"] = Median(oursCpu) > 0 ? Median(refCpu) / Median(oursCpu) : 0;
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
    return [&iFormat, iFile](TRun& oRun) {
        return RunReference(QString::fromLatin1(iFormat.Tool),
            { QString::fromLatin1(iFormat.Argument), iFile }, oRun);
    };
}

void BenchSave(benchmark::State& ioState, const TFormat& iFormat)
{
    TBench& bench = Bench();
    const QString file = bench.Path(iFormat.File);
    bench.fPlaylist->SaveToFile(file);
    Measure(
        ioState, [&] { bench.fPlaylist->SaveToFile(file); }, Reference(iFormat, file), 7);
}

// A load of the bench's list of iPlaces places, saved in the format's file first, into a
// fresh list (which goes again after the load).
auto LoadStep(const TFormat& iFormat, int iPlaces)
{
    TBench& bench = Bench(iPlaces);
    const QString file = bench.Path(iFormat.File);
    bench.fPlaylist->SaveToFile(file);
    return [&bench, file] {
        Ref<IPlaylist> loaded = bench.fFactory.CreatePlaylist();
        loaded->LoadFromFile(file);
        benchmark::DoNotOptimize(loaded->GetCount());
    };
}

// The cost of a place of a load of iPlaces against that of a load of kPlaces: loads of the
// two sizes take turns (kTurns of each), each turn gives the ratio of its two costs per
// place, and the counters are the medians of those ratios (per_place_vs_5000 of the wall
// times, cpu_per_place_vs_5000 of the processor times). Measured apart, in runs some seconds
// from each other, a slow spell of the machine that meets one size only shows as a change
// of the ratio; taking turns, both sizes meet it.
void MeasurePerPlaceVs5000(benchmark::State& ioState, const TFormat& iFormat, int iPlaces)
{
    constexpr int kTurns = 7;
    const auto loadSmall = LoadStep(iFormat, kPlaces);
    const auto loadLarge = LoadStep(iFormat, iPlaces);
    std::vector<double> wallRatios, cpuRatios;
    for (int turn = 0; turn < kTurns; ++turn) {
        const TRun small = RunOurs(loadSmall);
        const TRun large = RunOurs(loadLarge);
        if (small.WallMs <= 0 || small.CpuMs <= 0)
            continue;
        const double scale = static_cast<double>(kPlaces) / iPlaces;
        wallRatios.push_back(large.WallMs / small.WallMs * scale);
        cpuRatios.push_back(large.CpuMs / small.CpuMs * scale);
    }
    ioState.counters["per_place_vs_5000"] = Median(wallRatios);
    ioState.counters["cpu_per_place_vs_5000"] = Median(cpuRatios);
}

// The heap a loaded list holds, in bytes per place: what the allocator hands out while the
// list of the file is alive, less what it handed out before the load.
double HeapBytesPerPlace(TBench& ioBench, const QString& iFile, int iPlaces)
{
    auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<double>(info.uordblks + info.hblkhd);
    };
    const double before = inUse();
    Ref<IPlaylist> loaded = ioBench.fFactory.CreatePlaylist();
    loaded->LoadFromFile(iFile);
    return (inUse() - before) / iPlaces;
}

void BenchLoad(benchmark::State& ioState, const TFormat& iFormat, int iPlaces = kPlaces)
{
    TBench& bench = Bench(iPlaces);
    const QString file = bench.Path(iFormat.File);
    Measure(ioState, LoadStep(iFormat, iPlaces), Reference(iFormat, file), iPlaces > 10000 ? 5 : 9);
    ioState.counters["heap_bytes_per_place"] = HeapBytesPerPlace(bench, file, iPlaces);
    ioState.counters["places"] = iPlaces;
    ioState.counters["per_place_us"] = ioState.counters["ours_ms"] * 1000 / iPlaces;
    ioState.counters["ref_per_place_us"] = ioState.counters["ref_ms"] * 1000 / iPlaces;
    if (iPlaces > kPlaces)
        MeasurePerPlaceVs5000(ioState, iFormat, iPlaces);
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

// A reload into a full list, which clears its places first, beside a load of the same file
// into an empty one, taking turns: ref_ms is the empty load, ratio = empty / full (near 1:
// clearing costs about what loading does).
void BM_QVPReload(benchmark::State& ioState)
{
    const int places = static_cast<int>(ioState.range(0));
    TBench& bench = Bench(places);
    const QString file = bench.Path(kQVP.File);
    bench.fPlaylist->SaveToFile(file);
    Ref<IPlaylist> full = bench.fFactory.CreatePlaylist();
    full->LoadFromFile(file);
    auto loadIntoEmpty = [&](TRun& oRun) {
        oRun = RunOurs([&] {
            Ref<IPlaylist> loaded = bench.fFactory.CreatePlaylist();
            loaded->LoadFromFile(file);
            benchmark::DoNotOptimize(loaded->GetCount());
        });
        return true;
    };
    Measure(
        ioState,
        [&] {
            full->LoadFromFile(file);
            benchmark::DoNotOptimize(full->GetCount());
        },
        loadIntoEmpty, places > 10000 ? 5 : 9);
    ioState.counters["places"] = places;
    ioState.counters["empty_load_ms"] = ioState.counters["ref_ms"];
}
BENCHMARK(BM_QVPReload)->Arg(kPlaces)->Arg(50000)->Unit(benchmark::kMillisecond);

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

// A .qvp of containers nested range(0) deep with one file item at the bottom, loaded (the
// worker handles the messages a load sets off on the same core meanwhile): ours_ms, the
// median of 5 loads, and per_level_us, which stays level where the load is linear in the
// depth.
void BM_QVPLoadNested(benchmark::State& ioState)
{
    const int depth = static_cast<int>(ioState.range(0));
    TBench& bench = Bench(1);
    const QString file = bench.Path("nested.qvp");
    {
        QByteArray open;
        QByteArray close;
        for (int i = 0; i < depth; ++i) {
            open += "<PlaylistItem Class=\"Container\"><Playlist>";
            close += "</Playlist></PlaylistItem>";
        }
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) {
            ioState.SkipWithError("cannot write the file");
            return;
        }
        out.write("<Playlist>" + open
            + "<PlaylistItem Class=\"File\"><Title>deep</Title></PlaylistItem>" + close
            + "</Playlist>");
    }
    auto load = [&] {
        Ref<IPlaylist> loaded = bench.fFactory.CreatePlaylist();
        loaded->LoadFromFile(file);
        benchmark::DoNotOptimize(loaded->GetCount());
    };
    for (auto _ : ioState)
        load();
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(RunOurs(load).WallMs);
    ioState.counters["ours_ms"] = Median(runs);
    ioState.counters["per_level_us"] = Median(runs) * 1000 / depth;
}
BENCHMARK(BM_QVPLoadNested)->Arg(64)->Arg(255)->Unit(benchmark::kMillisecond);

} // namespace
