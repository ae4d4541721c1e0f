#pragma once

// TAutoFileContainerPlaylistItem (class ID "AutoFileContainer"): plays what a folder holds
// when the container is built: the folder's files (not its sub-folders) that match the
// pattern (every audio file the factory knows when the pattern is empty), sorted by name
// (natural order without regard to case: news1, news2, news10) or by modification date,
// ascending or descending, cut to the item count, each as a file item made with the
// container's import tasks, one after the other. The stored form is the six settings only;
// copies start with an empty cache.
//
// The cache keeps the file item made for each path with the size and time stamp the file
// had then: a file is imported again only when one of them changed; a file that leaves the
// folder or falls out of the count leaves the cache. The list handed out holds clones, never
// the cached items. A folder that is missing or has no matching file gives an empty
// container (playing it fails with "Container is empty."); that is written to the system
// log once, and again only after the folder has read fine in between. Nothing watches the
// folder: it is read at every build of the timeline and every GetPlaylist.
//
// Threads: any thread. The folder read, including the import of new or changed files, runs
// under the item's lock, which also guards the cache.

#include "playlist/AggregatedPlaylistItem.h"

#include <QHash>

#include <optional>

class TAutoFileContainerPlaylistItem : public TAggregatedPlaylistItem,
                                       public virtual ISinglePlaylistAggregatedPlaylistItem,
                                       public virtual IAutoFileContainerPlaylistItem,
                                       public virtual IAddablePlaylistItem {
public:
    // A file as the folder search saw it.
    struct TFileInfo {
        QString Name; // the full path
        std::int64_t Size = 0;
        TDateTime Date = 0; // last write, local time

        bool operator==(const TFileInfo&) const = default;
    };
    struct TFileCacheInfo {
        TFileInfo FileInfo;
        Ref<IPlaylistItem> Item;
    };

    static const TClassInfo& ClassInfo();

    explicit TAutoFileContainerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // A new list of the folder as it is now.
    Ref<IPlaylist> GetPlaylist() override;

    QString GetFolder() override { return ReadField(fFolder); }
    void SetFolder(const QString& iValue) override { UpdateFieldDefault(fFolder, iValue); }
    QString GetPattern() override { return ReadField(fPattern); }
    void SetPattern(const QString& iValue) override { UpdateFieldDefault(fPattern, iValue); }
    std::int32_t GetItemCount() override { return ReadField(fItemCount); }
    void SetItemCount(std::int32_t iValue) override { UpdateFieldDefault(fItemCount, iValue); }
    TFileSortKey GetSortKey() override { return ReadField(fSortKey); }
    void SetSortKey(TFileSortKey iValue) override { UpdateFieldDefault(fSortKey, iValue); }
    TFileSortOrder GetSortOrder() override { return ReadField(fSortOrder); }
    void SetSortOrder(TFileSortOrder iValue) override { UpdateFieldDefault(fSortOrder, iValue); }
    TFileImportTasks GetImportTasks() override { return ReadField(fImportTasks); }
    void SetImportTasks(TFileImportTasks iValue) override
    {
        UpdateFieldDefault(fImportTasks, iValue);
    }

protected:
    ~TAutoFileContainerPlaylistItem() override = default;

    // The factory's default import tasks for a new container.
    void InitDefaults() override;
    Ref<IMultiPlaylist> BuildMultiPlaylist(
        const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount) override;

private:
    // The folder's files, sorted and cut, as clones of cached file items (under the lock).
    Ref<IPlaylist> DoGetPlaylist();
    // The matching files of the folder; logs a missing or empty folder once.
    QList<TFileInfo> SearchFolder();
    // Sorts by the key and order; a listing read as the last one was, under the same key
    // and order, takes the last one's order without sorting again.
    void SortFiles(QList<TFileInfo>& ioFiles);
    // The cached item of the file, imported when it is new or changed.
    Ref<IPlaylistItem> CachedItem(const TFileInfo& iFile);
    // Logs the problem unless it was logged since the folder last read fine.
    void LogFolderProblem(const QString& iMessage);

    QString fFolder;
    QString fPattern;
    std::int32_t fItemCount = 0;
    TFileSortKey fSortKey = skDate;
    TFileSortOrder fSortOrder = soDescending;
    TFileImportTasks fImportTasks;
    QHash<QString, TFileCacheInfo> fFileCache;
    // The last listing as the folder gave it, and sorted.
    struct TLastSort {
        TFileSortKey Key = skDate;
        TFileSortOrder Order = soDescending;
        QList<TFileInfo> Listing;
        QList<TFileInfo> Sorted;
    };
    std::optional<TLastSort> fLastSort;
    bool fFolderProblemLogged = false;
};
