/*
 * Serves the template requests from the database. A route's pattern yields the kind of template as
 * group 1 and, where there is one, a number as group 2, the template's or the sub-playlist's.
 * KindOfPath turns the kind into a record of table names and functions, so one set of handlers
 * serves three template classes. Templates are stored as XML beside separate name and description
 * columns, and those columns win when a template is read. The handlers that write check the user's
 * level before they touch the database.
 */
#include "db/TemplateRoutes.h"

#include "db/DBPermissions.h"
#include "db/ItemDict.h"
#include "db/SQLTempTable.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "platform/sql/SQLIntf.h"
#include "scheduler/model/DBMusicTemplate.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTransitionTemplate.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

using TContext = TSQLRouteContext;

// What the handlers need to know of one kind of template: its two tables, and functions that hide
// the concrete interface behind ISerializable. A further kind needs an instance in KindOfPath and
// its word in the route patterns.
struct TTemplateKind {
    const char* Table;
    const char* AssignmentTable;
    std::function<Ref<ISerializable>(const Ref<IInstanceData>&)> Create;
    // Sets number, name and description.
    std::function<void(const Ref<ISerializable>&, const QString&, const QString&, const QString&)>
        SetRecord;
    // Name and description.
    std::function<std::pair<QString, QString>(const Ref<ISerializable>&)> Names;
};

template <class TClass, class TIntf>
TTemplateKind KindOf(const char* iTable, const char* iAssignmentTable)
{
    // The lambdas keep TClass and TIntf inside their bodies, which lets different template
    // interfaces share one record type. SetRecord and Names query TIntf from the object, so they
    // must be given one made by the same kind's Create.
    return { iTable, iAssignmentTable,
        [](const Ref<IInstanceData>& iInstance) {
            return Ref<ISerializable>(static_cast<TIntf*>(NewObject<TClass>(iInstance)));
        },
        [](const Ref<ISerializable>& iObject, const QString& iID, const QString& iName,
            const QString& iDescription) {
            Ref<TIntf> t = Supports<TIntf>(iObject);
            t->SetID(iID);
            t->SetName(iName);
            t->SetDescription(iDescription);
        },
        [](const Ref<ISerializable>& iObject) {
            Ref<TIntf> t = Supports<TIntf>(iObject);
            return std::pair { t->GetName(), t->GetDescription() };
        } };
}

const TTemplateKind& KindOfPath(const QString& iKind)
{
    // Built once and kept, so the returned references stay valid after the call.
    static const TTemplateKind sHour
        = KindOf<TDBTemplate, IDBTemplate>("templates", "template_assignment");
    static const TTemplateKind sMusic
        = KindOf<TDBMusicTemplate, IDBMusicTemplate>("musictemplates", "musictemplate_assignment");
    static const TTemplateKind sTransitions = KindOf<TDBTransitionTemplate, IDBTransitionTemplate>(
        "transitiontemplates", "transitiontemplate_assignment");
    if (iKind == QLatin1String("hour"))
        return sHour;
    if (iKind == QLatin1String("music"))
        return sMusic;
    // The route patterns let no other word than "transitions" get this far.
    return sTransitions;
}

void RequireManager(const TContext& iContext, const QString& iStation = QString())
{
    // The template handlers name no station, since their queries use none; PutAssignments passes
    // the station of the request.
    iContext.Permissions->RequireUserLevel(iStation, ulManager, QString());
}

Ref<IPersistentStorage> ListTemplates(TContext& iContext)
{
    const TTemplateKind& kind = KindOfPath(iContext.Groups[1]);
    // A table name cannot be a bound parameter, so it is put into the text; it comes from the
    // constants in KindOfPath. The part in braces is meant for SQLite, where NOCASE makes the
    // order ignore ASCII case.
    SQLResultSetPtr r = iContext
                            .Prepare(QStringLiteral("SELECT idx, name, description FROM %1 ORDER "
                                                    "BY name {IF SQLite}COLLATE NOCASE{FI}")
                                         .arg(QLatin1String(kind.Table)))
                            ->ExecuteQueryPrepared();
    Ref<IPersistentArray> result = CreatePersistentArray();
    for (bool more = r->First(); more; more = r->Next()) {
        Ref<IPersistentObject> summary = result->AddObject();
        // Result columns are counted from 1, in the order of the SELECT.
        summary->SetString(QStringLiteral("ID"), QString::number(r->GetInt(1)));
        summary->SetString(QStringLiteral("Name"), SQLRouteColumnText(r, 2));
        summary->SetString(QStringLiteral("Description"), SQLRouteColumnText(r, 3));
    }
    return result;
}

