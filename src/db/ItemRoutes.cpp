/*
 * Serves the requests under "/items" that add, change, delete and read items, together with their
 * folders, restrictions and play history. TItemRoutes::AddTo ties each handler to a method and a
 * path pattern, whose captured group, where it has one, is the item ID. A handler that writes
 * first checks a user level and a library permission, then runs its statements through the
 * request's context. Whole item records are written by TItemStore and read by TItemDict, both made
 * anew on the context's connection, while the side tables are handled with SQL here. Handlers with
 * nothing to report answer SQLRouteNull().
 */
#include "db/ItemRoutes.h"

#include "db/ItemDict.h"
#include "db/ItemListRoutes.h"
#include "db/ItemStore.h"
#include "db/SQLDBBackend.h"

#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "platform/sql/SQLIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <map>

namespace {

using TContext = TSQLRouteContext;

// Deleted with an item, in this order, by their column "item".
const char* const kItemTables[] = { "playlist", "item_folders", "item_attributes",
    "item_cuemarkers", "item_cuedata", "item_restrictions", "item_campaign_entries",
    "item_campaign_stations", "item_campaign_regions", "item_campaigns" };

// Handlers call this ahead of their first write. Most levels are asked for with an empty station;
// PutItemRestrictions alone names one, because its rows belong to a station.
void RequireLevel(
    const TContext& iContext, TDBUserLevel iLevel, const QString& iStation = QString())
{
    iContext.Permissions->RequireUserLevel(iStation, iLevel, QString());
}

// Runs the statement once per ID, bound to :item.
void RunForEach(const SQLStatementPtr& iStatement, const QList<int>& iIDs)
{
    // Only :item is rebound on each turn, so a caller binds any other parameter beforehand, as
    // PostItems does with :type. An empty list runs nothing, and a repeated ID merely repeats the
    // same delete or update.
    for (int id : iIDs) {
        iStatement->SetIntByName(QStringLiteral("item"), id);
        iStatement->ExecuteUpdatePrepared();
    }
}

// Shares the request's connection, so what the store writes lies in the same transaction as the
// statements a handler prepares itself; the savepoints of PostItemsBatch depend on that.
TItemStore StoreOf(const TContext& iContext)
{
    return TItemStore(iContext.Instance, iContext.Connection);
}

TItemDict DictOf(const TContext& iContext)
{
    return TItemDict(iContext.Instance, iContext.ServerType, iContext.Connection);
}

// One path with four uses, told apart by the parameters first and the shape of the upload second:
// take items out of all folders, set the type of many items, add one item, or update many. Each
// branch checks its own level and permission, since adding asks for less than changing.
Ref<IPersistentStorage> PostItems(TContext& iContext)
{
    // Only the presence of the parameter counts, not its value. It wins over "settype": a request
    // with both empties the folders and leaves the types alone.
    if (iContext.Parameters->Contains(QStringLiteral("deletefromallfolders"))) {
        RequireLevel(iContext, ulFolderManager);
        iContext.Permissions->RequireLibraryPermission(lpMoveItems);
        RunForEach(iContext.Prepare(QStringLiteral("DELETE FROM item_folders WHERE item=:item")),
            SQLRouteUploadIDs(iContext));
        return SQLRouteNull();
    }
    // An empty "settype" counts as absent, so the request goes on to be judged by its upload.
    const QString typeKey = iContext.Parameters->GetValue(QStringLiteral("settype"));
    if (!typeKey.isEmpty()) {
        RequireLevel(iContext, ulManager);
        iContext.Permissions->RequireLibraryPermission(lpEditItems);
        const QList<int> ids = SQLRouteUploadIDs(iContext);
        const TPlaylistItemType type = TEnum<TPlaylistItemType>::FromKey(typeKey, pitUnknown);
        SQLStatementPtr s
            = iContext.Prepare(QStringLiteral("UPDATE items SET type=:type WHERE idx=:item"));
        // A key that names no type falls back to pitUnknown and is stored as NULL, so the column
        // holds either a key made by ToKey or nothing, never the text the client sent.
        if (type == pitUnknown)
            s->SetNullByName(QStringLiteral("type"), ftString);
        else
            s->SetStringByName(QStringLiteral("type"), TEnum<TPlaylistItemType>::ToKey(type));
        RunForEach(s, ids);
        return SQLRouteNull();
    }
    const Ref<IPersistentStorage>& upload = iContext.Request.UploadDocument;
    // A missing upload takes this branch too, which leaves it to RequireUploadDocument to judge.
    // Only an array goes on to the updates below.
    if (!upload || upload->GetType() != ptArray) {
        RequireLevel(iContext, ulVTDJ);
        iContext.Permissions->RequireLibraryPermission(lpAddItems);
        Ref<IPersistentObject> record = iContext.RequireUploadDocument(ptObject)->AsObject();
        TItemStore store = StoreOf(iContext);
        const int id = store.Insert(store.ItemFromRecord(record));
        return Ref<IPersistentStorage>(CreatePersistentString(QString::number(id)));
    }
    RequireLevel(iContext, ulManager);
    iContext.Permissions->RequireLibraryPermission(lpEditItems);
    Ref<IPersistentArray> records = upload->AsArray();
    TItemStore store = StoreOf(iContext);
    for (int i = 0; i < records->GetCount(); ++i) {
        Ref<IPersistentStorage> element = records->GetItem(i);
        if (element->GetType() != ptObject)
            throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
        Ref<IPersistentObject> record = element->AsObject();
        // Here each record names its own item by "DatabaseID", as the path has no ID; PutItem
        // takes the ID from the path instead.
        store.UpdateItem(
            SQLRouteNumber(record->FindString(QStringLiteral("DatabaseID"), QString())), record);
    }
    return SQLRouteNull();
}

// The savepoint statements of the engine: name, release, back to it.
struct TItemBatchSavepoint {
    QString Set;
    // Empty for an engine without such a statement; the batch's run() skips an empty text, so
    // callers need not tell the engines apart.
    QString Release;
    QString Back;
};

TItemBatchSavepoint ItemBatchSavepointOf(TDBSQLServerType iServerType)
{
    // SQL Server has its own wording and no release. The name can be the same for each item of a
    // batch: there a rollback goes to the latest savepoint of that name, and elsewhere the
    // previous one has been released by then.
    if (iServerType == stMSSQL)
        return { QStringLiteral("SAVE TRANSACTION item_batch"), QString(),
            QStringLiteral("ROLLBACK TRANSACTION item_batch") };
    return { QStringLiteral("SAVEPOINT item_batch"), QStringLiteral("RELEASE SAVEPOINT item_batch"),
        QStringLiteral("ROLLBACK TO SAVEPOINT item_batch") };
}

// New items, each with the folder it goes into ("Item" and "Folder" of each object of the
// array), as POST /items and the folder's "add" would store them one by one, but in one
// transaction: each in a savepoint of its own, so that one that fails (its folder refused,
// a record that makes no item) is stored with nothing of it and the others are. Answers
// an object per item in their order, {"ID": new ID} or {"Error": why}. A conflict the
// request is run again for ends the whole request.
Ref<IPersistentStorage> PostItemsBatch(TContext& iContext)
{
    RequireLevel(iContext, ulVTDJ);
    iContext.Permissions->RequireLibraryPermission(lpAddItems);
    Ref<IPersistentArray> records = iContext.RequireUploadDocument(ptArray)->AsArray();
    // The whole array is checked before the first item is stored, so an element of the wrong type
    // refuses the request outright. An object that lacks "Item" passes here and fails only its own
    // entry later.
    for (int i = 0; i < records->GetCount(); ++i)
        if (records->GetItem(i)->GetType() != ptObject)
            throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
    const TItemBatchSavepoint savepoint = ItemBatchSavepointOf(iContext.ServerType);
    // Each statement prepared once for the whole batch.
    std::map<QString, SQLStatementPtr> prepared;
    const auto run = [&](const QString& iSQL) {
        if (iSQL.isEmpty())
            return;
        // The reference points into the map, so a statement prepared on first use stays there for
        // later items. With 100 items that all succeed, the savepoint text is prepared once and
        // run 100 times.
        SQLStatementPtr& s = prepared[iSQL];
        if (!s)
            s = iContext.Prepare(iSQL);
        s->ExecuteUpdatePrepared();
    };
    TItemStore store = StoreOf(iContext);
    // Prepared when the first item with a folder comes up, and so not at all for a batch without
    // folders.
    SQLStatementPtr leaveFolder;
    SQLStatementPtr enterFolder;
    Ref<IPersistentArray> answer = CreatePersistentArray();
    for (int i = 0; i < records->GetCount(); ++i) {
        Ref<IPersistentObject> request = records->GetItem(i)->AsObject();
        // Added before anything can fail, so entry i of the answer belongs to record i. If the
        // second of three items fails, the answer holds an ID, an Error and an ID.
        Ref<IPersistentObject> result = answer->AddObject();
        // Stands outside the try block: without a savepoint there would be nothing to go back to,
        // so a failure here ends the request instead of becoming one item's error.
        run(savepoint.Set);
        try {
            Ref<IPersistentObject> record;
            if (!request->FindObject(QStringLiteral("Item"), record) || !record)
                throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
            const int id = store.Insert(store.ItemFromRecord(record));
            const QString folder = request->FindString(QStringLiteral("Folder"), QString());
            // No folder and "unsorted" mean the same: the item gets no row in item_folders from
            // here, and the permission to move items isn't needed.
            if (!folder.isEmpty() && folder != QStringLiteral("unsorted")) {
                // Asked per item, after the insert. A refusal therefore throws inside the
                // savepoint, and the item just stored is taken back with it.
                iContext.Permissions->RequireLibraryPermission(lpMoveItems);
                if (!leaveFolder) {
                    leaveFolder = iContext.Prepare(QStringLiteral(
                        "DELETE FROM item_folders WHERE folder=:folder AND item=:item"));
                    enterFolder = iContext.Prepare(QStringLiteral(
                        "INSERT INTO item_folders (item, folder) VALUES (:item, :folder)"));
                }
                // The order matters: deleting the pair before inserting it leaves one row for it,
                // whatever the store's Insert has written to item_folders.
                for (const SQLStatementPtr& s : { leaveFolder, enterFolder }) {
                    s->SetIntByName(QStringLiteral("item"), id);
                    s->SetIntByName(QStringLiteral("folder"), SQLRouteNumber(folder));
                    s->ExecuteUpdatePrepared();
                }
            }
            run(savepoint.Release);
            result->SetString(QStringLiteral("ID"), QString::number(id));
        } catch (const std::exception& e) {
            // Tested before the savepoint is touched, as the conflict concerns the transaction as
            // a whole. The answer built so far is dropped, and a new run starts again from the
            // first record.
            if (TSQLDBBackend::IsRetryableConflict(e, iContext.ServerType))
                throw;
            // Going back undoes the item's writes but leaves the savepoint itself standing, so it
            // is released as well; otherwise each failed item would leave one open until the
            // transaction ends.
            run(savepoint.Back);
            run(savepoint.Release);
            result->SetString(QStringLiteral("Error"), TSQLDBBackend::ErrorText(e));
        }
    }
    return answer;
}

// The items of storage files (the upload: an array of names "/storages/<n>/files/<path>"),
// as GET "/items?filename=" finds each: an array of their IDs in that order, "" for a
// file no item has (or a name of another form).
Ref<IPersistentStorage> PostItemsOfFilenames(TContext& iContext)
{
    SQLRouteReadsOnly(iContext);
    Ref<IPersistentArray> names = iContext.RequireUploadDocument(ptArray)->AsArray();
    QStringList asked;
    for (int i = 0; i < names->GetCount(); ++i) {
        const Ref<IPersistentStorage> name = names->GetItem(i);
        // An element that isn't a string becomes an empty name instead of being skipped. That
        // keeps the positions: for a known file, the number 5 and another known file, the answer
        // is an ID, "" and an ID.
        asked << (name && name->GetType() == ptString ? name->AsString()->GetValue() : QString());
    }
    Ref<IPersistentArray> answer = CreatePersistentArray();
    // Both outcomes without an item, no value and 0, become "", so the client can't tell a
    // malformed name from a file that no item has.
    for (const std::optional<int>& id : TItemListRoutes::ItemIDsOfFilenames(iContext, asked))
        answer->AddString(id && *id != 0 ? QString::number(*id) : QString());
    return answer;
}

Ref<IPersistentStorage> GetItem(TContext& iContext)
{
    // The pattern of this route lets the ID be absent, so "/items/?externalid=..." arrives here
    // and gets this message instead of an attempt to load an item.
    if (!iContext.Parameters->GetValue(QStringLiteral("externalid")).isEmpty())
        throw Exception(QStringLiteral("Protocol error, please upgrade client"));
    SQLRouteReadsOnly(iContext);
    return DictOf(iContext).LoadItem(iContext.Groups[1])->Save(0);
}

Ref<IPersistentStorage> PutItem(TContext& iContext)
{
    RequireLevel(iContext, ulManager);
    iContext.Permissions->RequireLibraryPermission(lpEditItems);
    Ref<IPersistentObject> record = iContext.RequireUploadDocument(ptObject)->AsObject();
    StoreOf(iContext).UpdateItem(iContext.GroupInt(1), record);
    return SQLRouteNull();
}

// Answers the item as it was before the deletion, in the same form as GetItem.
Ref<IPersistentStorage> DeleteItem(TContext& iContext)
{
    RequireLevel(iContext, ulManager);
    iContext.Permissions->RequireLibraryPermission(lpDeleteItems);
    // Has to come before the deletes, since afterwards there is no row left to load the answer
    // from.
    Ref<IPersistentStorage> answer = DictOf(iContext).LoadItem(iContext.Groups[1])->Save(0);
    const int id = iContext.GroupInt(1);
    const auto run = [&](const QString& iSQL) {
        SQLStatementPtr s = iContext.Prepare(iSQL);
        s->SetIntByName(QStringLiteral("item"), id);
        s->ExecuteUpdatePrepared();
    };
    // A table name can't be a bound parameter, so it is put into the text; it comes only from the
    // constant list above. The ID stays bound.
    for (const char* table : kItemTables)
        run(QStringLiteral("DELETE FROM %1 WHERE item=:item").arg(QLatin1String(table)));
    // The item's own campaigns are gone by now. This is for campaigns of other items that use it
    // as their reminder: they stay and only lose the reference.
    run(QStringLiteral("UPDATE item_campaigns SET reminder=NULL WHERE reminder=:item"));
    // The item can stand on either side of this table, so both columns are cleared: the rows it
    // holds as "item" and those where it is the "subitem" of another.
    run(QStringLiteral("DELETE FROM item_containercontent WHERE item=:item"));
    run(QStringLiteral("DELETE FROM item_containercontent WHERE subitem=:item"));
    run(QStringLiteral("DELETE FROM item_icons WHERE item=:item"));
    // The log goes with the item, so GetItemHistory has no plays to tell of it afterwards.
    run(QStringLiteral("DELETE FROM playlistlog WHERE item=:item"));
    // Comes last, so that no row in the tables above refers to a missing item at any step, which
    // foreign keys would refuse.
    run(QStringLiteral("DELETE FROM items WHERE idx=:item"));
    return answer;
}

// Folder IDs are answered as strings and in no set order. An item in no folder gives an empty
// array.
Ref<IPersistentStorage> GetItemFolders(TContext& iContext)
{
    SQLStatementPtr s
        = iContext.Prepare(QStringLiteral("SELECT folder FROM item_folders WHERE item=:item"));
    s->SetIntByName(QStringLiteral("item"), iContext.GroupInt(1));
    Ref<IPersistentArray> result = CreatePersistentArray();
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        result->AddString(QString::number(r->GetInt(1)));
    return result;
}

// Replaces the whole set of folders: an item in 3 and 4 for which 4 and 7 are uploaded ends up in
// 4 and 7. An empty list leaves it in none.
Ref<IPersistentStorage> PutItemFolders(TContext& iContext)
{
    RequireLevel(iContext, ulFolderManager);
    iContext.Permissions->RequireLibraryPermission(lpMoveItems);
    // Read before the delete, so an upload that is refused leaves the old folders untouched.
    const QList<int> folders = SQLRouteUploadIDs(iContext);
    const int item = iContext.GroupInt(1);
    SQLStatementPtr clear
        = iContext.Prepare(QStringLiteral("DELETE FROM item_folders WHERE item=:item"));
    clear->SetIntByName(QStringLiteral("item"), item);
    clear->ExecuteUpdatePrepared();
    SQLStatementPtr insert = iContext.Prepare(
        QStringLiteral("INSERT INTO item_folders (item, folder) VALUES (:item, :folder)"));
    for (int folder : folders) {
        insert->SetIntByName(QStringLiteral("item"), item);
        insert->SetIntByName(QStringLiteral("folder"), folder);
        insert->ExecuteUpdatePrepared();
    }
    return SQLRouteNull();
}

// Reads the restrictions for the request's station only. A NULL column is left out, and without a
// row the answer is an empty object, so a missing key means no restriction of that kind.
Ref<IPersistentStorage> GetItemRestrictions(TContext& iContext)
{
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("SELECT hours, not_before, not_after FROM item_restrictions WHERE "
                       "item=:item AND station=:station"));
    s->SetIntByName(QStringLiteral("item"), iContext.GroupInt(1));
    s->SetIntByName(QStringLiteral("station"), iContext.Station);
    Ref<IPersistentObject> result = CreatePersistentObject();
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    if (r->First()) {
        if (!r->IsNull(1))
            result->SetString(QStringLiteral("Hours"), r->GetString(1));
        if (!r->IsNull(2))
            result->SetString(
                QStringLiteral("NotBefore"), DateTimeToISO8601(r->GetTimestamp(2), true));
        if (!r->IsNull(3))
            result->SetString(
                QStringLiteral("NotAfter"), DateTimeToISO8601(r->GetTimestamp(3), true));
    }
    return result;
}

