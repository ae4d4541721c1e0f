#include "db/PlaylistLogRoutes.h"

#include "db/DBPermissions.h"
#include "db/intf/PlayLogReportTypes.h"
#include "db/SQLTempTable.h"

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorage.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "platform/sql/SQLIntf.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using TContext = TSQLRouteContext;

// Rows a multi-row statement carries: few enough for every engine's limit of bound values.
constexpr std::size_t kRowsPerStatement = 100;

// The rows of a report read at a time.
constexpr int kReportRowsPart = 1000;

// The records of the upload: the object itself, or each member of an array of them (all
// written in the request's one transaction). The studio level for the request's station
// is checked first.
std::vector<Ref<IPersistentObject>> StudioUploads(const TContext& iContext)
{
    iContext.Permissions->RequireUserLevel(iContext.Request.Station, ulStudio, QString());
    if (!iContext.Request.UploadDocument)
        throw EInvalidRequest(QStringLiteral("Missing upload document"));
    const Ref<IPersistentStorage>& upload = iContext.Request.UploadDocument;
    std::vector<Ref<IPersistentObject>> records;
    if (upload->GetType() == ptObject) {
        records.push_back(upload->AsObject());
    } else if (upload->GetType() == ptArray) {
        const Ref<IPersistentArray> array = upload->AsArray();
        records.reserve(static_cast<std::size_t>(array->GetCount()));
        for (int i = 0; i < array->GetCount(); ++i) {
            const Ref<IPersistentStorage> element = array->GetItem(i);
            if (!element || element->GetType() != ptObject)
                throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
            records.push_back(element->AsObject());
        }
    } else {
        throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
    }
    return records;
}

// The record names its own station: the studio level is checked for that one as well,
// so that a right for one station writes no other's log.
void RequireStudio(const TContext& iContext, int iStation)
{
    iContext.Permissions->RequireUserLevel(QString::number(iStation), ulStudio, QString());
}

// Runs iStatement(n) for the rows in runs of at most kRowsPerStatement, n the rows of the
// run, binding each run's rows with iBind(statement, index, row), index that of the row's
// first of iColumns parameters (the parameters count in the order of the statement); a
// statement made for a full run serves every full run.
template <class TRow>
void RunInRuns(const TContext& iContext, const std::vector<TRow>& iRows,
    const std::function<QString(std::size_t)>& iStatement, std::size_t iColumns,
    const std::function<void(const SQLStatementPtr&, int, const TRow&)>& iBind,
    const std::function<void(const SQLStatementPtr&)>& iRun)
{
    SQLStatementPtr full;
    for (std::size_t first = 0; first < iRows.size(); first += kRowsPerStatement) {
        const std::size_t n = std::min(kRowsPerStatement, iRows.size() - first);
        SQLStatementPtr s;
        if (n == kRowsPerStatement) {
            if (!full)
                full = iContext.Prepare(iStatement(n));
            s = full;
        } else {
            s = iContext.Prepare(iStatement(n));
        }
        for (std::size_t i = 0; i < n; ++i)
            iBind(s, static_cast<int>(i * iColumns) + 1, iRows[first + i]);
        iRun(s);
    }
}

// Whether the engine takes a batch of statements at once (ISQLConnection::ExecuteQueries
// and ExecuteUpdates), which is worth a statement of its own for each run.
bool Batched(const TContext& iContext)
{
    return iContext.ServerType == stPG || iContext.ServerType == stOldPG;
}

// The statements of RunInRuns, one a run of at most iRunRows rows, each bound, for a
// batch.
template <class TRow>
std::vector<SQLStatementPtr> BoundRuns(const TContext& iContext, const std::vector<TRow>& iRows,
    const std::function<QString(std::size_t)>& iStatement, std::size_t iColumns,
    const std::function<void(const SQLStatementPtr&, int, const TRow&)>& iBind,
    std::size_t iRunRows = kRowsPerStatement)
{
    std::vector<SQLStatementPtr> runs;
    for (std::size_t first = 0; first < iRows.size(); first += iRunRows) {
        const std::size_t n = std::min(iRunRows, iRows.size() - first);
        runs.push_back(iContext.Prepare(iStatement(n)));
        for (std::size_t i = 0; i < n; ++i)
            iBind(runs.back(), static_cast<int>(i * iColumns) + 1, iRows[first + i]);
    }
    return runs;
}

