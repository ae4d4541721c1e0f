#include "db/SQLDBAccess.h"

#include "core/Exception.h"
#include "core/ProcessorCount.h"
#include "core/ProgressAborted.h"
#include "core/Translate.h"
#include "db/intf/DatabaseIntf.h"
#include "db/SQLDBBackend.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The threads that write a batch's files at the most.
constexpr std::size_t kUploadWriters = 8;

// The first name "name (n).ext" beside iPath that is not taken.
QString FreeName(const QString& iPath)
{
    const QFileInfo info(iPath);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 1;; ++n) {
        const QString candidate = info.dir().filePath(
            QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// The stream's bytes in a new temporary file beside iPath, flushed to the disk; the file
// is removed again unless the caller renames it (Keep).
class TUploadFile {
public:
    TUploadFile(QIODevice& iStream, std::int64_t iLength, const QString& iPath)
        : fFile(QFileInfo(iPath).dir().filePath(QStringLiteral(".upload-XXXXXX.part")))
    {
        if (!fFile.open())
            throw Exception(QStringLiteral("Cannot write %1: %2").arg(iPath, fFile.errorString()));
        std::int64_t left = iLength > 0 ? iLength : -1;
        QByteArray buffer;
        while (left != 0) {
            const qint64 want = left < 0 ? 1 << 20 : std::min<std::int64_t>(left, 1 << 20);
            buffer = iStream.read(want);
            if (buffer.isEmpty())
                break;
            if (fFile.write(buffer) != buffer.size())
                throw Exception(
                    QStringLiteral("Cannot write %1: %2").arg(iPath, fFile.errorString()));
            if (left > 0)
                left -= buffer.size();
        }
        if (left > 0)
            throw Exception(QStringLiteral("Upload of %1 ended early").arg(iPath));
        if (!fFile.flush())
            throw Exception(QStringLiteral("Cannot write %1: %2").arg(iPath, fFile.errorString()));
    }

    // The bytes on the disk; before MoveTo. Uploads of one batch are all written first and
    // synced after, so that the disk takes them together.
    void Sync(const QString& iPath)
    {
        if (fsync(fFile.handle()) != 0)
            throw Exception(QStringLiteral("Cannot write %1: %2")
                                .arg(iPath, QString::fromLocal8Bit(std::strerror(errno))));
        fFile.close();
    }

    // Puts the file in place: over an existing file (iReplace), else only when the name is
    // free (false when it is taken by now). With iSyncFolder the folder's entry is on the
    // disk too; else the caller syncs the folder (SyncFolder).
    bool MoveTo(const QString& iPath, bool iReplace, bool iSyncFolder = true)
    {
        const QByteArray from = QFile::encodeName(fFile.fileName());
        const QByteArray to = QFile::encodeName(iPath);
        if (iReplace) {
            if (::rename(from.constData(), to.constData()) != 0)
                throw Exception(QStringLiteral("Cannot write %1: %2")
                                    .arg(iPath, QString::fromLocal8Bit(std::strerror(errno))));
        } else {
            // A hard link fails when the name exists: two uploads never take one name.
            if (::link(from.constData(), to.constData()) != 0) {
                if (errno == EEXIST)
                    return false;
                throw Exception(QStringLiteral("Cannot write %1: %2")
                                    .arg(iPath, QString::fromLocal8Bit(std::strerror(errno))));
            }
        }
        if (iSyncFolder)
            SyncFolder(iPath);
        return true;
    }

    // The folder of iPath and its entries on the disk.
    static void SyncFolder(const QString& iPath)
    {
        const int folder
            = ::open(QFile::encodeName(QFileInfo(iPath).absolutePath()).constData(), O_RDONLY);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

private:
    QTemporaryFile fFile;
};

} // namespace

const TClassInfo& TSQLDBAccess::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TSQLDBAccess, TDBAccess>("TSQLDBAccess");
    return sInfo;
}

TSQLDBAccess::TSQLDBAccess(const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig,
    bool iPersistentBackend, TDBSQLServerType iServerType, SQLConnectionPtr iConnection,
    TDBAuthData iAuthData, int iSchemaVersion, TConnectionSource iConnections)
    : TDBAccess(iInstance, std::move(iConfig), iPersistentBackend)
    , fServerType(iServerType)
    , fConnection(std::move(iConnection))
    , fAuthData(std::move(iAuthData))
    , fSchemaVersion(iSchemaVersion)
    , fConnections(std::move(iConnections))
    , fConnectionFree(bool(fConnections))
{
    if (fConnections)
        SignInReadingLater();
    else
        ReadDatabase();
}

HRESULT TSQLDBAccess::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISQLDBAccess>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TDBAccess::QueryInterface(iIID, oObject);
}

