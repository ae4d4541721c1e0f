#include "db/ItemListRoutes.h"

#include "db/ItemDict.h"
#include "db/SQLTempTable.h"

#include "app/DatabaseSearchField.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "platform/sql/SQLIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QRegularExpression>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

using TContext = TSQLRouteContext;

// The text compared by every LIKE of the route: case-blind on PostgreSQL, the database's
// own LIKE elsewhere; the pattern's escape character is "!" on every engine (the default
// differs: none on SQLite, "\" on the servers).
const QString kLike = QStringLiteral("{IIF (PG, ILIKE, LIKE)} :%1 ESCAPE '!'");

QString LikeOf(const QString& iParameter)
{
    return kLike.arg(iParameter);
}

// The text as a LIKE pattern that matches it literally.
QString LikeLiteral(const QString& iText)
{
    QString result;
    result.reserve(iText.size());
    for (const QChar c : iText) {
        if (c == u'!' || c == u'%' || c == u'_')
            result += u'!';
        result += c;
    }
    return result;
}

QString Value(const TContext& iContext, const char* iName)
{
    return iContext.Parameters->GetValue(QLatin1String(iName));
}

// A valued parameter that counts as given when its name is there, even with an empty
// value.
bool HasName(const TContext& iContext, const char* iName)
{
    return iContext.Parameters->IndexOfName(QLatin1String(iName)) >= 0;
}

// A flag: the bare name, so that name=value does not set it.
bool IsFlagSet(const TContext& iContext, const char* iName)
{
    return iContext.Parameters->IndexOf(QLatin1String(iName)) >= 0;
}

TDateTime ReferenceTime(const TContext& iContext)
{
    return ISO8601ToDateTime(Value(iContext, "time"), Now());
}

// Runs "INSERT INTO <table> (idx) <select>" with the given text parameters.
void Collect(const TContext& iContext, const QString& iTable, const QString& iSelect,
    const std::vector<std::pair<const char*, QString>>& iTexts = {})
{
    SQLStatementPtr s
        = iContext.Prepare(QStringLiteral("INSERT INTO %1 (idx) %2").arg(iTable, iSelect));
    for (const auto& [name, value] : iTexts)
        s->SetStringByName(QLatin1String(name), value);
    s->ExecuteUpdatePrepared();
}

// The folder and every folder below it, from one read of the folder table. Rows written
// elsewhere may form a cycle; a folder is taken once.
std::vector<int> FolderSubtree(const TContext& iContext, int iFolder)
{
    std::multimap<int, int> children;
    SQLResultSetPtr r = iContext.Prepare(QStringLiteral("SELECT idx, parent FROM folders"))
                            ->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        children.emplace(r->IsNull(2) ? 0 : r->GetInt(2), r->GetInt(1));
    std::vector<int> result { iFolder };
    std::set<int> seen { iFolder };
    for (std::size_t i = 0; i < result.size(); ++i) {
        const auto [first, last] = children.equal_range(result[i]);
        for (auto it = first; it != last; ++it)
            if (seen.insert(it->second).second)
                result.push_back(it->second);
    }
    return result;
}

// A folder's items with those of the folders below it.
void CollectFolderTree(const TContext& iContext, const QString& iTable, const QString& iFolder)
{
    TSQLTempTable folders(iContext.Connection, iContext.ServerType, false);
    folders.InsertIDs(FolderSubtree(iContext, SQLRouteNumber(iFolder)));
    Collect(iContext, iTable,
        QStringLiteral("SELECT item FROM item_folders WHERE folder IN (SELECT idx FROM %1)")
            .arg(folders.Name()));
}