// The rows of RunInRuns as data changes: a batch where the engine takes one (the
// transaction's commit with it when iLast), else one run after another.
template <class TRow>
void UpdateRuns(const TContext& iContext, const std::vector<TRow>& iRows,
    const std::function<QString(std::size_t)>& iStatement, std::size_t iColumns,
    const std::function<void(const SQLStatementPtr&, int, const TRow&)>& iBind, bool iLast)
{
    if (!Batched(iContext)) {
        RunInRuns<TRow>(iContext, iRows, iStatement, iColumns, iBind,
            [](const SQLStatementPtr& s) { s->ExecuteUpdatePrepared(); });
        return;
    }
    const std::vector<SQLStatementPtr> runs
        = BoundRuns<TRow>(iContext, iRows, iStatement, iColumns, iBind);
    if (runs.empty())
        return;
    if (iLast)
        iContext.Connection->CommitWithNextBatch();
    iContext.Connection->ExecuteUpdates(runs);
}

// ":a0, :b0" for row 0 of the named columns.
QString RowPlaces(const QStringList& iNames, std::size_t iRow)
{
    QStringList places;
    for (const QString& name : iNames)
        places << u':' + name + QString::number(iRow);
    return places.join(QStringLiteral(", "));
}

// "(:a0, :b0), (:a1, :b1), ..." for n rows of the named columns.
QString ValueRows(const QStringList& iNames, std::size_t iRows)
{
    QStringList rows;
    for (std::size_t i = 0; i < iRows; ++i)
        rows << u'(' + RowPlaces(iNames, i) + u')';
    return rows.join(QStringLiteral(", "));
}

// The text as the engine compares it with "=": MySQL's collations ignore case.
QString Comparable(const TContext& iContext, const QString& iText)
{
    return iContext.ServerType == stMySQL || iContext.ServerType == stOldMySQL ? iText.toLower()
                                                                               : iText;
}

struct TStartRecord {
    TDateTime Time = 0;
    int Station = 0;
    QString Studio;
    int Item = 0;
    QString PlaybackID;
    int Listeners = 0;
};

TStartRecord StartRecordOf(const Ref<IPersistentObject>& iUpload)
{
    TStartRecord r;
    r.Item = SQLRouteNumber(SQLRouteText(iUpload, QStringLiteral("Item")));
    r.PlaybackID = SQLRouteText(iUpload, QStringLiteral("PlaybackID"));
    bool ok = false;
    r.Station = SQLRouteText(iUpload, QStringLiteral("Station")).toInt(&ok);
    if (!ok)
        r.Station = 0;
    r.Time = ISO8601ToDateTime(SQLRouteText(iUpload, QStringLiteral("Time")), 0);
    r.Studio = SQLRouteText(iUpload, QStringLiteral("Studio"));
    r.Listeners = SQLRouteWhole(iUpload, QStringLiteral("Listeners"));
    return r;
}

