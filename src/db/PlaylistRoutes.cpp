#include "db/PlaylistRoutes.h"

#include "db/DBPermissions.h"
#include "db/ItemDict.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistVersionInfo.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "platform/sql/SQLIntf.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>
#include <map>

namespace {

using TContext = TSQLRouteContext;

// Station, sub-playlist and slot of a playlist path.
struct TSlot {
    int Station = 0;
    int SubPlaylist = 0;
    TDateTime Slot = 0;

    void Bind(const SQLStatementPtr& iStatement) const
    {
        iStatement->SetIntByName(QStringLiteral("station"), Station);
        iStatement->SetIntByName(QStringLiteral("subplaylist"), SubPlaylist);
        iStatement->SetTimestampByName(QStringLiteral("slot"), Slot);
    }
};

// The path of one hour's playlist, with its sub-playlist or without.
const QString kHourPath = QStringLiteral(R"(^/playlists/(\d+)/(\d+)/(\d+)/(\d+)(/(\d+))?$)");

// Groups 1 to 4 are year, month, day and hour; the sub-playlist is group iSubGroup (0
// when it did not take part).
TSlot SlotOfGroups(const QStringList& iGroups, int iStation, int iSubGroup)
{
    int parts[4];
    for (int i = 0; i < 4; ++i) {
        parts[i] = SQLRouteNumber(i + 1 < iGroups.size() ? iGroups[i + 1] : QString());
        if (parts[i] > 0xFFFF)
            throw EInvalidRequest(QStringLiteral("Invalid number: %1").arg(iGroups[i + 1]));
    }
    if (!QDate::isValid(parts[0], parts[1], parts[2]) || parts[3] > 23)
        throw EInvalidRequest(QStringLiteral("Invalid date: %1-%2-%3 %4:00")
                                  .arg(parts[0])
                                  .arg(parts[1])
                                  .arg(parts[2])
                                  .arg(parts[3]));
    TSlot slot;
    slot.Station = iStation;
    const QString sub = iSubGroup < iGroups.size() ? iGroups[iSubGroup] : QString();
    slot.SubPlaylist = sub.isEmpty() ? 0 : SQLRouteNumber(sub);
    slot.Slot = DateFromQDate(QDate(parts[0], parts[1], parts[2])) + parts[3] / 24.0;
    return slot;
}

TSlot SlotOf(const TContext& iContext, int iSubGroup)
{
    return SlotOfGroups(iContext.Groups, iContext.Station, iSubGroup);
}

void RequireDJ(const TContext& iContext, int iSubPlaylist)
{
    iContext.Permissions->RequireUserLevel(
        iContext.Request.Station, ulDJ, QString::number(iSubPlaylist));
}

Ref<IPlaylistVersionInfo> NewVersionInfo(const TContext& iContext)
{
    return Ref<IPlaylistVersionInfo>(NewObject<TPlaylistVersionInfo>(iContext.Instance));
}

// The query of a slot's version record.
SQLStatementPtr VersionInfoQuery(const TContext& iContext, const TSlot& iSlot)
{
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("SELECT version, edit_user, edit_computer, edit_time FROM playlist_info "
                       "WHERE station=:station AND slot=:slot AND subplaylist=:subplaylist"));
    iSlot.Bind(s);
    return s;
}

// The version record of the rows VersionInfoQuery selected.
Ref<IPlaylistVersionInfo> VersionInfoOf(const TContext& iContext, const SQLResultSetPtr& r)
{
    Ref<IPlaylistVersionInfo> info = NewVersionInfo(iContext);
    if (r->First()) {
        info->SetVersion(r->IsNull(1) ? QString() : QString::number(r->GetInt(1)));
        info->SetEditUser(r->IsNull(2) ? QString() : r->GetString(2));
        info->SetEditComputer(r->IsNull(3) ? QString() : r->GetString(3));
        info->SetEditTime(r->IsNull(4) ? 0 : r->GetTimestamp(4));
    }
    return info;
}

