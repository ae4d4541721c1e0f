/*
 * Answers the requests on global settings, stations and their settings, storages and
 * sub-playlists, with SQL on the request's connection. Handlers that change data ask for the
 * administrator first, then read and check the upload, and only then write, so a refused request
 * leaves the rows alone. The config table also holds the administrator's password row, which the
 * config handlers keep out of reach in both directions. The master playlist has no row of its own:
 * its target duration lives in the config table, shared by the two sub-playlist handlers.
 */
#include "db/GeneralRoutes.h"

#include "app/SimpleAuthIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/intf/DBTypes.h"

#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"
#include "db/DBSimpleAuthManager.h"
#include "platform/sql/SQLIntf.h"

namespace {

using TContext = TSQLRouteContext;

// The config row that GetSubPlaylists reads and PutSubPlaylists writes for the master playlist.
const QString kMasterTargetDuration = QStringLiteral("MasterPlaylistTargetDuration");
// Used when that row is missing or does not hold a whole number; a stored 0 is kept as 0.
constexpr int kDefaultTargetDuration = 3600;

// The tables whose rows belong to a station, cleared in this order before the station.
const char* const kStationTables[]
    = { "folder_config", "template_assignment", "musictemplate_assignment",
          "transitiontemplate_assignment", "playlistlog", "playlist_info", "playlist_attributes",
          "playlist", "item_restrictions", "item_campaign_stations", "station_config" };

// Blanks around the name and the case of its letters do not matter, so a variant in spelling is
// still taken for the administrator's row.
bool IsAdminPasswordName(const QString& iName)
{
    return iName.trimmed().compare(TDBSimpleAuthManager::kAdminPasswordName, Qt::CaseInsensitive)
        == 0;
}

// Refuses a name that is the administrator's row, or that the database takes for it: an
// engine may compare names without regard to case, blanks at the end, accents or width
// (MariaDB's collations do), so only the database can tell which row a name matches.
void RefuseAdminPassword(const TContext& iContext, const QString& iName)
{
    // The name as given is tested first, which spares the query in the plain case.
    bool refused = IsAdminPasswordName(iName);
    if (!refused) {
        SQLStatementPtr s
            = iContext.Prepare(QStringLiteral("SELECT name FROM config WHERE name=:name"));
        s->SetStringByName(QStringLiteral("name"), iName);
        SQLResultSetPtr r = s->ExecuteQueryPrepared();
        // What is tested here is the name stored in the row, not the one asked for. If the
        // database matches an accented spelling to the administrator's row, the row still gives
        // its true name and the request is refused.
        for (bool more = r->First(); more && !refused; more = r->Next())
            refused = IsAdminPasswordName(r->GetString(1));
    }
    if (refused)
        throw EAccessDenied(QStringLiteral("Access denied"));
}

// The first column of the first row, or empty.
QString QueryString(const SQLStatementPtr& iStatement)
{
    // The caller cannot tell a missing row from an empty value.
    SQLResultSetPtr r = iStatement->ExecuteQueryPrepared();
    return r->First() ? r->GetString(1) : QString();
}

Ref<IPersistentObject> UploadObject(const TContext& iContext)
{
    return iContext.RequireUploadDocument(ptObject)->AsObject();
}

// Update the config row, else insert it. The administrator's row is never updated here,
// whichever name the database matches it by.
void StoreConfig(const TContext& iContext, const QString& iName, const QString& iValue)
{
    // The condition on :admin is compared by the database itself, with the same rules as the match
    // on :name, so it holds for each spelling the engine treats as equal.
    SQLStatementPtr update = iContext.Prepare(
        QStringLiteral("UPDATE config SET value=:value WHERE name=:name AND name<>:admin"));
    update->SetStringByName(QStringLiteral("value"), iValue);
    update->SetStringByName(QStringLiteral("name"), iName);
    update->SetStringByName(QStringLiteral("admin"), TDBSimpleAuthManager::kAdminPasswordName);
    // A count above 0 means that a row took the value. Going on would add a second row for the
    // name.
    if (update->ExecuteUpdatePrepared() > 0)
        return;
    SQLStatementPtr insert = iContext.Prepare(
        QStringLiteral("INSERT INTO config (name, value) VALUES (:name, :value)"));
    insert->SetStringByName(QStringLiteral("name"), iName);
    insert->SetStringByName(QStringLiteral("value"), iValue);
    insert->ExecuteUpdatePrepared();
}

// An object of the rows' first column as names and second as values.
Ref<IPersistentStorage> NameValueObject(const SQLStatementPtr& iStatement, bool iHideAdmin)
{
    Ref<IPersistentObject> result = CreatePersistentObject();
    SQLResultSetPtr r = iStatement->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next()) {
        const QString name = r->GetString(1);
        // Such a row is left out silently, so that the rest of the list still reaches the caller.
        if (iHideAdmin && IsAdminPasswordName(name))
            continue;
        result->SetString(name, r->GetString(2));
    }
    return result;
}