// The item and playback ID pairs among the records' that the log holds already.
std::set<std::pair<int, QString>> LoggedStarts(
    const TContext& iContext, const std::vector<TStartRecord>& iRecords)
{
    std::vector<QString> ids;
    std::set<QString> seen;
    for (const TStartRecord& r : iRecords)
        if (!r.PlaybackID.isEmpty() && seen.insert(r.PlaybackID).second)
            ids.push_back(r.PlaybackID);
    std::set<std::pair<int, QString>> result;
    const auto add = [&](const SQLResultSetPtr& r) {
        for (bool more = r->First(); more; more = r->Next())
            result.emplace(r->GetInt(1), Comparable(iContext, r->GetString(2)));
    };
    const auto statement = [](std::size_t n) {
        QStringList places;
        for (std::size_t i = 0; i < n; ++i)
            places << RowPlaces({ QStringLiteral("uniqueid") }, i);
        return QStringLiteral("SELECT item, uniqueid FROM playlistlog WHERE uniqueid IN (%1)")
            .arg(places.join(QStringLiteral(", ")));
    };
    const auto bind
        = [](const SQLStatementPtr& s, int i, const QString& id) { s->SetString(i, id); };
    if (Batched(iContext)) {
        // PostgreSQL takes up to 65,535 values a statement. One look-up for a whole upload
        // reads the log once, where one for each run would read it once a run when the
        // server reads it whole (it does while it has no statistics of the log).
        constexpr std::size_t kPGListRows = 10000;
        const std::vector<SQLStatementPtr> runs
            = BoundRuns<QString>(iContext, ids, statement, 1, bind, kPGListRows);
        if (!runs.empty()) {
            const std::shared_ptr<ISQLQueryBatch> batch = iContext.Connection->ExecuteQueries(runs);
            for (std::size_t i = 0; i < runs.size(); ++i)
                add(batch->NextResult());
        }
        return result;
    }
    RunInRuns<QString>(iContext, ids, statement, 1, bind,
        [&](const SQLStatementPtr& s) { add(s->ExecuteQueryPrepared()); });
    return result;
}

// Every record is read (and its station's right checked) before anything is written: a
// record that fails fails the request, which writes none of them. A record whose item
// and playback ID the log holds, or an earlier record of the upload, is left out.
Ref<IPersistentStorage> PostStart(TContext& iContext)
{
    std::vector<TStartRecord> records;
    std::set<int> stations;
    for (const Ref<IPersistentObject>& upload : StudioUploads(iContext)) {
        records.push_back(StartRecordOf(upload));
        if (stations.insert(records.back().Station).second)
            RequireStudio(iContext, records.back().Station);
    }
    std::set<std::pair<int, QString>> logged = LoggedStarts(iContext, records);
    std::vector<TStartRecord> fresh;
    fresh.reserve(records.size());
    for (TStartRecord& r : records)
        if (r.PlaybackID.isEmpty()
            || logged.emplace(r.Item, Comparable(iContext, r.PlaybackID)).second)
            fresh.push_back(std::move(r));
    const QStringList columns { QStringLiteral("starttime"), QStringLiteral("station"),
        QStringLiteral("studio"), QStringLiteral("item"), QStringLiteral("uniqueid"),
        QStringLiteral("listeners_start") };
    UpdateRuns<TStartRecord>(
        iContext, fresh,
        [&](std::size_t n) {
            return QStringLiteral("INSERT INTO playlistlog (%1) VALUES ")
                       .arg(columns.join(QStringLiteral(", ")))
                + ValueRows(columns, n);
        },
        static_cast<std::size_t>(columns.size()),
        [](const SQLStatementPtr& s, int i, const TStartRecord& r) {
            s->SetTimestamp(i, r.Time);
            s->SetInt(i + 1, r.Station);
            s->SetString(i + 2, r.Studio);
            s->SetInt(i + 3, r.Item);
            s->SetString(i + 4, r.PlaybackID);
            s->SetInt(i + 5, r.Listeners);
        },
        true);
    return SQLRouteNull();
}

struct TStopRecord {
    int Item = 0;
    QString PlaybackID;
    double Duration = 0;
    int Listeners = 0;
};

TStopRecord StopRecordOf(const Ref<IPersistentObject>& iUpload)
{
    TStopRecord r;
    r.Item = SQLRouteNumber(SQLRouteText(iUpload, QStringLiteral("Item")));
    r.PlaybackID = SQLRouteText(iUpload, QStringLiteral("PlaybackID"));
    r.Duration = iUpload->FindNumber(QStringLiteral("Duration"), 0);
    r.Listeners = SQLRouteWhole(iUpload, QStringLiteral("Listeners"));
    return r;
}

