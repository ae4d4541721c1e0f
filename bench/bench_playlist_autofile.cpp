// The automatic file container on a folder of 10,000 audio files, warm (every file item in
// the cache, the folder in the system's file cache).
//
// BM_AutoFileFolderRead: GetPlaylist with no count, sorted by name: the folder search, the
// natural sort, the cache check of every file and a clone of every cached item; goal under
// 200 ms. BM_AutoFileNewest: the defaults with count 1 (newest first): the search, the date
// sort and one clone. Both report "imports", the files imported again during the timed runs
// (0: unchanged files are never read again), and the load average of the machine.
//
// Where a whole folder goes (perf): making the 10,000 clones and dropping them with the
// list (about two fifths), the list's bookkeeping of its places (IDs, counts, the time
// calculation, about three tenths), the folder search (one status call a file) and the
// natural sort.

#include "core/InstanceDataIntf.h"
#include "playlist/AutoFileContainerPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"

#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kFiles = 10000;

double LoadAverage()
{
    double load = 0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = 0;
        std::fclose(file);
    }
    return load;
}

// Makes a file item for every import and counts them.
class TBenchFactory : public TFactoryStub {
public:
    explicit TBenchFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(iInstance.get())
    {
    }
    Ref<IFilePlaylistItem> CreateFilePlaylistItem(
        const QString& iFilename, TFileImportTasks) override
    {
        ++fImports;
        Ref<IFilePlaylistItem> item(static_cast<IFilePlaylistItem*>(
            NewObject<TFilePlaylistItem>(Ref<IInstanceData>(fInstance))));
        item->SetFilename(iFilename);
        item->SetTitle(QFileInfo(iFilename).completeBaseName());
        item->SetDuration(60);
        return item;
    }
    bool IsAudioFile(const QString& iFilename) override
    {
        return iFilename.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive);
    }

    std::int64_t fImports = 0;

private:
    IInstanceData* fInstance;
};

struct TBenchFolder {
    TBenchFolder()
    {
        fInstance.UseFactory(&fFactory);
        for (int i = 0; i < kFiles; ++i) {
            QFile file(fFolder.filePath(QStringLiteral("News %1.mp3").arg(i)));
            if (file.open(QIODevice::WriteOnly))
                file.write("x");
        }
    }
    Ref<IAutoFileContainerPlaylistItem> NewContainer()
    {
        Ref<IAutoFileContainerPlaylistItem> container(static_cast<IAutoFileContainerPlaylistItem*>(
            NewObject<TAutoFileContainerPlaylistItem>(&fInstance)));
        container->SetFolder(fFolder.path());
        return container;
    }

    TInstanceStub<> fInstance;
    TBenchFactory fFactory { &fInstance };
    QTemporaryDir fFolder;
};

TBenchFolder& Folder()
{
    static TBenchFolder sFolder;
    return sFolder;
}

void ReadWarm(benchmark::State& state, const Ref<IAutoFileContainerPlaylistItem>& iContainer)
{
    const Ref<ISinglePlaylistAggregatedPlaylistItem> reader
        = Supports<ISinglePlaylistAggregatedPlaylistItem>(iContainer);
    reader->GetPlaylist(); // fills the cache
    const std::int64_t before = Folder().fFactory.fImports;
    std::int64_t count = 0;
    for (auto _ : state)
        count = reader->GetPlaylist()->GetCount();
    state.counters["files"] = static_cast<double>(count);
    state.counters["imports"] = static_cast<double>(Folder().fFactory.fImports - before);
    state.counters["load"] = LoadAverage();
}

void BM_AutoFileFolderRead(benchmark::State& state)
{
    Ref<IAutoFileContainerPlaylistItem> container = Folder().NewContainer();
    container->SetSortKey(skName);
    container->SetSortOrder(soAscending);
    ReadWarm(state, container);
}
BENCHMARK(BM_AutoFileFolderRead)->Unit(benchmark::kMillisecond);

void BM_AutoFileNewest(benchmark::State& state)
{
    Ref<IAutoFileContainerPlaylistItem> container = Folder().NewContainer();
    container->SetItemCount(1);
    ReadWarm(state, container);
}
BENCHMARK(BM_AutoFileNewest)->Unit(benchmark::kMillisecond);

} // namespace