// Where CollectItems puts the IDs. On PostgreSQL the one select that collects them goes to
// the list as it stands, with its texts (TItemDict::ServeItemListOf): a temporary table,
// made and dropped again by each request, costs the server more than the select. Elsewhere,
// and where the IDs take more than one statement, they go into a temporary table of the
// route, made as it is first named.
class TCollectedIDs {
public:
    explicit TCollectedIDs(const TContext& iContext)
        : fContext(iContext)
    {
    }
    TSQLTempTable& Table()
    {
        if (!fTable)
            fTable.emplace(fContext.Connection, fContext.ServerType, false);
        return *fTable;
    }
    // The IDs of the select (its first column) with the texts bound by name.
    void Collect(
        const QString& iSelect, const std::vector<std::pair<const char*, QString>>& iTexts = {})
    {
        if (fContext.ServerType != stPG && fContext.ServerType != stOldPG) {
            ::Collect(fContext, Table().Name(), iSelect, iTexts);
            return;
        }
        fSelect = QStringLiteral("SELECT idx FROM (%1) c (idx)").arg(iSelect);
        fTexts = iTexts;
    }
    // A list of IDs as it stands, on PostgreSQL: it goes to the load's queries itself.
    void CollectIDs(std::vector<int> iIDs) { fIDs = std::move(iIDs); }
    // The select that Collect kept, or none.
    const QString& Select() const { return fSelect; }
    // The list that CollectIDs kept, or none.
    std::optional<std::vector<int>>& IDs() { return fIDs; }
    void Bind(const SQLStatementPtr& iStatement) const
    {
        for (const auto& [name, value] : fTexts)
            iStatement->SetStringByName(QLatin1String(name), value);
    }

private:
    const TContext& fContext;
    std::optional<TSQLTempTable> fTable;
    QString fSelect;
    std::vector<std::pair<const char*, QString>> fTexts;
    std::optional<std::vector<int>> fIDs;
};

void CollectIDList(const TContext& iContext, TCollectedIDs& ioIDs)
{
    std::vector<int> ids;
    for (const QString& part : Value(iContext, "ids").split(u',')) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok)
            ids.push_back(id);
    }
    if (iContext.ServerType != stPG && iContext.ServerType != stOldPG) {
        ioIDs.Table().InsertIDs(ids);
        return;
    }
    // One array parameter, whatever the count.
    ioIDs.CollectIDs(std::move(ids));
}

void CollectCurrentCampaigns(const TContext& iContext, const QString& iTable)
{
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("INSERT INTO %1 (idx) SELECT DISTINCT item FROM item_campaigns WHERE "
                       "(not_before IS NULL OR not_before<=:now) AND (not_after IS NULL OR "
                       "not_after>:now)")
            .arg(iTable));
    s->SetTimestampByName(QStringLiteral("now"), Now());
    s->ExecuteUpdatePrepared();
}

// The statement's bound values, by name.
struct TBoundValues {
    std::vector<std::pair<QString, QString>> Texts;
    std::vector<std::pair<QString, int>> Numbers;
    std::vector<std::pair<QString, double>> Floats;

    void BindTo(const SQLStatementPtr& iStatement) const
    {
        for (const auto& [name, value] : Texts)
            iStatement->SetStringByName(name, value);
        for (const auto& [name, value] : Numbers)
            iStatement->SetIntByName(name, value);
        for (const auto& [name, value] : Floats)
            iStatement->SetFloatByName(name, value);
    }
};

