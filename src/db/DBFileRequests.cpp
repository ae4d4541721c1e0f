/*
 * Imports files into the database and deletes or dates files that can be reached directly. An
 * import first settles its settings, then Prepare obtains a file item, transcodes it and works out
 * the target name, and finally the access uploads the result. Import does this for one file and
 * lets errors pass to the caller; ImportMany prepares all the files before a joint upload and
 * records errors per file. Whatever Prepare produced must stay alive until the upload has ended.
 */
#include "db/DBFileRequests.h"

#include "db/DBAccess.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBImportFile.h"
#include "db/intf/DBImportSettings.h"
#include "db/intf/DBStorageNames.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/ProgressAborted.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

// What one import needs from preparation to the end of its upload. File may lie in the folder that
// Transcode removes, so this object must outlive the upload. Members are destroyed in reverse
// order, so File is released before Transcode cleans up.
struct TDBFileRequests::TPrepared {
    Ref<IProgressIndicator> Progress;
    // Transcoding, then the upload.
    Ref<IProgressIndicatorAccess> Phases;
    // The encoded file lives in a folder of its own, removed again however the import ends.
    TImportTranscode Transcode;
    Ref<IFilePlaylistItem> File;
    QString Target;
    Ref<IProgressIndicator> Upload;
};

// Settings given by the caller are used as they are, without the folder's. Otherwise new ones are
// made, which keep their defaults when no folder is named.
Ref<IDBImportSettings> TDBFileRequests::SettingsFor(
    const Ref<IDBImportSettings>& iSettings, const QString& iStation, const QString& iFolder)
{
    if (iSettings)
        return iSettings;
    Ref<IDBImportSettings> settings(NewObject<TDBImportSettings>(fInstance));
    if (!iFolder.isEmpty())
        settings->LoadForFolder(Ref<IDBAccess>(&fAccess), iStation, iFolder);
    return settings;
}

void TDBFileRequests::Prepare(TPrepared& ioPrepared, const QString& iFilename,
    const Ref<IPlaylistItem>& iItem, const Ref<IDBImportSettings>& iSettings,
    IProgressIndicator* iProgress)
{
    // The caller may pass no indicator; one is then put in its place, since the phases are started
    // on it without a check.
    ioPrepared.Progress = Ref<IProgressIndicator>(iProgress);
    EnsureProgressIndicator(ioPrepared.Progress);
    ioPrepared.Phases = ioPrepared.Progress->StartProgressWithCount(2, rmNone);
    // With an item given, iFilename is not used here; the item decides which file is imported.
    Ref<IPlaylistItem> item = iItem;
    if (!item) {
        TFileImportTasks tasks = DefaultFileImportTasks;
        tasks.Exclude(fitUnpackPlaylists);
        tasks.Exclude(fitAutoSaveQMD);
        item = fInstance->GetFactory()->CreatePlaylistItemFromFile(iFilename, tasks, {});
    }
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item);
    if (!file)
        throw EInvalidRequest(QStringLiteral("Only file items can be imported"));
    // pitUnknown means that the settings leave the type alone. Otherwise the type is set on the
    // item itself, so a caller who passed iItem sees the change.
    if (iSettings->GetItemType() != pitUnknown)
        item->SetItemType(iSettings->GetItemType());
    const Ref<IProgressIndicatorAccess>& phases = ioPrepared.Phases;
    // From here on File is what the transcoding returned, not the item put in. The target name is
    // therefore worked out afterwards, and the upload takes its filename from File too.
    ioPrepared.File = ioPrepared.Transcode.Run(fInstance, iSettings, file, [&phases] {
        return phases->CreateProgressIndicator(_("Transcode audio"), false, acAlways);
    });
    ioPrepared.Target = ImportTargetName(fInstance, iSettings, ioPrepared.File);
    ioPrepared.Upload = phases->CreateProgressIndicator(_("Upload file"), false, acAlways);
}

void TDBFileRequests::ReportStored(TPrepared& ioPrepared, const Ref<IFilePlaylistItem>& iStored)
{
    if (Ref<IBaseProgressIndicatorAccess> report
        = Supports<IBaseProgressIndicatorAccess>(ioPrepared.Phases))
        report->SetResult(_("Imported, ID: %1").arg(iStored->GetDatabaseID()));
}

