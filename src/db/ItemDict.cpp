#include "db/ItemDict.h"

#include "db/ContentPositions.h"
#include "db/intf/DBTypes.h"
#include "db/ItemRow.h"
#include "db/ItemRowRecord.h"
#include "db/SQLTempTable.h"
#include "playlist/ErrorPlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObject.h"
#include "core/InstanceObjectIntf.h"
#include "core/JSONTextWriter.h"
#include "core/Mutex.h"
#include "core/PersistentArrayText.h"
#include "core/PersistentStorage.h"
#include "core/PersistentStorageIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/TextOrderKey.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The class whose records are made straight from the rows.
constexpr char kFileClass[] = "File";

// The content result set's columns.
enum { ccItem = 1, ccPos, ccSubItem, ccXMLData };

// The item rows made into items at a time while the server makes the rest.
constexpr int kRowsPart = 250;

// The value kept for a key among a few, made by iMake on first use. Rows name the same few
// keys over and over: comparing them costs less than hashing each row's.
template <class V, class TMake>
const V& FewKeysValue(
    std::vector<std::pair<QString, V>>& ioValues, const QString& iKey, TMake&& iMake)
{
    for (const auto& [key, value] : ioValues)
        if (key == iKey)
            return value;
    V value = iMake(iKey);
    return ioValues.emplace_back(iKey, std::move(value)).second;
}

// The rows of the first query of one batch, then those of the first query of another, as
// the rows of one query, read in parts (NextRows); the batches' later results stay theirs.
class TJoinedRows : public ISQLQueryBatch {
public:
    TJoinedRows(ISQLQueryBatch& iFirst, ISQLQueryBatch& iSecond)
        : fFirst(iFirst)
        , fSecond(iSecond)
    {
    }
    SQLResultSetPtr NextResult() override
    {
        throw ESQLError(QStringLiteral("Joined rows are read in parts"));
    }
    SQLResultSetPtr NextRows(int iMaxRows, bool& oLast) override
    {
        if (fInSecond)
            return fSecond.NextRows(iMaxRows, oLast);
        SQLResultSetPtr rows = fFirst.NextRows(iMaxRows, fInSecond);
        oLast = false;
        return rows;
    }

private:
    ISQLQueryBatch& fFirst;
    ISQLQueryBatch& fSecond;
    bool fInSecond = false;
};

// The results of queries of several batches in one order: each comes from the batch at its
// place in the order, each batch giving its own in its own order.
class TRoutedResults : public ISQLQueryBatch {
public:
    explicit TRoutedResults(std::vector<ISQLQueryBatch*> iOrder)
        : fOrder(std::move(iOrder))
    {
    }
    SQLResultSetPtr NextResult() override { return Current().NextResult(); }
    SQLResultSetPtr NextRows(int iMaxRows, bool& oLast) override
    {
        ISQLQueryBatch& batch = *fOrder.at(fAt);
        SQLResultSetPtr rows = batch.NextRows(iMaxRows, oLast);
        if (oLast)
            ++fAt;
        return rows;
    }

private:
    ISQLQueryBatch& Current()
    {
        if (fAt >= fOrder.size())
            throw ESQLError(QStringLiteral("No query result left in the batch"));
        return *fOrder[fAt++];
    }
    std::vector<ISQLQueryBatch*> fOrder;
    std::size_t fAt = 0;
};

// The IDs of an array's text ("{1,2,3,4}") in two halves, each an array's text, the
// earlier IDs in the first.
void SplitIDs(const QString& iArray, QString& oEarlier, QString& oLater)
{
    const QStringView ids = QStringView(iArray).sliced(1, iArray.size() - 2);
    const qsizetype count = ids.isEmpty() ? 0 : ids.count(u',') + 1;
    qsizetype at = -1;
    for (qsizetype commas = 0; commas < count / 2; ++commas)
        at = ids.indexOf(u',', at + 1);
    if (at < 0) {
        oEarlier = QStringLiteral("{}");
        oLater = iArray;
        return;
    }
    oEarlier = QString(u'{').append(ids.first(at)).append(u'}');
    oLater = QString(u'{').append(ids.sliced(at + 1)).append(u'}');
}

// The end of the run of pairs from iAt (not the end) whose first is the same as iAt's.
template <typename TIterator> TIterator EndOfRun(TIterator iAt, TIterator iEnd)
{
    TIterator end = iAt;
    while (end != iEnd && end->first == iAt->first)
        ++end;
    return end;
}

// Requested items up to this many are loaded without an index on the work table.
constexpr int kUnindexedRows = 1000;

// From this many requested items on, a PostgreSQL list reads part of its rows on a second
// session of the server (ISQLConnection::ExecuteQueriesBeside): the server's work on them,
// not ours, is what a long list waits for. A shorter one gains less than the second
// backend costs a server that many clients keep busy.
constexpr int kBesideRows = 2000;

// From this many requested items on, the item rows of a PostgreSQL list of arrays stream
// in as the server makes them.
constexpr int kStreamedRows = 2000;

// The work table of the arrays of ReadWorkArrays, and the conditions that an item is of
// it or one of its requested ones.
const char kWorkOfArrays[] = "(SELECT unnest(CAST(:qvrequested AS INT[])) AS idx, 1 AS requested "
                             "UNION ALL SELECT unnest(CAST(:qvcontent AS INT[])), 0)";
const char kInWorkArray[] = " = ANY(CAST(:qvwork AS INT[]))";
const char kInRequestedArray[] = " = ANY(CAST(:qvrequested AS INT[]))";

// Runs End as it goes.
template <class F> struct TAtEnd {
    F End;
    ~TAtEnd() { End(); }
};
template <class F> TAtEnd(F) -> TAtEnd<F>;

bool IsMySQL(TDBSQLServerType iServerType)
{
    return iServerType == stMySQL || iServerType == stOldMySQL;
}

// The rows of a result (its first column an item ID) by item, in the order they came; the
// rows iCounts tells, where it is given.
class TItemRows {
public:
    explicit TItemRows(SQLResultSetPtr iRows)
        : TItemRows(std::move(iRows), [](ISQLResultSet&) { return true; })
    {
    }
    template <class F>
    TItemRows(SQLResultSetPtr iRows, const F& iCounts)
        : fRows(std::move(iRows))
    {
        if (!fRows)
            return;
        fIndex.reserve(std::size_t(std::max(0, fRows->GetCount())));
        for (bool more = fRows->First(); more; more = fRows->Next())
            if (iCounts(*fRows))
                fIndex.emplace_back(fRows->GetInt(1), fRows->GetCurrentRow());
        // The rows mostly come by item already (the engine walks the work table's key).
        const auto byItem = [](const auto& a, const auto& b) { return a.first < b.first; };
        if (!std::is_sorted(fIndex.begin(), fIndex.end(), byItem))
            std::stable_sort(fIndex.begin(), fIndex.end(), byItem);
    }
    // (item, row), by item.
    const std::vector<std::pair<int, int>>& Index() const { return fIndex; }
    // Whether an item has more than one row.
    bool Repeats() const
    {
        return std::adjacent_find(fIndex.begin(), fIndex.end(), [](const auto& a, const auto& b) {
            return a.first == b.first;
        }) != fIndex.end();
    }
    bool Contains(int iID) const
    {
        auto it = std::lower_bound(fIndex.begin(), fIndex.end(), iID,
            [](const std::pair<int, int>& a, int id) { return a.first < id; });
        return it != fIndex.end() && it->first == iID;
    }
    // Calls iEach with the result on each row of the item.
    template <class F> void ForEach(int iID, const F& iEach) const
    {
        auto it = std::lower_bound(fIndex.begin(), fIndex.end(), iID,
            [](const std::pair<int, int>& a, int id) { return a.first < id; });
        for (; it != fIndex.end() && it->first == iID; ++it) {
            fRows->Seek(it->second);
            iEach(*fRows);
        }
    }

private:
    SQLResultSetPtr fRows;
    // (item, row), by item.
    std::vector<std::pair<int, int>> fIndex;
};

} // namespace

// The ISO 8601 text of the date-time asked for last, made again only for another value:
// items added or changed together share their times, and so one text.
class TISOText {
public:
    const QString& Of(TDateTime iValue)
    {
        if (!fMade || iValue != fValue) {
            fText = DateTimeToISO8601(iValue, true);
            fValue = iValue;
            fMade = true;
        }
        return fText;
    }

private:
    bool fMade = false;
    TDateTime fValue = 0;
    QString fText;
};

namespace {

QString ErrorText(const std::exception& iError)
{
    if (const auto* e = dynamic_cast<const Exception*>(&iError))
        return e->Message();
    if (const auto* e = dynamic_cast<const ESQLError*>(&iError))
        return e->Message();
    return QString::fromUtf8(iError.what());
}

// A kind the content list does not take (stored by an older version) becomes an error
// item in its place.
void AddContentItem(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iContent,
    const Ref<IPlaylistItem>& iItem)
{
    try {
        iContent->Add(iItem);
    } catch (const std::exception& e) {
        iContent->Add(TErrorPlaylistItem::CreateWithMessage(iInstance, ErrorText(e)));
    }
}

void LoadIconRow(ISQLResultSet& iRow, IPlaylistItem& ioItem)
{
    ioItem.SetIconFilename(iRow.GetString(2));
    if (!iRow.IsNull(3))
        ioItem.SetIconData(Base64ToBytes(iRow.GetMemo(3)));
}

// The cue data of the row (item, class, xmldata) added to the item, where it takes it.
void LoadCueDataRow(const Ref<IInstanceData>& iInstance, ISQLResultSet& iRow, IPlaylistItem& ioItem,
    const QList<Ref<IFactoryClass>>& iClasses)
{
    if (!ioItem.IsCueable())
        return;
    const QString className = iRow.GetString(2);
    if (className == QLatin1String("TContainerPlaylistItemMetadata"))
        return;
    try {
        Ref<ICueDataItem> cue;
        for (const Ref<IFactoryClass>& cueClass : iClasses)
            if (cueClass->SupportsClassID(className)) {
                cue = Supports<ICueDataItem>(cueClass->CreateInstance(iInstance));
                break;
            }
        if (!cue)
            return;
        Ref<ISXMLNode> root = CreateXMLDocFromXML(iRow.GetMemo(3))->GetDocumentElement();
        if (!root)
            return;
        cue->LoadFromXML(root);
        ioItem.GetCueData()->Add(cue);
    } catch (const std::exception&) {
        // A marker that cannot be restored is left out.
    }
}

} // namespace

// One item of the working dictionary.
struct TItemDict::TWorkEntry {
    int ID = 0;
    Ref<IPlaylistItem> Item;
    TDateTime Created = 0;
    TDateTime Updated = 0;
    // Asked for, not only reached as content of a container.
    bool Requested = false;
    bool ContentProcessed = false;
    // The recursion guard while the content is being filled in.
    bool ContentProcessing = false;
    // Made from its row (not an error item).
    bool Restored = false;
    int FirstContentRow = -1;
    int ContentRowCount = 0;
    // Where the record is made straight from the row (see LoadRows), the row until then
    // (its part of the rows and its place in it), then the record; the item stays none.
    SQLResultSetPtr Rows;
    int Row = -1;
    Ref<IPersistentObject> Record;
};