Ref<IPlaylistVersionInfo> LoadVersionInfo(const TContext& iContext, const TSlot& iSlot)
{
    return VersionInfoOf(iContext, VersionInfoQuery(iContext, iSlot)->ExecuteQueryPrepared());
}

// The uploaded version record (empty without "VersionInfo") after the conflict check
// against the stored one, which iForce skips; oNext is the version the save writes.
Ref<IPlaylistVersionInfo> CheckVersion(const TContext& iContext, const TSlot& iSlot,
    const Ref<IPersistentObject>& iUpload, bool iForce, int& oNext)
{
    Ref<IPlaylistVersionInfo> uploaded = NewVersionInfo(iContext);
    Ref<IPersistentObject> member;
    if (iUpload->FindObject(QStringLiteral("VersionInfo"), member))
        uploaded->Load(member);
    const Ref<IPlaylistVersionInfo> stored = LoadVersionInfo(iContext, iSlot);
    if (stored->GetVersion() != uploaded->GetVersion() && !iForce)
        throw EDBBackendException(409, QStringLiteral("Conflict"), stored->Save(0)->AsJSon(true));
    bool ok = false;
    const int version = stored->GetVersion().toInt(&ok);
    oNext = (ok ? version : 0) + 1;
    uploaded->SetVersion(QString::number(oNext));
    return uploaded;
}

void BindEditRecord(const SQLStatementPtr& iStatement, const Ref<IPlaylistVersionInfo>& iInfo)
{
    iStatement->SetStringByName(QStringLiteral("edit_user"), iInfo->GetEditUser());
    iStatement->SetStringByName(QStringLiteral("edit_computer"), iInfo->GetEditComputer());
    if (iInfo->GetEditTime() > 0)
        iStatement->SetTimestampByName(QStringLiteral("edit_time"), iInfo->GetEditTime());
    else
        iStatement->SetNullByName(QStringLiteral("edit_time"), ftTimeStamp);
}

TDateTime RangeBound(const TContext& iContext, const char* iName)
{
    return ISO8601ToDateTime(iContext.Parameters->GetValue(QLatin1String(iName)), 0);
}

int SubPlaylistParameter(const TContext& iContext)
{
    bool ok = false;
    const int sub = iContext.Parameters->GetValue(QStringLiteral("subplaylist")).toInt(&ok);
    return ok ? sub : 0;
}

Ref<IPersistentStorage> GetSlots(TContext& iContext)
{
    const TDateTime from = RangeBound(iContext, "from");
    const TDateTime to = RangeBound(iContext, "to");
    const auto bindRange = [&](const SQLStatementPtr& iStatement) {
        iStatement->SetIntByName(QStringLiteral("station"), iContext.Station);
        iStatement->SetTimestampByName(QStringLiteral("slot1"), from);
        iStatement->SetTimestampByName(QStringLiteral("slot2"), to);
    };
    Ref<IPersistentArray> result = CreatePersistentArray();
    std::map<QString, Ref<IPersistentObject>> bySlot;
    const auto summary = [&](const QString& iTime) {
        Ref<IPersistentObject>& entry = bySlot[iTime];
        if (!entry) {
            entry = result->AddObject();
            entry->SetString(QStringLiteral("Time"), iTime);
            entry->SetNumber(QStringLiteral("ItemCount"), 0);
            entry->SetNumber(QStringLiteral("Duration"), 0);
            entry->SetValue(QStringLiteral("Attributes"), CreatePersistentObject());
        }
        return entry;
    };
    SQLStatementPtr s = iContext.Prepare(QStringLiteral(
        "SELECT p.slot, COUNT(p.pos), SUM(COALESCE(p.duration, i.duration)) FROM playlist p LEFT "
        "JOIN items i ON i.idx=p.item WHERE p.station=:station AND p.subplaylist=:subplaylist AND "
        "p.slot >= :slot1 AND p.slot < :slot2 GROUP BY p.slot ORDER BY p.slot"));
    bindRange(s);
    s->SetIntByName(QStringLiteral("subplaylist"), SubPlaylistParameter(iContext));
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next()) {
        Ref<IPersistentObject> entry = summary(DateTimeToISO8601(r->GetTimestamp(1)));
        entry->SetNumber(QStringLiteral("ItemCount"), r->GetInt(2));
        entry->SetNumber(QStringLiteral("Duration"), r->IsNull(3) ? 0 : r->GetFloat(3));
    }
    s = iContext.Prepare(
        QStringLiteral("SELECT slot, name, value FROM playlist_attributes WHERE station=:station "
                       "AND slot >= :slot1 AND slot < :slot2 ORDER BY name {IF SQLite}COLLATE "
                       "NOCASE{FI}"));
    bindRange(s);
    r = s->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        summary(DateTimeToISO8601(r->GetTimestamp(1)))
            ->FindObjectOrEmpty(QStringLiteral("Attributes"))
            ->SetString(r->GetString(2), r->IsNull(3) ? QString() : r->GetString(3));
    return result;
}

