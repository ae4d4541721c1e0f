// The album-art worker of the playlist view over the real album-art service (AlbumArt.db
// in a temporary root folder), whose picture reader the test answers and counts.

#include "gui/GuiFixture.h"

#include "gui/framework/AlbumArtService.h"
#include "gui/playout/playlistview/PlaylistAlbumArtWorker.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"

#include "core/InterfacedObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Counts the extractions the worker asks for before handing them to the real service.
class TCountingAlbumArtService : public TInterfacedObject, public virtual IAlbumArtService {
public:
    explicit TCountingAlbumArtService(Ref<IAlbumArtService> iService)
        : fService(std::move(iService))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IAlbumArtService>(this, iIID, oObject);
    }
    bool ExtractArtwork(const QString& iFilename, QString& oMimeType, QByteArray& oData) override
    {
        // Counted before the call is forwarded, so an extraction that finds no picture counts as
        // well.
        ++fCalls;
        return fService->ExtractArtwork(iFilename, oMimeType, oData);
    }
    // Atomic because the worker extracts on a thread of its own while the test thread reads the
    // count.
    std::atomic<int> fCalls { 0 };

private:
    Ref<IAlbumArtService> fService;
};

class PlaylistAlbumArtWorkerTest : public ::testing::Test {
protected:
    PlaylistAlbumArtWorkerTest()
    {
        testsupport::Application();
        fPictureFile = fInstance.fRoot.File("with-picture.mp3");
        // The reader lambda captures this and compares against fPictureFile, so the path has to be
        // set before the worker can ask for anything. Every path other than fPictureFile is
        // answered as having no picture.
        fService = Ref<TCountingAlbumArtService>(new TCountingAlbumArtService(
            Ref<IAlbumArtService>(NewObject<TAlbumArtService>(fInstance.Self(),
                [this](const QString& iFilename, QString& oMimeType, QByteArray& oData) {
                    ++fReads;
                    if (iFilename != fPictureFile)
                        return false;
                    oMimeType = QStringLiteral("image/png");
                    // The length is passed explicitly: one byte for the escape, three for PNG, one
                    // for the space and seven for the word make 12.
                    oData = QByteArray("\x89PNG picture", 12);
                    return true;
                }))));
        fWorker = std::make_unique<TPlaylistAlbumArtWorker>(
            Ref<IAlbumArtService>(fService.get()), [this] { ++fWorkDone; });
    }
    // The worker goes first, while the service, the counters and the path that its callback and
    // the reader use through this are still alive.
    ~PlaylistAlbumArtWorkerTest() override { fWorker.reset(); }

    Ref<IPlaylistItem> FileItem(const QString& iFilename)
    {
        Ref<IFilePlaylistItem> item(NewObject<TFilePlaylistItem>(fInstance.Self()));
        item->SetFilename(iFilename);
        return Ref<IPlaylistItem>(item.get());
    }
    // One pass over rows of the items: how many rows got a result, and the last result.
    int Pass(const QList<Ref<IPlaylistItem>>& iRows, TPlaylistAlbumArtWorker::TResult& oResult)
    {
        int handed = 0;
        // The pass object lives for the whole loop and ends on return. An entry stays available to
        // further rows of the same file during the pass, and is gone from the worker's count
        // afterwards.
        TPlaylistAlbumArtWorker::TPass pass(*fWorker);
        for (const Ref<IPlaylistItem>& row : iRows)
            if (pass.Take(TPlaylistAlbumArtWorker::AlbumArtFile(row), oResult))
                ++handed;
        return handed;
    }

    // Members are destroyed in reverse order, so the instance with its temporary root folder
    // outlives the service and the worker declared below it.
    TGuiInstance fInstance;
    QString fPictureFile;
    std::atomic<int> fReads { 0 };
    std::atomic<int> fWorkDone { 0 };
    Ref<TCountingAlbumArtService> fService;
    std::unique_ptr<TPlaylistAlbumArtWorker> fWorker;
};

TEST_F(PlaylistAlbumArtWorkerTest, TwoRowsOfOneFileShareOneExtraction)
{
    // Two separate items with the same path: what the rows share is the file name, not the item.
    const QList<Ref<IPlaylistItem>> rows { FileItem(fPictureFile), FileItem(fPictureFile) };
    TPlaylistAlbumArtWorker::TResult result;
    EXPECT_EQ(Pass(rows, result), 0) << "the first pass only queues";
    // The extraction runs in the background, so the second pass may only start once the callback
    // has reported the work as done.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fWorkDone == 1; }));

    EXPECT_EQ(Pass(rows, result), 2) << "both rows get the picture in one pass";
    EXPECT_TRUE(result.HasAlbumArt);
    EXPECT_EQ(result.MimeType, "image/png");
    EXPECT_EQ(result.Data, QByteArray("\x89PNG picture", 12));
    // Still one call after two passes over two rows: the second pass was served from the finished
    // entry and asked for nothing new.
    EXPECT_EQ(fService->fCalls, 1);
    EXPECT_EQ(fReads, 1);
    EXPECT_EQ(fWorker->WorkCount(), 0) << "the entry goes once it is handed over";
}