// The working dictionary: its entries by ascending ID, as the rows came (by the work
// table's order) or sorted once they are all in. A sorted array: a map's nodes cost a block
// and a cache miss each.
struct TItemDict::TWork {
    using TEntries = std::vector<std::pair<int, TWorkEntry>>;

    TEntries::iterator begin() { return fEntries.begin(); }
    TEntries::iterator end() { return fEntries.end(); }
    TEntries::iterator find(int iID)
    {
        auto it = std::lower_bound(fEntries.begin(), fEntries.end(), iID,
            [](const std::pair<int, TWorkEntry>& a, int id) { return a.first < id; });
        return it != fEntries.end() && it->first == iID ? it : fEntries.end();
    }
    // Adds the entry; one of an ID already there replaces it once Seal ran.
    void Put(TWorkEntry&& iEntry)
    {
        const int id = iEntry.ID;
        if (!fEntries.empty() && fEntries.back().first >= id)
            fSorted = false;
        fEntries.emplace_back(id, std::move(iEntry));
    }
    // Puts the entries in order, the last of an ID kept; before the first lookup.
    void Seal()
    {
        if (fSorted)
            return;
        std::stable_sort(fEntries.begin(), fEntries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
        TEntries kept;
        kept.reserve(fEntries.size());
        for (auto& entry : fEntries)
            if (!kept.empty() && kept.back().first == entry.first)
                kept.back() = std::move(entry);
            else
                kept.push_back(std::move(entry));
        fEntries = std::move(kept);
        fSorted = true;
    }

private:
    TEntries fEntries;
    bool fSorted = true;
};

// The results that come after the item rows where the server works ahead, and before
// them elsewhere. Where they come first, a requested item that no container of the load
// holds or is needs nothing more once its row is read: with Each set it is finished then,
// its record made and both handed over, and the item is let go of before the next is
// made.
struct TItemDict::TAhead {
    bool WithIcons = false;
    SQLResultSetPtr Icons;
    SQLResultSetPtr CueData;
    SQLResultSetPtr Content;
    // Set where they came before the item rows.
    bool Early = false;
    // Set where the caller keeps no item: records may be made straight from the rows.
    bool ItemsGoWithTheCall = false;
    // The rest only where they came first and items are handed over early.
    const TEachItem* Each = nullptr;
    TISOText* Created = nullptr;
    TISOText* Updated = nullptr;
    std::optional<TItemRows> IconRows;
    std::optional<TItemRows> CueDataRows;
    QList<Ref<IFactoryClass>> CueClasses;
    // The containers with content rows and their content, ascending.
    std::vector<int> InContent;
    // Where the server works ahead, the attribute and marker rows, kept for the records
    // made straight from the rows.
    std::optional<TItemRows> AttributeRows;
    std::optional<TItemRows> MarkerRows;

    void Prepare()
    {
        if (WithIcons)
            IconRows.emplace(Icons);
        CueDataRows.emplace(CueData);
        for (bool more = Content->First(); more; more = Content->Next()) {
            InContent.push_back(Content->GetInt(ccItem));
            if (!Content->IsNull(ccSubItem))
                InContent.push_back(Content->GetInt(ccSubItem));
        }
        std::sort(InContent.begin(), InContent.end());
        InContent.erase(std::unique(InContent.begin(), InContent.end()), InContent.end());
    }
    bool HandsOver(const TWorkEntry& iEntry) const
    {
        return Each && iEntry.Requested
            && !std::binary_search(InContent.begin(), InContent.end(), iEntry.ID);
    }
};

// The records of a list made straight from the rows as text, one after the other, each as
// the list's writer writes an element: all but its closing brace. The record handed on for
// each is the object of the members added to it later (Members), empty until then.
struct TItemDict::TWrittenRecords {
    struct TPiece {
        qsizetype Begin;
        qsizetype End;
        TItemRowRecord::TSortTexts SortTexts;
        Ref<TPersistentObject> Members;
    };

    TJSONTextWriter Text { true };
    std::vector<TPiece> Pieces;
    // Where AddListMembers wrote the pieces' list members as text: each piece's part of
    // MembersText (its members each after their separator), by the piece's place; empty
    // where they went into the members objects.
    TJSONTextWriter MembersText { true };
    std::vector<std::pair<qsizetype, qsizetype>> MembersOf;

    // The piece whose members object iRecord is, or -1.
    int PieceOf(const IPersistentObject* iRecord) const
    {
        for (std::size_t i = Pieces.size(); i-- > 0;)
            if (Pieces[i].Members.get() == iRecord)
                return int(i);
        return -1;
    }
    QByteArray TextOf(const TPiece& iPiece) const
    {
        TJSONTextWriter element(true);
        element.WriteText(Text.Written().data() + iPiece.Begin, iPiece.End - iPiece.Begin);
        element.Close('}', 1, false);
        return element.Text();
    }
};

TItemDict::TItemDict(
    const Ref<IInstanceData>& iInstance, TDBSQLServerType iServerType, SQLConnectionPtr iConnection)
    : fInstance(iInstance)
    , fServerType(iServerType)
    , fConnection(std::move(iConnection))
{
}

TItemDict::~TItemDict() = default;

std::atomic<bool> TItemDict::sCheckRecords { false };

void TItemDict::SetRecordCheck(bool iOn)
{
    sCheckRecords = iOn;
}

TItemRowRecord* TItemDict::FileRecords()
{
    if (!fFileRecordsAsked) {
        fFileRecordsAsked = true;
        try {
            fFileRecords = std::make_unique<TItemRowRecord>(CreateItem(QLatin1String(kFileClass)));
        } catch (const std::exception&) {
            // No file class here: every item is made.
        }
        if (fFileRecords && !fFileRecords->Usable())
            fFileRecords.reset();
    }
    return fFileRecords.get();
}

TSQLTempTable TItemDict::WorkTable() const
{
    return TSQLTempTable(fConnection, fServerType, !LateIndex(), QStringLiteral(", requested INT"),
        TSQLTempTable::TMadeByCaller());
}

void TItemDict::FillWork(const TSQLTempTable& iWork, const SQLStatementPtr& iFill)
{
    // The table goes to the server with its rows.
    fRequestedRows = fConnection->ExecuteUpdates({ iWork.Creation(), iFill }).back();
}

SQLStatementPtr TItemDict::FillFrom(const TSQLTempTable& iWork, const QString& iTable) const
{
    // An ID of NULL names no item and stays out (the key of a MySQL work table refuses it).
    // SQLite's work table has its key already: the key drops the repeated IDs as they go
    // in, where DISTINCT would sort them in a table of its own first.
    const QString fill = fServerType == stSQLite
        ? QStringLiteral("INSERT OR IGNORE INTO %1 (idx, requested) SELECT idx, 1 FROM %2 WHERE "
                         "idx IS NOT NULL")
        : QStringLiteral("INSERT INTO %1 (idx, requested) SELECT DISTINCT idx, 1 FROM %2 WHERE "
                         "idx IS NOT NULL");
    return fConnection->PrepareStatement(fill.arg(iWork.Name(), iTable));
}

bool TItemDict::WorkInArrays() const
{
    return fServerType == stPG || fServerType == stOldPG;
}

QString TItemDict::ReachedSQL(const QString& iSelect)
{
    return QStringLiteral(
        "WITH RECURSIVE qv_requested AS (SELECT DISTINCT idx FROM (%1) s WHERE idx IS NOT "
        "NULL), qv_reached (idx) AS (SELECT idx FROM qv_requested UNION SELECT c.subitem "
        "FROM item_containercontent c JOIN qv_reached r ON c.item=r.idx WHERE c.subitem IS "
        "NOT NULL) SELECT r.idx, CASE WHEN r.idx IN (SELECT idx FROM qv_requested) THEN 1 "
        "ELSE 0 END AS requested FROM qv_reached r")
        .arg(iSelect);
}

QString TItemDict::ReachedArraysSQL(const QString& iSelect)
{
    // The content is reached from the containers among the requested items only, and the
    // answer is one row: most lists hold no container, and then the server neither hashes
    // the requested IDs a second time nor sends a row for each. The IDs come sorted: each
    // query of the arrays sorts them for its key lookups, which takes one pass over
    // sorted ones.
    return QStringLiteral(
        "WITH RECURSIVE qv_requested AS (SELECT DISTINCT idx FROM (%1) s WHERE idx IS NOT "
        "NULL), qv_content (idx) AS (SELECT c.subitem FROM item_containercontent c WHERE "
        "c.item IN (SELECT idx FROM qv_requested) AND c.subitem IS NOT NULL UNION SELECT "
        "c.subitem FROM item_containercontent c JOIN qv_content r ON c.item=r.idx WHERE "
        "c.subitem IS NOT NULL) SELECT CAST((SELECT array_agg(idx ORDER BY idx) FROM "
        "qv_requested) AS TEXT), CAST((SELECT array_agg(idx ORDER BY idx) FROM qv_content WHERE "
        "idx NOT IN (SELECT idx FROM qv_requested)) AS TEXT)")
        .arg(iSelect);
}

QString TItemDict::ReadWorkArrays(
    const QString& iSelect, const std::function<void(const SQLStatementPtr&)>& iBind)
{
    // A plain select, which the connection runs in one round trip, and where it goes with
    // the transaction's begin, keeps prepared with its plan.
    SQLStatementPtr s = fConnection->PrepareStatement(ReachedArraysSQL(iSelect));
    if (iBind)
        iBind(s);
    const SQLResultSetPtr r = fConnection->ExecuteQueries({ s })->NextResult();
    // The server's array texts ("{1,2,3}", NULL for none) go back to it as they are.
    const auto inner = [&](int iColumn) {
        if (!r->First() || r->IsNull(iColumn))
            return QString();
        const QString text = r->GetString(iColumn);
        return text.size() > 2 ? text.mid(1, text.size() - 2) : QString();
    };
    return SetWorkArrays(inner(1), inner(2));
}

QString TItemDict::ReadWorkArraysOfIDs(const std::vector<int>& iIDs)
{
    // The content of the containers among the IDs at every level, less the IDs, as in
    // ReachedArraysSQL.
    const QString requested = TSQLTempTable::ArrayText(iIDs);
    SQLStatementPtr s = fConnection->PrepareStatement(QStringLiteral(
        "WITH RECURSIVE qv_requested AS (SELECT unnest(CAST(:qvrequested AS INT[])) AS idx), "
        "qv_content (idx) AS (SELECT c.subitem FROM item_containercontent c WHERE c.item IN "
        "(SELECT idx FROM qv_requested) AND c.subitem IS NOT NULL UNION SELECT c.subitem FROM "
        "item_containercontent c JOIN qv_content r ON c.item=r.idx WHERE c.subitem IS NOT "
        "NULL) SELECT CAST((SELECT array_agg(idx ORDER BY idx) FROM qv_content WHERE idx NOT "
        "IN (SELECT idx FROM qv_requested)) AS TEXT)"));
    s->SetStringByName(QStringLiteral("qvrequested"), requested);
    const SQLResultSetPtr r = fConnection->ExecuteQueries({ s })->NextResult();
    QString content;
    if (r->First() && !r->IsNull(1)) {
        const QString text = r->GetString(1);
        if (text.size() > 2)
            content = text.mid(1, text.size() - 2);
    }
    return SetWorkArrays(requested.mid(1, requested.size() - 2), content);
}

QString TItemDict::SetWorkArrays(const QString& iRequested, const QString& iContent)
{
    fRequestedRows = iRequested.isEmpty() ? 0 : int(iRequested.count(u',')) + 1;
    const auto array = [](const QString& iIDs) { return u'{' + iIDs + u'}'; };
    const QString all = iRequested.isEmpty() || iContent.isEmpty() ? iRequested + iContent
                                                                   : iRequested + u',' + iContent;
    fWorkArrays = TWorkArrays { array(all), array(iRequested), array(iContent) };
    return QLatin1String(kWorkOfArrays);
}

bool TItemDict::HoldsContent(
    const QString& iSelect, const std::function<void(const SQLStatementPtr&)>& iBind) const
{
    SQLStatementPtr s = fConnection->PrepareStatement(
        QStringLiteral("SELECT 1 FROM item_containercontent WHERE subitem IS NOT NULL AND item "
                       "IN (SELECT idx FROM (%1) s) LIMIT 1")
            .arg(iSelect));
    if (iBind)
        iBind(s);
    return s->ExecuteQueryPrepared()->First();
}

SQLStatementPtr TItemDict::WorkQuery(const QString& iSQL) const
{
    SQLStatementPtr s = fConnection->PrepareStatement(iSQL);
    if (fBindWork)
        fBindWork(s);
    if (fWorkArrays) {
        const std::pair<const char*, const QString*> arrays[] = { { "qvwork", &fWorkArrays->All },
            { "qvrequested", &fWorkArrays->Requested }, { "qvcontent", &fWorkArrays->Content } };
        for (const auto& [name, value] : arrays)
            if (iSQL.contains(u':' + QLatin1String(name)))
                s->SetStringByName(QLatin1String(name), *value);
    }
    return s;
}

SQLResultSetPtr TItemDict::Query(const QString& iSQL)
{
    return fConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
}

int TItemDict::Execute(const QString& iSQL)
{
    return fConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
}

Ref<IPlaylistItem> TItemDict::CreateItem(const QString& iClassName, IMutex* iLock)
{
    const QString name = TranslateLegacyItemClassName(iClassName);
    const Ref<IFactoryClass>& known = FewKeysValue(fItemClasses, name, [&](const QString& iName) {
        for (const Ref<IFactoryClass>& itemClass :
            fInstance->GetFactory()->GetClasses(IPlaylistItem::IID))
            if (itemClass->SupportsClassID(iName))
                return itemClass;
        return Ref<IFactoryClass>();
    });
    std::optional<TLockOfNextObject> lock;
    if (iLock)
        lock.emplace(iLock);
    Ref<IPlaylistItem> item
        = known ? Supports<IPlaylistItem>(known->CreateInstance(fInstance)) : Ref<IPlaylistItem>();
    if (!item)
        throw Exception(QStringLiteral("Unknown class: %1").arg(name));
    return item;
}

Ref<IPlaylistItem> TItemDict::CreateItemFromXML(const QString& iXML)
{
    Ref<IPlaylistItem> item = fInstance->GetFactory()->CreatePlaylistItemFromXMLString(iXML);
    if (!item)
        throw Exception(QStringLiteral("Unknown class: %1").arg(QString()));
    return item;
}

SQLStatementPtr TItemDict::ExpansionStatement(const QString& iTable)
{
    return fConnection->PrepareStatement(
        QStringLiteral("INSERT INTO %1 (idx, requested) SELECT DISTINCT subitem, 0 FROM "
                       "item_containercontent WHERE subitem IS NOT NULL AND item IN (SELECT idx "
                       "FROM %1) AND subitem NOT IN (SELECT idx FROM %1)")
            .arg(iTable));
}

int TItemDict::ExpandContainers(const QString& iTable)
{
    if (!IsMySQL(fServerType))
        return ExpansionStatement(iTable)->ExecuteUpdatePrepared();
    // MySQL cannot open a temporary table twice in one statement.
    TSQLTempTable level(fConnection, fServerType, true);
    Execute(QStringLiteral("INSERT INTO %1 (idx) SELECT DISTINCT subitem FROM "
                           "item_containercontent WHERE subitem IS NOT NULL AND item IN (SELECT "
                           "idx FROM %2)")
                .arg(level.Name(), iTable));
    Execute(QStringLiteral("DELETE FROM %1 WHERE idx IN (SELECT idx FROM %2)")
                .arg(level.Name(), iTable));
    return Execute(QStringLiteral("INSERT INTO %1 (idx, requested) SELECT idx, 0 FROM %2")
                       .arg(iTable, level.Name()));
}

QString TItemDict::RowsSQL(const QString& iTable, bool iItemsOnly) const
{
    if (iItemsOnly)
        return QStringLiteral("SELECT i.idx, 1 AS requested, i.xmltype, i.xmldata, ")
            + TItemRow::ReadColumns(QStringLiteral("i"), fServerType)
            + QStringLiteral(" FROM items i");
    // The attributes and cue markers are selected apart: aggregating them for each row
    // costs the server several times what sending their rows does.
    return QStringLiteral("SELECT t.idx, t.requested, i.xmltype, i.xmldata, ")
        + TItemRow::ReadColumns(QStringLiteral("i"), fServerType)
        + QStringLiteral(" FROM %1 t JOIN items i ON i.idx=t.idx").arg(iTable);
}

bool TItemDict::LateIndex() const
{
    return fServerType == stPG || fServerType == stOldPG;
}

bool TItemDict::RowsFirst() const
{
    return fServerType == stPG || fServerType == stOldPG;
}

// One LoadRows: the item rows made into items (or, for requested file items nothing else
// needs, straight into records), with their attribute and marker rows, in the order the
// server answers them.
struct TItemDict::TRowLoad {
    TRowLoad(TItemDict& iDict, ISQLQueryBatch& ioRows, ISQLQueryBatch& ioOthers, TWork& ioWork,
        IMutex* iItemLock, TAhead& ioAhead)
        : Dict(iDict)
        , Rows(ioRows)
        , Others(ioOthers)
        , Work(ioWork)
        , ItemLock(iItemLock)
        , Ahead(ioAhead)
        , RowsFirst(iDict.RowsFirst())
        , Straight(ioAhead.ItemsGoWithTheCall ? iDict.FileRecords() : nullptr)
    {
    }

