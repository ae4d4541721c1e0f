#include "db/DBFileRequests.h"

#include "db/DBAccessIntf.h"
#include "db/DBImportFile.h"
#include "db/DBImportSettings.h"
#include "db/DBStorageNames.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"

#include <QFile>
#include <QFileInfo>

Ref<IFilePlaylistItem> TDBFileRequests::Import(const QString& iFilename,
    const Ref<IPlaylistItem>& iItem, const QString& iStation, const QString& iFolder,
    const QString& iReplaceID, const Ref<IDBImportSettings>& iSettings,
    IProgressIndicator* iProgress)
{
    Ref<IProgressIndicator> progress(iProgress);
    EnsureProgressIndicator(progress);
    // Transcoding, then the upload.
    Ref<IProgressIndicatorAccess> access = progress->StartProgressWithCount(2, rmNone);
    Ref<IDBImportSettings> settings = iSettings;
    if (!settings) {
        settings = Ref<IDBImportSettings>(NewObject<TDBImportSettings>(fInstance));
        if (!iFolder.isEmpty())
            settings->LoadForFolder(Ref<IDBAccess>(&fAccess), iStation, iFolder);
    }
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
    if (settings->GetItemType() != pitUnknown)
        item->SetItemType(settings->GetItemType());
    // The encoded file lives in a folder of its own, removed again however the import ends.
    TImportTranscode transcode;
    file = transcode.Run(fInstance, settings, file, [&access] {
        return access->CreateProgressIndicator(_("Transcode audio"), false, acAlways);
    });
    const QString target = ImportTargetName(fInstance, settings, file);
    Ref<IProgressIndicator> upload
        = access->CreateProgressIndicator(_("Upload file"), false, acAlways);
    Ref<IFilePlaylistItem> stored
        = fAccess.UploadFile(file->GetFilename(), file, settings->GetStorage(), target, iFolder,
            iReplaceID, settings->GetOverwritePolicy(), upload.get());
    if (Ref<IBaseProgressIndicatorAccess> report = Supports<IBaseProgressIndicatorAccess>(access))
        report->SetResult(_("Imported, ID: %1").arg(stored->GetDatabaseID()));
    return stored;
}

void TDBFileRequests::Delete(const QString& iFilename, const TDBStorageNames& iStorages)
{
    if (!TDBStorageNames::ReachedAsFile(iFilename))
        throw Exception(QStringLiteral("Cannot access %1 from here").arg(iFilename));
    const QString outside = _("The file %1 cannot be deleted because it is not located in one "
                              "of the registered storages.")
                                .arg(iFilename);
    if (HasParentSegment(iFilename))
        throw Exception(outside);
    // Deleting is decided on the real path and the real folder of each storage, letter by
    // letter: the case-blind match of the name translation would let a folder that differs
    // from a storage's only in case, or a link inside a storage, pass.
    const QString full = RealFilePath(iFilename);
    if (!iStorages.HoldsFile(full))
        throw Exception(outside);
    QFile file(full);
    if (!file.remove())
        throw Exception(_("Error deleting %1: %2").arg(iFilename, file.errorString()));
}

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
