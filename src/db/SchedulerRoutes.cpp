/*
 * Serves scheduler templates from three tables through one pair of handlers. The first group of
 * the matched path picks a TTemplateKind, which supplies the table name, makes an empty template
 * object and writes the record's columns into it. GET fills that object from the stored XML and
 * POST from the uploaded document, and both answer with the object saved to a storage. The
 * handlers keep no state between requests apart from the constant kinds.
 */
#include "db/SchedulerRoutes.h"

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

// What differs between the three sorts of template, so that the handlers need no branches. Table
// goes into the SQL text unescaped and must be a fixed name, never text of a request.
struct TTemplateKind {
    const char* Table;
    std::function<Ref<ISerializable>(const Ref<IInstanceData>&)> Create;
    // Sets number, name and description.
    std::function<void(const Ref<ISerializable>&, const QString&, const QString&, const QString&)>
        SetRecord;
};

// Builds the kind for one class and its interface. The new object is handed on as the
// ISerializable of TIntf, and SetRecord asks that object for TIntf again. Only the pointer iTable
// is kept, so it has to be a literal or live as long.
template <class TClass, class TIntf> TTemplateKind KindOf(const char* iTable)
{
    return { iTable,
        [](const Ref<IInstanceData>& iInstance) {
            return Ref<ISerializable>(static_cast<TIntf*>(NewObject<TClass>(iInstance)));
        },
        [](const Ref<ISerializable>& iObject, const QString& iID, const QString& iName,
            const QString& iDescription) {
            Ref<TIntf> t = Supports<TIntf>(iObject);
            t->SetID(iID);
            t->SetName(iName);
            t->SetDescription(iDescription);
        } };
}

// The kinds are built on the first call and live until the program ends, so the reference stays
// valid. Any word but "hour" and "music" gives transitions; the route patterns admit only the
// three.
const TTemplateKind& KindOfPath(const QString& iKind)
{
    static const TTemplateKind sHour = KindOf<TDBTemplate, IDBTemplate>("templates");
    static const TTemplateKind sMusic
        = KindOf<TDBMusicTemplate, IDBMusicTemplate>("musictemplates");
    static const TTemplateKind sTransitions
        = KindOf<TDBTransitionTemplate, IDBTransitionTemplate>("transitiontemplates");
    if (iKind == QLatin1String("hour"))
        return sHour;
    if (iKind == QLatin1String("music"))
        return sMusic;
    return sTransitions;
}

Ref<IPersistentStorage> GetTemplate(TContext& iContext)
{
    const TTemplateKind& kind = KindOfPath(iContext.Groups[1]);
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("SELECT name, description, xmldata FROM %1 WHERE idx=:idx")
            .arg(QLatin1String(kind.Table)));
    s->SetIntByName(QStringLiteral("idx"), iContext.GroupInt(2));
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    if (!r->First())
        throw EDBBackendException404(QStringLiteral("Invalid ID: %1").arg(iContext.Groups[2]));
    Ref<ISerializable> object = kind.Create(iContext.Instance);
    const QString xml = r->IsNull(3) ? QString() : r->GetString(3);
    // A record with null or blank XML is answered as a newly created template with its number,
    // name and description.
    if (!xml.trimmed().isEmpty())
        object->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    // After the XML is loaded, so that the columns win over a name or description the XML may
    // hold.
    kind.SetRecord(object, iContext.Groups[2], r->IsNull(1) ? QString() : r->GetString(1),
        r->IsNull(2) ? QString() : r->GetString(2));
    return object->Save(0);
}

Ref<IPersistentStorage> PostTemplate(TContext& iContext)
{
    // Checked before the upload is looked at or anything is written.
    iContext.Permissions->RequireUserLevel(QString(), ulManager, QString());
    const TTemplateKind& kind = KindOfPath(iContext.Groups[1]);
    Ref<IPersistentObject> upload = iContext.RequireUploadDocument(ptObject)->AsObject();
    Ref<ISerializable> object = kind.Create(iContext.Instance);
    object->Load(upload);
    const QString name = SQLRouteText(upload, QStringLiteral("Name"));
    const QString description = SQLRouteText(upload, QStringLiteral("Description"));
    SQLInsertStatementPtr insert
        = iContext.Connection->PrepareInsertStatement(QStringLiteral("idx"),
            QStringLiteral("INSERT INTO %1 (name, description, xmldata) VALUES (:name, "
                           ":description, :xmldata)")
                .arg(QLatin1String(kind.Table)));
    insert->SetStringByName(QStringLiteral("name"), name);
    insert->SetStringByName(QStringLiteral("description"), description);
    // The XML comes from the loaded object, not from the upload as sent, so it has the form that
    // GetTemplate reads back.
    insert->SetMemoByName(QStringLiteral("xmldata"), object->GetXML(false));
    const QString id = QString::number(insert->ExecuteInsert());
    // The number exists only after the insert, so the stored XML is written without it.
    kind.SetRecord(object, id, name, description);
    // The number is no part of the template's own form.
    Ref<IPersistentStorage> answer = object->Save(0);
    answer->AsObject()->SetString(QStringLiteral("ID"), id);
    return answer;
}

} // namespace

void TSchedulerRoutes::AddTo(TSQLRouteTable& ioTable)
{
    // For "/templates/music/items/12" group 1 is "music" and group 2 is "12"; the POST pattern has
    // group 1 only.
    AddSQLRoute(
        ioTable, "GET", R"(^/templates/(hour|music|transitions)/items/(\d+)$)", GetTemplate);
    AddSQLRoute(ioTable, "POST", R"(^/templates/(hour|music|transitions)/items$)", PostTemplate);
}