// The matches of one word: a condition on the row "i" of items, its values named
// after word iIndex. A prefix of the fields, anywhere with FullText; IDs, durations.
QString WordCondition(const TContext& iContext, int iIndex, const QString& iWord,
    TDatabaseSearchFields iFields, TBoundValues& ioValues)
{
    const QString n = QString::number(iIndex);
    const QString literal = LikeLiteral(iWord);
    const QString term = iFields.Contains(dbsfFullText) ? u'%' + literal + u'%' : literal + u'%';
    const QString termName = QStringLiteral("term") + n;
    QStringList conditions;
    for (const auto& [field, column] :
        { std::pair { dbsfArtist, "i.artist" }, std::pair { dbsfTitle, "i.title" },
            std::pair { dbsfComment, "i.comment" }, std::pair { dbsfExternalID, "i.externalid" } })
        if (iFields.Contains(field))
            conditions << QLatin1String(column) + u' ' + LikeOf(termName);
    if (!conditions.isEmpty())
        ioValues.Texts.emplace_back(termName, term);
    bool isID = false;
    const int id = iWord.toInt(&isID);
    if (isID && iFields.Contains(dbsfID)) {
        conditions << QStringLiteral("i.idx=:id") + n;
        ioValues.Numbers.emplace_back(QStringLiteral("id") + n, id);
    }
    if (iFields.Contains(dbsfDuration)) {
        static const QRegularExpression sDuration(
            QStringLiteral(R"(^((>|<)?=?)?\s*(\d[0123456789:]*)(\+(\d+))?)"));
        const QRegularExpressionMatch m = sDuration.match(iWord);
        const double value = m.hasMatch() ? ParseTimeValue(m.captured(3)) : 0;
        if (value > 0) {
            const QString op = m.captured(1);
            if (!op.isEmpty() && op != QLatin1String("=")) {
                // The operator is one of four texts of the pattern, never the word itself.
                conditions << QStringLiteral("i.duration %1 :dur%2").arg(op, n);
                ioValues.Floats.emplace_back(QStringLiteral("dur") + n, value);
            } else {
                bool ok = m.hasCaptured(4);
                int tolerance = ok ? m.captured(5).toInt(&ok) : 1;
                if (!ok)
                    tolerance = 1;
                conditions
                    << QStringLiteral("(i.duration >= :dura%1 AND i.duration < :durb%1)").arg(n);
                ioValues.Floats.emplace_back(QStringLiteral("dura") + n, value);
                ioValues.Floats.emplace_back(QStringLiteral("durb") + n, value + tolerance);
            }
        }
    }
    QStringList names;
    if (iFields.Contains(dbsfStandardAttributes) && !iFields.Contains(dbsfAllAttributes)) {
        const Ref<IStandardAttributeList> list = iContext.Instance->GetStandardAttributes();
        names = list ? list->GetNames()->ToStringArray() : QStringList();
    }
    if (iFields.Contains(dbsfAllAttributes) || !names.isEmpty()) {
        const QString valueName = QStringLiteral("value") + n;
        // PostgreSQL reads the matching attributes once from their trigram index; the
        // others look up each item's attributes by its index and so can stop at a limit.
        const bool pg = iContext.ServerType == stPG || iContext.ServerType == stOldPG;
        QString attribute = (pg ? QStringLiteral("i.idx IN (SELECT a.item FROM item_attributes a "
                                                 "WHERE a.value %1")
                                : QStringLiteral("EXISTS (SELECT 1 FROM item_attributes a WHERE "
                                                 "a.item=i.idx AND a.value %1"))
                                .arg(LikeOf(valueName));
        ioValues.Texts.emplace_back(valueName, term);
        if (!names.isEmpty()) {
            QStringList byName;
            for (int k = 0; k < names.size(); ++k) {
                const QString name = QStringLiteral("name%1_%2").arg(n).arg(k);
                byName << QStringLiteral("a.name=:") + name;
                ioValues.Texts.emplace_back(name, names[k]);
            }
            attribute += QStringLiteral(" AND (") + byName.join(QStringLiteral(" OR ")) + u')';
        }
        conditions << attribute + u')';
    }
    return conditions.isEmpty() ? QStringLiteral("1=0")
                                : u'(' + conditions.join(QStringLiteral(" OR ")) + u')';
}

// Every word must match, each in any of the fields.
void CollectSearch(const TContext& iContext, const QString& iTable, int iLimit)
{
    const TDatabaseSearchFields fields = TEnumSet<TDatabaseSearchField>::FromString(
        Value(iContext, "fields"), TEnumSet<TDatabaseSearchField>::AllValues());
    const QString search = Value(iContext, "search");
    static const QRegularExpression sBlanks(QStringLiteral(R"(\s+)"));
    const QStringList words
        = fields.Contains(dbsfAdvanced) ? search.split(sBlanks) : QStringList { search };
    // One statement over the items, which stops at the limit, where a table of each
    // word's matches would collect every match of every word first.
    TBoundValues values;
    QStringList all;
    for (const QString& word : words)
        if (!word.isEmpty())
            all << WordCondition(iContext, int(all.size()), word, fields, values);
    if (all.isEmpty())
        return;
    const bool mssql = iContext.ServerType == stMSSQL;
    const QString top = iLimit > 0 && mssql ? QStringLiteral("TOP %1 ").arg(iLimit) : QString();
    const QString limit
        = iLimit > 0 && !mssql ? QStringLiteral(" LIMIT %1").arg(iLimit) : QString();
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("INSERT INTO %1 (idx) SELECT %2i.idx FROM items i WHERE %3%4")
            .arg(iTable, top, all.join(QStringLiteral(" AND ")), limit));
    values.BindTo(s);
    s->ExecuteUpdatePrepared();
}