Ref<IPersistentStorage> GetTemplate(TContext& iContext)
{
    const TTemplateKind& kind = KindOfPath(iContext.Groups[1]);
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("SELECT name, description, xmldata FROM %1 WHERE idx=:idx")
            .arg(QLatin1String(kind.Table)));
    s->SetIntByName(QStringLiteral("idx"), iContext.GroupInt(2));
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    // No row means that the number is unknown, which is answered with 404 before a template object
    // is made.
    if (!r->First()) {
        const QString text = QStringLiteral("Invalid ID: %1").arg(iContext.Groups[2]);
        throw EDBBackendException(404, text, text);
    }
    Ref<ISerializable> object = kind.Create(iContext.Instance);
    const QString xml = SQLRouteColumnText(r, 3);
    // A row without XML leaves the new object as Create made it.
    if (!xml.trimmed().isEmpty())
        object->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    // Has to follow the load: the columns and the number from the path replace whatever name,
    // description and ID the XML brought in.
    kind.SetRecord(object, iContext.Groups[2], SQLRouteColumnText(r, 1), SQLRouteColumnText(r, 2));
    return object->Save(0);
}

Ref<IPersistentStorage> PostTemplate(TContext& iContext)
{
    RequireManager(iContext);
    const TTemplateKind& kind = KindOfPath(iContext.Groups[1]);
    if (!iContext.Request.UploadDocument)
        throw EInvalidRequest(QStringLiteral("Missing upload document"));
    Ref<ISerializable> object = kind.Create(iContext.Instance);
    object->Load(iContext.Request.UploadDocument);
    const auto [name, description] = kind.Names(object);
    SQLInsertStatementPtr insert
        = iContext.Connection->PrepareInsertStatement(QStringLiteral("idx"),
            QStringLiteral("INSERT INTO %1 (name, description, xmldata) VALUES (:name, "
                           ":description, :xmldata)")
                .arg(QLatin1String(kind.Table)));
    // A template without a name or description may give a null string; a non-null empty one is
    // bound instead.
    insert->SetStringByName(QStringLiteral("name"), name.isNull() ? QStringLiteral("") : name);
    insert->SetStringByName(
        QStringLiteral("description"), description.isNull() ? QStringLiteral("") : description);
    // The XML is written before the new number exists; GetTemplate later sets the ID from the
    // path.
    insert->SetMemoByName(QStringLiteral("xmldata"), object->GetXML(false));
    const QString id = QString::number(insert->ExecuteInsert());
    kind.SetRecord(object, id, name, description);
    // The number is no part of the template's own form.
    Ref<IPersistentStorage> answer = object->Save(0);
    answer->AsObject()->SetString(QStringLiteral("ID"), id);
    return answer;
}

Ref<IPersistentStorage> PutTemplate(TContext& iContext)
{
    RequireManager(iContext);
    const TTemplateKind& kind = KindOfPath(iContext.Groups[1]);
    Ref<ISerializable> object = kind.Create(iContext.Instance);
    // The upload has to be an object. An ID inside it does not choose the row; the number in the
    // path does.
    object->Load(iContext.RequireUploadDocument(ptObject));
    const auto [name, description] = kind.Names(object);
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("UPDATE %1 SET name=:name, description=:description, xmldata=:xmldata "
                       "WHERE idx=:idx")
            .arg(QLatin1String(kind.Table)));
    s->SetStringByName(QStringLiteral("name"), name.isNull() ? QStringLiteral("") : name);
    s->SetStringByName(
        QStringLiteral("description"), description.isNull() ? QStringLiteral("") : description);
    s->SetMemoByName(QStringLiteral("xmldata"), object->GetXML(false));
    s->SetIntByName(QStringLiteral("idx"), iContext.GroupInt(2));
    s->ExecuteUpdatePrepared();
    return SQLRouteNull();
}

Ref<IPersistentStorage> DeleteTemplate(TContext& iContext)
{
    RequireManager(iContext);
    const TTemplateKind& kind = KindOfPath(iContext.Groups[1]);
    const int idx = iContext.GroupInt(2);
    // The assignments go first: should the second statement fail, a template without assignments
    // remains at worst, not assignments that name a missing template. Both texts use :idx, which
    // lets one loop bind them.
    for (const QString& sql : { QStringLiteral("DELETE FROM %1 WHERE template=:idx")
                                    .arg(QLatin1String(kind.AssignmentTable)),
             QStringLiteral("DELETE FROM %1 WHERE idx=:idx").arg(QLatin1String(kind.Table)) }) {
        SQLStatementPtr s = iContext.Prepare(sql);
        s->SetIntByName(QStringLiteral("idx"), idx);
        s->ExecuteUpdatePrepared();
    }
    return SQLRouteNull();
}

int NumberOr(const QString& iText, int iDefault)
{
    bool ok = false;
    const int value = iText.toInt(&ok);
    return ok ? value : iDefault;
}

