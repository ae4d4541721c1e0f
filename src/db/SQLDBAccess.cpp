#include "db/SQLDBAccess.h"

#include "core/Exception.h"
#include "db/DatabaseIntf.h"
#include "db/SQLDBBackend.h"
#include "playlist/PlaylistIntf.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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

void CopyStream(QIODevice& iStream, std::int64_t iLength, const QString& iPath)
{
    QSaveFile out(iPath);
    if (!out.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(iPath, out.errorString()));
    std::int64_t left = iLength > 0 ? iLength : -1;
    QByteArray buffer;
    while (left != 0) {
        const qint64 want = left < 0 ? 1 << 16 : std::min<std::int64_t>(left, 1 << 16);
        buffer = iStream.read(want);
        if (buffer.isEmpty())
            break;
        if (out.write(buffer) != buffer.size())
            throw Exception(QStringLiteral("Cannot write %1: %2").arg(iPath, out.errorString()));
        if (left > 0)
            left -= buffer.size();
    }
    if (left > 0)
        throw Exception(QStringLiteral("Upload of %1 ended early").arg(iPath));
    if (!out.commit())
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(iPath, out.errorString()));
}

} // namespace

const TClassInfo& TSQLDBAccess::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TSQLDBAccess, TDBAccess>("TSQLDBAccess");
    return sInfo;
}

TSQLDBAccess::TSQLDBAccess(const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig,
    bool iPersistentBackend, TDBSQLServerType iServerType, SQLConnectionPtr iConnection,
    TDBAuthData iAuthData, int iSchemaVersion)
    : TDBAccess(iInstance, std::move(iConfig), iPersistentBackend)
    , fServerType(iServerType)
    , fConnection(std::move(iConnection))
    , fAuthData(std::move(iAuthData))
    , fSchemaVersion(iSchemaVersion)
{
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
    return fConnection->Clone();
}

Ref<IDBBackend> TSQLDBAccess::CreateBackend()
{
    return Ref<IDBBackend>(NewObject<TSQLDBBackend>(
        fInstance, fServerType, fConnection->Clone(), fAuthData, fSchemaVersion));
}

Ref<IFilePlaylistItem> TSQLDBAccess::UploadFileFromStream(QIODevice& iStream, std::int64_t iLength,
    const Ref<IFilePlaylistItem>& iItem, const QString& iStorage, const QString& iTargetFilename,
    const QString& iFolder, const QString& iReplaceID, TDBOverwritePolicy iPolicy,
    IProgressIndicator*)
{
    QString path = LocalStoragePath(iStorage, iTargetFilename);
    if (QFileInfo::exists(path)) {
        if (iPolicy == opSkip)
            throw EFileExists(QStringLiteral("File %1 exists").arg(iTargetFilename));
        if (iPolicy == opRename)
            path = FreeName(path);
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Exception(QStringLiteral("Cannot create the folder of %1").arg(path));
    CopyStream(iStream, iLength, path);

    Ref<IPlaylistItem> item = Supports<IPlaylistItem>(iItem->Clone());
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item);
    file->SetFilename(path);
    QString id = iReplaceID;
    if (id.isEmpty())
        id = AddPlaylistItem(item, iFolder);
    else {
        item->SetDatabaseID(id);
        UpdatePlaylistItem(item);
    }
    return Supports<IFilePlaylistItem>(CreatePlaylistItem(id, false));
}