    // Where no server works ahead, the attribute and marker rows come first and each item
    // takes them in the update that restores it; where the other results came before the
    // item rows, they are taken now.
    void TakeEarlyResults();
    // The item rows, which come in parts (see LoadItems).
    void ReadItemRows();
    // On PostgreSQL the attribute rows, then the marker rows, follow the items': the server
    // selects them while the items above are made, and the markers while the attributes
    // are set. Each item takes the rows of each in an update of its own; then the rows
    // that waited are made.
    void TakeLaterRows();

private:
    // The marker kind of a key; the few kinds are looked up once each.
    const std::optional<TCuePositionType>& MarkerKind(const QString& iKey);
    void SetMarker(const Ref<IPlaylistItem>& iItem, const QString& iKey, double iValue);
    // An item's attribute rows replace the attributes its XML may have brought.
    static void SetAttributes(TWorkEntry& ioEntry, const TItemRows& iRows);
    void SetMarkers(TWorkEntry& ioEntry, const TItemRows& iRows);
    // One broken row does not cost the others: the item is an error item.
    void Fail(TWorkEntry& ioEntry, const std::exception& iError);
    // The item of the row, with its attribute and marker rows where they are at hand.
    void Restore(TWorkEntry& ioEntry, ISQLResultSet& iRow);
    // An item handed over early takes its icon and cue data rows as LoadIcons and
    // LoadCueData give them to the others; iStraight is its record made from the rows, if
    // any (in the check).
    void HandOver(TWorkEntry& ioEntry, Ref<IPersistentObject> iStraight);
    // A requested file item that nothing else of the load needs, with no icon, cue data,
    // XML data or colour, gets its record straight from its rows, without an item. Where
    // the server works ahead, what else needs it is known only once the rows are in: its
    // row waits until then.
    bool MayGoStraight(ISQLResultSet& iRow, const TWorkEntry& iEntry);
    bool OthersNeed(int iID) const;
    // The record, or where the list is made as text, its text and the object of the members
    // added to it later.
    Ref<IPersistentObject> StraightRecord(ISQLResultSet& iRow, const TWorkEntry& iEntry);
    // The row's entry: handed over, put into the work, or (a row that waits) kept.
    void TakeRow(const SQLResultSetPtr& iRows);
    template <class TSet>
    void UpdateWith(TWorkEntry& ioEntry, const TItemRows& iRows, const TSet& iSet);