SQLConnectionPtr TSQLDBAccess::CreateSQLConnection()
{
    if (fConnections)
        return fConnections();
    // A clone is opened anew: it waits for another writer's lock as the original does,
    // rather than failing at once while that writer runs.
    SQLConnectionPtr connection = fConnection->Clone();
    connection->SetLockWait(true);
    return connection;
}

Ref<IDBBackend> TSQLDBAccess::CreateBackend()
{
    SQLConnectionPtr connection
        = fConnectionFree.exchange(false) ? fConnection : CreateSQLConnection();
    return Ref<IDBBackend>(NewObject<TSQLDBBackend>(
        fInstance, fServerType, std::move(connection), fAuthData, fSchemaVersion));
}

struct TSQLUploadPlan {
    QString Path;
    // What the library stores: the upload's item, or the listed item it replaces.
    Ref<IPlaylistItem> Content;
    QString ReplaceID;
    bool MoveToFolder = false;
    // The placeholder as the library held it, put back when its move into the folder fails.
    Ref<IPlaylistItem> Placeholder;
    // Over the file of the path, the library's step first.
    bool Replace = false;
    // Under a name of its own beside the path.
    bool Numbered = false;
};

TSQLUploadPlan TSQLDBAccess::PlanUpload(const Ref<IFilePlaylistItem>& iItem,
    const QString& iStorage, const QString& iTargetFilename, const QString& iFolder,
    const QString& iReplaceID, TDBOverwritePolicy iPolicy, const QString* iListedID)
{
    TSQLUploadPlan plan;
    plan.Path = LocalStoragePath(iStorage, iTargetFilename);
    plan.Content = Supports<IPlaylistItem>(iItem);
    plan.ReplaceID = iReplaceID;
    // The library's own item of the path, or a placeholder of the item's external ID.
    bool inLibrary = false;
    if (!plan.ReplaceID.isEmpty()) {
        const QString kind = CreatePlaylistItem(plan.ReplaceID, false)->GetObjectClassID();
        if (kind != QLatin1String("Dummy") && kind != QLatin1String("Error"))
            throw EInvalidRequest(
                _("In \"replace ID\" mode, target must by a Dummy or Error item."));
        if (iPolicy != opRename)
            throw EInvalidRequest(
                _("In \"replace ID\" mode, only the \"rename\" policy is currently supported."));
    } else if (const Ref<IPlaylistItem> found
        = iListedID && iListedID->isEmpty() ? Ref<IPlaylistItem>() : ReverseLookup(plan.Path)) {
        inLibrary = true;
        if (iPolicy == opSkip)
            throw EFileExists(_("File already exists in database: %1 (ID %2)")
                                  .arg(plan.Path, found->GetDatabaseID()));
        if (iPolicy == opReplace) {
            // The item keeps what the library knows of it and takes the new file's timing.
            plan.Content = Supports<IPlaylistItem>(found->Clone());
            if (!plan.Content->GetOptions().Contains(pioDontUpdateDuration))
                plan.Content->SetDuration(iItem->GetDuration());
            if (plan.Content->IsCueable() && iItem->IsCueable()) {
                for (int t = 0; t < kCuePositionTypeCount; ++t)
                    plan.Content->SetCuePosition(
                        TCuePositionType(t), iItem->GetCuePosition(TCuePositionType(t)));
                const Ref<IEnvelope> envelope = plan.Content->GetVolumeEnvelope();
                while (envelope && envelope->GetCount() > 0)
                    envelope->Delete(0);
            }
            plan.ReplaceID = found->GetDatabaseID();
        }
    } else if (const QString external = iItem->GetExternalID(); !external.isEmpty()) {
        Ref<IPlaylistItem> byExternal;
        try {
            byExternal = CreatePlaylistItem(external, true);
        } catch (const Exception&) {
        }
        if (byExternal) {
            if (!Supports<IErrorPlaylistItem>(byExternal))
                throw EFileExists(_("Item with External ID already exists in database: %1 (ID %2)")
                                      .arg(external, byExternal->GetDatabaseID()));
            // The placeholder of an ID that was not in the library becomes the item.
            plan.ReplaceID = byExternal->GetDatabaseID();
            plan.MoveToFolder = !iFolder.isEmpty();
            plan.Placeholder = byExternal;
        }
    }
    const bool exists = QFileInfo::exists(plan.Path);
    // A file that the library does not list is kept (opSkip) or overwritten (opReplace)
    // as asked; in replace-ID mode the new file takes a name of its own.
    if (exists && !inLibrary && plan.ReplaceID.isEmpty() && iPolicy == opSkip)
        throw EFileExists(_("File already exists: %1").arg(plan.Path));
    plan.Replace = exists && iPolicy == opReplace && iReplaceID.isEmpty()
        && (inLibrary || plan.ReplaceID.isEmpty());
    plan.Numbered = !plan.Replace && (exists || (inLibrary && iPolicy == opRename));
    // The rights the library step needs are checked before a byte is written, so that a
    // refused upload neither adds nor overwrites a file.
    const Ref<IDBPermissions> permissions = GetPermissions();
    if (plan.Replace || !plan.ReplaceID.isEmpty()) {
        permissions->RequireUserLevel(GetDefaultStation(), ulManager, QString());
        permissions->RequireLibraryPermission(lpEditItems);
    } else {
        permissions->RequireUserLevel(GetDefaultStation(), ulVTDJ, QString());
        permissions->RequireLibraryPermission(lpAddItems);
    }
    if (!QDir().mkpath(QFileInfo(plan.Path).absolutePath()))
        throw Exception(QStringLiteral("Cannot create the folder of %1").arg(plan.Path));
    return plan;
}

