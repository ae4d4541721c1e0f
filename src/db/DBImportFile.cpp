/*
 * Decides whether a file needs converting, encodes it into a temporary folder if so, and works out
 * the name under which it is stored. Run hands back either the item it got or a clone naming the
 * encoded file. That file lasts only as long as the TImportTranscode, so the object must live
 * until the file has been stored. ImportTargetName goes by the item passed to it, which decides
 * whether the source's or the encoded file's name is used.
 */
#include "db/DBImportFile.h"

#include "audio/intf/FileDataIntf.h"
#include "audio/intf/FileEncoderIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"
#include "db/DBAccess.h"
#include "db/intf/DBImportSettings.h"
#include "db/intf/DBStorageNames.h"
#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace {

QString ForwardSlashed(const QString& iName)
{
    QString result = iName;
    result.replace(u'\\', u'/');
    return result;
}

} // namespace

TImportTranscode::~TImportTranscode()
{
    // An empty path would make QDir mean the current directory, and that would be removed.
    if (!fFolder.isEmpty())
        QDir(fFolder).removeRecursively();
}

Ref<IFilePlaylistItem> TImportTranscode::Run(const Ref<IInstanceData>& iInstance,
    const Ref<IDBImportSettings>& iSettings, const Ref<IFilePlaylistItem>& iFile,
    const std::function<Ref<IProgressIndicator>()>& iConverting)
{
    const TTranscodeCondition condition = iSettings->GetTranscodeCondition();
    // Leaving this early lets settings that never transcode work even where no encoder or format
    // exists.
    if (condition == tcNever)
        return iFile;
    Ref<IFileEncoder> encoder
        = Supports<IFileEncoder>(iInstance->GetFactory()->TryCreateObject(IFileEncoder::IID, 0));
    Ref<IFileEncoderSettings> format = iSettings->GetTranscodeSettings();
    if (!encoder || !format)
        throw Exception(_("Transcoding is not available on this system"));
    Ref<IFileData> data = iFile->CreateFileData(apImport);
    if (!encoder->MustTranscode(format, data, condition))
        return iFile;
    const Ref<IProgressIndicator> progress
        = iConverting ? iConverting() : Ref<IProgressIndicator>();
    const QString folder
        = QDir(QDir::tempPath()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!QDir().mkpath(folder))
        throw Exception(_("Unable to create temporary directory %1").arg(folder));
    // Set before the encoding starts, so that the destructor also removes the folder when the
    // encoder fails.
    fFolder = folder;
    // Backslashes are turned first because QFileInfo takes them as separators only on Windows:
    // "D:\Music\a.b.wav" gives "a.b".
    QString encoded
        = QDir(folder).filePath(QFileInfo(ForwardSlashed(iFile->GetFilename())).completeBaseName());
    encoder->EncodeFileData(format, data, encoded, progress);
    // The caller's item keeps its own file; the stored one gets the encoded file.
    Ref<IFilePlaylistItem> result = Supports<IFilePlaylistItem>(iFile->Clone());
    result->SetFilename(encoded);
    return result;
}

QString ImportTargetName(const Ref<IInstanceData>& iInstance,
    const Ref<IDBImportSettings>& iSettings, const Ref<IFilePlaylistItem>& iFile)
{
    // The settings may come from a configuration written elsewhere: a subfolder that leads
    // out of the storage is refused rather than bent into another folder.
    TDBStorageNames::CheckSubfolder(iSettings->GetStorageSubfolder());
    QStringList subfolders;
    // One time serves all parts, so a date change between two expansions cannot mix two days in
    // one path.
    const TDateTime now = Now();
    const Ref<IPlaylistItem> item = Supports<IPlaylistItem>(iFile);
    // Split before expanding: "a\b//c" gives the templates a, b and c, the empty part being
    // skipped.
    for (const QString& part :
        ForwardSlashed(iSettings->GetStorageSubfolder()).split(u'/', Qt::SkipEmptyParts))
        subfolders.append(ExpandTextTemplate(part, iInstance, item, 0, QString(), now, 0));
    return TDBAccess::StorageTargetName(subfolders, iFile->GetFilename());
}