    TItemDict& Dict;
    ISQLQueryBatch& Rows;
    ISQLQueryBatch& Others;
    TWork& Work;
    IMutex* ItemLock;
    TAhead& Ahead;

public:
    const bool RowsFirst;

private:
    TItemRowRecord* const Straight;
    std::vector<std::pair<QString, std::optional<TCuePositionType>>> Kinds;
    std::vector<std::pair<QString, bool>> FileClasses;
    bool Waiting = false;
};

const std::optional<TCuePositionType>& TItemDict::TRowLoad::MarkerKind(const QString& iKey)
{
    return FewKeysValue(Kinds, iKey, [](const QString& iName) {
        TCuePositionType type;
        return TEnum<TCuePositionType>::TryFromKey(iName, type)
            ? std::optional<TCuePositionType>(type)
            : std::nullopt;
    });
}

void TItemDict::TRowLoad::SetMarker(
    const Ref<IPlaylistItem>& iItem, const QString& iKey, double iValue)
{
    if (const std::optional<TCuePositionType>& kind = MarkerKind(iKey))
        iItem->SetCuePosition(*kind, iValue);
}

void TItemDict::TRowLoad::SetAttributes(TWorkEntry& ioEntry, const TItemRows& iRows)
{
    Ref<IStrings> list;
    iRows.ForEach(ioEntry.ID, [&](ISQLResultSet& iRow) {
        if (!list) {
            list = ioEntry.Item->GetAttributes();
            if (list->GetCount() > 0)
                list->Clear();
        }
        list->SetValue(iRow.GetString(2), iRow.GetString(3));
    });
}

void TItemDict::TRowLoad::SetMarkers(TWorkEntry& ioEntry, const TItemRows& iRows)
{
    if (ioEntry.Item->IsCueable())
        iRows.ForEach(ioEntry.ID, [&](ISQLResultSet& iRow) {
            SetMarker(ioEntry.Item, iRow.GetString(2), iRow.GetFloat(3));
        });
}

void TItemDict::TRowLoad::Fail(TWorkEntry& ioEntry, const std::exception& iError)
{
    ioEntry.Item = TErrorPlaylistItem::CreateWithMessage(Dict.fInstance,
        QStringLiteral("Unable to restore item %1: %2").arg(ioEntry.ID).arg(ErrorText(iError)));
    ioEntry.Item->SetDatabaseID(QString::number(ioEntry.ID));
    ioEntry.Restored = false;
}

void TItemDict::TRowLoad::TakeEarlyResults()
{
    if (!RowsFirst) {
        Ahead.AttributeRows.emplace(Others.NextResult());
        Ahead.MarkerRows.emplace(Others.NextResult());
    }
    if (Ahead.Early) {
        if (Ahead.WithIcons)
            Ahead.Icons = Others.NextResult();
        Ahead.CueData = Others.NextResult();
        Ahead.Content = Others.NextResult();
        if (Ahead.Each)
            Ahead.Prepare();
    }
}

void TItemDict::TRowLoad::Restore(TWorkEntry& ioEntry, ISQLResultSet& iRow)
{
    try {
        ioEntry.Item = iRow.IsNull(TItemRow::rcXMLData)
            ? Dict.CreateItem(iRow.GetString(TItemRow::rcXMLType), ItemLock)
            : Dict.CreateItemFromXML(iRow.GetMemo(TItemRow::rcXMLData));
        TUpdateScope update(ioEntry.Item.get());
        ioEntry.Item->SetDatabaseID(QString::number(ioEntry.ID));
        TItemRow::Read(iRow, ioEntry.Item);
        if (Ahead.AttributeRows) {
            SetAttributes(ioEntry, *Ahead.AttributeRows);
            SetMarkers(ioEntry, *Ahead.MarkerRows);
        }
        update.End();
        ioEntry.Restored = true;
    } catch (const std::exception& e) {
        Fail(ioEntry, e);
    }
}

void TItemDict::TRowLoad::HandOver(TWorkEntry& ioEntry, Ref<IPersistentObject> iStraight)
{
    if (Ahead.IconRows)
        Ahead.IconRows->ForEach(
            ioEntry.ID, [&](ISQLResultSet& iRow) { LoadIconRow(iRow, *ioEntry.Item); });
    Ahead.CueDataRows->ForEach(ioEntry.ID, [&](ISQLResultSet& iRow) {
        LoadCueDataRow(Dict.fInstance, iRow, *ioEntry.Item, Ahead.CueClasses);
    });
    Ref<IPersistentObject> record = RecordOf(ioEntry, *Ahead.Created, *Ahead.Updated);
    if (iStraight) {
        Dict.CheckRecord(ioEntry.ID, iStraight, record);
        record = std::move(iStraight);
    }
    (*Ahead.Each)(ioEntry.ID, std::move(ioEntry.Item), std::move(record));
}

bool TItemDict::TRowLoad::MayGoStraight(ISQLResultSet& iRow, const TWorkEntry& iEntry)
{
    return Straight && iEntry.Requested && TItemRowRecord::Takes(iRow)
        && FewKeysValue(FileClasses, iRow.GetString(TItemRow::rcXMLType), [](const QString& iName) {
               return TranslateLegacyItemClassName(iName) == QLatin1String(kFileClass);
           });
}

bool TItemDict::TRowLoad::OthersNeed(int iID) const
{
    return (Ahead.IconRows && Ahead.IconRows->Contains(iID)) || Ahead.CueDataRows->Contains(iID)
        || std::binary_search(Ahead.InContent.begin(), Ahead.InContent.end(), iID);
}

Ref<IPersistentObject> TItemDict::TRowLoad::StraightRecord(
    ISQLResultSet& iRow, const TWorkEntry& iEntry)
{
    const TItemRowRecord::TAttributeRows attributes = [&](const auto& iEach) {
        Ahead.AttributeRows->ForEach(iEntry.ID, [&](ISQLResultSet& iAttribute) {
            iEach(iAttribute.GetString(2), iAttribute.GetString(3));
        });
    };
    const TItemRowRecord::TMarkerRows markers = [&](const auto& iEach) {
        Ahead.MarkerRows->ForEach(iEntry.ID, [&](ISQLResultSet& iMarker) {
            if (const std::optional<TCuePositionType>& kind = MarkerKind(iMarker.GetString(2)))
                iEach(*kind, iMarker.GetFloat(3));
        });
    };
    const QString& created = Ahead.Created->Of(iEntry.Created);
    const QString& updated = Ahead.Updated->Of(iEntry.Updated);
    TWrittenRecords* const written = Dict.fWritten;
    if (!written)
        return Straight->Build(iRow, iEntry.ID, attributes, markers, created, updated);
    TWrittenRecords::TPiece piece { written->Text.Written().size(), 0, {},
        Ref<TPersistentObject>(new TPersistentObject) };
    piece.SortTexts
        = Straight->Write(written->Text, 1, iRow, iEntry.ID, attributes, markers, created, updated);
    piece.End = written->Text.Written().size();
    Ref<IPersistentObject> members(piece.Members);
    written->Pieces.push_back(std::move(piece));
    return members;
}

void TItemDict::TRowLoad::TakeRow(const SQLResultSetPtr& iRows)
{
    ISQLResultSet& row = *iRows;
    TWorkEntry entry;
    entry.ID = row.GetInt(TItemRow::rcIdx);
    entry.Requested = row.GetInt(TItemRow::rcRequested) == 1;
    entry.Created = row.GetTimestamp(TItemRow::rcCreated);
    entry.Updated = row.GetTimestamp(TItemRow::rcUpdated);
    Ref<IPersistentObject> record;
    if (MayGoStraight(row, entry)) {
        if (RowsFirst) {
            entry.Rows = iRows;
            entry.Row = row.GetCurrentRow();
            Waiting = true;
            Work.Put(std::move(entry));
            return;
        }
        if (Ahead.HandsOver(entry) && !OthersNeed(entry.ID)) {
            record = StraightRecord(row, entry);
            if (!sCheckRecords) {
                (*Ahead.Each)(entry.ID, Ref<IPlaylistItem>(), std::move(record));
                return;
            }
        }
    }
    Restore(entry, row);
    if (Ahead.HandsOver(entry))
        HandOver(entry, std::move(record));
    else
        Work.Put(std::move(entry));
}

void TItemDict::TRowLoad::ReadItemRows()
{
    for (bool last = false; !last;) {
        SQLResultSetPtr r = Rows.NextRows(kRowsPart, last);
        for (bool more = r->First(); more; more = r->Next())
            TakeRow(r);
    }
}

template <class TSet>
void TItemDict::TRowLoad::UpdateWith(TWorkEntry& ioEntry, const TItemRows& iRows, const TSet& iSet)
{
    if (!ioEntry.Restored || !iRows.Contains(ioEntry.ID))
        return;
    try {
        TUpdateScope scope(ioEntry.Item.get());
        iSet(ioEntry, iRows);
        scope.End();
    } catch (const std::exception& e) {
        Fail(ioEntry, e);
    }
}

void TItemDict::TRowLoad::TakeLaterRows()
{
    Ahead.AttributeRows.emplace(Others.NextResult());
    for (auto& [id, entry] : Work)
        UpdateWith(entry, *Ahead.AttributeRows, &SetAttributes);
    Ahead.MarkerRows.emplace(Others.NextResult());
    for (auto& [id, entry] : Work)
        UpdateWith(entry, *Ahead.MarkerRows,
            [this](TWorkEntry& ioEntry, const TItemRows& iRows) { SetMarkers(ioEntry, iRows); });
    // The records of the rows that waited are made while the server selects the rest: an
    // item that an icon, cue data or content turns out to need is made then instead.
    for (auto& [id, entry] : Work)
        if (entry.Rows) {
            entry.Rows->Seek(entry.Row);
            entry.Record = StraightRecord(*entry.Rows, entry);
        }
    if (Ahead.WithIcons)
        Ahead.Icons = Others.NextResult();
    Ahead.CueData = Others.NextResult();
    Ahead.Content = Others.NextResult();
    if (!Waiting)
        return;
    Ahead.Prepare();
    for (auto& [id, entry] : Work) {
        if (!entry.Rows)
            continue;
        const bool needed = OthersNeed(id);
        if (needed)
            entry.Record = nullptr;
        if (needed || sCheckRecords) {
            entry.Rows->Seek(entry.Row);
            Restore(entry, *entry.Rows);
            if (entry.Record)
                Dict.CheckRecord(id, entry.Record, RecordOf(entry, *Ahead.Created, *Ahead.Updated));
        }
        entry.Rows.reset();
    }
}

void TItemDict::LoadRows(ISQLQueryBatch& ioRows, ISQLQueryBatch& ioOthers, TWork& ioWork,
    IMutex* iItemLock, TAhead& ioAhead)
{
    TRowLoad load(*this, ioRows, ioOthers, ioWork, iItemLock, ioAhead);
    load.TakeEarlyResults();
    load.ReadItemRows();
    ioWork.Seal();
    if (load.RowsFirst)
        load.TakeLaterRows();
}

void TItemDict::LoadIcons(const SQLResultSetPtr& iRows, TWork& ioWork)
{
    for (bool more = iRows->First(); more; more = iRows->Next()) {
        auto it = ioWork.find(iRows->GetInt(1));
        if (it != ioWork.end())
            LoadIconRow(*iRows, *it->second.Item);
    }
}

void TItemDict::LoadCueData(const SQLResultSetPtr& iRows, TWork& ioWork)
{
    const QList<Ref<IFactoryClass>> classes
        = fInstance->GetFactory()->GetClasses(ICueDataItem::IID);
    for (bool more = iRows->First(); more; more = iRows->Next()) {
        auto it = ioWork.find(iRows->GetInt(1));
        if (it != ioWork.end())
            LoadCueDataRow(fInstance, *iRows, *it->second.Item, classes);
    }
}

void TItemDict::LoadContainerContent(TWorkEntry& ioEntry, TWork& ioWork, ISQLResultSet& iContent)
{
    if (ioEntry.ContentProcessed || ioEntry.ContentProcessing || ioEntry.ContentRowCount == 0)
        return;
    ioEntry.ContentProcessing = true;
    struct TGuard {
        TWorkEntry& Entry;
        ~TGuard()
        {
            Entry.ContentProcessing = false;
            Entry.ContentProcessed = true;
        }
    } guard { ioEntry };
    Ref<IContainerLikePlaylistItem> container = Supports<IContainerLikePlaylistItem>(ioEntry.Item);
    Ref<IRegionContainerPlaylistItem> regions
        = Supports<IRegionContainerPlaylistItem>(ioEntry.Item);
    TUpdateScope update(ioEntry.Item.get());
    for (int i = 0; i < ioEntry.ContentRowCount; ++i) {
        iContent.Seek(ioEntry.FirstContentRow + i);
        Ref<IPlaylistItem> item;
        const bool hasSubItem = !iContent.IsNull(ccSubItem);
        const int subItem = iContent.GetInt(ccSubItem);
        const auto sub = hasSubItem ? ioWork.find(subItem) : ioWork.end();
        try {
            if (!hasSubItem) {
                item = CreateItemFromXML(iContent.GetMemo(ccXMLData));
            } else if (iContent.IsNull(ccXMLData)) {
                if (sub == ioWork.end())
                    continue;
                LoadContainerContent(sub->second, ioWork, iContent);
                // Back to the row this loop is at: the inner call moved the cursor.
                iContent.Seek(ioEntry.FirstContentRow + i);
                item = Supports<IPlaylistItem>(sub->second.Item->Clone());
            } else {
                item = CreateItemFromXML(iContent.GetMemo(ccXMLData));
                item->SetDatabaseID(QString::number(subItem));
                item->SetCustomized(true);
                if (sub != ioWork.end()) {
                    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item);
                    Ref<IFilePlaylistItem> original = Supports<IFilePlaylistItem>(sub->second.Item);
                    if (file && original)
                        file->SetFilename(original->GetFilename());
                }
            }
        } catch (const std::exception& e) {
            // An entry that cannot be restored is an error item in its place.
            item = TErrorPlaylistItem::CreateWithMessage(fInstance, ErrorText(e));
            iContent.Seek(ioEntry.FirstContentRow + i);
        }
        if (!item)
            continue;
        const int pos = iContent.GetInt(ccPos);
        if (container) {
            AddContentItem(fInstance, container->GetPlaylist(), item);
        } else if (regions) {
            const int region = pos / kRegionBase;
            if (pos == 0)
                regions->SetFiller(item);
            else if (region >= 1 && region <= kRegionCount)
                AddContentItem(fInstance, regions->GetContent(std::uint8_t(region)), item);
        }
    }
    update.End();
}

