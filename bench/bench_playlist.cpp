// A playlist of 5,000 file items with their places' metadata.
//
// BM_PlaylistSaveXML / BM_PlaylistLoadXML: the playlist's element (items, IDs, states) to
// UTF-8 text and back into a new playlist; goal well under 100 ms each way.
// BM_PlaylistRecalculate: one time-calculation pass over the places, anchored, with a hard
// fixed time every 50 places; goal under 5 ms (budget_ratio, 5 ms over ours, at least 1;
// cpu_budget_ratio the same for the pass's processor time).

#include "core/InstanceDataIntf.h"
#include "playlist/Playlist.h"
#include "playlist/FilePlaylistItem.h"

#include "core/SimpleXMLIntf.h"
#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <time.h>

namespace {

constexpr int kPlaces = 5000;

double ThreadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct TBenchPlaylist {
    TBenchPlaylist()
    {
        fInstance.UseFactory(&fFactory);
        fFactory.Register<TFilePlaylistItem>(IPlaylistItem::IID);
        fPlaylist = NewPlaylist();
        fPlaylist->BeginUpdate();
        fPlaylist->SetBaseTime(0.25);
        for (int i = 0; i < kPlaces; ++i) {
            Ref<IFilePlaylistItem> item(
                static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(Instance())));
            item->SetFilename(QStringLiteral("/music/track %1.mp3").arg(i));
            item->SetTitle(QStringLiteral("Track %1").arg(i));
            item->SetDuration(180 + i % 60);
            if (i % 50 == 49) {
                item->SetTiming(timHard);
                item->SetFixTime((i / 50 % 24) / 24.0);
            }
            fPlaylist->Add(item);
        }
        fPlaylist->EndUpdate();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IPlaylist> NewPlaylist()
    {
        return Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    }

    TFactoryStub fFactory;
    TInstanceStub<> fInstance;
    Ref<IPlaylist> fPlaylist;
};

QString SavedText(TBenchPlaylist& ioBench)
{
    Ref<ISXMLDocument> doc = CreateXMLDoc();
    doc->SetDocumentElement(ioBench.fPlaylist->SaveAsXML(doc, 0));
    return doc->GetXML();
}

void BM_PlaylistSaveXML(benchmark::State& ioState)
{
    TBenchPlaylist bench;
    for (auto _ : ioState)
        benchmark::DoNotOptimize(SavedText(bench));
}
BENCHMARK(BM_PlaylistSaveXML)->Unit(benchmark::kMillisecond);

void BM_PlaylistLoadXML(benchmark::State& ioState)
{
    TBenchPlaylist bench;
    const QString text = SavedText(bench);
    for (auto _ : ioState) {
        Ref<IPlaylist> loaded = bench.NewPlaylist();
        loaded->LoadFromXML(CreateXMLDocFromXML(text)->GetDocumentElement());
        benchmark::DoNotOptimize(loaded->GetCount());
    }
}
BENCHMARK(BM_PlaylistLoadXML)->Unit(benchmark::kMillisecond);

// ours_ms: the mean pass; budget_ratio: the 5 ms goal over it (at least 1: met). The pass
// runs on one thread: ours_cpu_ms is its processor time, which a busy machine does not
// stretch as it stretches the wall time, and cpu_budget_ratio the goal over that.
void BM_PlaylistRecalculate(benchmark::State& ioState)
{
    TBenchPlaylist bench;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    for (auto _ : ioState)
        bench.fPlaylist->UpdateBacktiming();
    const double iterations = static_cast<double>(ioState.iterations());
    const double cpuMs = (ThreadCpuMs() - cpuStart) / iterations;
    const double ms
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count()
        / iterations;
    ioState.counters["ours_ms"] = ms;
    ioState.counters["budget_ratio"] = ms > 0 ? 5.0 / ms : 0;
    ioState.counters["ours_cpu_ms"] = cpuMs;
    ioState.counters["cpu_budget_ratio"] = cpuMs > 0 ? 5.0 / cpuMs : 0;
}
BENCHMARK(BM_PlaylistRecalculate)->Unit(benchmark::kMillisecond);

} // namespace
