#include "db/PlaylistLogRoutes.h"

#include "db/DBPermissions.h"

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "platform/sql/SQLIntf.h"

namespace {

using TContext = TSQLRouteContext;

Ref<IPersistentObject> StudioUpload(const TContext& iContext)
{
    iContext.Permissions->RequireUserLevel(iContext.Request.Station, ulStudio, QString());
    return iContext.RequireUploadDocument(ptObject)->AsObject();
}

// The record names its own station: the studio level is checked for that one as well,
// so that a right for one station writes no other's log.
void RequireStudio(const TContext& iContext, int iStation)
{
    iContext.Permissions->RequireUserLevel(QString::number(iStation), ulStudio, QString());
}

Ref<IPersistentStorage> PostStart(TContext& iContext)
{
    Ref<IPersistentObject> upload = StudioUpload(iContext);
    const int item = SQLRouteNumber(SQLRouteText(upload, QStringLiteral("Item")));
    const QString playbackID = SQLRouteText(upload, QStringLiteral("PlaybackID"));
    bool ok = false;
    int station = SQLRouteText(upload, QStringLiteral("Station")).toInt(&ok);
    if (!ok)
        station = 0;
    RequireStudio(iContext, station);
    SQLStatementPtr seen = iContext.Prepare(
        QStringLiteral("SELECT COUNT(*) FROM playlistlog WHERE item=:item AND uniqueid=:uniqueid"));
    seen->SetIntByName(QStringLiteral("item"), item);
    seen->SetStringByName(QStringLiteral("uniqueid"), playbackID);
    SQLResultSetPtr r = seen->ExecuteQueryPrepared();
    if (!playbackID.isEmpty() && r->First() && r->GetInt(1) > 0)
        return SQLRouteNull();
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("INSERT INTO playlistlog (starttime, station, studio, item, uniqueid, "
                       "listeners_start) VALUES (:starttime, :station, :studio, :item, "
                       ":uniqueid, :listeners_start)"));
    s->SetTimestampByName(QStringLiteral("starttime"),
        ISO8601ToDateTime(SQLRouteText(upload, QStringLiteral("Time")), 0));
    s->SetIntByName(QStringLiteral("station"), station);
    s->SetStringByName(QStringLiteral("studio"), SQLRouteText(upload, QStringLiteral("Studio")));
    s->SetIntByName(QStringLiteral("item"), item);
    s->SetStringByName(QStringLiteral("uniqueid"), playbackID);
    s->SetIntByName(
        QStringLiteral("listeners_start"), SQLRouteWhole(upload, QStringLiteral("Listeners")));
    s->ExecuteUpdatePrepared();
    return SQLRouteNull();
}

Ref<IPersistentStorage> PostStop(TContext& iContext)
{
    Ref<IPersistentObject> upload = StudioUpload(iContext);
    const int item = SQLRouteNumber(SQLRouteText(upload, QStringLiteral("Item")));
    const QString playbackID = SQLRouteText(upload, QStringLiteral("PlaybackID"));
    // The record to complete may be any station's: the level is checked for each, unless
    // the user's right holds for every station (the level itself was checked above).
    if (iContext.Permissions->GetStations()->GetCount() > 0) {
        SQLStatementPtr stations = iContext.Prepare(QStringLiteral(
            "SELECT DISTINCT station FROM playlistlog WHERE item=:item AND uniqueid=:uniqueid"));
        stations->SetIntByName(QStringLiteral("item"), item);
        stations->SetStringByName(QStringLiteral("uniqueid"), playbackID);
        SQLResultSetPtr r = stations->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            RequireStudio(iContext, r->IsNull(1) ? 0 : r->GetInt(1));
    }
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("UPDATE playlistlog SET duration=:duration, listeners_stop=:listeners_stop "
                       "WHERE item=:item AND uniqueid=:uniqueid"));
    s->SetFloatByName(
        QStringLiteral("duration"), upload->FindNumber(QStringLiteral("Duration"), 0));
    s->SetIntByName(
        QStringLiteral("listeners_stop"), SQLRouteWhole(upload, QStringLiteral("Listeners")));
    s->SetIntByName(QStringLiteral("item"), item);
    s->SetStringByName(QStringLiteral("uniqueid"), playbackID);
    s->ExecuteUpdatePrepared();
    return SQLRouteNull();
}

enum TReportType { rtLog, rtItemStats, rtArtistStats, rtItemTypeStats };

TReportType ReportTypeOf(const QString& iKey)
{
    if (iKey == QLatin1String("ItemStats"))
        return rtItemStats;
    if (iKey == QLatin1String("ArtistStats"))
        return rtArtistStats;
    if (iKey == QLatin1String("ItemTypeStats"))
        return rtItemTypeStats;
    return rtLog;
}

double Number(const SQLResultSetPtr& iRow, int iColumn)
{
    return iRow->IsNull(iColumn) ? 0 : iRow->GetFloat(iColumn);
}