Ref<IPersistentStorage> Ping(TContext&)
{
    return Ref<IPersistentStorage>(CreatePersistentString(QStringLiteral("pong")));
}

// Lists all global settings, with the administrator's row hidden.
Ref<IPersistentStorage> GetConfig(TContext& iContext)
{
    return NameValueObject(
        iContext.Prepare(QStringLiteral("SELECT name, value FROM config")), true);
}

Ref<IPersistentStorage> GetConfigValue(TContext& iContext)
{
    const QString name = iContext.Groups[1];
    // Must come before the query below, which would otherwise answer with the value of whichever
    // row the database matches.
    RefuseAdminPassword(iContext, name);
    SQLStatementPtr s
        = iContext.Prepare(QStringLiteral("SELECT value FROM config WHERE name=:name"));
    s->SetStringByName(QStringLiteral("name"), name);
    // A name that is not stored gives an empty string, not an error.
    return Ref<IPersistentStorage>(CreatePersistentString(QueryString(s)));
}

// Stores one setting per request. If the upload holds several names, the first one that GetNames
// lists is used and the others are ignored. An empty value is stored as such, whereas
// PutStationConfigValue removes the row.
Ref<IPersistentStorage> PostConfig(TContext& iContext)
{
    iContext.RequireAdmin();
    Ref<IPersistentObject> upload = UploadObject(iContext);
    QStringList names;
    upload->GetNames(names);
    if (names.isEmpty())
        throw EInvalidRequest(QStringLiteral("No configuration value in the upload document"));
    const QString name = names.first();
    RefuseAdminPassword(iContext, name);
    const QString value = upload->FindString(name, QString());
    TDBImportSettings::CheckStoredValue(name, value);
    StoreConfig(iContext, name, value);
    return SQLRouteNull();
}

Ref<IPersistentStorage> GetStations(TContext& iContext)
{
    Ref<IPersistentArray> result = CreatePersistentArray();
    SQLResultSetPtr r
        = iContext.Prepare(QStringLiteral("SELECT idx, name FROM stations ORDER BY idx"))
              ->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next()) {
        Ref<IPersistentObject> station = result->AddObject();
        station->SetString(QStringLiteral("ID"), QString::number(r->GetInt(1)));
        station->SetString(QStringLiteral("Name"), r->GetString(2));
    }
    return result;
}

// Creates a station and answers it with the number that the insert gave it, as text, in the form
// that GetStations uses.
Ref<IPersistentStorage> PostStation(TContext& iContext)
{
    iContext.RequireAdmin();
    const QString name = SQLRouteText(UploadObject(iContext), QStringLiteral("Name"));
    SQLInsertStatementPtr insert = iContext.Connection->PrepareInsertStatement(
        QStringLiteral("idx"), QStringLiteral("INSERT INTO stations (name) VALUES (:name)"));
    insert->SetStringByName(QStringLiteral("name"), name);
    const qint64 idx = insert->ExecuteInsert();
    Ref<IPersistentObject> result = CreatePersistentObject();
    result->SetString(QStringLiteral("ID"), QString::number(idx));
    result->SetString(QStringLiteral("Name"), name);
    return result;
}