Ref<IPersistentStorage> ItemOfFilename(const TContext& iContext)
{
    const QString filename = Value(iContext, "filename");
    const std::optional<int> id = TItemListRoutes::ItemIDsOfFilenames(iContext, { filename })[0];
    if (!id)
        throw EInvalidRequest(QStringLiteral("Invalid filename: %1").arg(filename));
    if (*id == 0)
        return SQLRouteNull();
    return TItemDict(iContext.Instance, iContext.ServerType, iContext.Connection)
        .LoadItem(QString::number(*id))
        ->Save(0);
}

// The column's names and those of the alternative-names attribute that the configuration
// value names, each with its last use before the reference time.
Ref<IPersistentStorage> NamesWithLastUse(
    const TContext& iContext, const QString& iColumn, const QString& iAlternativeConfig)
{
    const TDateTime slot = ReferenceTime(iContext);
    Ref<IPersistentArray> result = CreatePersistentArray();
    const auto add = [&](const QString& iName, const SQLResultSetPtr& iRows) {
        Ref<IPersistentObject> entry = result->AddObject();
        entry->SetString(QStringLiteral("Name"), iName);
        entry->SetString(QStringLiteral("LastUse"),
            iRows->IsNull(2) ? QString() : DateTimeToISO8601(iRows->GetTimestamp(2), true));
    };
    const auto run = [&](const QString& iSQL) {
        SQLStatementPtr s = iContext.Prepare(iSQL);
        s->SetIntByName(QStringLiteral("station"), iContext.Station);
        s->SetTimestampByName(QStringLiteral("slot"), slot);
        if (iSQL.contains(QLatin1String(":config")))
            s->SetStringByName(QStringLiteral("config"), iAlternativeConfig);
        return s->ExecuteQueryPrepared();
    };
    SQLResultSetPtr r = run(
        QStringLiteral("SELECT i.%1, MAX(p.slot) AS \"slot::DATETIME\" FROM items i LEFT JOIN "
                       "playlist p ON p.station=:station AND p.item=i.idx AND p.slot<:slot GROUP "
                       "BY i.%1 ORDER BY i.%1")
            .arg(iColumn));
    for (bool more = r->First(); more; more = r->Next())
        add(r->IsNull(1) ? QString() : r->GetString(1), r);
    r = run(QStringLiteral(
        "SELECT ia.value, MAX(p.slot) AS \"slot::DATETIME\" FROM item_attributes ia JOIN config c "
        "ON c.name=:config AND c.value=ia.name LEFT JOIN playlist p ON p.station=:station AND "
        "p.item=ia.item AND p.slot<:slot GROUP BY ia.value ORDER BY ia.value"));
    static const QRegularExpression sSeparators(QStringLiteral("[;\r\n]"));
    for (bool more = r->First(); more; more = r->Next()) {
        if (r->IsNull(1))
            continue;
        for (const QString& part : r->GetString(1).split(sSeparators)) {
            const QString name = part.trimmed();
            if (!name.isEmpty())
                add(name, r);
        }
    }
    return result;
}

Ref<IPersistentStorage> Strings(const TContext& iContext, const QString& iSQL,
    const std::vector<std::pair<const char*, QString>>& iTexts = {})
{
    SQLStatementPtr s = iContext.Prepare(iSQL);
    for (const auto& [name, value] : iTexts)
        s->SetStringByName(QLatin1String(name), value);
    Ref<IPersistentArray> result = CreatePersistentArray();
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        result->AddString(r->IsNull(1) ? QString() : r->GetString(1));
    return result;
}