namespace {

// The item of the upload as the library is to list it: a copy naming the stored file.
Ref<IPlaylistItem> SQLUploadedItem(const TSQLUploadPlan& iPlan, const QString& iPath)
{
    Ref<IPlaylistItem> item = Supports<IPlaylistItem>(iPlan.Content->Clone());
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item);
    if (!file)
        throw EInvalidRequest(_("Item %1 is no file item").arg(iPlan.ReplaceID));
    file->SetFilename(iPath);
    return item;
}

} // namespace

Ref<IFilePlaylistItem> TSQLDBAccess::UploadFileFromStream(QIODevice& iStream, std::int64_t iLength,
    const Ref<IFilePlaylistItem>& iItem, const QString& iStorage, const QString& iTargetFilename,
    const QString& iFolder, const QString& iReplaceID, TDBOverwritePolicy iPolicy,
    IProgressIndicator*)
{
    const TSQLUploadPlan plan
        = PlanUpload(iItem, iStorage, iTargetFilename, iFolder, iReplaceID, iPolicy);
    QString path = plan.Path;
    TUploadFile upload(iStream, iLength, path);
    upload.Sync(path);

    auto store = [&](const QString& iPath) {
        Ref<IPlaylistItem> item = SQLUploadedItem(plan, iPath);
        if (plan.ReplaceID.isEmpty()) {
            // The item and its folder in one transaction: a folder refused stores no row.
            std::vector<std::pair<QString, QString>> added
                = AddPlaylistItems({ { item, iFolder } });
            if (added.empty() || added.front().first.isEmpty())
                throw Exception(added.empty() ? QStringLiteral("The database stored no item")
                                              : added.front().second);
            return added.front().first;
        }
        item->SetDatabaseID(plan.ReplaceID);
        UpdatePlaylistItem(item);
        if (plan.MoveToFolder) {
            try {
                MoveItemToFolder(plan.ReplaceID, iFolder);
            } catch (...) {
                // The placeholder would name a file that is not kept.
                UpdatePlaylistItem(plan.Placeholder);
                throw;
            }
        }
        return plan.ReplaceID;
    };
    QString id;
    if (plan.Replace) {
        // The library first: when it refuses, the old file stays as it was.
        id = store(path);
        upload.MoveTo(path, true);
    } else {
        if (plan.Numbered)
            path = FreeName(path);
        while (!upload.MoveTo(path, false))
            path = FreeName(path);
        try {
            id = store(path);
        } catch (...) {
            QFile::remove(path);
            throw;
        }
    }
    return Supports<IFilePlaylistItem>(CreatePlaylistItem(id, false));
}

