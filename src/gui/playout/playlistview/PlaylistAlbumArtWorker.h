#pragma once

// TPlaylistAlbumArtWorker: the album-art worker of one playlist view. The view owns it and
// creates it with the album-art service; a named thread ("AlbumArt Work Thread") takes
// the pictures of the files the view's rows show from the service, one file at a time,
// and reports each finished file through iWorkDone (on the worker thread; the view posts
// "ALBUMART_WORKDONE" to its own queue there and hands results to its rows on the main
// thread).
//
// The work list is keyed by the file name exactly as the rows give it (case-sensitive),
// so that two rows of one file share one entry and one extraction. The main thread and
// the worker both hold the list's re-entrant lock for every read and write of it and of
// its entries; the slow extraction runs outside the lock. An ordered map is enough: the
// worker takes the first unfinished entry, and the list holds only the files still on
// their way to the rows.
//
// Freeing the worker ends the thread, waking it, and waits for an extraction that runs.

#include "core/Interface.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class IAlbumArtService;
class IPlaylistItem;
class TSimpleThread;

class TPlaylistAlbumArtWorker {
public:
    struct TResult {
        bool HasAlbumArt = false;
        QString MimeType;
        QByteArray Data;
    };

    // iService may be none (no core GUI module): every file then has no picture.
    // iWorkDone runs on the worker thread after each finished file.
    TPlaylistAlbumArtWorker(Ref<IAlbumArtService> iService, std::function<void()> iWorkDone);
    ~TPlaylistAlbumArtWorker();
    TPlaylistAlbumArtWorker(const TPlaylistAlbumArtWorker&) = delete;
    TPlaylistAlbumArtWorker& operator=(const TPlaylistAlbumArtWorker&) = delete;

    // The file whose picture the row of the item shows: the cache copy while it is set and
    // exists, else the item's file. Empty for an item that shows no album art (no file
    // item, or an item with an icon file of its own). Any thread.
    static QString AlbumArtFile(const Ref<IPlaylistItem>& iItem);

    // One pass of the main thread over the rows, holding the work list for its lifetime.
    // At its end the files handed over are dropped from the list and the worker is woken
    // when new files were queued.
    class TPass {
    public:
        explicit TPass(TPlaylistAlbumArtWorker& iWorker);
        ~TPass();
        TPass(const TPass&) = delete;
        TPass& operator=(const TPass&) = delete;

        // True with the result when the file's extraction has run (every row of the file
        // in this pass gets it); else false, queueing the file when it is new.
        bool Take(const QString& iFile, TResult& oResult);

    private:
        TPlaylistAlbumArtWorker& fWorker;
        std::unique_lock<std::recursive_mutex> fLock;
        bool fWorkAdded = false;
        std::vector<QString> fDone;
    };

    // The files in the work list (queued, running or finished and not yet handed over).
    int WorkCount();

private:
    struct TAlbumArtInfo {
        bool WorkDone = false;
        TResult Result;
    };

    void Execute();

    Ref<IAlbumArtService> fService;
    std::function<void()> fWorkDone;
    std::recursive_mutex fLock;
    std::map<QString, TAlbumArtInfo> fWorkList;
    // Last: the thread starts once everything it uses exists.
    std::unique_ptr<TSimpleThread> fThread;
};