// Replaces the item's row for this station and leaves those of other stations alone. A key left
// out isn't kept from the old row: uploading only "Hours" also removes both dates.
Ref<IPersistentStorage> PutItemRestrictions(TContext& iContext)
{
    RequireLevel(iContext, ulManager, iContext.Request.Station);
    iContext.Permissions->RequireLibraryPermission(lpEditItems);
    const int item = iContext.GroupInt(1);
    SQLStatementPtr clear = iContext.Prepare(
        QStringLiteral("DELETE FROM item_restrictions WHERE item=:item AND station=:station"));
    clear->SetIntByName(QStringLiteral("item"), item);
    clear->SetIntByName(QStringLiteral("station"), iContext.Station);
    clear->ExecuteUpdatePrepared();
    const Ref<IPersistentStorage>& upload = iContext.Request.UploadDocument;
    // An upload that is missing or no object isn't an error here: with the old row already
    // deleted, it simply lifts the restrictions.
    if (!upload || upload->GetType() != ptObject)
        return SQLRouteNull();
    Ref<IPersistentObject> object = upload->AsObject();
    const QString hours = object->FindString(QStringLiteral("Hours"), QString());
    const QString notBefore = object->FindString(QStringLiteral("NotBefore"), QString());
    const QString notAfter = object->FindString(QStringLiteral("NotAfter"), QString());
    // Three empty values store no row at all, so GetItemRestrictions answers the same empty object
    // as for an item that never had any.
    if (hours.isEmpty() && notBefore.isEmpty() && notAfter.isEmpty())
        return SQLRouteNull();
    SQLStatementPtr insert = iContext.Prepare(
        QStringLiteral("INSERT INTO item_restrictions (item, station, hours, not_before, "
                       "not_after) VALUES (:item, :station, :hours, :not_before, :not_after)"));
    insert->SetIntByName(QStringLiteral("item"), item);
    insert->SetIntByName(QStringLiteral("station"), iContext.Station);
    if (hours.isEmpty())
        insert->SetNullByName(QStringLiteral("hours"), ftString);
    else
        insert->SetStringByName(QStringLiteral("hours"), hours);
    const std::pair<const char*, QString> dates[]
        = { { "not_before", notBefore }, { "not_after", notAfter } };
    // Each pass binds one of the two date parameters, and an empty text binds NULL, so that side
    // of the period stays open. Both must be bound before the insert runs.
    for (const auto& [name, text] : dates) {
        if (text.isEmpty())
            insert->SetNullByName(QLatin1String(name), ftTimeStamp);
        else
            insert->SetTimestampByName(QLatin1String(name), ISO8601ToDateTime(text, 0));
    }
    insert->ExecuteUpdatePrepared();
    return SQLRouteNull();
}

