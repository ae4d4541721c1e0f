#include "db/SQLDBAccess.h"

#include "core/Exception.h"
#include "db/DatabaseIntf.h"
#include "db/SQLDBBackend.h"
#include "playlist/PlaylistIntf.h"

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
    const bool exists = QFileInfo::exists(path);
    if (exists && iPolicy == opSkip)
        throw EFileExists(QStringLiteral("File %1 exists").arg(iTargetFilename));
    const bool replace = exists && iPolicy == opReplace;
    // Replacing a file of the library updates its item.
    QString replaceID = iReplaceID;
    if (replace && replaceID.isEmpty())
        if (const Ref<IPlaylistItem> found = ReverseLookup(path))
            replaceID = found->GetDatabaseID();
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
        Ref<IPlaylistItem> item = Supports<IPlaylistItem>(iItem->Clone());
        Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item);
        file->SetFilename(iPath);
        if (replaceID.isEmpty())
            return AddPlaylistItem(item, iFolder);
        item->SetDatabaseID(replaceID);
        UpdatePlaylistItem(item);
        return replaceID;
    };
    QString id;
    if (replace) {
        // The library first: when it refuses, the old file stays as it was.
        id = store(path);
        upload.MoveTo(path, true);
    } else {
        if (exists)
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