void TSQLDBAccess::UploadFiles(std::vector<TDBFileUpload>& ioUploads)
{
    // New items whose files take free names go together: the files written, then synced
    // one after another and put in place, each folder synced once, and the items stored by
    // one request. The others (a replaced file or item, a name an earlier file of the
    // batch takes) go one by one after them, so that they find what the batch stored.
    struct TBatched {
        TDBFileUpload* Upload = nullptr;
        TSQLUploadPlan Plan;
        std::unique_ptr<TUploadFile> File;
        QString Path;
    };
    std::vector<TBatched> batched;
    std::vector<TDBFileUpload*> alone;
    QSet<QString> paths;
    // What the library has of the targets, asked for all at once; when that fails each is
    // looked up on its own.
    QStringList targets;
    for (const TDBFileUpload& upload : ioUploads) {
        QString target;
        try {
            target = LocalStoragePath(upload.Storage, upload.TargetFilename);
        } catch (const Exception&) {
        }
        targets << target;
    }
    QStringList listed;
    try {
        listed = ItemIDsOfFilenames(targets);
    } catch (const Exception&) {
        listed.clear();
    }
    for (std::size_t i = 0; i < ioUploads.size(); ++i) {
        TDBFileUpload& upload = ioUploads[i];
        TBatched entry;
        entry.Upload = &upload;
        const QString* listedID
            = i < static_cast<std::size_t>(listed.size()) && !targets[static_cast<int>(i)].isEmpty()
            ? &listed[static_cast<int>(i)]
            : nullptr;
        const bool planned = UploadStep(upload, [&] {
            entry.Plan = PlanUpload(upload.Item, upload.Storage, upload.TargetFilename,
                upload.Folder, upload.ReplaceID, upload.Policy, listedID);
        });
        if (!planned)
            continue;
        if (entry.Plan.Replace || !entry.Plan.ReplaceID.isEmpty()
            || paths.contains(entry.Plan.Path)) {
            alone.push_back(&upload);
            continue;
        }
        paths.insert(entry.Plan.Path);
        batched.push_back(std::move(entry));
    }
    // The files written and synced on threads of their own: the disk takes the syncs
    // together, and the copies run beside each other.
    std::vector<char> written(batched.size(), 0);
    std::atomic<std::size_t> next { 0 };
    const auto write = [&] {
        for (std::size_t k = next++; k < batched.size(); k = next++) {
            TBatched& entry = batched[k];
            try {
                written[k] = UploadStep(*entry.Upload, [&entry] {
                    QFile source(entry.Upload->Filename);
                    if (!source.open(QIODevice::ReadOnly))
                        throw Exception(QStringLiteral("Cannot open %1: %2")
                                            .arg(entry.Upload->Filename, source.errorString()));
                    entry.File = std::make_unique<TUploadFile>(source, 0, entry.Plan.Path);
                    entry.File->Sync(entry.Plan.Path);
                });
            } catch (...) {
                entry.Upload->Error = QStringLiteral("Cannot write %1").arg(entry.Plan.Path);
            }
        }
    };
    {
        const std::size_t threads = std::min<std::size_t>(
            { batched.size(), static_cast<std::size_t>(ProcessorCount()), kUploadWriters });
        std::vector<std::thread> writers;
        for (std::size_t t = 1; t < threads; ++t)
            writers.emplace_back(write);
        write();
        for (std::thread& writer : writers)
            writer.join();
    }
    QSet<QString> folders;
    std::vector<TBatched*> placed;
    for (std::size_t k = 0; k < batched.size(); ++k) {
        if (!written[k])
            continue;
        TBatched& entry = batched[k];
        const bool moved = UploadStep(*entry.Upload, [&] {
            QString path = entry.Plan.Path;
            if (entry.Plan.Numbered)
                path = FreeName(path);
            while (!entry.File->MoveTo(path, false, false))
                path = FreeName(path);
            entry.Path = path;
        });
        if (!moved)
            continue;
        folders.insert(QFileInfo(entry.Path).absolutePath());
        placed.push_back(&entry);
    }
    for (const QString& folder : folders)
        TUploadFile::SyncFolder(QDir(folder).filePath(QStringLiteral(".")));
    std::vector<std::pair<Ref<IPlaylistItem>, QString>> items;
    std::vector<TBatched*> stored;
    for (TBatched* entry : placed) {
        if (UploadStep(*entry->Upload, [&] {
                items.emplace_back(
                    SQLUploadedItem(entry->Plan, entry->Path), entry->Upload->Folder);
            }))
            stored.push_back(entry);
        else
            QFile::remove(entry->Path);
    }
    std::vector<std::pair<QString, QString>> added;
    try {
        added = AddPlaylistItems(items);
    } catch (const EProgressAborted&) {
        throw;
    } catch (const std::exception& e) {
        const QString error = [&e] {
            if (const auto* known = dynamic_cast<const Exception*>(&e))
                return known->Message();
            return QString::fromUtf8(e.what());
        }();
        added.assign(stored.size(), { QString(), error });
    }
    QStringList ids;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (added[i].first.isEmpty()) {
            stored[i]->Upload->Error = added[i].second;
            QFile::remove(stored[i]->Path);
        } else {
            ids << added[i].first;
        }
    }
    // The items as stored, read back together.
    std::map<QString, Ref<IFilePlaylistItem>> byID;
    if (!ids.isEmpty()) {
        const Ref<IPlaylist> read = CreatePlaylistItemMulti(ids, true, nullptr);
        for (int i = 0; i < read->GetCount(); ++i) {
            const Ref<IPlaylistItem> item = read->GetItem(i);
            byID[item->GetDatabaseID()] = Supports<IFilePlaylistItem>(item);
        }
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (added[i].first.isEmpty())
            continue;
        TDBFileUpload& upload = *stored[i]->Upload;
        const auto found = byID.find(added[i].first);
        if (found != byID.end() && found->second)
            upload.Stored = found->second;
        else
            UploadStep(upload, [&] {
                upload.Stored
                    = Supports<IFilePlaylistItem>(CreatePlaylistItem(added[i].first, false));
            });
    }
    for (TDBFileUpload* upload : alone)
        UploadStep(*upload, [&] {
            upload->Stored = UploadFile(upload->Filename, upload->Item, upload->Storage,
                upload->TargetFilename, upload->Folder, upload->ReplaceID, upload->Policy,
                upload->Progress.get());
        });
}
