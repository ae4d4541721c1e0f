#include "db/PlaylistLogRoutes.h"

#include "db/DBPermissions.h"

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "platform/sql/SQLIntf.h"

#include <cmath>
#include <limits>

namespace {

using TContext = TSQLRouteContext;

Ref<IPersistentObject> StudioUpload(const TContext& iContext)
{
    iContext.Permissions->RequireUserLevel(iContext.Request.Station, ulStudio, QString());
    return iContext.RequireUploadDocument(ptObject)->AsObject();
}

// A listener count; EInvalidRequest outside the 32-bit range.
int Listeners(const Ref<IPersistentObject>& iUpload)
{
    const double value = iUpload->FindNumber(QStringLiteral("Listeners"), 0);
    if (!std::isfinite(value) || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        throw EInvalidRequest(QStringLiteral("Invalid listener count: %1").arg(value));
    return int(value);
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
    s->SetIntByName(QStringLiteral("listeners_start"), Listeners(upload));
    s->ExecuteUpdatePrepared();
    return SQLRouteNull();
}

Ref<IPersistentStorage> PostStop(TContext& iContext)
{
    Ref<IPersistentObject> upload = StudioUpload(iContext);
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("UPDATE playlistlog SET duration=:duration, listeners_stop=:listeners_stop "
                       "WHERE item=:item AND uniqueid=:uniqueid"));
    s->SetFloatByName(
        QStringLiteral("duration"), upload->FindNumber(QStringLiteral("Duration"), 0));
    s->SetIntByName(QStringLiteral("listeners_stop"), Listeners(upload));
    s->SetIntByName(
        QStringLiteral("item"), SQLRouteNumber(SQLRouteText(upload, QStringLiteral("Item"))));
    s->SetStringByName(
        QStringLiteral("uniqueid"), SQLRouteText(upload, QStringLiteral("PlaybackID")));
    s->ExecuteUpdatePrepared();
    return SQLRouteNull();
}

} // namespace

void TPlaylistLogRoutes::AddTo(TSQLRouteTable& ioTable)
{
    AddSQLRoute(ioTable, "POST", R"(^/playlistlog/start$)", PostStart);
    AddSQLRoute(ioTable, "POST", R"(/playlistlog/stop)", PostStop);
}