void TItemDict::CheckRecord(
    int iID, const Ref<IPersistentObject>& iMade, const Ref<IPersistentObject>& iSaved) const
{
    QString made;
    QString saved;
    if (const int piece = fWritten ? fWritten->PieceOf(iMade.get()) : -1; piece >= 0) {
        made = QString::fromUtf8(fWritten->TextOf(fWritten->Pieces[std::size_t(piece)]));
        TJSONTextWriter element(true);
        element.WriteValue(iSaved.get(), 1);
        saved = QString::fromUtf8(element.Text());
    } else {
        made = iMade->AsJSon();
        saved = iSaved->AsJSon();
    }
    if (made != saved)
        throw EAssertionFailed(
            QStringLiteral("Item %1: the record from its row %2 differs from its item's %3")
                .arg(iID)
                .arg(made, saved));
}

Ref<IPersistentObject> TItemDict::RecordOf(
    const TWorkEntry& iEntry, TISOText& ioCreated, TISOText& ioUpdated)
{
    Ref<IPersistentObject> record = iEntry.Item->Save(0)->AsObject();
    record->SetNumber(
        QStringLiteral("EffectiveDuration"), iEntry.Item->GetEffectivePlaybackDuration());
    record->SetString(QStringLiteral("Created"), ioCreated.Of(iEntry.Created));
    record->SetString(QStringLiteral("Updated"), ioUpdated.Of(iEntry.Updated));
    return record;
}

TPlaylistItemDict TItemDict::LoadItemDict(const QString& iTable, bool iWithIcons)
{
    TPlaylistItemDict result;
    const TEachItem each = [&](int iID, Ref<IPlaylistItem> iItem, Ref<IPersistentObject> iRecord) {
        result.emplace_hint(
            result.end(), iID, TPlaylistItemDictEntry { std::move(iItem), std::move(iRecord) });
    };
    if (WorkInArrays()) {
        const TAtEnd end { [this] { fWorkArrays.reset(); } };
        LoadItems(
            ReadWorkArrays(QStringLiteral("SELECT idx FROM %1").arg(iTable), {}), iWithIcons, each);
        return result;
    }
    const TSQLTempTable work = WorkTable();
    FillWork(work, FillFrom(work, iTable));
    LoadItems(work.Name(), iWithIcons, each);
    return result;
}

TPlaylistItemDict TItemDict::LoadItemDictOf(const QString& iSelect,
    const std::function<void(const SQLStatementPtr&)>& iBind, bool iWithIcons,
    const std::vector<SQLStatementPtr>& iAlso, std::vector<SQLResultSetPtr>* oAlso)
{
    TPlaylistItemDict result;
    const TEachItem each = [&](int iID, Ref<IPlaylistItem> iItem, Ref<IPersistentObject> iRecord) {
        result.emplace_hint(
            result.end(), iID, TPlaylistItemDictEntry { std::move(iItem), std::move(iRecord) });
    };
    if (RowsFirst()) {
        // A temporary table costs PostgreSQL more than selecting the few IDs of a
        // playlist in every query, with the content of their containers (UNION ends a
        // container that holds itself), and the queries go out at once.
        fWorkSelect = ReachedSQL(iSelect);
        fBindWork = iBind;
        const TAtEnd end { [this] {
            fWorkSelect.clear();
            fBindWork = nullptr;
        } };
        LoadItems(u'(' + fWorkSelect + u')', iWithIcons, each, false, iAlso, oAlso);
        return result;
    }
    const TSQLTempTable work = WorkTable();
    SQLStatementPtr fill = fConnection->PrepareStatement(
        QStringLiteral("INSERT INTO %1 (idx, requested) SELECT DISTINCT idx, 1 FROM (%2) s WHERE "
                       "idx IS NOT NULL")
            .arg(work.Name(), iSelect));
    iBind(fill);
    FillWork(work, fill);
    LoadItems(work.Name(), iWithIcons, each, false, iAlso, oAlso);
    return result;
}

// The queries of one LoadItems in the order they go out, with the place of the item rows'.
struct TItemDict::TLoadQueries {
    std::vector<SQLStatementPtr> Queries;
    std::size_t RowsAt = 0;
    // The select of the item rows.
    QString Rows;
    // Nothing but requested items is loaded (their rows read by the array alone).
    bool RequestedOnly = false;
};

// Where the results of one LoadItems come from.
struct TItemDict::TLoadBatches {
    // The item rows' batch (with the caller's queries), the other results' batch.
    std::shared_ptr<ISQLQueryBatch> Rows;
    std::shared_ptr<ISQLQueryBatch> Others;
    // Where part of the queries run beside the transaction: their results, and the item
    // rows where they come from both.
    std::shared_ptr<ISQLQueryBatch> Beside;
    std::optional<TJoinedRows> RowsOfBoth;
};

bool TItemDict::ExpandWork(const QString& iTable)
{
    if (!fWorkSelect.isEmpty() || fWorkArrays)
        return false;
    // A few rows are read as fast without it, and the index costs a table change. The
    // index and the first level of container content go to the server together.
    std::vector<SQLStatementPtr> changes;
    if (LateIndex() && fRequestedRows > kUnindexedRows)
        changes.push_back(fConnection->PrepareStatement(
            QStringLiteral("CREATE UNIQUE INDEX %1_idx ON %1 (idx)").arg(iTable)));
    if (!IsMySQL(fServerType))
        changes.push_back(ExpansionStatement(iTable));
    const std::vector<int> counts = fConnection->ExecuteUpdates(changes);
    int rows = fRequestedRows;
    for (int added = IsMySQL(fServerType) ? ExpandContainers(iTable) : counts.back(); added > 0;
         added = ExpandContainers(iTable))
        rows += added;
    // PostgreSQL knows nothing of a temporary table's rows and, for a few of them, would
    // rather read and hash every row of the item tables than look each one up in their
    // keys: an array of the few IDs makes it use the keys.
    return LateIndex() && rows <= kUnindexedRows;
}

TItemDict::TLoadQueries TItemDict::LoadQueries(
    const QString& iTable, bool iWithIcons, bool iByKeys, bool iEarly) const
{
    const QString& t = iTable;
    const QString where = fWorkArrays ? QStringLiteral(" WHERE item") + QLatin1String(kInWorkArray)
        : iByKeys ? QStringLiteral(" WHERE item = ANY(ARRAY(SELECT w.idx FROM %1 w))").arg(t)
                  : QStringLiteral(" WHERE item IN (SELECT w.idx FROM %1 w)").arg(t);
    TLoadQueries r;
    std::vector<SQLStatementPtr>& queries = r.Queries;
    const auto askTheRest = [&] {
        if (iWithIcons)
            queries.push_back(
                WorkQuery(QStringLiteral("SELECT item, filename, data FROM item_icons") + where));
        queries.push_back(
            WorkQuery(QStringLiteral("SELECT item, class, xmldata FROM item_cuedata") + where));
        queries.push_back(WorkQuery(
            QStringLiteral("SELECT item, pos, subitem, xmldata FROM item_containercontent") + where
            + QStringLiteral(" ORDER BY item, pos")));
    };
    const auto askAttributesAndMarkers = [&] {
        queries.push_back(
            WorkQuery(QStringLiteral("SELECT item, name, value FROM item_attributes") + where));
        queries.push_back(
            WorkQuery(QStringLiteral("SELECT item, type, value FROM item_cuemarkers") + where));
    };
    if (iEarly) {
        askAttributesAndMarkers();
        askTheRest();
    }
    r.RowsAt = queries.size();
    // Where nothing but requested items is loaded, their rows are read by the array alone:
    // joining the work rows to tell the requested ones costs the server a hash of them.
    r.RequestedOnly = fWorkArrays && fWorkArrays->Content == QLatin1String("{}");
    if (r.RequestedOnly)
        r.Rows = RowsSQL(QString(), true) + QStringLiteral(" WHERE i.idx")
            + QLatin1String(kInRequestedArray);
    else if (fWorkArrays)
        r.Rows = RowsSQL(t) + QStringLiteral(" WHERE i.idx") + QLatin1String(kInWorkArray);
    else if (iByKeys)
        r.Rows = RowsSQL(t)
            + QStringLiteral(" WHERE i.idx = ANY(ARRAY(SELECT w.idx FROM %1 w))").arg(t);
    else
        r.Rows = RowsSQL(t);
    queries.push_back(WorkQuery(r.Rows));
    if (!iEarly) {
        askAttributesAndMarkers();
        askTheRest();
    }
    return r;
}

void TItemDict::SendLoadQueries(
    TLoadQueries& ioQueries, std::size_t iAlsoCount, bool iEarly, TLoadBatches& oBatches)
{
    std::vector<SQLStatementPtr>& queries = ioQueries.Queries;
    const std::size_t rowsAt = ioQueries.RowsAt;
    if (iEarly) {
        oBatches.Others = fConnection->ExecuteQueries(
            std::vector<SQLStatementPtr>(queries.begin(), queries.begin() + rowsAt));
        oBatches.Rows = fConnection->ExecuteQueries(
            std::vector<SQLStatementPtr>(queries.begin() + rowsAt, queries.end()), true);
        return;
    }
    // A long list reads on two sessions of the server at once where it can, both in the
    // transaction's snapshot, so that each backend makes about half the rows: here the
    // item rows (the earlier half where they are the requested items' alone: a query's
    // rows come from one backend), their markers and the caller's queries; beside them
    // the later item rows, the attributes and the rest.
    const auto attributes = queries.begin() + std::ptrdiff_t(rowsAt + 1);
    const auto rest = attributes + 2;
    const auto also = queries.end() - std::ptrdiff_t(iAlsoCount);
    const auto restCount = std::size_t(also - rest);
    if (fWorkArrays && fRequestedRows >= kBesideRows) {
        std::vector<SQLStatementPtr> besides { *attributes };
        besides.insert(besides.end(), rest, also);
        QString earlier;
        if (ioQueries.RequestedOnly) {
            QString later;
            SplitIDs(fWorkArrays->Requested, earlier, later);
            SQLStatementPtr laterRows = WorkQuery(ioQueries.Rows);
            laterRows->SetStringByName(QStringLiteral("qvrequested"), later);
            besides.insert(besides.begin(), laterRows);
        }
        oBatches.Beside = fConnection->ExecuteQueriesBeside(besides);
        if (oBatches.Beside) {
            queries.erase(rest, also);
            queries.erase(attributes);
            if (ioQueries.RequestedOnly)
                queries[rowsAt]->SetStringByName(QStringLiteral("qvrequested"), earlier);
        }
    }
    // The rows of a short list come whole: streamed, each row comes as a result of its own,
    // which costs more to make and let go than the overlap gains.
    oBatches.Rows
        = fConnection->ExecuteQueries(queries, !fWorkArrays || fRequestedRows >= kStreamedRows);
    oBatches.Others = oBatches.Rows;
    if (oBatches.Beside) {
        // The attributes beside, the markers here, the rest beside.
        std::vector<ISQLQueryBatch*> order { oBatches.Beside.get(), oBatches.Rows.get() };
        order.resize(2 + restCount, oBatches.Beside.get());
        oBatches.Others = std::make_shared<TRoutedResults>(std::move(order));
        if (ioQueries.RequestedOnly)
            oBatches.RowsOfBoth.emplace(*oBatches.Rows, *oBatches.Beside);
    }
}