// One of the four reports over the station's plays; the days are whole, the last one
// included.
Ref<IPersistentStorage> GetReport(TContext& iContext)
{
    const Ref<IStrings>& p = iContext.Parameters;
    const TReportType type = ReportTypeOf(p->GetValue(QStringLiteral("type")));
    const TDateTime firstDay = ISO8601ToDate(p->GetValue(QStringLiteral("firstday")), 0);
    const TDateTime lastDay = ISO8601ToDate(p->GetValue(QStringLiteral("lastday")), 0);
    const QString item = p->GetValue(QStringLiteral("item"));
    const QString artist = p->GetValue(QStringLiteral("artist"));
    const QString itemType = p->GetValue(QStringLiteral("itemtype"));
    QStringList conditions { QStringLiteral("l.station=:station") };
    if (firstDay > 0)
        conditions << QStringLiteral("l.starttime>=:firstday");
    if (lastDay > 0)
        conditions << QStringLiteral("l.starttime<:lastday");
    if (!item.isEmpty())
        conditions << QStringLiteral("l.item=:item");
    if (!artist.isEmpty())
        conditions << QStringLiteral("i.artist=:artist");
    if (!itemType.isEmpty())
        conditions << QStringLiteral("i.type=:type");
    const QString from
        = QStringLiteral(" FROM playlistlog l LEFT JOIN items i ON i.idx=l.item WHERE ")
        + conditions.join(QStringLiteral(" AND ")) + u' ';
    QString sql;
    switch (type) {
    case rtLog:
        sql = QStringLiteral("SELECT l.starttime, i.idx, i.artist, i.title, i.type, i.duration, "
                             "l.studio, l.duration, l.uniqueid, l.listeners_start, "
                             "l.listeners_stop")
            + from + QStringLiteral("ORDER BY l.starttime");
        break;
    case rtItemStats:
        sql = QStringLiteral(
                  "SELECT i.idx, i.artist, i.title, i.type, i.duration, COUNT(*) AS cnt, "
                  "SUM(l.duration)")
            + from
            + QStringLiteral("GROUP BY i.idx, i.artist, i.title, i.type, i.duration ORDER BY cnt "
                             "DESC, i.artist, i.title");
        break;
    case rtArtistStats:
        sql = QStringLiteral("SELECT i.artist, COUNT(*) AS cnt, SUM(l.duration) AS duration, "
                             "COUNT(DISTINCT l.item)")
            + from + QStringLiteral("GROUP BY i.artist ORDER BY cnt DESC, i.artist");
        break;
    case rtItemTypeStats:
        sql = QStringLiteral("SELECT i.type, COUNT(*) AS cnt, SUM(l.duration) AS duration, "
                             "COUNT(DISTINCT l.item)")
            + from + QStringLiteral("GROUP BY i.type ORDER BY cnt DESC, i.type");
        break;
    }
    SQLStatementPtr s = iContext.Prepare(sql);
    s->SetIntByName(QStringLiteral("station"), SQLRouteNumber(iContext.Request.Station));
    if (firstDay > 0)
        s->SetTimestampByName(QStringLiteral("firstday"), firstDay);
    if (lastDay > 0)
        s->SetTimestampByName(QStringLiteral("lastday"), lastDay + 1);
    if (!item.isEmpty())
        s->SetIntByName(QStringLiteral("item"), SQLRouteNumber(item));
    if (!artist.isEmpty())
        s->SetStringByName(QStringLiteral("artist"), artist);
    if (!itemType.isEmpty())
        s->SetStringByName(QStringLiteral("type"), itemType);
    Ref<IPersistentArray> result = CreatePersistentArray();
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next()) {
        Ref<IPersistentObject> row = result->AddObject();
        switch (type) {
        case rtLog:
            row->SetString(QStringLiteral("Time"), DateTimeToISO8601(r->GetTimestamp(1)));
            row->SetString(
                QStringLiteral("Item"), r->IsNull(2) ? QStringLiteral("0") : r->GetString(2));
            row->SetString(QStringLiteral("Artist"), SQLRouteColumnText(r, 3));
            row->SetString(QStringLiteral("Title"), SQLRouteColumnText(r, 4));
            row->SetString(QStringLiteral("ItemType"), SQLRouteColumnText(r, 5));
            row->SetString(QStringLiteral("ItemDuration"), SQLRouteColumnText(r, 6));
            row->SetString(QStringLiteral("Studio"), SQLRouteColumnText(r, 7));
            row->SetNumber(QStringLiteral("Duration"), Number(r, 8));
            row->SetString(QStringLiteral("PlaybackID"), SQLRouteColumnText(r, 9));
            row->SetNumber(QStringLiteral("ListenersStart"), Number(r, 10));
            row->SetNumber(QStringLiteral("ListenersStop"), Number(r, 11));
            break;
        case rtItemStats:
            row->SetString(
                QStringLiteral("Item"), r->IsNull(1) ? QStringLiteral("0") : r->GetString(1));
            row->SetString(QStringLiteral("Artist"), SQLRouteColumnText(r, 2));
            row->SetString(QStringLiteral("Title"), SQLRouteColumnText(r, 3));
            row->SetString(QStringLiteral("ItemType"), SQLRouteColumnText(r, 4));
            row->SetNumber(QStringLiteral("ItemDuration"), Number(r, 5));
            row->SetNumber(QStringLiteral("Count"), Number(r, 6));
            row->SetNumber(QStringLiteral("Duration"), Number(r, 7));
            break;
        case rtArtistStats:
        case rtItemTypeStats:
            row->SetString(
                type == rtArtistStats ? QStringLiteral("Artist") : QStringLiteral("ItemType"),
                SQLRouteColumnText(r, 1));
            row->SetNumber(QStringLiteral("Count"), Number(r, 2));
            row->SetNumber(QStringLiteral("Duration"), Number(r, 3));
            row->SetNumber(QStringLiteral("ItemCount"), Number(r, 4));
            break;
        }
    }
    return result;
}

} // namespace

void TPlaylistLogRoutes::AddTo(TSQLRouteTable& ioTable)
{
    AddSQLRoute(ioTable, "GET", R"(^/playlistlog$)", GetReport);
    AddSQLRoute(ioTable, "POST", R"(^/playlistlog/start$)", PostStart);
    AddSQLRoute(ioTable, "POST", R"(/playlistlog/stop)", PostStop);
}