Ref<IPersistentStorage> PutStation(TContext& iContext)
{
    iContext.RequireAdmin();
    const QString name = SQLRouteText(UploadObject(iContext), QStringLiteral("Name"));
    SQLStatementPtr s
        = iContext.Prepare(QStringLiteral("UPDATE stations SET name=:name WHERE idx=:idx"));
    s->SetStringByName(QStringLiteral("name"), name);
    s->SetIntByName(QStringLiteral("idx"), iContext.GroupInt(1));
    // The count of changed rows is not looked at, so a number without a station gets the same null
    // answer.
    s->ExecuteUpdatePrepared();
    return SQLRouteNull();
}

Ref<IPersistentStorage> DeleteStation(TContext& iContext)
{
    iContext.RequireAdmin();
    const int station = iContext.GroupInt(1);
    for (const char* table : kStationTables) {
        // A table name cannot be a bound parameter, so it is put into the text. It comes from the
        // constant list above and never from the request.
        SQLStatementPtr s = iContext.Prepare(
            QStringLiteral("DELETE FROM %1 WHERE station=:station").arg(QLatin1String(table)));
        s->SetIntByName(QStringLiteral("station"), station);
        s->ExecuteUpdatePrepared();
    }
    // The station goes last. If one of the deletes above throws, its row is still there and the
    // request can be repeated.
    SQLStatementPtr s = iContext.Prepare(QStringLiteral("DELETE FROM stations WHERE idx=:idx"));
    s->SetIntByName(QStringLiteral("idx"), station);
    s->ExecuteUpdatePrepared();
    return SQLRouteNull();
}

Ref<IPersistentStorage> GetStationConfig(TContext& iContext)
{
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("SELECT name, value FROM station_config WHERE station=:station"));
    s->SetIntByName(QStringLiteral("station"), iContext.GroupInt(1));
    // No row is hidden here: the administrator's password is kept in the global table, not among
    // the station settings.
    return NameValueObject(s, false);
}

// Prepares a statement on one setting of a station and binds the station and the name from the
// path. The text must contain both :station and :name, and the route must have the number as group
// 1 and the name as group 2. Further parameters are left to the caller.
SQLStatementPtr StationConfigStatement(TContext& iContext, const QString& iSQL)
{
    SQLStatementPtr s = iContext.Prepare(iSQL);
    s->SetIntByName(QStringLiteral("station"), iContext.GroupInt(1));
    s->SetStringByName(QStringLiteral("name"), iContext.Groups[2]);
    return s;
}

Ref<IPersistentStorage> GetStationConfigValue(TContext& iContext)
{
    return Ref<IPersistentStorage>(
        CreatePersistentString(QueryString(StationConfigStatement(iContext,
            QStringLiteral(
                "SELECT value FROM station_config WHERE station=:station AND name=:name")))));
}

Ref<IPersistentStorage> PutStationConfigValue(TContext& iContext)
{
    iContext.Permissions->RequireUserLevel(iContext.Request.Station, ulAdmin, QString());
    // The upload is a bare JSON string here, not an object, since the path already names the
    // setting.
    const QString value = iContext.RequireUploadDocument(ptString)->AsString()->GetValue();
    // Checked before the delete, so that a refused value leaves the old one in place.
    TDBImportSettings::CheckStoredValue(iContext.Groups[2], value);
    StationConfigStatement(iContext,
        QStringLiteral("DELETE FROM station_config WHERE station=:station AND name=:name"))
        ->ExecuteUpdatePrepared();
    // The old row is gone by now, so an empty value simply removes the setting. Deleting first
    // also means that no case for updating an existing row is needed.
    if (!value.isEmpty()) {
        SQLStatementPtr s = StationConfigStatement(iContext,
            QStringLiteral("INSERT INTO station_config (station, name, value) VALUES (:station, "
                           ":name, :value)"));
        s->SetStringByName(QStringLiteral("value"), value);
        s->ExecuteUpdatePrepared();
    }
    return SQLRouteNull();
}