Ref<IPersistentStorage> GetAssignments(TContext& iContext)
{
    const TTemplateKind& kind = KindOfPath(iContext.Groups[1]);
    // -1 stands for "no filter", since 0 is a real hour; a missing or malformed parameter ends up
    // there too. With day=1 alone all records of that day are returned, with hour=0 as well just
    // those of its first hour.
    const int day = NumberOr(iContext.Parameters->GetValue(QStringLiteral("day")), -1);
    const int hour = NumberOr(iContext.Parameters->GetValue(QStringLiteral("hour")), -1);
    // The join leaves out assignments whose template no longer exists, and DISTINCT folds equal
    // rows into one. The condition column needs no quotes here, since MySQL accepts a reserved
    // word after a dot; the INSERT in PutAssignments has to quote it.
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("SELECT DISTINCT ta.condition, ta.weekday, ta.hour, ta.template FROM %1 ta "
                       "JOIN %2 t ON t.idx=ta.template WHERE ta.station=:station AND "
                       "ta.subplaylist=:subplaylist")
            .arg(QLatin1String(kind.AssignmentTable), QLatin1String(kind.Table)));
    s->SetIntByName(QStringLiteral("station"), iContext.Station);
    s->SetIntByName(QStringLiteral("subplaylist"), iContext.GroupInt(2));
    Ref<IPersistentArray> result = CreatePersistentArray();
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next()) {
        if ((day != -1 && r->GetInt(2) != day) || (hour != -1 && r->GetInt(3) != hour))
            continue;
        Ref<IPersistentObject> record = result->AddObject();
        record->SetString(QStringLiteral("Condition"), SQLRouteColumnText(r, 1));
        record->SetNumber(QStringLiteral("Day"), r->GetInt(2));
        record->SetNumber(QStringLiteral("Hour"), r->GetInt(3));
        record->SetString(QStringLiteral("Template"), QString::number(r->GetInt(4)));
    }
    return result;
}

Ref<IPersistentStorage> PutAssignments(TContext& iContext)
{
    RequireManager(iContext, iContext.Request.Station);
    const TTemplateKind& kind = KindOfPath(iContext.Groups[1]);
    // Asked for before the old records are deleted, so a document that is no array changes
    // nothing.
    Ref<IPersistentArray> upload = iContext.RequireUploadDocument(ptArray)->AsArray();
    const int sub = iContext.GroupInt(2);
    // The upload replaces all records of this station and sub-playlist, so an empty array just
    // clears them. Other stations and sub-playlists are not touched.
    SQLStatementPtr clear = iContext.Prepare(
        QStringLiteral("DELETE FROM %1 WHERE station=:station AND subplaylist=:subplaylist")
            .arg(QLatin1String(kind.AssignmentTable)));
    clear->SetIntByName(QStringLiteral("station"), iContext.Station);
    clear->SetIntByName(QStringLiteral("subplaylist"), sub);
    clear->ExecuteUpdatePrepared();
    // Prepared once and bound anew for each record; all six values are set in each pass, so none
    // is carried over from the last.
    SQLStatementPtr insert = iContext.Prepare(
        QStringLiteral("INSERT INTO %1 (station, subplaylist, {IIF (MySQL,`condition`,condition)}, "
                       "weekday, hour, template) VALUES (:station, :subplaylist, :condition, "
                       ":weekday, :hour, :template)")
            .arg(QLatin1String(kind.AssignmentTable)));
    for (int i = 0; i < upload->GetCount(); ++i) {
        const Ref<IPersistentStorage> element = upload->GetItem(i);
        if (element->GetType() != ptObject)
            throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
        const Ref<IPersistentObject> record = element->AsObject();
        insert->SetIntByName(QStringLiteral("station"), iContext.Station);
        insert->SetIntByName(QStringLiteral("subplaylist"), sub);
        insert->SetStringByName(
            QStringLiteral("condition"), SQLRouteText(record, QStringLiteral("Condition")));
        insert->SetIntByName(
            QStringLiteral("weekday"), SQLRouteWhole(record, QStringLiteral("Day")));
        insert->SetIntByName(QStringLiteral("hour"), SQLRouteWhole(record, QStringLiteral("Hour")));
        // The template's number arrives as text, the form in which GetAssignments gives it out.
        insert->SetIntByName(QStringLiteral("template"),
            SQLRouteNumber(SQLRouteText(record, QStringLiteral("Template"))));
        insert->ExecuteUpdatePrepared();
    }
    return SQLRouteNull();
}

} // namespace

void TTemplateRoutes::AddTo(TSQLRouteTable& ioTable)
{
    // The anchors keep the patterns apart: a path with a number after "items" matches only the
    // second. The handlers read the parentheses by position, as Groups[1] and GroupInt(2), so
    // added ones must not shift them.
    const char* const items = R"(^/templates/(hour|music|transitions)/items$)";
    const char* const item = R"(^/templates/(hour|music|transitions)/items/(\d+)$)";
    const char* const assignment = R"(^/templates/(hour|music|transitions)/assignment/(\d+)$)";
    AddSQLRoute(ioTable, "GET", items, ListTemplates);
    AddSQLRoute(ioTable, "POST", items, PostTemplate);
    AddSQLRoute(ioTable, "GET", item, GetTemplate);
    AddSQLRoute(ioTable, "PUT", item, PutTemplate);
    AddSQLRoute(ioTable, "DELETE", item, DeleteTemplate);
    AddSQLRoute(ioTable, "GET", assignment, GetAssignments);
    AddSQLRoute(ioTable, "PUT", assignment, PutAssignments);
}
