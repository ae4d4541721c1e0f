#pragma once

// TDBItemRequests: the library items of a database access ("/items"): their records by ID
// or all of them, items made of them (their file names translated to this computer's),
// new, changed and deleted items (file names translated back to the storage form first,
// on a copy), and the item of a file name.
//
// Threads: any, as the access it asks through.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class IDBAccess;
class IInstanceData;
class IPersistentArray;
class IPlaylist;
class IPlaylistItem;
class IProgressIndicator;

class TDBItemRequests {
public:
    TDBItemRequests(IDBAccess& iAccess, const Ref<IInstanceData>& iInstance)
        : fAccess(iAccess)
        , fInstance(iInstance)
    {
    }

    // The records of the IDs in their order (IDs the database does not know left out).
    Ref<IPersistentArray> DataOf(
        const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress);
    Ref<IPersistentArray> DataOfAll(bool iWithIcons, IProgressIndicator* iProgress);
    // By database ID, or by external ID (404 when no item has it).
    Ref<IPlaylistItem> Create(const QString& iID, bool iExternal);
    Ref<IPlaylist> CreateOf(
        const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress);
    Ref<IPlaylist> CreateAll(bool iWithIcons, IProgressIndicator* iProgress);
    // The new item's ID; it goes into iFolder unless that is empty or "unsorted".
    QString Add(const Ref<IPlaylistItem>& iItem, const QString& iFolder);
    // Add for each item and its folder in one request ("/items/batch"), each stored or
    // refused on its own: the new IDs, or the errors, in their order.
    struct TAdded {
        QString ID;
        QString Error;
    };
    // For each file name (as this computer reaches it) the ID of the item that has the
    // file, in one request ("/items/byfilename"); "" where none has, or the name is not one
    // of a storage.
    QStringList IDsOfFilenames(const QStringList& iFilenames);
    std::vector<TAdded> AddMany(
        const std::vector<std::pair<Ref<IPlaylistItem>, QString>>& iItemsAndFolders);
    void Update(const Ref<IPlaylistItem>& iItem);
    void UpdateAll(const Ref<IPlaylist>& iPlaylist, IProgressIndicator* iProgress);
    // The file the deleted item named, as reached here.
    QString Delete(const QString& iID);
    // The stored item of the file; none for a file outside the storages or on any error.
    Ref<IPlaylistItem> OfFilename(const QString& iFilename);

    // The items of the records added to iPlaylist in one update, so that its times are
    // worked out once rather than after every item (a folder of thousands of items took
    // minutes to open).
    static void AddRecords(
        IDBAccess& iAccess, const Ref<IPlaylist>& iPlaylist, const Ref<IPersistentArray>& iRecords);

private:
    IDBAccess& fAccess;
    const Ref<IInstanceData>& fInstance;
};