Ref<IPersistentStorage> DeleteSlots(TContext& iContext)
{
    if (!iContext.Parameters->Contains(QStringLiteral("delete")))
        throw EInvalidRequest(QStringLiteral("Invalid operation"));
    const int sub = SubPlaylistParameter(iContext);
    RequireDJ(iContext, sub);
    const TDateTime from = RangeBound(iContext, "from");
    const TDateTime to = RangeBound(iContext, "to");
    QStringList statements { QStringLiteral("DELETE FROM playlist WHERE station=:station AND "
                                            "subplaylist=:subplaylist AND slot >= :slot1 AND "
                                            "slot < :slot2"),
        QStringLiteral("DELETE FROM playlist_info WHERE station=:station AND "
                       "subplaylist=:subplaylist AND slot >= :slot1 AND slot < :slot2") };
    if (sub == 0)
        statements << QStringLiteral("DELETE FROM playlist_attributes WHERE station=:station AND "
                                     "slot >= :slot1 AND slot < :slot2");
    for (const QString& sql : statements) {
        SQLStatementPtr s = iContext.Prepare(sql);
        s->SetIntByName(QStringLiteral("station"), iContext.Station);
        if (sql.contains(QLatin1String(":subplaylist")))
            s->SetIntByName(QStringLiteral("subplaylist"), sub);
        s->SetTimestampByName(QStringLiteral("slot1"), from);
        s->SetTimestampByName(QStringLiteral("slot2"), to);
        s->ExecuteUpdatePrepared();
    }
    return SQLRouteNull();
}

// The live item of one entry row; raises when it cannot be made.
Ref<IPlaylistItem> EntryItem(
    const Ref<IFactory>& iFactory, const TPlaylistItemDict& iDict, const SQLResultSetPtr& iRow)
{
    const bool hasItem = !iRow->IsNull(1);
    const bool hasXML = !iRow->IsNull(2) && !iRow->GetString(2).isEmpty();
    const TPlaylistItemDictEntry* entry = nullptr;
    if (hasItem) {
        const auto it = iDict.find(iRow->GetInt(1));
        if (it != iDict.end())
            entry = &it->second;
        else if (!hasXML)
            throw Exception(
                QStringLiteral("Item %1 is no longer in the database").arg(iRow->GetInt(1)));
    }
    if (!hasItem && !hasXML)
        throw Exception(QStringLiteral("Entry without item"));
    if (!hasXML)
        return Supports<IPlaylistItem>(entry->Item->Clone());
    Ref<IPlaylistItem> item = iFactory->CreatePlaylistItemFromXMLString(iRow->GetString(2));
    if (!item)
        throw Exception(QStringLiteral("Unable to restore item"));
    if (hasItem) {
        if (!entry)
            throw Exception(
                QStringLiteral("Item %1 is no longer in the database").arg(iRow->GetInt(1)));
        item->SetDatabaseID(QString::number(iRow->GetInt(1)));
        item->SetCustomized(true);
        if (item->IsFile() && entry->Item->IsFile())
            item->AsFile()->SetFilename(entry->Item->AsFile()->GetFilename());
    }
    if (!iRow->IsNull(3)) {
        const TTiming timing = TEnum<TTiming>::FromKey(iRow->GetString(3), timNormal);
        item->SetTiming(timing);
        if ((timing == timHard || timing == timSoft) && !iRow->IsNull(4))
            item->SetFixTime(iRow->GetTime(4));
    }
    return item;
}