Ref<IFilePlaylistItem> TDBFileRequests::Import(const QString& iFilename,
    const Ref<IPlaylistItem>& iItem, const QString& iStation, const QString& iFolder,
    const QString& iReplaceID, const Ref<IDBImportSettings>& iSettings,
    IProgressIndicator* iProgress)
{
    const Ref<IDBImportSettings> settings = SettingsFor(iSettings, iStation, iFolder);
    TPrepared prepared;
    Prepare(prepared, iFilename, iItem, settings, iProgress);
    Ref<IFilePlaylistItem> stored = fAccess.UploadFile(prepared.File->GetFilename(), prepared.File,
        settings->GetStorage(), prepared.Target, iFolder, iReplaceID,
        settings->GetOverwritePolicy(), prepared.Upload.get());
    ReportStored(prepared, stored);
    return stored;
}

void TDBFileRequests::ImportMany(std::vector<TDBImportFileRequest>& ioFiles,
    const QString& iStation, const QString& iFolder, const Ref<IDBImportSettings>& iSettings)
{
    const Ref<IDBImportSettings> settings = SettingsFor(iSettings, iStation, iFolder);
    // These three lists share one index, which is not that of ioFiles: if the second of three
    // files fails to prepare, index 1 stands for the third. The pointers in uploaded hold because
    // ioFiles is not resized meanwhile, and prepared keeps the encoded files in place until the
    // upload is over.
    std::vector<std::unique_ptr<TPrepared>> prepared;
    std::vector<TDBFileUpload> uploads;
    std::vector<TDBImportFileRequest*> uploaded;
    for (TDBImportFileRequest& request : ioFiles) {
        auto ready = std::make_unique<TPrepared>();
        try {
            Prepare(*ready, request.Filename, request.Item, settings, request.Progress.get());
        } catch (const EProgressAborted&) {
            // Handlers are tried in order, so the cancel comes before the general ones, which
            // would note an error and go on. It ends the whole batch, at a point where nothing has
            // been uploaded yet.
            throw;
        } catch (const Exception& e) {
            // A file that cannot be prepared gets its error and is left out of the upload; the
            // others continue.
            request.Error = e.Message();
            continue;
        } catch (const std::exception& e) {
            request.Error = QString::fromUtf8(e.what());
            continue;
        }
        TDBFileUpload upload;
        upload.Filename = ready->File->GetFilename();
        upload.Item = ready->File;
        upload.Storage = settings->GetStorage();
        upload.TargetFilename = ready->Target;
        upload.Folder = iFolder;
        upload.ReplaceID = request.ReplaceID;
        upload.Policy = settings->GetOverwritePolicy();
        upload.Progress = ready->Upload;
        uploads.push_back(std::move(upload));
        uploaded.push_back(&request);
        prepared.push_back(std::move(ready));
    }
    // What was stored before a cancel is told all the same.
    const auto tell = [&] {
        for (std::size_t i = 0; i < uploads.size(); ++i) {
            uploaded[i]->Stored = uploads[i].Stored;
            uploaded[i]->Error = uploads[i].Error;
        }
    };
    try {
        fAccess.UploadFiles(uploads);
    } catch (...) {
        tell();
        throw;
    }
    tell();
    // Files whose upload failed get no result on their indicator; their error is in the request.
    for (std::size_t i = 0; i < uploads.size(); ++i)
        if (uploads[i].Stored)
            ReportStored(*prepared[i], uploads[i].Stored);
}

void TDBFileRequests::Delete(const QString& iFilename, const TDBStorageNames& iStorages)
{
    if (!TDBStorageNames::ReachedAsFile(iFilename))
        throw Exception(QStringLiteral("Cannot access %1 from here").arg(iFilename));
    const QString outside = _("The file %1 cannot be deleted because it is not located in one "
                              "of the registered storages.")
                                .arg(iFilename);
    // Refused on the name as given, before links and relative parts are resolved.
    if (HasParentSegment(iFilename))
        throw Exception(outside);
    // Deleting is decided on the real path and the real folder of each storage, letter by
    // letter: the case-blind match of the name translation would let a folder that differs
    // from a storage's only in case, or a link inside a storage, pass.
    const QString full = RealFilePath(iFilename);
    if (!iStorages.HoldsFile(full))
        throw Exception(outside);
    // Removes the resolved path that was just checked, not the name as given; the error message
    // still shows the caller's name.
    QFile file(full);
    if (!file.remove())
        throw Exception(_("Error deleting %1: %2").arg(iFilename, file.errorString()));
}

// False means that the file does not exist, and oDate is then left unchanged. A name that cannot
// be reached as a file throws instead, so the two cases stay apart.
bool TDBFileRequests::GetDate(const QString& iFilename, TDateTime& oDate)
{
    if (!TDBStorageNames::ReachedAsFile(iFilename))
        throw Exception(QStringLiteral("Cannot access %1 from here").arg(iFilename));
    const QFileInfo info(iFilename);
    if (!info.exists())
        return false;
    oDate = DateTimeFromQDateTime(info.lastModified());
    return true;
}