// Lists the plays on the request's station, oldest first. "Duration" and "Info" are left out where
// the log holds NULL, so a reader must expect them to be absent; the other keys are in each entry.
Ref<IPersistentStorage> GetItemHistory(TContext& iContext)
{
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("SELECT starttime, studio, uniqueid, duration, info, listeners_start, "
                       "listeners_stop FROM playlistlog WHERE station=:station AND item=:item "
                       "ORDER BY starttime"));
    s->SetIntByName(QStringLiteral("station"), iContext.Station);
    s->SetIntByName(QStringLiteral("item"), iContext.GroupInt(1));
    Ref<IPersistentArray> result = CreatePersistentArray();
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next()) {
        Ref<IPersistentObject> play = result->AddObject();
        play->SetString(QStringLiteral("Time"), DateTimeToISO8601(r->GetTimestamp(1), true));
        play->SetString(QStringLiteral("Studio"), r->GetString(2));
        play->SetString(QStringLiteral("PlaybackID"), r->GetString(3));
        if (!r->IsNull(4))
            play->SetNumber(QStringLiteral("Duration"), r->GetFloat(4));
        if (!r->IsNull(5))
            play->SetString(QStringLiteral("Info"), r->GetString(5));
        play->SetNumber(QStringLiteral("ListenersStart"), r->GetInt(6));
        play->SetNumber(QStringLiteral("ListenersStop"), r->GetInt(7));
    }
    return result;
}

} // namespace

