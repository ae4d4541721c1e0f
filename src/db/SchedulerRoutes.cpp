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

TDateTime ReferenceTime(const TContext& iContext)
{
    return ISO8601ToDateTime(iContext.Parameters->GetValue(QStringLiteral("time")), 0);
}

QString ConfigValue(const TContext& iContext, const QString& iName)
{
    SQLStatementPtr s
        = iContext.Prepare(QStringLiteral("SELECT value FROM config WHERE name=:name"));
    s->SetStringByName(QStringLiteral("name"), iName);
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    return r->First() && !r->IsNull(1) ? r->GetString(1) : QString();
}

// The folder and, when asked, every folder below it. The rows never form a cycle, but
// the walk remembers what it saw all the same.
std::vector<int> FolderAndSubfolders(const TContext& iContext, int iFolder, bool iRecursive)
{
    std::vector<int> result { iFolder };
    if (!iRecursive)
        return result;
    std::multimap<int, int> children;
    SQLResultSetPtr r = iContext
                            .Prepare(QStringLiteral("SELECT idx, parent FROM folders "
                                                    "WHERE parent IS NOT NULL"))
                            ->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        children.emplace(r->GetInt(2), r->GetInt(1));
    std::set<int> seen { iFolder };
    for (std::size_t i = 0; i < result.size(); ++i) {
        const auto [first, last] = children.equal_range(result[i]);
        for (auto it = first; it != last; ++it)
            if (seen.insert(it->second).second)
                result.push_back(it->second);
    }
    return result;
}

Ref<IPersistentStorage> FolderItems(TContext& iContext)
{
    const int folder = SQLRouteNumber(iContext.Parameters->GetValue(QStringLiteral("folder")));
    const bool recursive
        = iContext.Parameters->GetValue(QStringLiteral("recursive")) == QLatin1String("true");
    TSQLTempTable ids(iContext.Connection, iContext.ServerType, false);
    SQLStatementPtr insert
        = iContext.Prepare(QStringLiteral("INSERT INTO %1 (idx) SELECT item FROM item_folders "
                                          "WHERE folder=:folder")
                               .arg(ids.Name()));
    for (int id : FolderAndSubfolders(iContext, folder, recursive)) {
        insert->SetIntByName(QStringLiteral("folder"), id);
        insert->ExecuteUpdatePrepared();
    }
    TItemListOptions options;
    options.Slot = ReferenceTime(iContext);
    options.Station = iContext.Station;
    options.WithIcons
        = iContext.Parameters->GetValue(QStringLiteral("icons")) == QLatin1String("true");
    return TItemDict(iContext.Instance, iContext.ServerType, iContext.Connection)
        .ServeItemList(ids.Name(), options);
}

// Each distinct value of the item column and of the item attribute named by the
// configuration value, with its last use.
Ref<IPersistentStorage> NamesWithLastUse(
    TContext& iContext, const QString& iColumn, const QString& iAttributeConfig)
{
    const TDateTime time = ReferenceTime(iContext);
    std::map<QString, TDateTime> lastUse;
    const auto collect = [&](const SQLStatementPtr& iStatement) {
        iStatement->SetIntByName(QStringLiteral("station"), iContext.Station);
        iStatement->SetTimestampByName(QStringLiteral("slot"), time);
        SQLResultSetPtr r = iStatement->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next()) {
            const QString name = r->IsNull(1) ? QString() : r->GetString(1);
            TDateTime& use = lastUse[name];
            if (!r->IsNull(2))
                use = std::max(use, r->GetTimestamp(2));
        }
    };
    collect(iContext.Prepare(
        QStringLiteral("SELECT i.%1, MAX(p.slot) AS \"lastuse::DATETIME\" FROM items i LEFT JOIN "
                       "playlist p ON p.item=i.idx AND p.station=:station AND p.slot<:slot "
                       "GROUP BY i.%1")
            .arg(iColumn)));
    const QString attribute = ConfigValue(iContext, iAttributeConfig);
    if (!attribute.isEmpty()) {
        SQLStatementPtr s = iContext.Prepare(
            QStringLiteral("SELECT a.value, MAX(p.slot) AS \"lastuse::DATETIME\" FROM "
                           "item_attributes a LEFT JOIN playlist p ON p.item=a.item AND "
                           "p.station=:station AND p.slot<:slot WHERE a.name=:name GROUP BY "
                           "a.value"));
        s->SetStringByName(QStringLiteral("name"), attribute);
        collect(s);
    }
    Ref<IPersistentArray> result = CreatePersistentArray();
    for (const auto& [name, use] : lastUse) {
        Ref<IPersistentObject> entry = result->AddObject();
        entry->SetString(QStringLiteral("Name"), name);
        entry->SetString(
            QStringLiteral("LastUse"), use > 0 ? DateTimeToISO8601(use, true) : QString());
    }
    return result;
}

Ref<IPersistentStorage> GetItemList(TContext& iContext)
{
    const Ref<IStrings>& p = iContext.Parameters;
    if (!p->GetValue(QStringLiteral("folder")).isEmpty())
        return FolderItems(iContext);
    if (p->IndexOf(QStringLiteral("artists")) >= 0
        || p->IndexOfName(QStringLiteral("artists")) >= 0)
        return NamesWithLastUse(
            iContext, QStringLiteral("artist"), QStringLiteral("AlternativeArtistsAttribute"));
    if (p->IndexOf(QStringLiteral("titles")) >= 0 || p->IndexOfName(QStringLiteral("titles")) >= 0)
        return NamesWithLastUse(
            iContext, QStringLiteral("title"), QStringLiteral("AlternativeTitlesAttribute"));
    throw EDBBackendException404();
}

struct TTemplateKind {
    const char* Table;
    std::function<Ref<ISerializable>(const Ref<IInstanceData>&)> Create;
    // Sets number, name and description.
    std::function<void(const Ref<ISerializable>&, const QString&, const QString&, const QString&)>
        SetRecord;
};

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
    if (!xml.trimmed().isEmpty())
        object->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    kind.SetRecord(object, iContext.Groups[2], r->IsNull(1) ? QString() : r->GetString(1),
        r->IsNull(2) ? QString() : r->GetString(2));
    return object->Save(0);
}

Ref<IPersistentStorage> PostTemplate(TContext& iContext)
{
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
    insert->SetMemoByName(QStringLiteral("xmldata"), object->GetXML(false));
    const QString id = QString::number(insert->ExecuteInsert());
    kind.SetRecord(object, id, name, description);
    // The number is no part of the template's own form.
    Ref<IPersistentStorage> answer = object->Save(0);
    answer->AsObject()->SetString(QStringLiteral("ID"), id);
    return answer;
}

} // namespace

void TSchedulerRoutes::AddTo(TSQLRouteTable& ioTable)
{
    AddSQLRoute(ioTable, "GET", R"(^/items$)", GetItemList);
    AddSQLRoute(
        ioTable, "GET", R"(^/templates/(hour|music|transitions)/items/(\d+)$)", GetTemplate);
    AddSQLRoute(ioTable, "POST", R"(^/templates/(hour|music|transitions)/items$)", PostTemplate);
}
