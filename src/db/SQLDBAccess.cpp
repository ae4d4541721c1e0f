#include "db/SQLDBAccess.h"

#include "core/Exception.h"
#include "core/Translate.h"
#include "db/DatabaseIntf.h"
#include "db/SQLDBBackend.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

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
        if (!fFile.flush() || fsync(fFile.handle()) != 0)
            throw Exception(QStringLiteral("Cannot write %1: %2").arg(iPath, fFile.errorString()));
        fFile.close();
    }

    // Puts the file in place: over an existing file (iReplace), else only when the name is
    // free (false when it is taken by now).
    bool MoveTo(const QString& iPath, bool iReplace)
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
        SyncFolder(iPath);
        return true;
    }

private:
    static void SyncFolder(const QString& iPath)
    {
        const int folder
            = ::open(QFile::encodeName(QFileInfo(iPath).absolutePath()).constData(), O_RDONLY);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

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

Ref<IFilePlaylistItem> TSQLDBAccess::UploadFileFromStream(QIODevice& iStream, std::int64_t iLength,
    const Ref<IFilePlaylistItem>& iItem, const QString& iStorage, const QString& iTargetFilename,
    const QString& iFolder, const QString& iReplaceID, TDBOverwritePolicy iPolicy,
    IProgressIndicator*)
{
    QString path = LocalStoragePath(iStorage, iTargetFilename);
    Ref<IPlaylistItem> content = Supports<IPlaylistItem>(iItem);
    QString replaceID = iReplaceID;
    // The library's own item of the path, or a placeholder of the item's external ID.
    bool inLibrary = false;
    bool moveToFolder = false;
    if (!replaceID.isEmpty()) {
        const QString kind = CreatePlaylistItem(replaceID, false)->GetObjectClassID();
        if (kind != QLatin1String("Dummy") && kind != QLatin1String("Error"))
            throw EInvalidRequest(
                _("In \"replace ID\" mode, target must by a Dummy or Error item."));
        if (iPolicy != opRename)
            throw EInvalidRequest(
                _("In \"replace ID\" mode, only the \"rename\" policy is currently supported."));
    } else if (const Ref<IPlaylistItem> found = ReverseLookup(path)) {
        inLibrary = true;
        if (iPolicy == opSkip)
            throw EFileExists(
                _("File already exists in database: %1 (ID %2)").arg(path, found->GetDatabaseID()));
        if (iPolicy == opReplace) {
            // The item keeps what the library knows of it and takes the new file's timing.
            content = Supports<IPlaylistItem>(found->Clone());
            if (!content->GetOptions().Contains(pioDontUpdateDuration))
                content->SetDuration(iItem->GetDuration());
            if (content->IsCueable() && iItem->IsCueable()) {
                for (int t = 0; t < kCuePositionTypeCount; ++t)
                    content->SetCuePosition(
                        TCuePositionType(t), iItem->GetCuePosition(TCuePositionType(t)));
                const Ref<IEnvelope> envelope = content->GetVolumeEnvelope();
                while (envelope && envelope->GetCount() > 0)
                    envelope->Delete(0);
            }
            replaceID = found->GetDatabaseID();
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
            replaceID = byExternal->GetDatabaseID();
            moveToFolder = !iFolder.isEmpty();
        }
    }
    const bool exists = QFileInfo::exists(path);
    // A file that the library does not list is kept (opSkip) or overwritten (opReplace)
    // as asked; in replace-ID mode the new file takes a name of its own.
    if (exists && !inLibrary && replaceID.isEmpty() && iPolicy == opSkip)
        throw EFileExists(_("File already exists: %1").arg(path));
    const bool replace = exists && iPolicy == opReplace && iReplaceID.isEmpty()
        && (inLibrary || replaceID.isEmpty());
    const bool numbered = !replace && (exists || (inLibrary && iPolicy == opRename));
    // The rights the library step needs are checked before a byte is written, so that a
    // refused upload neither adds nor overwrites a file.
    const Ref<IDBPermissions> permissions = GetPermissions();
    if (replace || !replaceID.isEmpty()) {
        permissions->RequireUserLevel(GetDefaultStation(), ulManager, QString());
        permissions->RequireLibraryPermission(lpEditItems);
    } else {
        permissions->RequireUserLevel(GetDefaultStation(), ulVTDJ, QString());
        permissions->RequireLibraryPermission(lpAddItems);
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Exception(QStringLiteral("Cannot create the folder of %1").arg(path));
    TUploadFile upload(iStream, iLength, path);

    auto store = [&](const QString& iPath) {
        Ref<IPlaylistItem> item = Supports<IPlaylistItem>(content->Clone());
        Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item);
        if (!file)
            throw EInvalidRequest(_("Item %1 is no file item").arg(replaceID));
        file->SetFilename(iPath);
        if (replaceID.isEmpty())
            return AddPlaylistItem(item, iFolder);
        item->SetDatabaseID(replaceID);
        UpdatePlaylistItem(item);
        if (moveToFolder)
            MoveItemToFolder(replaceID, iFolder);
        return replaceID;
    };
    QString id;
    if (replace) {
        // The library first: when it refuses, the old file stays as it was.
        id = store(path);
        upload.MoveTo(path, true);
    } else {
        if (numbered)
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
