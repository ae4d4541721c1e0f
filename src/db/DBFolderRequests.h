#pragma once

// TDBFolderRequests: the library folders of a database access ("/folders"): the folders
// below one, a new folder, a folder's items (file names translated to this computer's),
// and items added to a folder, moved into it or all taken out of it.
//
// Threads: any, as the access it asks through.

#include "core/Interface.h"

#include <QString>

class IDBAccess;
class IInstanceData;
class IPersistentArray;
class IPersistentStorage;
class IPlaylist;

class TDBFolderRequests {
public:
    TDBFolderRequests(IDBAccess& iAccess, const Ref<IInstanceData>& iInstance)
        : fAccess(iAccess)
        , fInstance(iInstance)
    {
    }

    // The folders below iParent (empty: the top ones).
    Ref<IPersistentArray> GetFolders(const QString& iParent);
    // The new folder's ID; empty when the database answered none.
    QString Create(const QString& iName, const QString& iParent);
    Ref<IPlaylist> GetContent(const QString& iFolderID);
    void AddItem(const QString& iItemID, const QString& iFolderID);
    void MoveItem(const QString& iItemID, const QString& iFolderID);
    void DeleteAllItems(const QString& iFolderID);

private:
    // POST "/folders/<folder>/items" with the flag and the item's ID, or another body.
    void PostItem(const QString& iFolderID, const QString& iFlag, const QString& iItemID);
    void Post(const QString& iFolderID, const QString& iFlag, const Ref<IPersistentStorage>& iBody);

    IDBAccess& fAccess;
    const Ref<IInstanceData>& fInstance;
};