void TItemDict::LoadAllContent(TWork& ioWork, const SQLResultSetPtr& iContent)
{
    // Each container's rows of content, which come ordered by container.
    TWorkEntry* previous = nullptr;
    for (bool more = iContent->First(); more; more = iContent->Next()) {
        const int id = iContent->GetInt(ccItem);
        if (!previous || previous->ID != id) {
            auto it = ioWork.find(id);
            previous = it == ioWork.end() ? nullptr : &it->second;
            if (!previous)
                continue;
        }
        if (previous->FirstContentRow < 0)
            previous->FirstContentRow = iContent->GetCurrentRow();
        ++previous->ContentRowCount;
    }
    for (auto& [id, entry] : ioWork)
        LoadContainerContent(entry, ioWork, *iContent);
}

void TItemDict::LoadItems(const QString& iWorkTable, bool iWithIcons, const TEachItem& iEach,
    bool iItemsGoWithTheCall, const std::vector<SQLStatementPtr>& iAlso,
    std::vector<SQLResultSetPtr>* oAlso)
{
    const bool byKeys = ExpandWork(iWorkTable);
    // Every query of the rows goes out at once: PostgreSQL runs the later ones while the
    // items of the earlier ones are made. The item rows first where the server works ahead,
    // else after their attributes and cue markers, which MySQL brings along with them (see
    // LoadRows). Where the server does not work ahead, the icons, cue data and container
    // content come before the item rows as well: most items are then done once their row
    // is read.
    const bool early = !RowsFirst();
    TLoadQueries queries = LoadQueries(iWorkTable, iWithIcons, byKeys, early);
    queries.Queries.insert(queries.Queries.end(), iAlso.begin(), iAlso.end());
    // The item rows come in parts: where the server works ahead as it makes them, elsewhere
    // as the engine steps to them, from a batch of their own after the others, and the
    // cells of one part are at hand for the next.
    TLoadBatches batches;
    SendLoadQueries(queries, iAlso.size(), early, batches);
    // The items of a call that keeps none are seen by this thread only.
    const Ref<IMutex> itemLock = iItemsGoWithTheCall ? Ref<IMutex>(new TMutex) : Ref<IMutex>();
    // Every content is complete before a record is made, so each item is let go of as soon
    // as the caller is done with it: the memory of one is at hand for the record of the
    // next.
    TISOText created;
    TISOText updated;
    TAhead ahead;
    ahead.WithIcons = iWithIcons;
    ahead.Early = early;
    ahead.ItemsGoWithTheCall = iItemsGoWithTheCall;
    ahead.Created = &created;
    ahead.Updated = &updated;
    if (early && iItemsGoWithTheCall) {
        ahead.Each = &iEach;
        ahead.CueClasses = fInstance->GetFactory()->GetClasses(ICueDataItem::IID);
    }
    TWork work;
    LoadRows(batches.RowsOfBoth ? *batches.RowsOfBoth : *batches.Rows, *batches.Others, work,
        itemLock.get(), ahead);
    if (iWithIcons)
        LoadIcons(ahead.Icons, work);
    LoadCueData(ahead.CueData, work);
    LoadAllContent(work, ahead.Content);
    for (std::size_t i = 0; i < iAlso.size(); ++i) {
        SQLResultSetPtr also = batches.Rows->NextResult();
        if (oAlso)
            oAlso->push_back(std::move(also));
    }
    for (auto& [id, entry] : work)
        if (entry.Requested) {
            Ref<IPersistentObject> record
                = entry.Record ? std::move(entry.Record) : RecordOf(entry, created, updated);
            iEach(id, std::move(entry.Item), std::move(record));
        }
}

Ref<IPlaylistItem> TItemDict::LoadItem(const QString& iID)
{
    bool ok = false;
    const int id = iID.toInt(&ok);
    if (!ok)
        throw EDBBackendException404();
    // The key's lookup gives the ID its column's type on every engine.
    const TPlaylistItemDict dict = LoadItemDictOf(
        QStringLiteral("SELECT idx FROM items WHERE idx=:qvitem"),
        [id](const SQLStatementPtr& iStatement) {
            iStatement->SetIntByName(QStringLiteral("qvitem"), id);
        },
        true);
    if (dict.empty())
        throw EDBBackendException404();
    return dict.begin()->second.Item;
}

Ref<IPersistentArray> TItemDict::ServeItemList(
    const QString& iTable, const TItemListOptions& iOptions)
{
    if (WorkInArrays())
        return ServeItemListOf(QStringLiteral("SELECT idx FROM %1").arg(iTable), {}, iOptions);
    if (!iOptions.FilterID.isEmpty()) {
        bool ok = false;
        int id = iOptions.FilterID.toInt(&ok);
        if (!ok)
            id = 0;
        SQLStatementPtr s = fConnection->PrepareStatement(
            QStringLiteral("DELETE FROM %1 WHERE idx <> :filterid").arg(iTable));
        s->SetIntByName(QStringLiteral("filterid"), id);
        s->ExecuteUpdatePrepared();
    } else if (iOptions.Limit > 0) {
        TSQLTempTable limited(fConnection, fServerType, false);
        const bool mssql = fServerType == stMSSQL;
        Execute(QStringLiteral("INSERT INTO %1 (idx) SELECT %3idx FROM %2%4")
                    .arg(limited.Name(), iTable,
                        mssql ? QStringLiteral("TOP %1 ").arg(iOptions.Limit) : QString(),
                        mssql ? QString() : QStringLiteral(" LIMIT %1").arg(iOptions.Limit)));
        TItemListOptions options = iOptions;
        options.Limit = 0;
        return ServeItemList(limited.Name(), options);
    }
    // The list members are asked for the dictionary's own table of the requested IDs.
    const TSQLTempTable work = WorkTable();
    FillWork(work, FillFrom(work, iTable));
    return ServeWork(work.Name(), iOptions);
}

Ref<IPersistentArray> TItemDict::ServeItemListOf(const QString& iSelect,
    const std::function<void(const SQLStatementPtr&)>& iBind, const TItemListOptions& iOptions)
{
    QString select = iSelect;
    if (!iOptions.FilterID.isEmpty()) {
        bool ok = false;
        const int id = iOptions.FilterID.toInt(&ok);
        // A number only, written as decimal text.
        select = QStringLiteral("SELECT idx FROM (%1) f WHERE idx=%2").arg(select).arg(ok ? id : 0);
    } else if (iOptions.Limit > 0) {
        select = fServerType == stMSSQL
            ? QStringLiteral("SELECT TOP %2 idx FROM (%1) f").arg(select).arg(iOptions.Limit)
            : QStringLiteral("SELECT idx FROM (%1) f LIMIT %2").arg(select).arg(iOptions.Limit);
    }
    if (WorkInArrays()) {
        const TAtEnd end { [this] { fWorkArrays.reset(); } };
        return ServeWork(ReadWorkArrays(select, iBind), iOptions);
    }
    // On MySQL a list of items that hold no others (most lists) selects its IDs in each
    // query of the load: filling a temporary table with them costs the server more than
    // the queries that read it. A limited list would not name the same items in each.
    if (IsMySQL(fServerType) && iOptions.Limit <= 0 && !HoldsContent(select, iBind)) {
        fWorkSelect = QStringLiteral("SELECT idx, 1 AS requested FROM (%1) s").arg(select);
        fBindWork = iBind;
        fRequestedRows = 0;
        const TAtEnd end { [this] {
            fWorkSelect.clear();
            fBindWork = nullptr;
        } };
        return ServeWork(u'(' + fWorkSelect + u')', iOptions);
    }
    const TSQLTempTable work = WorkTable();
    SQLStatementPtr fill = fConnection->PrepareStatement(
        QStringLiteral("INSERT INTO %1 (idx, requested) SELECT idx, 1 FROM (%2) s")
            .arg(work.Name(), select));
    iBind(fill);
    FillWork(work, fill);
    return ServeWork(work.Name(), iOptions);
}

Ref<IPersistentArray> TItemDict::ServeItemListOfIDs(
    std::vector<int> iIDs, const TItemListOptions& iOptions)
{
    if (!WorkInArrays())
        throw EAssertionFailed(QStringLiteral("A list of IDs is served on PostgreSQL only"));
    if (!iOptions.FilterID.isEmpty()) {
        bool ok = false;
        const int id = iOptions.FilterID.toInt(&ok);
        const bool listed = std::find(iIDs.begin(), iIDs.end(), ok ? id : 0) != iIDs.end();
        iIDs.assign(listed ? 1 : 0, ok ? id : 0);
    } else if (iOptions.Limit > 0 && iIDs.size() > std::size_t(iOptions.Limit)) {
        iIDs.resize(std::size_t(iOptions.Limit));
    }
    std::sort(iIDs.begin(), iIDs.end());
    iIDs.erase(std::unique(iIDs.begin(), iIDs.end()), iIDs.end());
    const TAtEnd end { [this] { fWorkArrays.reset(); } };
    return ServeWork(ReadWorkArraysOfIDs(iIDs), iOptions);
}

