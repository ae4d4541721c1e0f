/*
 * Serves embedded pictures from an SQLite cache and falls back to the reader function on a miss.
 * ExtractArtwork refuses names with a network prefix, looks for a row at least as recent as the
 * file, and otherwise reads the file and stores the result. The lastaccess column does two jobs:
 * it shows that a row is not older than the file, and it tells the constructor which rows to
 * prune.
 */
#include "core/InstanceDataIntf.h"
#include "gui/framework/AlbumArtService.h"

#include "gui/framework/GUILog.h"

#include "core/Translate.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <exception>

namespace {

const QStringList kSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS albumart (filename VARCHAR NOT NULL PRIMARY KEY, "
                   "mimetype VARCHAR NOT NULL, lastaccess TIMESTAMP NOT NULL, data BLOB)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS albumart_lastaccess_idx ON albumart(lastaccess)"),
};

// The test ignores letter case: a name starting with "HTTP:" is refused like "http:", while
// "C:/a.mp3" passes. An empty name is refused too.
bool IsLocalFileName(const QString& iName)
{
    if (iName.isEmpty())
        return false;
    for (const char* prefix : { "http:", "https:", "ftp:", "ram:", "dbserver:" })
        if (iName.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return false;
    return true;
}

// Rethrows the stored exception to get at its type, so that a catch (...) block can log a message
// whatever was thrown.
QString ErrorText(std::exception_ptr iError)
{
    try {
        std::rethrow_exception(iError);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

const TClassInfo& TAlbumArtService::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAlbumArtService, TInstanceObject>("TAlbumArtService", Attributes());
    return sInfo;
}

TAlbumArtService::TAlbumArtService(const Ref<IInstanceData>& iInstance, TAlbumArtReader iReader)
    : TInstanceObject(iInstance)
    , fReader(std::move(iReader))
    , fFile(iInstance->GetRootFolder() + QStringLiteral("AlbumArt.db"), kSchema)
{
    // A failed prune is logged and swallowed, because an exception leaving the constructor would
    // mean no service at all.
    try {
        QSqlQuery q(fFile.Connection());
        ExecSQL(q,
            QStringLiteral("DELETE FROM albumart WHERE lastaccess < date('now', '-%1 days')")
                .arg(kPruneDays),
            {});
    } catch (...) {
        LogGUIWarning(iInstance,
            _("Error pruning album art cache: %1").arg(ErrorText(std::current_exception())));
    }
}

HRESULT TAlbumArtService::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAlbumArtService>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInstanceObject::QueryInterface(iIID, oObject);
}

bool TAlbumArtService::ExtractArtwork(
    const QString& iFilename, QString& oMimeType, QByteArray& oData)
{
    oMimeType.clear();
    oData.clear();
    if (!IsLocalFileName(iFilename))
        return false;
    bool result = false;
    try {
        const QFileInfo info(iFilename);
        // A missing file counts as time zero, so a row cached earlier can still answer for it. For
        // a file changed at 10:00, a row stamped 09:00 does not match and the file is read again.
        const TDateTime modified
            = info.exists() ? DateTimeFromQDateTime(info.lastModified()) : TDateTime(0);
        QSqlQuery q(fFile.Connection());
        ExecSQL(q,
            QStringLiteral("SELECT mimetype, data FROM albumart WHERE filename=:filename AND "
                           "lastaccess >= :lastaccess"),
            { { ":filename", iFilename },
                { ":lastaccess", TSQLiteCacheFile::TimeText(modified) } });
        if (q.next()) {
            oMimeType = q.value(0).toString();
            oData = q.value(1).toByteArray();
            // Set before the UPDATE, so that a failure to renew the time stamp is only logged and
            // the picture found is still returned.
            result = true;
            // Ends the SELECT, and with it its read lock, before the same query object is used for
            // writing.
            q.finish();
            ExecSQL(q,
                QStringLiteral(
                    "UPDATE albumart SET lastaccess=:lastaccess WHERE filename=:filename"),
                { { ":lastaccess", TSQLiteCacheFile::TimeText(Now()) },
                    { ":filename", iFilename } });
            return true;
        }
        q.finish();
        result = fReader(iFilename, oMimeType, oData);
        // Only a picture with bytes is stored, so a file without one is read again on each call.
        // If the INSERT throws, result already holds the reader's answer.
        if (result && !oData.isEmpty())
            ExecSQL(q,
                QStringLiteral("INSERT OR REPLACE INTO albumart (filename, mimetype, lastaccess, "
                               "data) VALUES (:filename, :mimetype, :lastaccess, :data)"),
                { { ":filename", iFilename }, { ":mimetype", oMimeType },
                    { ":lastaccess", TSQLiteCacheFile::TimeText(Now()) }, { ":data", oData } });
    } catch (...) {
        LogGUIWarning(fInstance,
            _("Error loading album art for %1: %2")
                .arg(iFilename, ErrorText(std::current_exception())));
    }
    return result;
}