Ref<IPersistentStorage> GetPlaylist(TContext& iContext)
{
    const TSlot slot = SlotOf(iContext, 6);
    // The entries and the version record are read with the items, in one round trip where
    // the engine takes the queries at once.
    SQLStatementPtr entries = iContext.Prepare(QStringLiteral(
        "SELECT item, xmldata, timing, fixtime, state, uniqueid FROM playlist WHERE "
        "station=:station AND slot=:slot AND subplaylist=:subplaylist ORDER BY pos"));
    slot.Bind(entries);
    std::vector<SQLResultSetPtr> results;
    // Nothing after these queries is written: the request's commit may go with them.
    iContext.Connection->CommitWithNextBatch();
    TItemDict dict(iContext.Instance, iContext.ServerType, iContext.Connection);
    const TPlaylistItemDict items = dict.LoadItemDictOf(
        QStringLiteral("SELECT item AS idx FROM playlist WHERE station=:station AND slot=:slot AND "
                       "subplaylist=:subplaylist"),
        [&](const SQLStatementPtr& iStatement) { slot.Bind(iStatement); }, true,
        { entries, VersionInfoQuery(iContext, slot) }, &results);
    const SQLResultSetPtr& r = results.at(0);
    const Ref<IFactory> factory = iContext.Instance->GetFactory();
    Ref<IPlaylist> playlist = factory->CreatePlaylist();
    playlist->BeginUpdate();
    try {
        for (bool more = r->First(); more; more = r->Next()) {
            Ref<IPlaylistItem> item;
            TPlaylistItemState state = pisNormal;
            try {
                item = EntryItem(factory, items, r);
                state = TEnum<TPlaylistItemState>::FromKey(
                    r->IsNull(5) ? QString() : r->GetString(5), pisNormal);
            } catch (const std::exception& e) {
                item = factory->CreateDummyPlaylistItem();
                const auto* own = dynamic_cast<const Exception*>(&e);
                item->SetTitle(own ? own->Message() : QString::fromUtf8(e.what()));
            }
            const int index = playlist->Add(item);
            Ref<IPlaylistItemMetadata> metadata = playlist->GetMetadata(index);
            metadata->SetState(state);
            metadata->SetUniqueID(r->IsNull(6) ? QString() : r->GetString(6));
        }
    } catch (...) {
        playlist->EndUpdate();
        throw;
    }
    playlist->EndUpdate();
    Ref<IPersistentStorage> answer = playlist->Save(0);
    answer->AsObject()->SetValue(
        QStringLiteral("VersionInfo"), VersionInfoOf(iContext, results.at(1))->Save(0));
    return answer;
}