// Both storage queries keep the same first four columns, which AddStorages reads by position, and
// the count must stay the fifth. They end after the table so that callers can append a condition
// or an order; those have to use the alias s.
const QString kStorageSelect = QStringLiteral(
    "SELECT s.idx, s.name, s.description, s.defaultLocation, (SELECT COUNT(*) FROM items WHERE "
    "storage=s.idx) FROM storages s");
// Without the item counts, which take a pass over the items of each storage.
const QString kStorageSelectUncounted
    = QStringLiteral("SELECT s.idx, s.name, s.description, s.defaultLocation FROM storages s");

void AddStorages(const SQLResultSetPtr& iRows, const Ref<IPersistentArray>& oArray)
{
    // The number of columns tells which of the two queries was run: five with the count, four
    // without.
    const bool counted = iRows->GetColumnCount() > 4;
    for (bool more = iRows->First(); more; more = iRows->Next()) {
        Ref<IPersistentObject> s = oArray->AddObject();
        s->SetString(QStringLiteral("ID"), QString::number(iRows->GetInt(1)));
        s->SetString(QStringLiteral("Name"), iRows->GetString(2));
        s->SetString(QStringLiteral("Description"), iRows->GetString(3));
        s->SetString(QStringLiteral("DefaultLocation"), iRows->GetString(4));
        if (counted)
            s->SetNumber(QStringLiteral("ItemCount"), iRows->GetInt(5));
    }
}

// With the flag kStoragesUncountedFlag the entries have no "ItemCount".
Ref<IPersistentStorage> GetStorages(TContext& iContext)
{
    // The parameters may be null here, which counts as the flag not being set.
    const bool uncounted = iContext.Parameters
        && iContext.Parameters->IndexOf(QLatin1String(kStoragesUncountedFlag)) >= 0;
    Ref<IPersistentArray> result = CreatePersistentArray();
    AddStorages(iContext
                    .Prepare((uncounted ? kStorageSelectUncounted : kStorageSelect)
                        + QStringLiteral(" ORDER BY s.idx"))
                    ->ExecuteQueryPrepared(),
        result);
    return result;
}

// Answers one storage with its item count. It goes through the same array as the list, so that
// both give entries of the same form, and an empty array becomes the status 404.
Ref<IPersistentStorage> GetStorage(TContext& iContext)
{
    SQLStatementPtr s = iContext.Prepare(kStorageSelect + QStringLiteral(" WHERE s.idx=:idx"));
    s->SetIntByName(QStringLiteral("idx"), iContext.GroupInt(1));
    Ref<IPersistentArray> found = CreatePersistentArray();
    AddStorages(s->ExecuteQueryPrepared(), found);
    if (found->GetCount() == 0)
        throw EDBBackendException404();
    return found->GetItem(0);
}

// Name, description and default location of the upload, in this order, as parameters.
void SetStorageFields(const SQLStatementPtr& iStatement, const Ref<IPersistentObject>& iUpload)
{
    // A field that the upload leaves out is bound as an empty text. For PutStorage this means that
    // the upload has to carry all three fields, or the missing ones are cleared.
    iStatement->SetStringByName(
        QStringLiteral("name"), iUpload->FindString(QStringLiteral("Name"), QString()));
    iStatement->SetStringByName(QStringLiteral("description"),
        iUpload->FindString(QStringLiteral("Description"), QString()));
    iStatement->SetStringByName(QStringLiteral("location"),
        iUpload->FindString(QStringLiteral("DefaultLocation"), QString()));
}

Ref<IPersistentStorage> PostStorage(TContext& iContext)
{
    iContext.RequireAdmin();
    Ref<IPersistentObject> upload = UploadObject(iContext);
    SQLInsertStatementPtr insert = iContext.Connection->PrepareInsertStatement(
        QStringLiteral("idx"),
        QStringLiteral("INSERT INTO storages (name, description, defaultLocation) VALUES (:name, "
                       ":description, :location)"));
    SetStorageFields(insert, upload);
    // The insert runs inside this line. The uploaded object itself becomes the answer, with the
    // new number added and any other fields it came with still in it.
    upload->SetString(QStringLiteral("ID"), QString::number(insert->ExecuteInsert()));
    return upload;
}

