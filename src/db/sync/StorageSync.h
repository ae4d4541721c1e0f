#pragma once

// TStorageSync: one storage folder against the library items that point into it. Scan
// collects the items of the storage, keyed by their relative paths without regard to
// case (of two items naming one file only the later is tracked), walks the folder
// (TStorageScan) and answers the audio files without an item (new) and the items whose
// file was not found (missing). Join gives a missing item the file of a new one (a file
// that was moved or renamed), Delete removes an item from the library.
//
// Relative paths use "/"; the items' stored names may use either delimiter.
//
// Threads: Scan runs on a worker (it reads the database and walks the folder); the other
// calls are short requests of the caller's thread. One thread at a time.

#include "core/Interface.h"

#include <QString>

#include <atomic>
#include <functional>
#include <vector>

class IDBAccess;
class IInstanceData;

struct TSyncMissingFile {
    // The item's file, relative to the storage folder.
    QString Filename;
    QString ID;
};

struct TStorageSyncResult {
    // In alphabetical order (letter case ignored, then as written).
    std::vector<QString> NewFiles;
    // By Filename, as written (ordinal).
    std::vector<TSyncMissingFile> Missing;
};

class TStorageSync {
public:
    using TFolderDone = std::function<void(const QString& iFolder, int iFiles)>;

    TStorageSync(Ref<IInstanceData> iInstance, Ref<IDBAccess> iAccess, QString iStorageID);
    ~TStorageSync();

    const QString& StorageID() const { return fStorageID; }
    // The storage's folder with a trailing "/"; empty when the storage has none here.
    const QString& StorageDir() const { return fStorageDir; }

    // The items of the storage: their relative files and IDs, in the database's order.
    std::vector<TSyncMissingFile> StoredItems();
    // The comparison. "The storage %s has no folder" without one. Returns an empty result
    // when aborted (the flag, set from another thread).
    TStorageSyncResult Scan(const TFolderDone& iFolderDone, const std::atomic<bool>* iAbort);

    void Join(const QString& iNewFile, const QString& iMissingID);
    void Delete(const QString& iMissingID);

private:
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    QString fStorageID;
    QString fStorageDir;
};