void InsertEntries(const TContext& iContext, const TSlot& iSlot, const Ref<IPlaylist>& iPlaylist)
{
    SQLStatementPtr s = iContext.Prepare(QStringLiteral(
        "INSERT INTO playlist (station, subplaylist, slot, pos, item, duration, xmldata, timing, "
        "fixtime, state, uniqueid, starttime, startposition, stoptime) VALUES (:station, "
        ":subplaylist, :slot, :pos, :item, :duration, :xmldata, :timing, :fixtime, :state, "
        ":uniqueid, :starttime, :startposition, :stoptime)"));
    iPlaylist->BeginRead();
    try {
        for (int i = 0; i < iPlaylist->GetCount(); ++i) {
            const Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
            const Ref<IPlaylistItemMetadata> metadata = iPlaylist->GetMetadata(i);
            iSlot.Bind(s);
            s->SetIntByName(QStringLiteral("pos"), i);
            s->SetFloatByName(QStringLiteral("duration"), item->GetEffectivePlaybackDuration());
            bool isID = false;
            const int id = item->GetDatabaseID().toInt(&isID);
            if (!isID) {
                s->SetNullByName(QStringLiteral("item"), ftInteger);
                s->SetMemoByName(QStringLiteral("xmldata"), item->GetXML(false));
            } else {
                s->SetIntByName(QStringLiteral("item"), id);
                if (item->GetCustomized())
                    s->SetMemoByName(QStringLiteral("xmldata"), item->GetFilteredXML(128));
                else
                    s->SetNullByName(QStringLiteral("xmldata"), ftWideMemo);
            }
            const TTiming timing = item->GetTiming();
            if (timing == timNormal)
                s->SetNullByName(QStringLiteral("timing"), ftString);
            else
                s->SetStringByName(QStringLiteral("timing"), TEnum<TTiming>::ToKey(timing));
            if (timing == timHard || timing == timSoft) {
                double day = 0;
                s->SetTimeByName(QStringLiteral("fixtime"), std::modf(item->GetFixTime(), &day));
            } else {
                s->SetNullByName(QStringLiteral("fixtime"), ftTime);
            }
            s->SetStringByName(QStringLiteral("state"),
                TEnum<TPlaylistItemState>::ToKey(metadata ? metadata->GetState() : pisNormal));
            const QString unique = metadata ? metadata->GetUniqueID() : QString();
            // Never NULL: a null text would be bound as one.
            s->SetStringByName(
                QStringLiteral("uniqueid"), unique.isNull() ? QStringLiteral("") : unique);
            s->SetNullByName(QStringLiteral("starttime"), ftDateTime);
            s->SetNullByName(QStringLiteral("startposition"), ftFloat);
            s->SetNullByName(QStringLiteral("stoptime"), ftDateTime);
            s->ExecuteUpdatePrepared();
        }
    } catch (...) {
        iPlaylist->EndRead();
        throw;
    }
    iPlaylist->EndRead();
}

// Whether the request's "force" has a value.
bool ForceParameter(const TContext& iContext)
{
    return !iContext.Parameters->GetValue(QStringLiteral("force")).isEmpty();
}

// Stores the uploaded playlist whole into the slot, as a new version; the stored version
// record.
Ref<IPersistentStorage> StorePlaylist(const TContext& iContext, const TSlot& iSlot,
    const Ref<IPersistentObject>& iUpload, bool iForce)
{
    RequireDJ(iContext, iSlot.SubPlaylist);
    Ref<IPlaylist> playlist = iContext.Instance->GetFactory()->CreatePlaylist();
    playlist->Load(iUpload);
    int next = 0;
    const Ref<IPlaylistVersionInfo> version = CheckVersion(iContext, iSlot, iUpload, iForce, next);
    for (const char* table : { "playlist", "playlist_info" }) {
        SQLStatementPtr s = iContext.Prepare(
            QStringLiteral("DELETE FROM %1 WHERE station=:station AND slot=:slot AND "
                           "subplaylist=:subplaylist")
                .arg(QLatin1String(table)));
        iSlot.Bind(s);
        s->ExecuteUpdatePrepared();
    }
    InsertEntries(iContext, iSlot, playlist);
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("INSERT INTO playlist_info (station, slot, subplaylist, version, edit_user, "
                       "edit_computer, edit_time) VALUES (:station, :slot, :subplaylist, "
                       ":version, :edit_user, :edit_computer, :edit_time)"));
    iSlot.Bind(s);
    s->SetIntByName(QStringLiteral("version"), next);
    BindEditRecord(s, version);
    s->ExecuteUpdatePrepared();
    return version->Save(0);
}

Ref<IPersistentStorage> PutPlaylist(TContext& iContext)
{
    const TSlot slot = SlotOf(iContext, 6);
    const Ref<IPersistentObject> upload = iContext.RequireUploadDocument(ptObject)->AsObject();
    return StorePlaylist(iContext, slot, upload, ForceParameter(iContext));
}