// One record: the record to complete may be any station's, so the level is checked for
// each station it names, unless the user's right holds for every station (the level
// itself was checked already).
void StopOne(const TContext& iContext, const TStopRecord& iRecord)
{
    if (iContext.Permissions->GetStations()->GetCount() > 0) {
        SQLStatementPtr stations = iContext.Prepare(QStringLiteral(
            "SELECT DISTINCT station FROM playlistlog WHERE item=:item AND uniqueid=:uniqueid"));
        stations->SetIntByName(QStringLiteral("item"), iRecord.Item);
        stations->SetStringByName(QStringLiteral("uniqueid"), iRecord.PlaybackID);
        SQLResultSetPtr r = stations->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            RequireStudio(iContext, r->IsNull(1) ? 0 : r->GetInt(1));
    }
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("UPDATE playlistlog SET duration=:duration, listeners_stop=:listeners_stop "
                       "WHERE item=:item AND uniqueid=:uniqueid"));
    s->SetFloatByName(QStringLiteral("duration"), iRecord.Duration);
    s->SetIntByName(QStringLiteral("listeners_stop"), iRecord.Listeners);
    s->SetIntByName(QStringLiteral("item"), iRecord.Item);
    s->SetStringByName(QStringLiteral("uniqueid"), iRecord.PlaybackID);
    // The request's last work: its commit may go with it.
    iContext.Connection->CommitWithNextBatch();
    iContext.Connection->ExecuteUpdates({ s });
}

