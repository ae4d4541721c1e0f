#pragma once

// TDBFileRequests: the audio files of a database access: a file imported (transcoded when
// the import settings say so, then uploaded into the settings' storage under the name they
// make), and the files of the storages as this computer reaches them, deleted only inside
// a storage's own folder, and their dates.
//
// Threads: any, as the access it asks through.

#include "db/intf/DBTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <vector>

class IDBImportSettings;
class IFilePlaylistItem;
class IInstanceData;
class IPlaylistItem;
class IProgressIndicator;
class TDBAccess;
class TDBStorageNames;
struct TDBFileUpload;
struct TDBImportFileRequest;

class TDBFileRequests {
public:
    TDBFileRequests(TDBAccess& iAccess, const Ref<IInstanceData>& iInstance)
        : fAccess(iAccess)
        , fInstance(iInstance)
    {
    }

    // iItem: the file's item when the caller made it already; iSettings: none takes the
    // folder's settings.
    Ref<IFilePlaylistItem> Import(const QString& iFilename, const Ref<IPlaylistItem>& iItem,
        const QString& iStation, const QString& iFolder, const QString& iReplaceID,
        const Ref<IDBImportSettings>& iSettings, IProgressIndicator* iProgress);
    // Import for each file: the files made ready one after another (a file that fails
    // gets its error), then uploaded together (TDBAccess::UploadFiles).
    void ImportMany(std::vector<TDBImportFileRequest>& ioFiles, const QString& iStation,
        const QString& iFolder, const Ref<IDBImportSettings>& iSettings);
    // Raises for a file outside the storages' folders, reached here as no file, or that
    // cannot be removed.
    static void Delete(const QString& iFilename, const TDBStorageNames& iStorages);
    // False when the file does not exist; raises for a name reached here as no file.
    static bool GetDate(const QString& iFilename, TDateTime& oDate);

private:
    struct TPrepared;
    Ref<IDBImportSettings> SettingsFor(
        const Ref<IDBImportSettings>& iSettings, const QString& iStation, const QString& iFolder);
    // The file's upload: its item (read from the file when none is given) of the settings'
    // type, transcoded when they say so, under the name they make, with the phases of
    // iProgress started.
    void Prepare(TPrepared& ioPrepared, const QString& iFilename, const Ref<IPlaylistItem>& iItem,
        const Ref<IDBImportSettings>& iSettings, IProgressIndicator* iProgress);
    static void ReportStored(TPrepared& ioPrepared, const Ref<IFilePlaylistItem>& iStored);

    TDBAccess& fAccess;
    const Ref<IInstanceData>& fInstance;
};