Ref<IPersistentArray> TItemDict::ServeWork(const QString& iWork, const TItemListOptions& iOptions)
{
    std::optional<TWrittenRecords> written;
    if (iOptions.AsText) {
        fWritten = &written.emplace();
        // About what a plain file item's record takes.
        fWritten->Text.Reserve(qsizetype(fRequestedRows) * 512);
    }
    const TAtEnd end { [this] { fWritten = nullptr; } };
    // The sort keys are taken once, before the item goes: asking the items in every
    // comparison costs more than the sort.
    std::vector<TListEntry> entries;
    // Where the number is known, the entries are made in place: growing them would move
    // every entry made so far into fresh memory at each step.
    entries.reserve(std::size_t(std::max(0, fRequestedRows)));
    // The list members' queries go with the items': PostgreSQL answers them while the
    // items are made.
    std::vector<SQLResultSetPtr> members;
    LoadItems(
        iWork, iOptions.WithIcons,
        [&](int iID, Ref<IPlaylistItem> iItem, Ref<IPersistentObject> iRecord) {
            // A record made straight from its row comes without its item: it holds the
            // artist and title as the item's Save writes them (a record written as text
            // has them with its text, see below).
            if (!iOptions.Sorted || (!iItem && written))
                entries.push_back(TListEntry { iID, QString(), QString(), std::move(iRecord) });
            else if (iItem)
                entries.push_back(
                    TListEntry { iID, iItem->GetArtist(), iItem->GetTitle(), std::move(iRecord) });
            else
                entries.push_back(TListEntry { iID,
                    iRecord->FindString(QStringLiteral("Artist"), QString()),
                    iRecord->FindString(QStringLiteral("Title"), QString()), std::move(iRecord) });
        },
        true, ListMemberQueries(iWork, iOptions), &members);
    if (written)
        FindWrittenRecords(*written, entries, iOptions.Sorted);
    // By ascending ID: the items handed over early come before the others (each ID once,
    // the work table's key).
    const auto byID = [](const TListEntry& a, const TListEntry& b) { return a.ID < b.ID; };
    if (!std::is_sorted(entries.begin(), entries.end(), byID))
        std::sort(entries.begin(), entries.end(), byID);
    AddListMembers(members, entries, written ? &*written : nullptr);
    std::vector<TListEntry*> order;
    order.reserve(entries.size());
    if (iOptions.Sorted) {
        // The entries stay where they are and their keys are sorted, side by side: most
        // comparisons then read the keys alone instead of four texts, each elsewhere in
        // memory. The sort is stable, so equal artists and titles keep the order of their
        // IDs; a merge sort also takes the runs already in order (the IDs of one import)
        // with fewer comparisons than others.
        struct TSortKey {
            TTextOrderKey Artist;
            TTextOrderKey Title;
            TListEntry* Entry;
        };
        std::vector<TSortKey> keys;
        keys.reserve(entries.size());
        for (TListEntry& entry : entries)
            keys.push_back(
                TSortKey { TTextOrderKey(entry.Artist), TTextOrderKey(entry.Title), &entry });
        std::stable_sort(keys.begin(), keys.end(), [](const TSortKey& a, const TSortKey& b) {
            const int artist = TTextOrderKey::Compare(a.Artist, b.Artist);
            return artist != 0 ? artist < 0 : TTextOrderKey::Compare(a.Title, b.Title) < 0;
        });
        for (const TSortKey& key : keys)
            order.push_back(key.Entry);
    } else {
        for (TListEntry& entry : entries)
            order.push_back(&entry);
    }
    if (written)
        return ListText(*written, order);
    // The records go to the list from their entries, which end here: handed over, a record
    // is not touched again (a list of thousands is mostly out of the cache by now).
    Ref<TPersistentArray> result = TPersistentArray::WithRoom(order.size());
    for (TListEntry* entry : order)
        result->AddMoved(std::move(entry->Record));
    return result;
}

void TItemDict::FindWrittenRecords(
    const TWrittenRecords& iWritten, std::vector<TListEntry>& ioEntries, bool iSortTexts)
{
    // Each entry of a piece holds the piece's members object as its record. The entries
    // of the pieces come in the order the pieces were written, so each is found at the
    // piece after the last one found; entries are left over only where a piece went
    // unused (its item was made after all), and they are looked up by their record.
    const std::vector<TWrittenRecords::TPiece>& pieces = iWritten.Pieces;
    const auto take = [&](TListEntry& ioEntry, std::size_t iPiece) {
        ioEntry.Piece = int(iPiece);
        if (iSortTexts && ioEntry.Artist.isNull() && ioEntry.Title.isNull()) {
            const TItemRowRecord::TSortTexts& texts = pieces[iPiece].SortTexts;
            ioEntry.Artist = texts.Artist;
            ioEntry.Title = texts.Title;
        }
    };
    std::size_t next = 0;
    std::size_t found = 0;
    for (TListEntry& entry : ioEntries)
        if (next < pieces.size()
            && static_cast<const IPersistentObject*>(pieces[next].Members.get())
                == entry.Record.get()) {
            take(entry, next++);
            ++found;
        }
    if (found == pieces.size())
        return;
    std::vector<std::pair<const IPersistentObject*, std::size_t>> byRecord;
    byRecord.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        byRecord.emplace_back(pieces[i].Members.get(), i);
    std::sort(byRecord.begin(), byRecord.end());
    for (TListEntry& entry : ioEntries) {
        if (entry.Piece >= 0)
            continue;
        const auto it = std::lower_bound(byRecord.begin(), byRecord.end(),
            std::pair<const IPersistentObject*, std::size_t>(entry.Record.get(), 0));
        if (it != byRecord.end() && it->first == entry.Record.get())
            take(entry, it->second);
    }
}

Ref<IPersistentArray> TItemDict::ListText(
    const TWrittenRecords& iWritten, const std::vector<TListEntry*>& iOrder)
{
    // The calls TPersistentArray::WriteJSON makes, a written record's text in place of its
    // opening and members.
    TJSONTextWriter text(true);
    const QByteArrayView pieces = iWritten.Text.Written();
    const QByteArrayView members = iWritten.MembersText.Written();
    // The pieces and their members, their entries' separators and closing braces.
    text.Reserve(pieces.size() + members.size() + 16 * qsizetype(iOrder.size()) + 16);
    text.Open('[');
    bool first = true;
    for (const TListEntry* entry : iOrder) {
        text.Entry(0, first);
        first = false;
        if (entry->Piece < 0) {
            text.WriteValue(entry->Record.get(), 1);
            continue;
        }
        const auto at = std::size_t(entry->Piece);
        const TWrittenRecords::TPiece& piece = iWritten.Pieces[at];
        text.WriteText(pieces.data() + piece.Begin, piece.End - piece.Begin);
        if (at < iWritten.MembersOf.size()) {
            const auto [begin, end] = iWritten.MembersOf[at];
            text.WriteText(members.data() + begin, end - begin);
        }
        piece.Members->WriteMembers(text, 1, false);
        text.Close('}', 1, false);
    }
    text.Close(']', 0, iOrder.empty());
    return Ref<IPersistentArray>(new TPersistentArrayText(text.Text()));
}

// The folders a list's items are in: the folders by ID, each with its ID as text and its
// name, shared by the records, and its place in the engine's order of names; the items'
// memberships by item, each item's in the order of its folders' places.
struct TItemDict::TListFolders {
    struct TFolder {
        int ID;
        int Place;
        QString Text;
        QString Name;
    };
    std::vector<TFolder> Folders;
    std::vector<std::pair<int, const TFolder*>> Listed;
};

TItemDict::TListFolders TItemDict::ReadFolders(
    SQLResultSetPtr iMemberships, SQLResultSetPtr iFolders)
{
    TListFolders result;
    SQLResultSetPtr r = std::move(iMemberships);
    std::vector<std::pair<int, int>> memberships;
    memberships.reserve(std::size_t(std::max(0, r->GetCount())));
    for (bool more = r->First(); more; more = r->Next())
        memberships.emplace_back(r->GetInt(1), r->GetInt(2));
    if (memberships.empty())
        return result;
    std::vector<int> ids;
    for (const auto& membership : memberships)
        ids.push_back(membership.second);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    using TFolder = TListFolders::TFolder;
    std::vector<TFolder>& folders = result.Folders;
    folders.reserve(ids.size());
    // Numbers only, written as decimal text; a list of many folders reads them all.
    QStringList texts;
    if (ids.size() <= TSQLTempTable::kIDBatch)
        for (int id : ids)
            texts << QString::number(id);
    r = iFolders ? std::move(iFolders)
                 : Query(QStringLiteral("SELECT idx, name FROM folders%1 ORDER BY name")
                             .arg(texts.isEmpty()
                                     ? QString()
                                     : QStringLiteral(" WHERE idx IN (%1)").arg(texts.join(u','))));
    for (bool more = r->First(); more; more = r->Next()) {
        const int id = r->GetInt(1);
        folders.push_back({ id, int(folders.size()), QString::number(id), r->GetString(2) });
    }
    const auto byID = [](const TFolder& a, const TFolder& b) { return a.ID < b.ID; };
    std::sort(folders.begin(), folders.end(), byID);
    const auto folderOf = [&](int iID) -> const TFolder* {
        auto it
            = std::lower_bound(folders.begin(), folders.end(), TFolder { iID, 0, {}, {} }, byID);
        return it == folders.end() || it->ID != iID ? nullptr : &*it;
    };
    // A membership of a folder that has gone is left out, as the join leaves it out.
    std::vector<std::pair<int, const TFolder*>>& listed = result.Listed;
    listed.reserve(memberships.size());
    for (const auto& [item, folder] : memberships)
        if (const TFolder* found = folderOf(folder))
            listed.emplace_back(item, found);
    // The rows come by item as a rule: then only each item's few folders are sorted.
    const auto byItem = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(listed.begin(), listed.end(), byItem))
        std::sort(listed.begin(), listed.end(), byItem);
    for (auto run = listed.begin(); run != listed.end();) {
        const auto end = EndOfRun(run, listed.end());
        if (end - run > 1)
            std::sort(run, end,
                [](const auto& a, const auto& b) { return a.second->Place < b.second->Place; });
        run = end;
    }
    return result;
}

std::vector<SQLStatementPtr> TItemDict::ListMemberQueries(
    const QString& iWorkTable, const TItemListOptions& iOptions)
{
    // The requested IDs: an array, or those of the work table.
    const QString requestedIn = fWorkArrays
        ? QLatin1String(kInRequestedArray)
        : QStringLiteral(" IN (SELECT r.idx FROM %1 r WHERE r.requested=1)").arg(iWorkTable);
    // Most items have no uses: the rows are those of the items that have any, found with
    // one lookup in each table, and only those take the three lookups of their uses. The
    // requested IDs of arrays are looked up in the two tables as one condition each, which
    // lets the server pick how: a test of each ID apart costs it a subquery run per ID
    // even where the tables hold nothing of them.
    const QString used = fWorkArrays
        ? QStringLiteral("(SELECT item AS idx FROM playlist WHERE station=:station AND item%1 "
                         "UNION SELECT item FROM playlistlog WHERE station=:station AND "
                         "starttime<=:slot AND item%1) s")
              .arg(QLatin1String(kInRequestedArray))
        : QStringLiteral("%1 s WHERE s.requested=1 AND (EXISTS (SELECT 1 FROM playlist WHERE "
                         "station=:station AND item=s.idx) OR EXISTS (SELECT 1 FROM playlistlog "
                         "WHERE station=:station AND item=s.idx AND starttime<=:slot))")
              .arg(iWorkTable);
    SQLStatementPtr uses = WorkQuery(
        QStringLiteral("SELECT s.idx, (SELECT MAX(slot) FROM playlist WHERE station=:station AND "
                       "item=s.idx AND slot<:slot) AS \"lastuse::DATETIME\", (SELECT MIN(slot) "
                       "FROM playlist WHERE station=:station AND item=s.idx AND slot>=:slot) AS "
                       "\"nextuse::DATETIME\", (SELECT MAX(starttime) FROM playlistlog WHERE "
                       "station=:station AND item=s.idx AND starttime<=:slot) AS "
                       "\"lastplayed::DATETIME\" FROM ")
        + used);
    uses->SetIntByName(QStringLiteral("station"), iOptions.Station);
    uses->SetTimestampByName(QStringLiteral("slot"), iOptions.Slot);
    // The memberships alone, from the table's key, and the few folders they name apart
    // (see AddFolders): joining every membership with its folder and sorting by name costs
    // the engine more.
    // MySQL is told to read the work rows first: without statistics of a work select it
    // may read every membership and look each one up in the work instead.
    SQLStatementPtr memberships = WorkQuery(fWorkArrays
            ? QStringLiteral("SELECT item, folder FROM item_folders WHERE item") + requestedIn
            : QStringLiteral("SELECT %2f.item, f.folder FROM %1 w JOIN item_folders f ON "
                             "f.item=w.idx WHERE w.requested=1")
                  .arg(iWorkTable,
                      IsMySQL(fServerType) ? QStringLiteral("STRAIGHT_JOIN ") : QString()));
    SQLStatementPtr restrictions = WorkQuery(
        QStringLiteral("SELECT item, not_before, not_after, hours FROM item_restrictions WHERE "
                       "station=:station AND item")
        + requestedIn);
    restrictions->SetIntByName(QStringLiteral("station"), iOptions.Station);
    if (!RowsFirst())
        return { uses, memberships, restrictions };
    // Where the server works ahead, the folders the memberships name come with the rest, by
    // name: a query of their own after the memberships would wait for the server again. For
    // a long list it reads every folder: the few rows of the folder table cost the server
    // less than joining the memberships again (AddFolders takes those named only).
    SQLStatementPtr folders = WorkQuery(fRequestedRows > kUnindexedRows
            ? QStringLiteral("SELECT idx, name FROM folders ORDER BY name")
            : QStringLiteral("SELECT idx, name FROM folders WHERE idx IN (SELECT folder FROM "
                             "item_folders WHERE item%1) ORDER BY name")
                  .arg(requestedIn));
    return { uses, memberships, restrictions, folders };
}