// Many records: they go into a temporary table with multi-row inserts and complete the
// log in one update joined to it. Of records for the same item and playback ID the last
// one counts, as it would one request after another.
void StopMany(const TContext& iContext, std::vector<TStopRecord> iRecords)
{
    std::map<std::pair<int, QString>, std::size_t> last;
    const auto key = [&](const TStopRecord& iRecord) {
        return std::pair { iRecord.Item, Comparable(iContext, iRecord.PlaybackID) };
    };
    for (std::size_t i = 0; i < iRecords.size(); ++i)
        last[key(iRecords[i])] = i;
    std::vector<TStopRecord> records;
    records.reserve(last.size());
    for (std::size_t i = 0; i < iRecords.size(); ++i)
        if (last[key(iRecords[i])] == i)
            records.push_back(std::move(iRecords[i]));
    const TDBSQLServerType type = iContext.ServerType;
    const QStringList columns { QStringLiteral("idx"), QStringLiteral("uniqueid"),
        QStringLiteral("duration"), QStringLiteral("listeners") };
    const auto insert = [&](const QString& iTable) {
        return [&columns, iTable](std::size_t n) {
            return QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                       .arg(iTable, columns.join(QStringLiteral(", ")))
                + ValueRows(columns, n);
        };
    };
    const auto bind = [](const SQLStatementPtr& s, int i, const TStopRecord& r) {
        s->SetInt(i, r.Item);
        s->SetString(i + 1, r.PlaybackID);
        s->SetFloat(i + 2, r.Duration);
        s->SetInt(i + 3, r.Listeners);
    };
    const auto join = [](const QString& iTable) {
        return QStringLiteral("playlistlog l JOIN %1 t ON l.item=t.idx AND l.uniqueid=t.uniqueid")
            .arg(iTable);
    };
    const bool restricted = iContext.Permissions->GetStations()->GetCount() > 0;
    const auto requireStations = [&](const QString& iTable) {
        SQLResultSetPtr r
            = iContext.Prepare(QStringLiteral("SELECT DISTINCT l.station FROM ") + join(iTable))
                  ->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            RequireStudio(iContext, r->IsNull(1) ? 0 : r->GetInt(1));
    };
    if (Batched(iContext)) {
        // The statements go out together, the commit with the last ones. The table is the
        // session's own and lives within the transaction only (a failure takes it along),
        // so the statements on it are the same each time and the server keeps them
        // prepared. With its statistics the server joins the few stops to the log through
        // the log's index instead of sorting the whole log.
        const QString table = QStringLiteral("qv_stops");
        std::vector<SQLStatementPtr> batch { iContext.Prepare(
            QStringLiteral("CREATE TEMPORARY TABLE %1 (idx INT, uniqueid VARCHAR, duration "
                           "FLOAT, listeners INT)")
                .arg(table)) };
        for (SQLStatementPtr& run : BoundRuns<TStopRecord>(
                 iContext, records, insert(table), static_cast<std::size_t>(columns.size()), bind))
            batch.push_back(std::move(run));
        batch.push_back(iContext.Prepare(QStringLiteral("ANALYZE ") + table));
        if (restricted) {
            iContext.Connection->ExecuteUpdates(batch);
            batch.clear();
            requireStations(table);
        }
        batch.push_back(iContext.Prepare(
            QStringLiteral("UPDATE playlistlog SET duration=t.duration, listeners_stop=t.listeners "
                           "FROM %1 t WHERE playlistlog.item=t.idx AND "
                           "playlistlog.uniqueid=t.uniqueid")
                .arg(table)));
        batch.push_back(iContext.Prepare(QStringLiteral("DROP TABLE ") + table));
        iContext.Connection->CommitWithNextBatch();
        iContext.Connection->ExecuteUpdates(batch);
        return;
    }
    const bool mysql = type == stMySQL || type == stOldMySQL;
    const QString text = mysql ? QStringLiteral("VARCHAR(2048)")
        : type == stMSSQL      ? QStringLiteral("NVARCHAR(255)")
                               : QStringLiteral("VARCHAR");
    TSQLTempTable stops(iContext.Connection, type, false,
        QStringLiteral(", uniqueid %1, duration FLOAT, listeners INT").arg(text));
    RunInRuns<TStopRecord>(iContext, records, insert(stops.Name()),
        static_cast<std::size_t>(columns.size()), bind,
        [](const SQLStatementPtr& s) { s->ExecuteUpdatePrepared(); });
    if (restricted)
        requireStations(stops.Name());
    QString update;
    switch (type) {
    case stMySQL:
    case stOldMySQL:
        update = QStringLiteral("UPDATE ") + join(stops.Name())
            + QStringLiteral(" SET l.duration=t.duration, l.listeners_stop=t.listeners");
        break;
    case stMSSQL:
        update = QStringLiteral("UPDATE l SET l.duration=t.duration, l.listeners_stop=t.listeners "
                                "FROM ")
            + join(stops.Name());
        break;
    default:
        update = QStringLiteral("UPDATE playlistlog SET duration=t.duration, "
                                "listeners_stop=t.listeners FROM %1 t WHERE "
                                "playlistlog.item=t.idx AND playlistlog.uniqueid=t.uniqueid")
                     .arg(stops.Name());
        break;
    }
    iContext.Prepare(update)->ExecuteUpdatePrepared();
}

Ref<IPersistentStorage> PostStop(TContext& iContext)
{
    std::vector<TStopRecord> records;
    for (const Ref<IPersistentObject>& upload : StudioUploads(iContext))
        records.push_back(StopRecordOf(upload));
    if (records.size() == 1)
        StopOne(iContext, records.front());
    else if (!records.empty())
        StopMany(iContext, std::move(records));
    return SQLRouteNull();
}

