/*
 * Answers the requests on the folder tree, on the settings of a folder and on the items in it,
 * with SQL on the request's connection. Each handler gets the route context, reads path groups,
 * parameters or the upload from it, and returns a JSON value, or the null answer when there is
 * nothing to report. The handlers that change data check the user level and a library permission
 * before the statements these cover. The rows refer to each other by number: a folder to its
 * parent, item and settings rows to their folder, so deleting and moving must keep these links
 * whole.
 */
#include "db/FolderRoutes.h"

#include "db/intf/DBImportSettings.h"
#include "db/DBPermissions.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "platform/sql/SQLIntf.h"

#include <set>

namespace {

using TContext = TSQLRouteContext;

// The level is asked for without a station or sub-playlist, because the folders are shared by all
// stations.
void RequireFolderManager(const TContext& iContext)
{
    iContext.Permissions->RequireUserLevel(QString(), ulFolderManager, QString());
}

// A parent text as the folder rows keep it: NULL for "root", an empty text or a number
// below 1.
void BindParent(const SQLStatementPtr& iStatement, const QString& iParent)
{
    // A failed conversion also gives 0, so "root", "" and "-3" end up as NULL, while "12" is bound
    // as 12.
    bool ok = false;
    const int parent = iParent.toInt(&ok);
    if (ok && parent >= 1)
        iStatement->SetIntByName(QStringLiteral("parent"), parent);
    else
        iStatement->SetNullByName(QStringLiteral("parent"), ftInteger);
}

// Lists the folders below one parent, or all folders when the parameter is empty. The join of the
// table with itself counts the direct subfolders. As a left join it keeps folders that have none,
// and COUNT(cf.idx) passes over their NULL and gives 0.
Ref<IPersistentStorage> GetFolders(TContext& iContext)
{
    const QString parent = iContext.Parameters->GetValue(QStringLiteral("parent"));
    QString where;
    if (parent == QLatin1String("root"))
        where = QStringLiteral("WHERE f.parent IS NULL ");
    else if (!parent.isEmpty())
        where = QStringLiteral("WHERE f.parent=:parent ");
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("SELECT f.idx, f.name, f.parent, COUNT(cf.idx) FROM folders f LEFT JOIN "
                       "folders cf ON cf.parent=f.idx %1GROUP BY f.idx, f.name, f.parent ORDER "
                       "BY f.name {IF SQLite}COLLATE NOCASE{FI}")
            .arg(where));
    // The parameter exists in the statement only for a numbered parent. Top-level folders need IS
    // NULL instead, since a comparison with NULL is never true in SQL.
    if (!where.isEmpty() && parent != QLatin1String("root"))
        s->SetIntByName(QStringLiteral("parent"), SQLRouteNumber(parent));
    Ref<IPersistentArray> result = CreatePersistentArray();
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next()) {
        Ref<IPersistentObject> folder = result->AddObject();
        folder->SetString(QStringLiteral("ID"), r->GetString(1));
        folder->SetString(QStringLiteral("Name"), r->GetString(2));
        // A NULL parent goes out as "root", the same word that the parent parameter and the
        // uploads use for the top level.
        folder->SetString(
            QStringLiteral("Parent"), r->IsNull(3) ? QStringLiteral("root") : r->GetString(3));
        folder->SetNumber(QStringLiteral("SubfolderCount"), r->GetInt(4));
    }
    return result;
}

// Creates a folder and answers it with its new number. The answer repeats the parent text as
// uploaded, even where BindParent stored NULL for it.
Ref<IPersistentStorage> PostFolder(TContext& iContext)
{
    RequireFolderManager(iContext);
    iContext.Permissions->RequireLibraryPermission(lpAddFolders);
    Ref<IPersistentObject> upload = iContext.RequireUploadDocument(ptObject)->AsObject();
    const QString name = SQLRouteText(upload, QStringLiteral("Name"));
    const QString parent = SQLRouteText(upload, QStringLiteral("Parent"));
    SQLInsertStatementPtr insert
        = iContext.Connection->PrepareInsertStatement(QStringLiteral("idx"),
            QStringLiteral("INSERT INTO folders (parent, name) VALUES (:parent, :name)"));
    BindParent(insert, parent);
    insert->SetStringByName(QStringLiteral("name"), name);
    Ref<IPersistentObject> result = CreatePersistentObject();
    result->SetString(QStringLiteral("ID"), QString::number(insert->ExecuteInsert()));
    result->SetString(QStringLiteral("Parent"), parent);
    result->SetString(QStringLiteral("Name"), name);
    return result;
}