Ref<IPersistentStorage> PutStorage(TContext& iContext)
{
    iContext.RequireAdmin();
    Ref<IPersistentObject> upload = UploadObject(iContext);
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("UPDATE storages SET name=:name, description=:description, "
                       "defaultLocation=:location WHERE idx=:idx"));
    SetStorageFields(s, upload);
    s->SetIntByName(QStringLiteral("idx"), iContext.GroupInt(1));
    s->ExecuteUpdatePrepared();
    return SQLRouteNull();
}

// Removes a storage only when no item refers to it, because items keep the number of their storage
// and would point to nothing.
Ref<IPersistentStorage> DeleteStorage(TContext& iContext)
{
    iContext.RequireAdmin();
    const int storage = iContext.GroupInt(1);
    SQLStatementPtr count
        = iContext.Prepare(QStringLiteral("SELECT COUNT(*) FROM items WHERE storage=:storage"));
    count->SetIntByName(QStringLiteral("storage"), storage);
    SQLResultSetPtr r = count->ExecuteQueryPrepared();
    // The count is taken afresh rather than from a list the user may have seen earlier.
    if (r->First() && r->GetInt(1) > 0)
        throw EInvalidRequest(_("The storage cannot be removed because it is in use."));
    SQLStatementPtr s = iContext.Prepare(QStringLiteral("DELETE FROM storages WHERE idx=:idx"));
    s->SetIntByName(QStringLiteral("idx"), storage);
    s->ExecuteUpdatePrepared();
    return SQLRouteNull();
}

// Lists the playlists with the master always first, even when the table is empty. Clients can
// therefore rely on position 0 being the master, and PutSubPlaylists expects the same order back.
Ref<IPersistentStorage> GetSubPlaylists(TContext& iContext)
{
    Ref<IPersistentArray> result = CreatePersistentArray();
    SQLStatementPtr target
        = iContext.Prepare(QStringLiteral("SELECT value FROM config WHERE name=:name"));
    target->SetStringByName(QStringLiteral("name"), kMasterTargetDuration);
    bool ok = false;
    // With "abc" or no row the conversion fails and the default is used; " 1800 " is trimmed and
    // gives 1800.
    int duration = QueryString(target).trimmed().toInt(&ok);
    if (!ok)
        duration = kDefaultTargetDuration;
    Ref<IPersistentObject> master = result->AddObject();
    master->SetString(QStringLiteral("Name"), _("Master Playlist"));
    master->SetString(QStringLiteral("Group"), QString());
    master->SetNumber(QStringLiteral("TargetDuration"), duration);
    // Sorted by idx, which is the position in the last upload, so the list comes back in the order
    // in which it was stored.
    SQLResultSetPtr r
        = iContext
              .Prepare(QStringLiteral(
                  "SELECT idx, name, groupname, target_duration FROM subplaylists ORDER BY idx"))
              ->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next()) {
        Ref<IPersistentObject> sp = result->AddObject();
        sp->SetString(QStringLiteral("Name"), r->GetString(2));
        sp->SetString(QStringLiteral("Group"), r->GetString(3));
        sp->SetNumber(QStringLiteral("TargetDuration"), r->GetInt(4));
    }
    return result;
}

