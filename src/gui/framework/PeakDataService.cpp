/*
 * Keeps peak blocks as rows of an SQLite table, one for each url, level and index, and returns
 * them singly or all together to an analyzer. SetPeakData stamps a row with the current time, and
 * GetPeakData and FillCache match rows whose stamp is not before the source's file date. The same
 * stamp drives the clean-up, which runs from SetPeakData and deletes rows older than
 * fCacheLifetime days. A hit in GetPeakData moves old stamps forward; FillCache leaves them as
 * they are.
 */
#include "core/InstanceDataIntf.h"
#include "gui/framework/PeakDataService.h"

#include "gui/framework/GUILog.h"

#include "core/Exception.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QSqlQuery>

#include <cstring>

namespace {

// The IF clauses let these statements run against a file that already has the table. The primary
// key is what makes the INSERT OR REPLACE in SetPeakData overwrite a block, and the index serves
// the clean-up, which searches by lastaccess alone.
const QStringList kPeakSchema = {
    QStringLiteral("DROP TABLE IF EXISTS peakdata"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS peakdata2 (url VARCHAR NOT NULL, level INT NOT "
                   "NULL, idx INT NOT NULL, lastaccess TIMESTAMP NOT NULL, data BLOB, PRIMARY "
                   "KEY (url,level,idx))"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS peakdata2_lastaccess ON peakdata2(lastaccess)"),
};

// Copies a stored block; raises for a blob of the wrong size.
void CopyBlock(const QByteArray& iBlob, TPeakData& oData)
{
    // The column may be NULL, which arrives here as an empty array; the check stops that and any
    // short blob before memcpy could read past its end.
    if (iBlob.size() != kPeakDataBytes)
        throw Exception(_("Invalid peak data size: %1").arg(iBlob.size()));
    std::memcpy(oData.data(), iBlob.constData(), kPeakDataBytes);
}

// Blocks read within this time (one hour) are not renewed again.
constexpr TDateTime kRenewInterval = 1.0 / 24;

QString ErrorText(const std::exception& iError)
{
    return QString::fromUtf8(iError.what());
}

} // namespace

const TClassInfo& TPeakDataService::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPeakDataService, TUpdateObject>("TPeakDataService", Attributes());
    return sInfo;
}

TPeakDataService::TPeakDataService(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
    , fFile(std::make_unique<TSQLiteCacheFile>(PeakDataFile(iInstance), kPeakSchema))
{
}

QString TPeakDataService::PeakDataFile(const Ref<IInstanceData>& iInstance)
{
    // The name is appended directly, so the root folder has to end with a separator.
    const QString fallback = iInstance->GetRootFolder() + QStringLiteral("peakdata.db");
    Ref<IConfiguration> config = iInstance->GetConfig();
    if (!config)
        return fallback;
    return config->ReadString(QStringLiteral("Quorvane"), QStringLiteral("Options"),
        QStringLiteral("PeakdataFile"), fallback);
}

HRESULT TPeakDataService::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The service's own interface is tried first; any other ID goes on to the base class.
    if (QueryInterfaceOf<IPeakDataService>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

double TPeakDataService::GetCacheThreshold()
{
    return ReadField(fCacheThreshold);
}

void TPeakDataService::SetCacheThreshold(double iValue)
{
    UpdateField(fCacheThreshold, iValue, THRESHOLD_CHANGED);
}

// False means a miss, an outdated stamp or a logged error alike. oData counts only on true: an
// error during the renewal also gives false, although the block has been copied by then.
bool TPeakDataService::GetPeakData(const QString& iURL, std::int32_t iLevel, std::int32_t iIndex,
    TDateTime iFileDate, TPeakData& oData)
{
    TUpdateScope scope(this);
    try {
        QString lastAccess;
        {
            QSqlQuery& q = fFile->Run(
                QStringLiteral("SELECT data, lastaccess FROM peakdata2 WHERE url=:url AND "
                               "level=:level AND idx=:idx AND lastaccess >= :lastaccess"),
                { { ":url", iURL }, { ":level", iLevel }, { ":idx", iIndex },
                    { ":lastaccess", TSQLiteCacheFile::TimeText(iFileDate) } });
            // Ends the SELECT when the inner block closes, so no read is still open on this
            // connection when the UPDATE below runs. The values needed later are copied out before
            // that.
            TFinishQuery finish(q);
            if (!q.next())
                return false;
            CopyBlock(q.value(0).toByteArray(), oData);
            lastAccess = q.value(1).toString();
        }
        // Renews every block of the source, but only those not renewed within the hour:
        // the clean-up counts in days, and rewriting a source's blocks (16 KB each) on
        // every hit would make each look-up a large write.
        const TDateTime now = Now();
        const QString renewBefore = TSQLiteCacheFile::TimeText(now - kRenewInterval);
        // Compares text, as the SQL conditions do, so TimeText must give strings that sort by
        // time. At 15:00 the limit is 14:00: a block stamped 13:20 triggers the renewal, one
        // stamped 14:30 does not.
        if (lastAccess < renewBefore) {
            QSqlQuery& q = fFile->Run(
                QStringLiteral("UPDATE peakdata2 SET lastaccess=:lastaccess WHERE url=:url AND "
                               "lastaccess < :renewbefore"),
                { { ":lastaccess", TSQLiteCacheFile::TimeText(now) }, { ":url", iURL },
                    { ":renewbefore", renewBefore } });
            q.finish();
        }
        return true;
    } catch (const std::exception& e) {
        LogGUIWarning(fInstance, _("Error reading peak data for %1: %2").arg(iURL, ErrorText(e)));
        return false;
    }
}

void TPeakDataService::SetPeakData(
    const QString& iURL, std::int32_t iLevel, std::int32_t iIndex, const TPeakData& iData)
{
    TUpdateScope scope(this);
    try {
        // An existing row with the same key is replaced, stamp included.
        const QByteArray blob(reinterpret_cast<const char*>(iData.data()), kPeakDataBytes);
        const TDateTime now = Now();
        fFile
            ->Run(QStringLiteral("INSERT OR REPLACE INTO peakdata2 (url,level,idx,lastaccess,data) "
                                 "VALUES (:url, :level, :idx, :lastaccess, :data)"),
                { { ":url", iURL }, { ":level", iLevel }, { ":idx", iIndex },
                    { ":lastaccess", TSQLiteCacheFile::TimeText(now) }, { ":data", blob } })
            .finish();
        // TDateTime counts days, so 1.0 / 24 is one hour. fLastPruneCheck starts at 0, which makes
        // the first write prune; later writes do so once more than an hour has passed.
        if (now > fLastPruneCheck + 1.0 / 24) {
            QSqlQuery q(fFile->Connection());
            ExecSQL(q,
                QStringLiteral("DELETE FROM peakdata2 WHERE lastaccess < date('now', '-%1 days')")
                    .arg(fCacheLifetime),
                {});
            // Set after the DELETE, so a clean-up that raises is tried again on the next write.
            fLastPruneCheck = now;
        }
    } catch (const std::exception& e) {
        LogGUIWarning(fInstance, _("Error writing peak data for %1: %2").arg(iURL, ErrorText(e)));
    }
}

// Removes the source's blocks of every level and index. There is no handler here, so callers must
// be ready for an exception.
void TPeakDataService::DeletePeakData(const QString& iURL)
{
    TUpdateScope scope(this);
    QSqlQuery q(fFile->Connection());
    ExecSQL(q, QStringLiteral("DELETE FROM peakdata2 WHERE url=:url"), { { ":url", iURL } });
}

void TPeakDataService::FillCache(
    const QString& iURL, TDateTime iFileDate, const Ref<IPeakAnalyzer>& iAnalyzer)
{
    TUpdateScope scope(this);
    try {
        QSqlQuery q(fFile->Connection());
        ExecSQL(q,
            QStringLiteral("SELECT level, idx, data FROM peakdata2 WHERE url=:url AND "
                           "lastaccess >= :lastaccess"),
            { { ":url", iURL }, { ":lastaccess", TSQLiteCacheFile::TimeText(iFileDate) } });
        TPeakData block;
        // The rows come in no fixed order. The one buffer is overwritten by the next row, so the
        // analyzer must have taken the data when SetCacheData returns. A blob of the wrong size
        // ends the loop, and the blocks passed before it stay with the analyzer.
        while (q.next()) {
            CopyBlock(q.value(2).toByteArray(), block);
            iAnalyzer->SetCacheData(q.value(0).toInt(), q.value(1).toInt(), block);
        }
    } catch (const std::exception& e) {
        LogGUIWarning(fInstance, _("Error reading peak data for %1: %2").arg(iURL, ErrorText(e)));
    }
}