// Whether iFolder is iAncestor or lies below it, walking up the parents of iFolder.
bool LiesWithin(const TContext& iContext, int iFolder, int iAncestor)
{
    SQLStatementPtr s
        = iContext.Prepare(QStringLiteral("SELECT parent FROM folders WHERE idx=:idx"));
    // Each folder is looked up once. Should the rows form a loop, the second insert of a number
    // fails and ends the walk with false.
    std::set<int> seen;
    for (int folder = iFolder; folder >= 1 && seen.insert(folder).second;) {
        if (folder == iAncestor)
            return true;
        s->SetIntByName(QStringLiteral("idx"), folder);
        SQLResultSetPtr r = s->ExecuteQueryPrepared();
        // A missing row and a NULL parent both give 0, which ends the loop at the top of the tree.
        // With 7 below 4 and 4 at the top, the walk from 7 visits 7, then 4, then stops.
        folder = r->First() && !r->IsNull(1) ? r->GetInt(1) : 0;
    }
    return false;
}

// Renames and moves a folder, in one request if both fields are filled. An empty field means
// "leave as it is", so the top level has to be asked for as "root". Each of the two changes has
// its own library permission, checked only when that change is wanted.
Ref<IPersistentStorage> PutFolder(TContext& iContext)
{
    RequireFolderManager(iContext);
    Ref<IPersistentObject> upload = iContext.RequireUploadDocument(ptObject)->AsObject();
    const int idx = iContext.GroupInt(1);
    const QString name = SQLRouteText(upload, QStringLiteral("Name"));
    const QString parent = SQLRouteText(upload, QStringLiteral("Parent"));
    if (!name.isEmpty()) {
        iContext.Permissions->RequireLibraryPermission(lpEditFolders);
        SQLStatementPtr s
            = iContext.Prepare(QStringLiteral("UPDATE folders SET name=:name WHERE idx=:idx"));
        s->SetStringByName(QStringLiteral("name"), name);
        s->SetIntByName(QStringLiteral("idx"), idx);
        s->ExecuteUpdatePrepared();
    }
    if (!parent.isEmpty()) {
        iContext.Permissions->RequireLibraryPermission(lpMoveFolders);
        const int newParent = parent == QLatin1String("root") ? 0 : SQLRouteNumber(parent);
        // Moving to the top level cannot make a loop, so only a numbered parent is checked. If 4
        // holds 7, moving 4 below 7 is refused because the walk up from 7 meets 4; the same test
        // refuses 4 as its own parent.
        if (newParent >= 1 && LiesWithin(iContext, newParent, idx))
            throw EInvalidRequest(
                _("A folder cannot be moved into itself or one of its subfolders"));
        SQLStatementPtr s
            = iContext.Prepare(QStringLiteral("UPDATE folders SET parent=:parent WHERE idx=:idx"));
        BindParent(s, parent);
        s->SetIntByName(QStringLiteral("idx"), idx);
        s->ExecuteUpdatePrepared();
    }
    return SQLRouteNull();
}

// Deletes a folder with all that lies below it, the deepest folders first. The items themselves
// stay; only their links to the folder go.
void DeleteFolder(const TContext& iContext, int iFolder, std::set<int>& ioVisited)
{
    if (!ioVisited.insert(iFolder).second)
        return;
    // The children are read to the end in a block of their own, so that the query and its result
    // are released before the recursion deletes rows from the same table.
    std::vector<int> children;
    {
        SQLStatementPtr s
            = iContext.Prepare(QStringLiteral("SELECT idx FROM folders WHERE parent=:folder"));
        s->SetIntByName(QStringLiteral("folder"), iFolder);
        SQLResultSetPtr r = s->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            children.push_back(r->GetInt(1));
    }
    for (int child : children)
        DeleteFolder(iContext, child, ioVisited);
    // The rows that refer to the folder go before the folder itself, so none is left pointing at a
    // folder that is gone.
    for (const char* sql : { "DELETE FROM item_folders WHERE folder=:folder",
             "DELETE FROM folder_config WHERE folder=:folder",
             "DELETE FROM folders WHERE idx=:folder" }) {
        SQLStatementPtr s = iContext.Prepare(QString::fromLatin1(sql));
        s->SetIntByName(QStringLiteral("folder"), iFolder);
        s->ExecuteUpdatePrepared();
    }
}

