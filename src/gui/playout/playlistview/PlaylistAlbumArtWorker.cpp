/*
 * Fetches the pictures for playlist rows on a background thread, so that painting need not wait
 * for an extraction. A pass queues a file name through Take; Execute picks the first unfinished
 * entry, extracts it, stores the result and calls the callback. A later pass collects the result
 * and drops the entry when it ends. The map of files is shared, and both sides touch it only while
 * they hold fLock.
 */
#include "gui/playout/playlistview/PlaylistAlbumArtWorker.h"

#include "gui/framework/CoreGUIModuleIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/SimpleThread.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr std::uint32_t kIdleWaitMs = 10000;

} // namespace

TPlaylistAlbumArtWorker::TPlaylistAlbumArtWorker(
    Ref<IAlbumArtService> iService, std::function<void()> iWorkDone)
    : fService(std::move(iService))
    , fWorkDone(std::move(iWorkDone))
{
    fThread = std::make_unique<TSimpleThread>(
        true, [this] { Execute(); }, QStringLiteral("AlbumArt Work Thread"));
    fThread->Start();
}

TPlaylistAlbumArtWorker::~TPlaylistAlbumArtWorker()
{
    // Ends and waits for the thread before the list and the service go.
    delete fThread.release();
}

QString TPlaylistAlbumArtWorker::AlbumArtFile(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem || !iItem->IsFile() || !iItem->GetIconFilename().isEmpty())
        return {};
    const Ref<IFilePlaylistItem> file = iItem->AsFile();
    if (!file)
        return {};
    const QString cache = file->GetCacheFilename();
    if (!cache.isEmpty() && QFileInfo::exists(cache))
        return cache;
    return file->GetFilename();
}

int TPlaylistAlbumArtWorker::WorkCount()
{
    std::lock_guard guard(fLock);
    return static_cast<int>(fWorkList.size());
}

void TPlaylistAlbumArtWorker::Execute()
{
    // The thread itself, not fThread: freeing the worker clears that before it waits.
    TSimpleThread* thread = TSimpleThread::Current();
    while (!thread->Terminated()) {
        QString file;
        {
            std::lock_guard guard(fLock);
            const auto next = std::find_if(fWorkList.begin(), fWorkList.end(),
                [](const auto& iEntry) { return !iEntry.second.WorkDone; });
            if (next != fWorkList.end())
                file = next->first;
        }
        // A name still empty means the search found no unfinished entry. The wait lasts at most 10
        // seconds unless a pass signals new work, and the list is then searched again.
        if (file.isEmpty()) {
            thread->WaitForEvent(kIdleWaitMs);
            continue;
        }
        TResult result;
        // The service turns its errors into log warnings and a false result.
        if (fService)
            result.HasAlbumArt = fService->ExtractArtwork(file, result.MimeType, result.Data);
        bool report = false;
        {
            std::lock_guard guard(fLock);
            // The entry is looked up by name again, because the lock was free during the
            // extraction.
            const auto entry = fWorkList.find(file);
            if (entry != fWorkList.end()) {
                entry->second.WorkDone = true;
                entry->second.Result = std::move(result);
                report = true;
            }
        }
        // Called with the lock released, so the callback may wait for a thread that is holding a
        // pass.
        if (report && fWorkDone)
            fWorkDone();
    }
}

TPlaylistAlbumArtWorker::TPass::TPass(TPlaylistAlbumArtWorker& iWorker)
    : fWorker(iWorker)
    , fLock(iWorker.fLock)
{
}

TPlaylistAlbumArtWorker::TPass::~TPass()
{
    // Dropped only now and not in Take, so that a second row of the same file still finds the
    // entry during this pass.
    for (const QString& file : fDone)
        fWorker.fWorkList.erase(file);
    // Unlocking first lets the woken thread take the list at once.
    fLock.unlock();
    if (fWorkAdded)
        fWorker.fThread->SignalEvent();
}

// iFile must not be empty, since Execute reads an empty name as no work.
bool TPlaylistAlbumArtWorker::TPass::Take(const QString& iFile, TResult& oResult)
{
    const auto entry = fWorker.fWorkList.find(iFile);
    if (entry == fWorker.fWorkList.end()) {
        fWorker.fWorkList.emplace(iFile, TAlbumArtInfo {});
        fWorkAdded = true;
        return false;
    }
    if (!entry->second.WorkDone)
        return false;
    // Copied and not moved, because further rows of the file may ask in the same pass.
    oResult = entry->second.Result;
    if (std::find(fDone.begin(), fDone.end(), iFile) == fDone.end())
        fDone.push_back(iFile);
    return true;
}