// Replaces the whole list of sub-playlists. Entry 0 is the master, of which only the target
// duration is kept, in the config table; its name and group are ignored. An empty array clears the
// table and stores 0 as the master's duration.
Ref<IPersistentStorage> PutSubPlaylists(TContext& iContext)
{
    iContext.RequireAdmin();
    // The upload must be an array, and this is settled before the delete below empties the table.
    Ref<IPersistentArray> upload = iContext.RequireUploadDocument(ptArray)->AsArray();
    iContext.Prepare(QStringLiteral("DELETE FROM subplaylists"))->ExecuteUpdatePrepared();
    SQLStatementPtr insert = iContext.Prepare(
        QStringLiteral("INSERT INTO subplaylists (idx, name, groupname, target_duration) VALUES "
                       "(:idx, :name, :groupname, :duration)"));
    Ref<IPersistentObject> master = CreatePersistentObject();
    for (int i = 0; i < upload->GetCount(); ++i) {
        Ref<IPersistentStorage> item = upload->GetItem(i);
        // An entry that is not an object is treated as an empty one. It keeps its place as a row
        // without a name and with duration 0, so the numbers of later entries do not shift.
        Ref<IPersistentObject> sp
            = item->GetType() == ptObject ? item->AsObject() : CreatePersistentObject();
        if (i == 0) {
            master = sp;
            continue;
        }
        // The position serves as the row number. As entry 0 never gets here, the rows start at 1:
        // an upload of master, A and B stores A as 1 and B as 2.
        insert->SetIntByName(QStringLiteral("idx"), i);
        insert->SetStringByName(
            QStringLiteral("name"), sp->FindString(QStringLiteral("Name"), QString()));
        insert->SetStringByName(
            QStringLiteral("groupname"), sp->FindString(QStringLiteral("Group"), QString()));
        insert->SetIntByName(
            QStringLiteral("duration"), int(sp->FindInteger(QStringLiteral("TargetDuration"), 0)));
        insert->ExecuteUpdatePrepared();
    }
    StoreConfig(iContext, kMasterTargetDuration,
        QString::number(master->FindInteger(QStringLiteral("TargetDuration"), 0)));
    return SQLRouteNull();
}

} // namespace

// The patterns are anchored at both ends, so "/config" and "/config/x" cannot be taken for each
// other. The "(.+)" for a setting's name also takes slashes, so "/config/a/b" asks for the name
// "a/b". The numbers of the groups are what the handlers rely on when they read the station,
// storage or name from the path.
void TGeneralRoutes::AddTo(TSQLRouteTable& ioTable)
{
    AddSQLRoute(ioTable, "GET", R"(^/ping$)", Ping);
    AddSQLRoute(ioTable, "GET", R"(^/config$)", GetConfig);
    AddSQLRoute(ioTable, "GET", R"(^/config/(.+)$)", GetConfigValue);
    AddSQLRoute(ioTable, "POST", R"(^/config$)", PostConfig);
    AddSQLRoute(ioTable, "GET", R"(^/stations$)", GetStations);
    AddSQLRoute(ioTable, "POST", R"(^/stations$)", PostStation);
    AddSQLRoute(ioTable, "PUT", R"(^/stations/(\d+)$)", PutStation);
    AddSQLRoute(ioTable, "DELETE", R"(^/stations/(\d+)$)", DeleteStation);
    AddSQLRoute(ioTable, "GET", R"(^/stations/(\d+)/config$)", GetStationConfig);
    AddSQLRoute(ioTable, "GET", R"(^/stations/(\d+)/config/(.+)$)", GetStationConfigValue);
    AddSQLRoute(ioTable, "PUT", R"(^/stations/(\d+)/config/(.+)$)", PutStationConfigValue);
    AddSQLRoute(ioTable, "GET", R"(^/storages$)", GetStorages);
    AddSQLRoute(ioTable, "POST", R"(^/storages$)", PostStorage);
    AddSQLRoute(ioTable, "GET", R"(^/storages/(\d+)$)", GetStorage);
    AddSQLRoute(ioTable, "PUT", R"(^/storages/(\d+)$)", PutStorage);
    AddSQLRoute(ioTable, "DELETE", R"(^/storages/(\S+)$)", DeleteStorage);
    AddSQLRoute(ioTable, "GET", R"(^/subplaylists$)", GetSubPlaylists);
    AddSQLRoute(ioTable, "PUT", R"(^/subplaylists$)", PutSubPlaylists);
}
