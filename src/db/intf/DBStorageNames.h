#pragma once

// TDBStorageNames: the storages of a database as this computer reaches them, and the
// translation of file names between the database's storage form
// ("/storages/<id>/files/<path>") and the names used here. Forward, a storage-form name of
// a known storage becomes the storage's location followed by the path; backward, the
// longest location that is a prefix of the name (letter case ignored, either separator)
// wins, so that of two nested storages the inner one names the file. A name that climbs
// with ".." is never translated either way.
//
// Threads: filled once (Read) before it is asked; then read from any thread.

#include "db/intf/DBTypes.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <map>

class IPersistentStorage;
class IPlaylistItem;
struct TDBAccessConfig;

class TDBStorageNames {
public:
    // The storages of the database's answer to "/storages", at the locations the
    // configuration gives them (an override, the database server's addresses or the
    // storage's default location).
    void Read(const Ref<IPersistentStorage>& iAnswer, const TDBAccessConfig& iConfig,
        const QString& iDatabaseID);

    // In natural order of their IDs.
    TDBStorageInfoArray Sorted() const;
    // The storage record of the ID; null when there is none.
    const TDBStorageInfo* Find(const QString& iStorageID) const;

    // One name forward (empty for a stored name that climbs out of its storage) and back.
    QString Forward(const QString& iFilename) const;
    QString Backward(const QString& iFilename) const;
    // The file names of a file item (its backup and cache names too), as above; forward, a
    // stored name that climbs out of its storage raises.
    void TranslateForward(const Ref<IPlaylistItem>& iItem) const;
    void TranslateBackward(const Ref<IPlaylistItem>& iItem) const;

    // The local path the storage-form name stands for; raises for a name outside the
    // storage's folder (after resolving "." and ".."), or of a storage not reached locally.
    QString LocalPath(const QString& iStorageID, const QString& iPath) const;
    // Whether the real path lies inside the real folder of a storage that has a folder of
    // its own (a storage at "/" holds no file for this).
    bool HoldsFile(const QString& iRealPath) const;

    // The storage's path of an imported file: the sub-folders (each expanded on its own)
    // and the file's name, with every "/", "\" and ".." taken out of each part, so that
    // item data cannot lead out of the storage. EInvalidRequest when no name is left.
    static QString TargetName(const QStringList& iSubfolders, const QString& iFileName);
    // Whether the storage subfolder of import settings (folders below the storage, either
    // separator) stays inside its storage: it is not absolute ("/", "\", a drive "C:") and
    // none of its folders is "..".
    static bool SubfolderStaysInside(const QString& iSubfolder);
    // EInvalidRequest "The storage subfolder %s leads out of its storage" unless it stays
    // inside.
    static void CheckSubfolder(const QString& iSubfolder);
    // Whether a file of that name is reached here as a file (not an address).
    static bool ReachedAsFile(const QString& iName);

private:
    std::map<QString, TDBStorageInfo> fStorages;
};
