// A 24-hour log of 400 lines from a music scheduler (items by database ID, a hard start
// of each hour) and a text playlist of 400 file lines with blocks, imported whole and one
// hour at a time. Each benchmark reports the time per import of the file (the framework's
// real_time). Goal: a whole import under 20 ms.

#include "core/InstanceDataIntf.h"
#include "core/InterfacedObject.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"
#include "playlist/storage/SchedulerImportClasses.h"

#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// With 400 lines over 86,400 seconds, neighbouring lines lie exactly 216 seconds apart: 00:00:00,
// 00:03:36, 00:07:12 and so on.
constexpr int kLines = 400;

// The name serves as both file name and title. Nothing here opens the file, so the tracks named in
// the test data need not exist on disk.
Ref<IPlaylistItem> NewFileItem(IInstanceData* iInstance, const QString& iName)
{
    Ref<IFilePlaylistItem> item(static_cast<IFilePlaylistItem*>(
        NewObject<TFilePlaylistItem>(Ref<IInstanceData>(iInstance))));
    item->SetFilename(iName);
    item->SetTitle(iName);
    return Ref<IPlaylistItem>(item.get());
}

class TBenchFactory : public TFactoryStub {
public:
    explicit TBenchFactory(IInstanceData* iInstance)
        : fInstance(iInstance)
    {
        Register<TFilePlaylistItem>(IPlaylistItem::IID);
        RegisterSchedulerImportClasses(*this);
    }
    Ref<IPlaylist> CreatePlaylist() override
    {
        return Ref<IPlaylist>(
            static_cast<IPlaylist*>(NewObject<TPlaylist>(Ref<IInstanceData>(fInstance))));
    }
    // Leaves the import tasks and the lookup unused, so a file line costs a bare item and no tag
    // reading enters the measured time.
    Ref<IPlaylistItem> CreatePlaylistItemFromFile(
        const QString& iFilename, TFileImportTasks, const Ref<IItemLookup>&) override
    {
        return NewFileItem(fInstance, iFilename);
    }
    // Walks the classes registered for the interface and creates the first whose class ID matches
    // exactly; an unknown ID gives an empty reference.
    Ref<IInterface> CreateObjectByClassID(const TGUID& iGUID, const QString& iClassID) override
    {
        for (const Ref<IFactoryClass>& factoryClass : GetClasses(iGUID))
            if (factoryClass->GetClassID() == iClassID)
                return factoryClass->CreateInstance(Ref<IInstanceData>(fInstance));
        return {};
    }

private:
    // A plain pointer that holds no reference: the instance must outlive this factory, which the
    // member order in TBench ensures.
    IInstanceData* fInstance;
};

// Every ID is a file item named by it, as a library's lookup would hand out.
class TBenchLookup : public TInterfacedObject, public IItemLookup {
public:
    explicit TBenchLookup(IInstanceData* iInstance)
        : fInstance(iInstance)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IItemLookup>(this, iIID, oObject);
    }
    // This lookup and the two below always return a new item, so no line is lost for want of a
    // library entry, whichever kind of ID the importer asks for.
    Ref<IPlaylistItem> LookupByID(const QString& iID) override
    {
        return NewFileItem(fInstance, iID);
    }
    Ref<IPlaylistItem> LookupByInternalID(const QString& iID) override
    {
        return NewFileItem(fInstance, iID);
    }
    Ref<IPlaylistItem> LookupByExternalID(const QString& iID) override
    {
        return NewFileItem(fInstance, iID);
    }

private:
    IInstanceData* fInstance;
};

struct TBench {
    TBench()
    {
        // Done in the constructor's body because the factory is itself built from the instance and
        // exists only after it.
        fInstance.UseFactory(&fFactory);
        QByteArray scheduler;
        QByteArray text;
        for (int i = 0; i < kLines; ++i) {
            const int seconds = i * 86400 / kLines;
            const QByteArray time = QStringLiteral("%1:%2:%3")
                                        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                                        .toLatin1();
            scheduler += "Song " + QByteArray::number(i) + "  " + time + "  "
                + QByteArray::number(100000 + i) + "\r\n";
            // Every tenth line is preceded by a block line of the same time, 40 in all. They come
            // on top of the 400 file lines and are not part of the count the benchmark expects.
            if (i % 10 == 0)
                text += time + ",,B\r\n";
            text += time + ",N,F,/music/track " + QByteArray::number(i) + ".mp3,Title "
                + QByteArray::number(i) + ",Artist,Music\r\n";
        }
        fScheduler = Write("day.ptm", scheduler);
        fText = Write("day.tpi", text);
    }
    // The file is closed, and so flushed, when the local QFile goes out of scope, before an
    // importer reads the returned path.
    QString Write(const QString& iName, const QByteArray& iBytes)
    {
        QFile file(fFolder.filePath(iName));
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(iBytes);
        return file.fileName();
    }
    Ref<IPlaylistImporter> Importer(const QString& iClassID)
    {
        return Supports<IPlaylistImporter>(
            fFactory.CreateObjectByClassID(IPlaylistImporter::IID, iClassID));
    }

    // Members are built in this order and destroyed in reverse: the factory and the lookup take
    // the instance's pointer, so it must come first.
    TInstanceStub<> fInstance;
    TBenchFactory fFactory { fInstance.Instance().get() };
    Ref<IItemLookup> fLookup { new TBenchLookup(fInstance.Instance().get()) };
    QTemporaryDir fFolder;
    QString fScheduler;
    QString fText;
};

// Built on the first call. The benchmarks call it before their loops, which keeps writing the two
// files out of the timings.
TBench& Bench()
{
    static TBench sBench;
    return sBench;
}

// A missing playlist or a wrong count marks the run as an error, so a fast but incomplete import
// can't pass for a good time.
void Check(benchmark::State& ioState, const Ref<IPlaylist>& iPlaylist, int iExpected)
{
    if (!iPlaylist || iPlaylist->GetCount() != iExpected)
        ioState.SkipWithError("the import lost lines");
}

void BM_SchedulerLogWholeDay(benchmark::State& ioState)
{
    TBench& bench = Bench();
    Ref<IPlaylistImporter> importer = bench.Importer(QStringLiteral("Powergold"));
    for (auto _ : ioState) {
        // The playlist is released at the end of each pass, so the time includes freeing its
        // items.
        Ref<IPlaylist> playlist = importer->LoadPlaylist(bench.fScheduler, bench.fLookup, {}, {});
        Check(ioState, playlist, kLines);
    }
}
BENCHMARK(BM_SchedulerLogWholeDay)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SchedulerLogOneHour(benchmark::State& ioState)
{
    TBench& bench = Bench();
    Ref<IPlaylistImporter> importer = bench.Importer(QStringLiteral("Powergold"));
    for (auto _ : ioState) {
        Ref<IPlaylist> playlist = importer->LoadPlaylistHour(
            bench.fScheduler, 12, smAutomatic, {}, bench.fLookup, {}, {});
        Check(ioState, playlist, kLines / 24 + (kLines % 24 ? 1 : 0));
    }
}
BENCHMARK(BM_SchedulerLogOneHour)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextPlaylistWholeDay(benchmark::State& ioState)
{
    TBench& bench = Bench();
    Ref<IPlaylistImporter> importer = bench.Importer(QStringLiteral("TPI"));
    for (auto _ : ioState) {
        Ref<IPlaylist> playlist = importer->LoadPlaylist(bench.fText, bench.fLookup, {}, {});
        Check(ioState, playlist, kLines);
    }
}
BENCHMARK(BM_TextPlaylistWholeDay)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