Ref<IPersistentStorage> DeleteFolderRoute(TContext& iContext)
{
    RequireFolderManager(iContext);
    iContext.Permissions->RequireLibraryPermission(lpDeleteFolders);
    std::set<int> visited;
    DeleteFolder(iContext, iContext.GroupInt(1), visited);
    return SQLRouteNull();
}

// The station's own rows come last, so that they win over the shared ones.
Ref<IPersistentStorage> GetFolderConfig(TContext& iContext)
{
    Ref<IPersistentObject> result = CreatePersistentObject();
    bool ok = false;
    const int folder = iContext.Groups[1].toInt(&ok);
    // The route lets any text through as the folder, so a word such as "root" comes here and gets
    // an empty object rather than an error.
    if (!ok || folder < 1)
        return result;
    SQLStatementPtr s = iContext.Prepare(
        QStringLiteral("SELECT name, value FROM folder_config WHERE (station IS NULL OR "
                       "station=:station) AND folder=:folder ORDER BY CASE WHEN station IS NULL "
                       "THEN 0 ELSE 1 END"));
    s->SetIntByName(QStringLiteral("station"), iContext.Station);
    s->SetIntByName(QStringLiteral("folder"), folder);
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        result->SetString(r->GetString(1), r->GetString(2));
    return result;
}

// From the folder manager's level, as every change of folders. Nothing is stored when a
// value is refused.
Ref<IPersistentStorage> PutFolderConfig(TContext& iContext)
{
    RequireFolderManager(iContext);
    iContext.Permissions->RequireLibraryPermission(lpEditFolders);
    Ref<IPersistentObject> upload = iContext.RequireUploadDocument(ptObject)->AsObject();
    const int folder = iContext.GroupInt(1);
    QStringList names;
    upload->GetNames(names);
    // All values are checked in a pass of their own, before the delete below; a refusal in the
    // middle of storing would otherwise lose the old settings.
    for (const QString& name : names)
        if (Ref<IPersistentStorage> value = upload->GetValue(name); value->GetType() == ptString)
            TDBImportSettings::CheckStoredValue(name, value->AsString()->GetValue());
    // The upload replaces the station's whole set, so a name it leaves out is removed. Shared rows
    // have a NULL station, which never equals the bound number, and so they survive.
    SQLStatementPtr clear = iContext.Prepare(
        QStringLiteral("DELETE FROM folder_config WHERE station=:station AND folder=:folder"));
    clear->SetIntByName(QStringLiteral("station"), iContext.Station);
    clear->SetIntByName(QStringLiteral("folder"), folder);
    clear->ExecuteUpdatePrepared();
    SQLStatementPtr insert = iContext.Prepare(
        QStringLiteral("INSERT INTO folder_config (station, folder, name, value) VALUES "
                       "(:station, :folder, :name, :value)"));
    for (const QString& name : names) {
        Ref<IPersistentStorage> value = upload->GetValue(name);
        // An empty value is not stored. As the old row is already gone, a shared value of that
        // name shows through again in GetFolderConfig.
        if (value->GetType() != ptString || value->AsString()->GetValue().isEmpty())
            continue;
        insert->SetIntByName(QStringLiteral("station"), iContext.Station);
        insert->SetIntByName(QStringLiteral("folder"), folder);
        insert->SetStringByName(QStringLiteral("name"), name);
        insert->SetStringByName(QStringLiteral("value"), value->AsString()->GetValue());
        insert->ExecuteUpdatePrepared();
    }
    return SQLRouteNull();
}

// Runs the statement once per item, with :folder (and :folder2 when the statement has
// it) bound as given.
void ForEachItem(const TContext& iContext, const QString& iSQL, const QList<int>& iItems,
    int iFolder, int iFolder2 = 0)
{
    SQLStatementPtr s = iContext.Prepare(iSQL);
    for (int item : iItems) {
        s->SetIntByName(QStringLiteral("item"), item);
        // Only parameters that the text contains are bound. The test for ":folder" looks for a
        // blank or a bracket after it, because ":folder2" contains it too. A statement passed in
        // here must therefore not end in ":folder".
        if (iSQL.contains(QLatin1String(":folder2")))
            s->SetIntByName(QStringLiteral("folder2"), iFolder2);
        if (iSQL.contains(QLatin1String(":folder ")) || iSQL.contains(QLatin1String(":folder)")))
            s->SetIntByName(QStringLiteral("folder"), iFolder);
        s->ExecuteUpdatePrepared();
    }
}