namespace {

const QString kUseNames[]
    = { QStringLiteral("LastUse"), QStringLiteral("NextUse"), QStringLiteral("LastPlayed") };
const QString kFoldersName = QStringLiteral("Folders");
const QString kRestrictionsName = QStringLiteral("Restrictions");
const QString kIDName = QStringLiteral("ID");
const QString kNameName = QStringLiteral("Name");
const QString kHoursName = QStringLiteral("Hours");
const QString kNotBeforeName = QStringLiteral("NotBefore");
const QString kNotAfterName = QStringLiteral("NotAfter");

} // namespace

// The members of written records, written as text as their members objects would write
// them (the record at depth 1).
struct TItemDict::TMembersText {
    TMembersText(const TListFolders& iFolders, ISQLResultSet& iUses, ISQLResultSet& iRestrictions)
        : Folders(iFolders)
        , Uses(iUses)
        , Restrictions(iRestrictions)
        , Elements(iFolders.Folders.size())
    {
    }

    // Each folder's element of "Folders", but the separator; made on first use.
    const QByteArray& ElementOf(const TListFolders::TFolder& iFolder)
    {
        QByteArray& element = Elements[std::size_t(&iFolder - Folders.Folders.data())];
        if (element.isEmpty()) {
            TJSONTextWriter w(true);
            w.Entry(2, true);
            w.Open('{');
            w.Entry(3, true);
            w.Name(kIDName);
            w.WriteString(iFolder.Text);
            w.Entry(3, false);
            w.Name(kNameName);
            w.WriteString(iFolder.Name);
            w.Close('}', 3, false);
            element = w.Text();
        }
        return element;
    }

    template <class TUse, class TRun, class TRestriction>
    void Write(TWrittenRecords& ioText, std::size_t iPiece, TUse iUse, TUse iUseEnd, TRun iRun,
        TRun iRunEnd, TRestriction iRestriction, TRestriction iRestrictionEnd)
    {
        TJSONTextWriter& w = ioText.MembersText;
        const qsizetype begin = w.Written().size();
        if (iUse != iUseEnd) {
            Uses.Seek(iUse->second);
            for (int i = 0; i < 3; ++i)
                if (!Uses.IsNull(2 + i)) {
                    w.Entry(1, false);
                    w.Name(kUseNames[i]);
                    w.WriteString(DateTimeToISO8601(Uses.GetTimestamp(2 + i), true));
                }
        }
        if (iRun != iRunEnd) {
            w.Entry(1, false);
            w.Name(kFoldersName);
            w.Open('[');
            for (auto run = iRun; run != iRunEnd; ++run) {
                if (run != iRun)
                    w.WriteText(",", 1);
                const QByteArray& element = ElementOf(*run->second);
                w.WriteText(element.constData(), element.size());
            }
            w.Close(']', 2, false);
        }
        if (iRestriction != iRestrictionEnd) {
            Restrictions.Seek(iRestriction->second);
            w.Entry(1, false);
            w.Name(kRestrictionsName);
            w.Open('{');
            w.Entry(2, true);
            w.Name(kHoursName);
            w.WriteString(Restrictions.GetString(4));
            for (int column : { 2, 3 })
                if (!Restrictions.IsNull(column)) {
                    w.Entry(2, false);
                    w.Name(column == 2 ? kNotBeforeName : kNotAfterName);
                    w.WriteString(DateTimeToISO8601(Restrictions.GetTimestamp(column), true));
                }
            w.Close('}', 2, false);
        }
        ioText.MembersOf[iPiece] = { begin, w.Written().size() };
    }

    const TListFolders& Folders;
    ISQLResultSet& Uses;
    ISQLResultSet& Restrictions;
    std::vector<QByteArray> Elements;
};

// The members of records that are objects: the folders' arrays and objects of a few
// records are made in one block.
struct TItemDict::TMembersObjects {
    static constexpr std::ptrdiff_t kBlockRuns = 64;

    // iOneEach: where the list goes out as text, the few records of items take their own.
    TMembersObjects(const TListFolders& iFolders, ISQLResultSet& iUses,
        ISQLResultSet& iRestrictions, bool iOneEach)
        : Folders(iFolders)
        , Uses(iUses)
        , Restrictions(iRestrictions)
        , OneEach(iOneEach)
    {
    }

    template <class TUse, class TRun, class TRestriction>
    void Add(IPersistentObject& ioRecord, TUse iUse, TUse iUseEnd, TRun iRun, TRun iRunEnd,
        TRestriction iRestriction, TRestriction iRestrictionEnd)
    {
        for (; iUse != iUseEnd; ++iUse) {
            Uses.Seek(iUse->second);
            for (int i = 0; i < 3; ++i)
                if (!Uses.IsNull(2 + i))
                    ioRecord.SetString(
                        kUseNames[i], DateTimeToISO8601(Uses.GetTimestamp(2 + i), true));
        }
        if (iRun != iRunEnd)
            AddFolders(ioRecord, iRun, iRunEnd);
        for (; iRestriction != iRestrictionEnd; ++iRestriction) {
            Restrictions.Seek(iRestriction->second);
            Ref<IPersistentObject> object = ioRecord.FindOrCreateObject(kRestrictionsName);
            object->SetString(kHoursName, Restrictions.GetString(4));
            if (!Restrictions.IsNull(2))
                object->SetString(
                    kNotBeforeName, DateTimeToISO8601(Restrictions.GetTimestamp(2), true));
            if (!Restrictions.IsNull(3))
                object->SetString(
                    kNotAfterName, DateTimeToISO8601(Restrictions.GetTimestamp(3), true));
        }
    }

    template <class TRun> void AddFolders(IPersistentObject& ioRecord, TRun iRun, TRun iRunEnd)
    {
        if (BlockRuns == 0) {
            // Room for the arrays and objects of the next runs.
            std::size_t bytes = 0;
            auto run = iRun;
            const std::ptrdiff_t runs = OneEach ? 1 : kBlockRuns;
            for (; run != Folders.Listed.end() && BlockRuns < runs; ++BlockRuns) {
                const auto end = EndOfRun(run, Folders.Listed.end());
                const auto count = static_cast<std::size_t>(end - run);
                bytes += TPersistentBlock::ArrayBytes(count)
                    + count * TPersistentBlock::ObjectBytes(2);
                run = end;
            }
            Block.emplace(bytes);
        }
        --BlockRuns;
        const auto count = static_cast<std::size_t>(iRunEnd - iRun);
        Ref<IPersistentArray> array;
        if (!ioRecord.FindArray(kFoldersName, array)) {
            array = Ref<IPersistentArray>(Block->Array(count));
            ioRecord.SetArray(kFoldersName, array);
        }
        for (auto run = iRun; run != iRunEnd; ++run) {
            // A new object of two distinct names: they go in without a lookup.
            Ref<TPersistentObject> object = Block->Object(2);
            object->AppendString(kIDName, run->second->Text);
            object->AppendString(kNameName, run->second->Name);
            array->Add(Ref<IPersistentStorage>(object));
        }
    }

    const TListFolders& Folders;
    ISQLResultSet& Uses;
    ISQLResultSet& Restrictions;
    const bool OneEach;
    std::optional<TPersistentBlock> Block;
    std::ptrdiff_t BlockRuns = 0;
};

void TItemDict::AddListMembers(const std::vector<SQLResultSetPtr>& iResults,
    const std::vector<TListEntry>& iEntries, TWrittenRecords* ioWritten)
{
    const TListFolders folders
        = ReadFolders(iResults.at(1), iResults.size() > 3 ? iResults.at(3) : SQLResultSetPtr());
    const SQLResultSetPtr& uses = iResults.at(0);
    const SQLResultSetPtr& restrictions = iResults.at(2);
    // An item with playlist rows of no slot has none of the three.
    const TItemRows useRows(uses,
        [](ISQLResultSet& iRow) { return !iRow.IsNull(2) || !iRow.IsNull(3) || !iRow.IsNull(4); });
    const TItemRows restrictionRows(restrictions);
    // The keys give each item one row of each at most, and the members of a written record
    // are then written as the members object would write them; otherwise they go into it.
    if (useRows.Repeats() || restrictionRows.Repeats())
        ioWritten = nullptr;
    if (ioWritten)
        ioWritten->MembersOf.assign(ioWritten->Pieces.size(), { 0, 0 });
    TMembersText text(folders, *uses, *restrictions);
    TMembersObjects objects(folders, *uses, *restrictions, ioWritten != nullptr);
    // The entries and the rows of each result go by item together.
    auto use = useRows.Index().begin();
    auto run = folders.Listed.begin();
    auto restriction = restrictionRows.Index().begin();
    const auto runOf = [](auto& ioAt, auto iEnd, int iID) {
        while (ioAt != iEnd && ioAt->first < iID)
            ++ioAt;
        return ioAt != iEnd && ioAt->first == iID ? EndOfRun(ioAt, iEnd) : ioAt;
    };
    for (const TListEntry& entry : iEntries) {
        const auto useEnd = runOf(use, useRows.Index().end(), entry.ID);
        const auto runEnd = runOf(run, folders.Listed.end(), entry.ID);
        const auto restrictionEnd = runOf(restriction, restrictionRows.Index().end(), entry.ID);
        if (use == useEnd && run == runEnd && restriction == restrictionEnd)
            continue;
        if (ioWritten && entry.Piece >= 0)
            text.Write(*ioWritten, std::size_t(entry.Piece), use, useEnd, run, runEnd, restriction,
                restrictionEnd);
        else if (IPersistentObject* record = entry.Record.get())
            objects.Add(*record, use, useEnd, run, runEnd, restriction, restrictionEnd);
        use = useEnd;
        run = runEnd;
        restriction = restrictionEnd;
    }
}
