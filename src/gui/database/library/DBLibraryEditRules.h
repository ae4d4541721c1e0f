#pragma once

// TDBLibraryEditRules: what the library page's editing decides about names and storages,
// without widgets: which file of a deleted item is offered for deletion and under what
// name, which item may be duplicated, whether a file lies in one of the database's
// storages, where a replacing file goes, how the archived copies' names are kept and what
// the Synchronize menu lists.

#include "db/intf/DBTypes.h"

#include <QString>

#include <vector>

class TDBLibraryEditRules {
public:
    enum TFileKind { fkEmpty, fkLocal, fkURL, fkDBServer, fkMemory };
    // By the name's beginning, without regard to case: "http:", "https:", "ftp:" (and any
    // other "scheme://") are addresses, "dbserver:" a file of a database server, "ram:" a
    // memory file.
    static TFileKind KindOf(const QString& iFilename);

    // A file of a deleted item as the deletion offers it: a local file by its name, a file
    // of this database's server storage (iDatabaseID) by its path in the storage. Any other
    // address, and every file of another database, is not offered (false).
    static bool OfferedForDeletion(
        const QString& iFilename, const QString& iDatabaseID, QString& oShownName);

    // A file item whose file is a local file or a file of a database server cannot be
    // duplicated (two items would own one file); any other item can.
    static bool MayDuplicate(bool iIsFile, const QString& iFilename);

    // The file lies in the location of one of the storages (a folder location; the names
    // compared without regard to case, both separators read).
    static bool InStorage(const QString& iFilename, const TDBStorageInfoArray& iStorages);

    // Where a replacing file is put: the old file's folder and name with the new file's
    // extension.
    static QString ReplacementPath(const QString& iOldPath, const QString& iNewFile);

    // The archived copies' attribute after iCopy was saved: the copy alone, or the copy, a
    // carriage return and what the attribute held.
    static QString ArchivedNames(const QString& iPrevious, const QString& iCopy);

    struct TSyncEntry {
        QString Caption;
        // Empty for the "No storages" entry.
        QString StorageID;
        bool Enabled = false;
    };
    // One entry per storage: an address location gives the name alone and is disabled,
    // a folder "name - location" without a trailing delimiter. No storage: one disabled
    // entry "No storages" (translated).
    static std::vector<TSyncEntry> SyncEntries(const TDBStorageInfoArray& iStorages);
};