Ref<IPersistentStorage> AttributeValues(const TContext& iContext)
{
    const QString name = Value(iContext, "name");
    const QString prefix = Value(iContext, "prefix");
    if (prefix.isEmpty())
        return Strings(iContext,
            QStringLiteral("SELECT DISTINCT value FROM item_attributes WHERE name=:name ORDER BY "
                           "value"),
            { { "name", name } });
    return Strings(iContext,
        QStringLiteral("SELECT DISTINCT value FROM item_attributes WHERE name=:name AND value "
                       "LIKE :value ESCAPE '!' ORDER BY value"),
        { { "name", name }, { "value", LikeLiteral(prefix) + u'%' } });
}

// Collects the IDs the parameters ask for into ioIDs; false when they ask for
// something else than an item list, which oAnswer then holds. A search may stop at iLimit
// items (0: none).
bool CollectItems(
    const TContext& iContext, TCollectedIDs& ioIDs, int iLimit, Ref<IPersistentStorage>& oAnswer)
{
    const QString folder = Value(iContext, "folder");
    const QString attribute = Value(iContext, "attribute");
    const QString value = Value(iContext, "value");
    const QString prefix = Value(iContext, "prefix");
    const QString withCampaign = Value(iContext, "withcampaign");
    if (folder == QLatin1String("unsorted")) {
        ioIDs.Collect(
            QStringLiteral("SELECT idx FROM items i WHERE NOT EXISTS (SELECT 1 FROM item_folders "
                           "WHERE item=i.idx)"));
    } else if (!folder.isEmpty()) {
        // One folder alone is listed before it comes here (see GetItems).
        CollectFolderTree(iContext, ioIDs.Table().Name(), folder);
    } else if (HasName(iContext, "artist")) {
        ioIDs.Collect(QStringLiteral("SELECT DISTINCT idx FROM items WHERE artist=:artist"),
            { { "artist", Value(iContext, "artist") } });
    } else if (!attribute.isEmpty() && !value.isEmpty()) {
        ioIDs.Collect(
            QStringLiteral(
                "SELECT DISTINCT item FROM item_attributes WHERE name=:name AND value=:value"),
            { { "name", attribute }, { "value", value } });
    } else if (!attribute.isEmpty() && !prefix.isEmpty()) {
        ioIDs.Collect(
            QStringLiteral("SELECT DISTINCT item FROM item_attributes WHERE name=:name AND value "
                           "LIKE :value ESCAPE '!'"),
            { { "name", attribute }, { "value", LikeLiteral(prefix) + u'%' } });
    } else if (!attribute.isEmpty()) {
        ioIDs.Collect(QStringLiteral("SELECT DISTINCT item FROM item_attributes WHERE name=:name"),
            { { "name", attribute } });
    } else if (const QString storage = Value(iContext, "storage"); !storage.isEmpty()) {
        SQLStatementPtr s = iContext.Prepare(
            QStringLiteral("INSERT INTO %1 (idx) SELECT DISTINCT idx FROM items WHERE "
                           "storage=:storage")
                .arg(ioIDs.Table().Name()));
        s->SetIntByName(QStringLiteral("storage"), SQLRouteNumber(storage));
        s->ExecuteUpdatePrepared();
    } else if (HasName(iContext, "externalid")) {
        ioIDs.Collect(QStringLiteral("SELECT DISTINCT idx FROM items WHERE externalid=:externalid"),
            { { "externalid", Value(iContext, "externalid") } });
    } else if (const QString type = Value(iContext, "type"); !type.isEmpty()) {
        const TPlaylistItemType t = TEnum<TPlaylistItemType>::FromKey(type, pitUnknown);
        if (t == pitUnknown)
            ioIDs.Collect(QStringLiteral("SELECT DISTINCT idx FROM items WHERE type IS NULL"));
        else
            ioIDs.Collect(QStringLiteral("SELECT DISTINCT idx FROM items WHERE type=:type"),
                { { "type", TEnum<TPlaylistItemType>::ToKey(t) } });
    } else if (const QString xmlType = Value(iContext, "class"); !xmlType.isEmpty()) {
        ioIDs.Collect(QStringLiteral("SELECT DISTINCT idx FROM items WHERE xmltype=:xmltype"),
            { { "xmltype", xmlType } });
    } else if (withCampaign == QLatin1String("all")) {
        ioIDs.Collect(QStringLiteral("SELECT DISTINCT item FROM item_campaigns"));
    } else if (withCampaign == QLatin1String("current")) {
        CollectCurrentCampaigns(iContext, ioIDs.Table().Name());
    } else if (HasName(iContext, "ids")) {
        CollectIDList(iContext, ioIDs);
    } else if (!Value(iContext, "search").isEmpty()) {
        CollectSearch(iContext, ioIDs.Table().Name(), iLimit);
    } else if (!Value(iContext, "filename").isEmpty()) {
        oAnswer = ItemOfFilename(iContext);
        return false;
    } else if (IsFlagSet(iContext, "artists")) {
        oAnswer = NamesWithLastUse(
            iContext, QStringLiteral("artist"), QStringLiteral("AlternativeArtistsAttribute"));
        return false;
    } else if (IsFlagSet(iContext, "titles")) {
        oAnswer = NamesWithLastUse(
            iContext, QStringLiteral("title"), QStringLiteral("AlternativeTitlesAttribute"));
        return false;
    } else if (IsFlagSet(iContext, "attributes")) {
        oAnswer = Strings(iContext,
            QStringLiteral("SELECT DISTINCT name FROM item_attributes ORDER BY name {IF "
                           "SQLite}COLLATE NOCASE{FI}"));
        return false;
    } else if (IsFlagSet(iContext, "attributevalues")) {
        oAnswer = AttributeValues(iContext);
        return false;
    } else {
        ioIDs.Collect(QStringLiteral("SELECT idx FROM items"));
    }
    return true;
}