// The patterns are anchored at both ends, and no path fits two of them under the same method, so
// their order among themselves doesn't matter. A new pattern that overlaps one of these would make
// it matter.
void TItemRoutes::AddTo(TSQLRouteTable& ioTable)
{
    AddSQLRoute(ioTable, "POST", R"(^/items$)", PostItems);
    AddSQLRoute(ioTable, "POST", R"(^/items/batch$)", PostItemsBatch);
    AddSQLRoute(ioTable, "POST", R"(^/items/byfilename$)", PostItemsOfFilenames);
    // With the trailing slash the digits may be missing, which gives GetItem an empty group.
    // "/items" without the slash doesn't match and is left to the list route.
    AddSQLRoute(ioTable, "GET", R"(^/items/(\d+)?$)", GetItem);
    AddSQLRoute(ioTable, "PUT", R"(^/items/(\d+)$)", PutItem);
    AddSQLRoute(ioTable, "DELETE", R"(^/items/(\d+)$)", DeleteItem);
    AddSQLRoute(ioTable, "GET", R"(^/items/(\S+)/folders$)", GetItemFolders);
    AddSQLRoute(ioTable, "PUT", R"(^/items/(\S+)/folders$)", PutItemFolders);
    AddSQLRoute(ioTable, "GET", R"(^/items/(\S+)/restrictions$)", GetItemRestrictions);
    AddSQLRoute(ioTable, "PUT", R"(^/items/(\S+)/restrictions$)", PutItemRestrictions);
    AddSQLRoute(ioTable, "GET", R"(^/items/(\d+)/history$)", GetItemHistory);
}
