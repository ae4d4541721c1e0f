#pragma once

// TDBFileRequests: the audio files of a database access: a file imported (transcoded when
// the import settings say so, then uploaded into the settings' storage under the name they
// make), and the files of the storages as this computer reaches them, deleted only inside
// a storage's own folder, and their dates.
//
// Threads: any, as the access it asks through.

#include "db/DBTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

class IDBAccess;
class IDBImportSettings;
class IFilePlaylistItem;
class IInstanceData;
class IPlaylistItem;
class IProgressIndicator;
class TDBStorageNames;

class TDBFileRequests {
public:
    TDBFileRequests(IDBAccess& iAccess, const Ref<IInstanceData>& iInstance)
        : fAccess(iAccess)
        , fInstance(iInstance)
    {
    }

    // iItem: the file's item when the caller made it already; iSettings: none takes the
    // folder's settings.
    Ref<IFilePlaylistItem> Import(const QString& iFilename, const Ref<IPlaylistItem>& iItem,
        const QString& iStation, const QString& iFolder, const QString& iReplaceID,
        const Ref<IDBImportSettings>& iSettings, IProgressIndicator* iProgress);
    // Raises for a file outside the storages' folders, reached here as no file, or that
    // cannot be removed.
    static void Delete(const QString& iFilename, const TDBStorageNames& iStorages);
    // False when the file does not exist; raises for a name reached here as no file.
    static bool GetDate(const QString& iFilename, TDateTime& oDate);

private:
    IDBAccess& fAccess;
    const Ref<IInstanceData>& fInstance;
};