Ref<IPersistentStorage> GetItems(TContext& iContext)
{
    TItemListOptions options;
    options.FilterID = Value(iContext, "id");
    options.Slot = ReferenceTime(iContext);
    options.WithIcons = Value(iContext, "icons") == QLatin1String("true");
    options.Sorted = Value(iContext, "sorted") != QLatin1String("false");
    bool ok = false;
    options.Limit = Value(iContext, "limit").toInt(&ok);
    if (!ok || options.Limit < 0)
        options.Limit = 0;
    options.Station = iContext.Station;
    options.AsText = iContext.Request.AnswerAsText;
    TItemDict dict(iContext.Instance, iContext.ServerType, iContext.Connection);
    // The items of one folder go to the list straight from the folder's index: the key
    // of the memberships names each item once.
    if (const QString folder = Value(iContext, "folder"); !folder.isEmpty()
        && folder != QLatin1String("unsorted")
        && Value(iContext, "recursive") != QLatin1String("true")) {
        const int id = SQLRouteNumber(folder);
        SQLRouteReadsOnly(iContext);
        return dict.ServeItemListOf(
            QStringLiteral("SELECT item AS idx FROM item_folders WHERE folder=:folder"),
            [id](const SQLStatementPtr& iStatement) {
                iStatement->SetIntByName(QStringLiteral("folder"), id);
            },
            options);
    }
    TCollectedIDs ids(iContext);
    Ref<IPersistentStorage> answer;
    // A search may stop at the limit; with an ID filter the limit does not apply.
    if (!CollectItems(iContext, ids, options.FilterID.isEmpty() ? options.Limit : 0, answer))
        return answer;
    if (ids.IDs()) {
        // Nothing ran yet: the IDs go to the list as they stand.
        SQLRouteReadsOnly(iContext);
        return dict.ServeItemListOfIDs(std::move(*ids.IDs()), options);
    }
    if (!ids.Select().isEmpty()) {
        // Nothing ran yet: the select goes to the list as it stands.
        SQLRouteReadsOnly(iContext);
        return dict.ServeItemListOf(
            ids.Select(), [&](const SQLStatementPtr& iStatement) { ids.Bind(iStatement); },
            options);
    }
    return dict.ServeItemList(ids.Table().Name(), options);
}

