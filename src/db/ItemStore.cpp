/*
 * Turns records into items and writes items as a row of the items table plus rows in the dependent
 * tables. A write first walks the item's content for recursion, then binds the item's own row and
 * last writes the dependent rows, which carry that row's ID. An update clears the old dependent
 * rows in between; SaveItemData goes straight from the check to the dependent rows. The insert
 * statements are prepared at first use and kept in members, so a run of many items prepares each
 * of them once.
 */
#include "db/ItemStore.h"

#include "db/ContentPositions.h"
#include "db/intf/DBTypes.h"
#include "db/ItemRow.h"
#include "db/SQLRoute.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <QSet>

namespace {

// For columns a and b the text is "INSERT INTO items (a, b, created, updated) VALUES (:a, :b,
// :created, :updated)". The pattern carries the first colon and the separator the others, so each
// parameter has its column's name, which binding by name relies on.
QString InsertSQL()
{
    QStringList columns = TItemRow::Columns();
    columns << QStringLiteral("created") << QStringLiteral("updated");
    return QStringLiteral("INSERT INTO items (%1) VALUES (:%2)")
        .arg(columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")));
}

// "created" is not among the columns set, so an update leaves the time Insert stored.
QString UpdateSQL()
{
    QStringList sets;
    for (const QString& column : TItemRow::Columns())
        sets << column + QStringLiteral("=:") + column;
    sets << QStringLiteral("updated=:updated");
    return QStringLiteral("UPDATE items SET %1 WHERE idx=:idx")
        .arg(sets.join(QStringLiteral(", ")));
}

} // namespace

TItemStore::TItemStore(const Ref<IInstanceData>& iInstance, SQLConnectionPtr iConnection)
    : fInstance(iInstance)
    , fConnection(std::move(iConnection))
{
}

TItemStore::~TItemStore() = default;

// WriteDependentRows fills these five tables. One that is filled there but not named here would
// keep its old rows through an update and gain the new ones beside them.
const QStringList& TItemStore::DependentTables()
{
    static const QStringList sTables = { QStringLiteral("item_containercontent"),
        QStringLiteral("item_attributes"), QStringLiteral("item_cuemarkers"),
        QStringLiteral("item_cuedata"), QStringLiteral("item_icons") };
    return sTables;
}

// The SQL text counts only while the cache is empty; after that the kept statement comes back
// whatever text is passed. Each cache member must therefore go with one text, and callers bind
// every parameter again for each row.
SQLStatementPtr TItemStore::Statement(SQLStatementPtr& ioCache, const char* iSQL)
{
    if (!ioCache)
        ioCache = fConnection->PrepareStatement(QLatin1String(iSQL));
    return ioCache;
}

Ref<IPlaylistItem> TItemStore::ItemFromRecord(const Ref<IPersistentObject>& iRecord)
{
    try {
        return fInstance->GetFactory()->CreatePlaylistItemFromPersistentObject(iRecord);
    } catch (const EInvalidRequest&) {
        // Already the kind callers expect, so it passes unchanged; the next handler would build a
        // new one from the message alone.
        throw;
    } catch (const Exception& e) {
        throw EInvalidRequest(e.Message());
    }
}

int TItemStore::Insert(const Ref<IPlaylistItem>& iItem)
{
    // Refused before anything is written.
    CheckRecursion(iItem);
    if (!fItemInsert)
        fItemInsert = fConnection->PrepareInsertStatement(QStringLiteral("idx"), InsertSQL());
    // Every column is bound again for each item.
    const SQLInsertStatementPtr& insert = fItemInsert;
    TItemRow::Bind(*insert, iItem, TItemRow::StoredXML(iItem));
    // The clock is read once, so both times of a new row are equal.
    const TDateTime now = Now();
    insert->SetTimestampByName(QStringLiteral("created"), now);
    insert->SetTimestampByName(QStringLiteral("updated"), now);
    const int id = int(insert->ExecuteInsert());
    WriteDependentRows(id, iItem);
    return id;
}

void TItemStore::UpdateItem(int iID, const Ref<IPersistentObject>& iRecord)
{
    Ref<IPlaylistItem> item = ItemFromRecord(iRecord);
    // The item is the row it is written to, whatever ID the record names: so that its
    // own reference inside its content counts as recursion.
    item->SetDatabaseID(QString::number(iID));
    CheckRecursion(item);
    SQLStatementPtr update = fConnection->PrepareStatement(UpdateSQL());
    TItemRow::Bind(*update, item, TItemRow::StoredXML(item));
    update->SetTimestampByName(QStringLiteral("updated"), Now());
    update->SetIntByName(QStringLiteral("idx"), iID);
    update->ExecuteUpdatePrepared();
    // This must come before the new rows are written: an item updated with the same attribute
    // would otherwise end up with two rows for it.
    DeleteRows(iID, DependentTables());
    WriteDependentRows(iID, item);
}

void TItemStore::DeleteRows(int iID, const QStringList& iTables)
{
    for (const QString& table : iTables) {
        // A table name cannot be a bound parameter, so it goes into the text as it is. Only fixed
        // names such as those of DependentTables belong in iTables.
        SQLStatementPtr s = fConnection->PrepareStatement(
            QStringLiteral("DELETE FROM %1 WHERE item=:item").arg(table));
        s->SetIntByName(QStringLiteral("item"), iID);
        s->ExecuteUpdatePrepared();
    }
}

void TItemStore::CheckRecursion(const Ref<IPlaylistItem>& iItem)
{
    // The database IDs and the objects on the path from the item down to the entry
    // visited: the same item side by side is fine, inside itself it is not.
    QSet<QString> ids;
    QSet<IPlaylistItem*> objects;
    const auto refuse = [] {
        throw Exception(QStringLiteral("Cannot save item: Recursion in container content"));
    };
    // All bits are set, so the walk leaves out no region of a region container.
    TSetOfByte regions;
    regions.set();
    iItem->TraverseEx(
        [&](const Ref<IPlaylistItem>& iEntry) {
            // The object test also covers entries without an ID, such as a new container put
            // inside itself.
            if (objects.contains(iEntry.get()))
                refuse();
            objects.insert(iEntry.get());
            const QString id = iEntry->GetDatabaseID();
            if (id.isEmpty())
                return;
            // Where A holds B, C and C again, the ID of C has left the set before its second visit
            // and passes. Where A holds B and B holds A, the ID of A is still in the set and the
            // save is refused.
            if (ids.contains(id))
                refuse();
            ids.insert(id);
        },
        [&](const Ref<IPlaylistItem>& iEntry) {
            // Leaving an entry undoes what entering it added. An empty ID was never added, so
            // removing it changes nothing.
            objects.remove(iEntry.get());
            ids.remove(iEntry->GetDatabaseID());
        },
        regions, true);
}

void TItemStore::SaveItemData(int iID, const Ref<IPlaylistItem>& iItem)
{
    CheckRecursion(iItem);
    WriteDependentRows(iID, iItem);
}

void TItemStore::WriteDependentRows(int iID, const Ref<IPlaylistItem>& iItem)
{
    const QString icon = iItem->GetIconFilename();
    if (!icon.isEmpty()) {
        SQLStatementPtr s = Statement(fIconInsert,
            "INSERT INTO item_icons (item, filename, data) VALUES (:item, :filename, :data)");
        s->SetIntByName(QStringLiteral("item"), iID);
        s->SetStringByName(QStringLiteral("filename"), icon);
        // An icon with a name but no data still gets its row, with null in the data column.
        const QByteArray data = iItem->GetIconData();
        if (data.isEmpty())
            s->SetNullByName(QStringLiteral("data"), ftWideMemo);
        else
            s->SetMemoByName(QStringLiteral("data"), BytesToBase64(data));
        s->ExecuteUpdatePrepared();
    }
    Ref<IStrings> attributes = iItem->GetAttributes();
    // The names already written, in lower case. The first one wins: of "Mood=a" and "mood=b" only
    // the row "Mood" with the value a is stored.
    QSet<QString> names;
    for (int i = 0; i < attributes->GetCount(); ++i) {
        const QString name = attributes->GetName(i);
        // One row per name, whatever the letter case (the list looks names up so).
        if (name.isEmpty() || names.contains(name.toLower()))
            continue;
        names.insert(name.toLower());
        SQLStatementPtr s = Statement(fAttributeInsert,
            "INSERT INTO item_attributes (item, name, value) VALUES (:item, :name, :value)");
        s->SetIntByName(QStringLiteral("item"), iID);
        s->SetStringByName(QStringLiteral("name"), name);
        const QString value = attributes->GetValueFromIndex(i);
        s->SetStringByName(QStringLiteral("value"), value.isNull() ? QStringLiteral("") : value);
        s->ExecuteUpdatePrepared();
    }
    if (iItem->IsCueable()) {
        for (int t = 0; t < kCuePositionTypeCount; ++t) {
            const double position = iItem->GetCuePosition(TCuePositionType(t));
            // A marker at exactly 0 gets no row, so in the table it cannot be told from one that
            // was not set.
            if (position == 0)
                continue;
            SQLStatementPtr s = Statement(fCueMarkerInsert,
                "INSERT INTO item_cuemarkers (item, type, value) VALUES (:item, :type, :value)");
            s->SetIntByName(QStringLiteral("item"), iID);
            s->SetStringByName(
                QStringLiteral("type"), TEnum<TCuePositionType>::ToKey(TCuePositionType(t)));
            s->SetFloatByName(QStringLiteral("value"), position);
            s->ExecuteUpdatePrepared();
        }
        Ref<ICueData> cueData = iItem->GetCueData();
        TReadScope read(cueData.get());
        for (int i = 0; i < cueData->GetCount(); ++i) {
            Ref<ICueDataItem> entry = cueData->GetItem(i);
            SQLStatementPtr s = Statement(fCueDataInsert,
                "INSERT INTO item_cuedata (item, class, xmldata) VALUES (:item, :class, :xmldata)");
            s->SetIntByName(QStringLiteral("item"), iID);
            s->SetStringByName(QStringLiteral("class"), entry->GetObjectClassID());
            s->SetMemoByName(QStringLiteral("xmldata"), entry->GetXML(false));
            s->ExecuteUpdatePrepared();
        }
    }
    // The order of the two tests matters for an item that offers both interfaces: it is saved
    // through its playlist alone.
    if (Ref<IContainerLikePlaylistItem> container = Supports<IContainerLikePlaylistItem>(iItem)) {
        SaveContainerContent(iID, container->GetPlaylist(), 0);
    } else if (Ref<IRegionContainerPlaylistItem> regions
        = Supports<IRegionContainerPlaylistItem>(iItem)) {
        if (Ref<IPlaylistItem> filler = regions->GetFiller()) {
            // SaveContainerContent takes a list, so the single filler is wrapped in a temporary
            // one and lands at position 0.
            Ref<IPlaylist> list = fInstance->GetFactory()->CreateTemporaryPlaylist();
            list->Add(filler);
            SaveContainerContent(iID, list, 0);
        }
        // Regions count from 1 because base 0 belongs to the filler. With a base of 1000000 the
        // fourth entry of region 2 gets position 2000003. A region must hold fewer entries than
        // the base, or its positions run into those of the next.
        for (int region = 1; region <= kRegionCount; ++region)
            if (regions->HasContent(std::uint8_t(region)))
                SaveContainerContent(
                    iID, regions->GetContent(std::uint8_t(region)), region * kRegionBase);
    }
}

void TItemStore::SaveContainerContent(int iID, const Ref<IPlaylist>& iContent, int iBasePosition)
{
    if (!iContent)
        return;
    TReadScope read(iContent.get());
    for (int i = 0; i < iContent->GetCount(); ++i) {
        Ref<IPlaylistItem> entry = iContent->GetItem(i);
        SQLStatementPtr s = Statement(fContentInsert,
            "INSERT INTO item_containercontent (item, pos, subitem, xmldata) VALUES (:item, :pos, "
            ":subitem, :xmldata)");
        s->SetIntByName(QStringLiteral("item"), iID);
        s->SetIntByName(QStringLiteral("pos"), iBasePosition + i);
        const QString id = entry->GetDatabaseID();
        // Both branches bind subitem and xmldata, with null where there is no value, because the
        // statement is shared by all content rows and must not carry a value over from the row
        // before.
        if (id.isEmpty()) {
            s->SetNullByName(QStringLiteral("subitem"), ftInteger);
            s->SetMemoByName(QStringLiteral("xmldata"), entry->GetFilteredXML(0));
        } else {
            s->SetIntByName(QStringLiteral("subitem"), SQLRouteNumber(id));
            if (entry->GetCustomized())
                s->SetMemoByName(
                    QStringLiteral("xmldata"), entry->GetFilteredXML(TItemRow::kCustomizedFilter));
            else
                s->SetNullByName(QStringLiteral("xmldata"), ftMemo);
        }
        s->ExecuteUpdatePrepared();
    }
}