// An item's texts in a row of the log.
struct TReportItemTexts {
    QString Item;
    QString Artist;
    QString Title;
    QString ItemType;
    QString ItemDuration;
};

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
    const Ref<TPersistentArray> result(new TPersistentArray());
    // A year's log is half a million rows: they come in parts as the server makes them, so
    // that their objects are made while it makes the next ones and no whole result is held
    // beside them. Each row is a new object of distinct names, made with room for all of
    // them.
    const std::shared_ptr<ISQLQueryBatch> batch = iContext.Connection->ExecuteQueries({ s }, true);
    const std::size_t members = type == rtLog ? 11 : type == rtItemStats ? 7 : 4;
    // The log's texts of an item (columns 2 to 6), the same in every row of the item:
    // made once and shared by its rows.
    QHash<int, TReportItemTexts> items;
    const TReportItemTexts deleted { QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""),
        QStringLiteral(""), QStringLiteral("") };
    const auto itemTexts = [&](const SQLResultSetPtr& r) -> const TReportItemTexts& {
        if (r->IsNull(2))
            return deleted;
        auto found = items.find(r->GetInt(2));
        if (found == items.end())
            found = items.insert(r->GetInt(2),
                { r->GetString(2), SQLRouteColumnText(r, 3), SQLRouteColumnText(r, 4),
                    SQLRouteColumnText(r, 5), SQLRouteColumnText(r, 6) });
        return *found;
    };
    for (bool last = false; !last;) {
        SQLResultSetPtr r = batch->NextRows(kReportRowsPart, last);
        for (bool more = r->First(); more; more = r->Next()) {
            const Ref<TPersistentObject> row = TPersistentObject::WithRoom(members);
            switch (type) {
            case rtLog: {
                const TReportItemTexts& texts = itemTexts(r);
                row->AppendString(QStringLiteral("Time"), DateTimeToISO8601(r->GetTimestamp(1)));
                row->AppendString(QStringLiteral("Item"), texts.Item);
                row->AppendString(QStringLiteral("Artist"), texts.Artist);
                row->AppendString(QStringLiteral("Title"), texts.Title);
                row->AppendString(QStringLiteral("ItemType"), texts.ItemType);
                row->AppendString(QStringLiteral("ItemDuration"), texts.ItemDuration);
                row->AppendString(QStringLiteral("Studio"), SQLRouteColumnText(r, 7));
                row->AppendNumber(QStringLiteral("Duration"), Number(r, 8));
                row->AppendString(QStringLiteral("PlaybackID"), SQLRouteColumnText(r, 9));
                row->AppendNumber(QStringLiteral("ListenersStart"), Number(r, 10));
                row->AppendNumber(QStringLiteral("ListenersStop"), Number(r, 11));
                break;
            }
            case rtItemStats:
                row->AppendString(
                    QStringLiteral("Item"), r->IsNull(1) ? QStringLiteral("0") : r->GetString(1));
                row->AppendString(QStringLiteral("Artist"), SQLRouteColumnText(r, 2));
                row->AppendString(QStringLiteral("Title"), SQLRouteColumnText(r, 3));
                row->AppendString(QStringLiteral("ItemType"), SQLRouteColumnText(r, 4));
                row->AppendNumber(QStringLiteral("ItemDuration"), Number(r, 5));
                row->AppendNumber(QStringLiteral("Count"), Number(r, 6));
                row->AppendNumber(QStringLiteral("Duration"), Number(r, 7));
                break;
            case rtArtistStats:
            case rtItemTypeStats:
                row->AppendString(
                    type == rtArtistStats ? QStringLiteral("Artist") : QStringLiteral("ItemType"),
                    SQLRouteColumnText(r, 1));
                row->AppendNumber(QStringLiteral("Count"), Number(r, 2));
                row->AppendNumber(QStringLiteral("Duration"), Number(r, 3));
                row->AppendNumber(QStringLiteral("ItemCount"), Number(r, 4));
                break;
            }
            result->AddMoved(Ref<IPersistentStorage>(row));
        }
    }
    return result;
}

} // namespace

void TPlaylistLogRoutes::AddTo(TSQLRouteTable& ioTable)
{
    AddSQLRoute(ioTable, "GET", R"(^/playlistlog$)", GetReport);
    AddSQLRoute(ioTable, "POST", R"(^/playlistlog/start$)", PostStart);
    AddSQLRoute(ioTable, "POST", R"(^/playlistlog/stop$)", PostStop);
}
