// The weight of one file item: what every loader, database read and folder read pays per
// item.
//
// BM_FileItemNew: a new file item, dropped again. BM_FileItemClone: the clone of an item
// with a file name, title, artist, duration and two cue positions (what a container hands
// its callers), dropped again. BM_FileItemCycle: both, the way a reader makes an item,
// fills it and hands a clone on.

#include "core/InstanceDataIntf.h"
#include "playlist/FilePlaylistItem.h"

#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

namespace {

struct TItemBench {
    TItemBench() { fInstance.UseFactory(&fFactory); }
    Ref<IFilePlaylistItem> NewItem()
    {
        return Ref<IFilePlaylistItem>(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(&fInstance)));
    }
    Ref<IFilePlaylistItem> FilledItem()
    {
        Ref<IFilePlaylistItem> item = NewItem();
        item->SetFilename(QStringLiteral("/music/track 17.mp3"));
        item->SetTitle(QStringLiteral("Track 17"));
        item->SetArtist(QStringLiteral("Artist 17"));
        item->SetDuration(187);
        item->SetCuePosition(ptCueIn, 0.5);
        item->SetCuePosition(ptFadeOut, -4);
        return item;
    }

    TFactoryStub fFactory;
    TInstanceStub<> fInstance;
};

TItemBench& Bench()
{
    static TItemBench sBench;
    return sBench;
}

void BM_FileItemNew(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Bench().NewItem().get());
}
BENCHMARK(BM_FileItemNew);

void BM_FileItemClone(benchmark::State& state)
{
    const Ref<ISerializable> source = Supports<ISerializable>(Bench().FilledItem());
    for (auto _ : state)
        benchmark::DoNotOptimize(source->Clone().get());
}
BENCHMARK(BM_FileItemClone);

void BM_FileItemCycle(benchmark::State& state)
{
    for (auto _ : state) {
        const Ref<ISerializable> item = Supports<ISerializable>(Bench().FilledItem());
        benchmark::DoNotOptimize(item->Clone().get());
    }
}
BENCHMARK(BM_FileItemCycle);

} // namespace