// Several hours of the station in one transaction: an array of {"Path": the hour's path,
// "Force": true to save over a newer version, "Playlist": what PUT of the path takes}.
// All are stored or none; the answer holds their version records in order.
Ref<IPersistentStorage> PutPlaylists(TContext& iContext)
{
    static const QRegularExpression sHour(kHourPath);
    const Ref<IPersistentArray> upload = iContext.RequireUploadDocument(ptArray)->AsArray();
    Ref<IPersistentArray> result = CreatePersistentArray();
    for (int i = 0; i < upload->GetCount(); ++i) {
        const Ref<IPersistentStorage> element = upload->GetItem(i);
        if (element->GetType() != ptObject)
            throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
        const Ref<IPersistentObject> entry = element->AsObject();
        const QRegularExpressionMatch match
            = sHour.match(entry->FindString(QStringLiteral("Path"), QString()));
        if (!match.hasMatch())
            throw EInvalidRequest(QStringLiteral("Invalid playlist path"));
        Ref<IPersistentObject> playlist;
        if (!entry->FindObject(QStringLiteral("Playlist"), playlist))
            throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
        result->Add(
            StorePlaylist(iContext, SlotOfGroups(match.capturedTexts(), iContext.Station, 6),
                playlist, entry->FindBoolean(QStringLiteral("Force"), false)));
    }
    return result;
}

Ref<IPersistentStorage> PostPlaylist(TContext& iContext)
{
    const TSlot slot = SlotOf(iContext, 6);
    Ref<IPersistentObject> upload = iContext.RequireUploadDocument(ptObject)->AsObject();
    RequireDJ(iContext, slot.SubPlaylist);
    int next = 0;
    const Ref<IPlaylistVersionInfo> version
        = CheckVersion(iContext, slot, upload, ForceParameter(iContext), next);
    Ref<IPersistentArray> list;
    if (upload->FindArray(QStringLiteral("DeleteItems"), list) && list->GetCount() > 0) {
        SQLStatementPtr s = iContext.Prepare(
            QStringLiteral("DELETE FROM playlist WHERE station=:station AND slot=:slot AND "
                           "subplaylist=:subplaylist AND uniqueid=:uniqueid"));
        for (int i = 0; i < list->GetCount(); ++i) {
            slot.Bind(s);
            const Ref<IPersistentStorage> id = list->GetItem(i);
            s->SetStringByName(QStringLiteral("uniqueid"),
                id->GetType() == ptString ? id->AsString()->GetValue() : id->AsJSon());
            s->ExecuteUpdatePrepared();
        }
    }
    if (upload->FindArray(QStringLiteral("UpdateMetadata"), list) && list->GetCount() > 0) {
        SQLStatementPtr s = iContext.Prepare(QStringLiteral(
            "UPDATE playlist SET state=:state, starttime=:starttime, startposition=:startposition, "
            "stoptime=:stoptime WHERE station=:station AND slot=:slot AND "
            "subplaylist=:subplaylist AND uniqueid=:uniqueid"));
        for (int i = 0; i < list->GetCount(); ++i) {
            const Ref<IPersistentStorage> element = list->GetItem(i);
            if (element->GetType() != ptObject)
                throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
            const Ref<IPersistentObject> entry = element->AsObject();
            slot.Bind(s);
            s->SetStringByName(
                QStringLiteral("uniqueid"), SQLRouteText(entry, QStringLiteral("ID")));
            s->SetStringByName(
                QStringLiteral("state"), SQLRouteText(entry, QStringLiteral("State")));
            const TDateTime start
                = ISO8601ToDateTime(SQLRouteText(entry, QStringLiteral("StartTime")), 0);
            const TDateTime stop
                = ISO8601ToDateTime(SQLRouteText(entry, QStringLiteral("StopTime")), 0);
            if (start != 0) {
                s->SetTimestampByName(QStringLiteral("starttime"), start);
                s->SetFloatByName(QStringLiteral("startposition"),
                    entry->FindNumber(QStringLiteral("StartPosition"), 0));
                if (stop != 0)
                    s->SetTimestampByName(QStringLiteral("stoptime"), stop);
                else
                    s->SetNullByName(QStringLiteral("stoptime"), ftDateTime);
            } else {
                s->SetNullByName(QStringLiteral("starttime"), ftDateTime);
                s->SetNullByName(QStringLiteral("startposition"), ftFloat);
                s->SetNullByName(QStringLiteral("stoptime"), ftDateTime);
            }
            s->ExecuteUpdatePrepared();
        }
    }
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("UPDATE playlist_info SET version=:version, edit_user=:edit_user, "
                       "edit_computer=:edit_computer, edit_time=:edit_time WHERE "
                       "station=:station AND slot=:slot AND subplaylist=:subplaylist"));
    slot.Bind(s);
    s->SetIntByName(QStringLiteral("version"), next);
    BindEditRecord(s, version);
    s->ExecuteUpdatePrepared();
    return version->Save(0);
}