// A flag counts whether it comes as a bare word ("add") or with a value ("add=1").
bool HasFlag(const TContext& iContext, const QString& iName)
{
    return iContext.Parameters->IndexOf(iName) >= 0 || iContext.Parameters->IndexOfName(iName) >= 0;
}

// Changes which items a folder holds. The first operation found decides, in the order add, move,
// movefrom, delete, deleteall; further ones are ignored. All need the permission to move items,
// but adding asks for a lower-ranked role of its own, while the others need the folder manager.
Ref<IPersistentStorage> PostFolderItems(TContext& iContext)
{
    iContext.Permissions->RequireLibraryPermission(lpMoveItems);
    const int folder = iContext.GroupInt(1);
    const QString insertSQL
        = QStringLiteral("INSERT INTO item_folders (item, folder) VALUES (:item, :folder)");
    const QString moveFrom = iContext.Parameters->GetValue(QStringLiteral("movefrom"));
    if (HasFlag(iContext, QStringLiteral("add"))) {
        iContext.Permissions->RequireUserLevel(QString(), ulVTDJ, QString());
        const QList<int> items = SQLRouteUploadIDs(iContext);
        // The link is removed before it is inserted, so an item that is already in the folder does
        // not get a second row.
        ForEachItem(iContext,
            QStringLiteral("DELETE FROM item_folders WHERE folder=:folder AND item=:item"), items,
            folder);
        ForEachItem(iContext, insertSQL, items, folder);
    } else if (HasFlag(iContext, QStringLiteral("move"))) {
        RequireFolderManager(iContext);
        const QList<int> items = SQLRouteUploadIDs(iContext);
        // A plain move takes the item out of every folder, not just one, so afterwards the target
        // is the only folder that holds it.
        ForEachItem(
            iContext, QStringLiteral("DELETE FROM item_folders WHERE item=:item"), items, folder);
        ForEachItem(iContext, insertSQL, items, folder);
    } else if (!moveFrom.isEmpty()) {
        RequireFolderManager(iContext);
        const QList<int> items = SQLRouteUploadIDs(iContext);
        // Takes the item out of the source and the target and leaves its other folders alone.
        // Moving from 5 to 7 binds :folder to 5 and :folder2 to 7; clearing 7 as well avoids a
        // double row after the insert.
        ForEachItem(iContext,
            QStringLiteral("DELETE FROM item_folders WHERE (folder=:folder OR folder=:folder2) AND "
                           "item=:item"),
            items, SQLRouteNumber(moveFrom), folder);
        ForEachItem(iContext, insertSQL, items, folder);
    } else if (HasFlag(iContext, QStringLiteral("delete"))) {
        RequireFolderManager(iContext);
        ForEachItem(iContext,
            QStringLiteral("DELETE FROM item_folders WHERE folder=:folder AND item=:item"),
            SQLRouteUploadIDs(iContext), folder);
    } else if (HasFlag(iContext, QStringLiteral("deleteall"))) {
        RequireFolderManager(iContext);
        // Empties the folder without reading an upload, unlike the operations above.
        SQLStatementPtr s
            = iContext.Prepare(QStringLiteral("DELETE FROM item_folders WHERE folder=:folder"));
        s->SetIntByName(QStringLiteral("folder"), folder);
        s->ExecuteUpdatePrepared();
    } else {
        throw EInvalidRequest(QStringLiteral("Invalid operation"));
    }
    return SQLRouteNull();
}

} // namespace

// Reading the settings accepts any text as the folder, while the other folder paths take digits
// only and so match no route for "root".
void TFolderRoutes::AddTo(TSQLRouteTable& ioTable)
{
    AddSQLRoute(ioTable, "GET", R"(^/folders$)", GetFolders);
    AddSQLRoute(ioTable, "POST", R"(^/folders$)", PostFolder);
    AddSQLRoute(ioTable, "PUT", R"(^/folders/(\d+)$)", PutFolder);
    AddSQLRoute(ioTable, "DELETE", R"(^/folders/(\d+)$)", DeleteFolderRoute);
    AddSQLRoute(ioTable, "GET", R"(^/folders/([^/]+)/config$)", GetFolderConfig);
    AddSQLRoute(ioTable, "PUT", R"(^/folders/(\d+)/config$)", PutFolderConfig);
    AddSQLRoute(ioTable, "POST", R"(^/folders/(\d+)/items$)", PostFolderItems);
}