TEST_F(PlaylistAlbumArtWorkerTest, AFileWithoutPictureIsProcessedOnce)
{
    const QList<Ref<IPlaylistItem>> rows { FileItem(fInstance.fRoot.File("plain.mp3")) };
    TPlaylistAlbumArtWorker::TResult result;
    Pass(rows, result);
    ASSERT_TRUE(testsupport::WaitFor([&] { return fWorkDone == 1; }));
    // Set to the opposite of the expected value, so the check below passes only if Take really
    // wrote the result.
    result.HasAlbumArt = true;
    // No picture is a result too: the row counts as handed over, with HasAlbumArt false and empty
    // data, instead of being queued again.
    EXPECT_EQ(Pass(rows, result), 1);
    EXPECT_FALSE(result.HasAlbumArt);
    EXPECT_TRUE(result.Data.isEmpty());
    EXPECT_EQ(fService->fCalls, 1);
}

TEST_F(PlaylistAlbumArtWorkerTest, TheFileOfARow)
{
    // The cache copy has to exist on disk to be chosen. The stale case names gone.mp3, which is
    // never written, and so falls back to the item's own file name.
    const QString cache = fInstance.fRoot.File("cached.mp3");
    testsupport::WriteFileBytes(cache, "cache copy");
    Ref<IFilePlaylistItem> cached = FileItem("/music/one.mp3")->AsFile();
    cached->SetCacheFilename(cache);
    Ref<IFilePlaylistItem> staleCache = FileItem("/music/two.mp3")->AsFile();
    staleCache->SetCacheFilename(fInstance.fRoot.File("gone.mp3"));
    Ref<IPlaylistItem> ownIcon = FileItem("/music/three.mp3");
    ownIcon->SetIconFilename("/icons/three.png");
    Ref<IPlaylistItem> stream(NewObject<TStreamPlaylistItem>(fInstance.Self()));

    EXPECT_EQ(TPlaylistAlbumArtWorker::AlbumArtFile(cached), cache);
    EXPECT_EQ(TPlaylistAlbumArtWorker::AlbumArtFile(staleCache), "/music/two.mp3");
    // An item with its own icon yields no file, and neither does the stream below, so for such
    // rows the worker is asked for an empty name.
    EXPECT_EQ(TPlaylistAlbumArtWorker::AlbumArtFile(ownIcon), "");
    EXPECT_EQ(TPlaylistAlbumArtWorker::AlbumArtFile(stream), "");
}

// Holds an extraction open inside the reader, frees the worker from a second thread, then lets the
// reader finish. The finished flag shows that the destructor did not return before the extraction
// had ended.
TEST_F(PlaylistAlbumArtWorkerTest, FreeingWaitsForTheRunningExtraction)
{
    std::mutex lock;
    std::condition_variable changed;
    bool started = false;
    bool release = false;
    bool finished = false;
    auto worker = std::make_unique<TPlaylistAlbumArtWorker>(
        Ref<IAlbumArtService>(NewObject<TAlbumArtService>(fInstance.Self(),
            [&](const QString&, QString&, QByteArray&) {
                std::unique_lock guard(lock);
                started = true;
                changed.notify_all();
                // Waiting gives up the lock, which lets the test thread see started and set
                // release. The predicate also covers a release set before the wait begins.
                changed.wait(guard, [&] { return release; });
                finished = true;
                return false;
            })),
        [] {});
    {
        // The pass refers to the worker, so this block ends it before the worker is freed.
        TPlaylistAlbumArtWorker::TPass pass(*worker);
        TPlaylistAlbumArtWorker::TResult result;
        pass.Take("/music/slow.mp3", result);
    }
    {
        std::unique_lock guard(lock);
        // Only once the reader has started is there a running extraction to wait for; freeing the
        // worker earlier could meet work that is merely queued.
        changed.wait(guard, [&] { return started; });
    }
    // Freeing blocks until the reader returns, and the reader waits for release. Done on this
    // thread, the reset would never get to the lines that set it.
    std::thread closer([&] { worker.reset(); });
    {
        std::lock_guard guard(lock);
        release = true;
        changed.notify_all();
    }
    // After the join nothing else touches the locals captured by reference, so finished can be
    // read without the lock.
    closer.join();
    EXPECT_TRUE(finished);
}

} // namespace