Ref<IPersistentStorage> GetAttributes(TContext& iContext)
{
    const TSlot slot = SlotOf(iContext, 5);
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("SELECT name, value FROM playlist_attributes WHERE station=:station AND "
                       "slot=:slot ORDER BY name {IF SQLite}COLLATE NOCASE{FI}"));
    s->SetIntByName(QStringLiteral("station"), slot.Station);
    s->SetTimestampByName(QStringLiteral("slot"), slot.Slot);
    Ref<IPersistentObject> result = CreatePersistentObject();
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        result->SetString(r->GetString(1), r->IsNull(2) ? QString() : r->GetString(2));
    return result;
}

Ref<IPersistentStorage> PutAttributes(TContext& iContext)
{
    const TSlot slot = SlotOf(iContext, 5);
    Ref<IPersistentObject> upload = iContext.RequireUploadDocument(ptObject)->AsObject();
    RequireDJ(iContext, 0);
    SQLStatementPtr clear = iContext.Prepare(
        QStringLiteral("DELETE FROM playlist_attributes WHERE station=:station AND slot=:slot"));
    clear->SetIntByName(QStringLiteral("station"), slot.Station);
    clear->SetTimestampByName(QStringLiteral("slot"), slot.Slot);
    clear->ExecuteUpdatePrepared();
    SQLStatementPtr insert = iContext.Prepare(
        QStringLiteral("INSERT INTO playlist_attributes (station, slot, name, value) VALUES "
                       "(:station, :slot, :name, :value)"));
    QStringList names;
    upload->GetNames(names);
    for (const QString& name : names) {
        const Ref<IPersistentStorage> value = upload->GetValue(name);
        insert->SetIntByName(QStringLiteral("station"), slot.Station);
        insert->SetTimestampByName(QStringLiteral("slot"), slot.Slot);
        insert->SetStringByName(QStringLiteral("name"), name);
        insert->SetStringByName(QStringLiteral("value"),
            value->GetType() == ptString ? value->AsString()->GetValue() : value->AsJSon());
        insert->ExecuteUpdatePrepared();
    }
    return SQLRouteNull();
}

Ref<IPersistentStorage> GetVersionInfo(TContext& iContext)
{
    return LoadVersionInfo(iContext, SlotOf(iContext, 5))->Save(0);
}

} // namespace

void TPlaylistRoutes::AddTo(TSQLRouteTable& ioTable)
{
    const QByteArray path = kHourPath.toLatin1();
    const char* const hour = path.constData();
    AddSQLRoute(ioTable, "GET", R"(^/playlists$)", GetSlots);
    AddSQLRoute(ioTable, "POST", R"(^/playlists$)", DeleteSlots);
    AddSQLRoute(ioTable, "PUT", R"(^/playlists$)", PutPlaylists);
    AddSQLRoute(ioTable, "GET", hour, GetPlaylist);
    AddSQLRoute(ioTable, "PUT", hour, PutPlaylist);
    AddSQLRoute(ioTable, "POST", hour, PostPlaylist);
    AddSQLRoute(
        ioTable, "GET", R"(^/playlists/(\d+)/(\d+)/(\d+)/(\d+)/(\d+)/attributes$)", GetAttributes);
    AddSQLRoute(
        ioTable, "PUT", R"(^/playlists/(\d+)/(\d+)/(\d+)/(\d+)/(\d+)/attributes$)", PutAttributes);
    AddSQLRoute(ioTable, "GET", R"(^/playlists/(\d+)/(\d+)/(\d+)/(\d+)/(\d+)/versioninfo$)",
        GetVersionInfo);
}