// Whether MySQL compares the items' file names without case (the "_ci" collations, every
// server's default).
bool MySQLFilenamesCaseBlind(const TContext& iContext)
{
    try {
        SQLResultSetPtr r = iContext
                                .Prepare(QStringLiteral(
                                    "SELECT COLLATION_NAME FROM information_schema.COLUMNS WHERE "
                                    "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='items' AND "
                                    "COLUMN_NAME='filename'"))
                                ->ExecuteQueryPrepared();
        return r->First() && r->GetString(1).endsWith(QLatin1String("_ci"), Qt::CaseInsensitive);
    } catch (const ESQLError&) {
        return false;
    }
}

// The condition that an item's file name is :filename or :filename2 with case ignored, as
// each engine's LIKE (ILIKE on PostgreSQL) ignores it, in a form the engine answers from an
// index on the storage and the name: SQLite's NOCASE folds the letters its LIKE folds,
// PostgreSQL's ILIKE compares what lower() gives (the index holds lower(filename)). MySQL
// takes names lowered by the caller: a case-blind collation finds the few rows equal to
// them from the plain index and LOWER() checks those as before; another collation reads
// the storage's items.
QString FilenameCondition(const TContext& iContext, bool iMySQL)
{
    if (iMySQL) {
        const QString lowered
            = QStringLiteral("(LOWER(filename)=:filename OR LOWER(filename)=:filename2)");
        return MySQLFilenamesCaseBlind(iContext)
            ? QStringLiteral("(filename=:filename OR filename=:filename2) AND ") + lowered
            : lowered;
    }
    if (iContext.ServerType == stPG || iContext.ServerType == stOldPG)
        return QStringLiteral("lower(filename) IN (lower(:filename), lower(:filename2))");
    if (iContext.ServerType == stSQLite)
        return QStringLiteral("filename COLLATE NOCASE IN (:filename, :filename2)");
    // Elsewhere the names go as LIKE patterns that match them literally.
    return QStringLiteral("(filename %1 OR filename %2)")
        .arg(LikeOf(QStringLiteral("filename")), LikeOf(QStringLiteral("filename2")));
}

} // namespace

void TItemListRoutes::AddTo(TSQLRouteTable& ioTable)
{
    AddSQLRoute(ioTable, "GET", R"(^/items$)", GetItems);
}

std::vector<std::optional<int>> TItemListRoutes::ItemIDsOfFilenames(
    const TSQLRouteContext& iContext, const QStringList& iFilenames)
{
    static const QRegularExpression sStorageFile(QStringLiteral(R"(^/storages/(\d+)/files/(.*)$)"));
    const bool mysql = iContext.ServerType == stMySQL || iContext.ServerType == stOldMySQL;
    const bool pattern = iContext.ServerType == stMSSQL;
    // One statement for all the names.
    SQLStatementPtr s;
    std::vector<std::optional<int>> result;
    for (const QString& filename : iFilenames) {
        const QRegularExpressionMatch m = sStorageFile.match(filename);
        if (!m.hasMatch()) {
            result.emplace_back();
            continue;
        }
        const QString name1 = m.captured(2);
        const QString name2 = QString(name1).replace(u'/', u'\\');
        if (!s)
            s = iContext.Prepare(QStringLiteral("SELECT idx FROM items WHERE storage=:storage AND ")
                + FilenameCondition(iContext, mysql));
        s->SetIntByName(QStringLiteral("storage"), SQLRouteNumber(m.captured(1)));
        const auto bound = [&](const QString& iName) {
            return mysql ? iName.toLower() : pattern ? LikeLiteral(iName) : iName;
        };
        s->SetStringByName(QStringLiteral("filename"), bound(name1));
        s->SetStringByName(QStringLiteral("filename2"), bound(name2));
        SQLResultSetPtr r = s->ExecuteQueryPrepared();
        result.emplace_back(r->First() ? r->GetInt(1) : 0);
    }
    return result;
}
