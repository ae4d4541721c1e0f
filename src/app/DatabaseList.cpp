/*
 * Keeps the configured databases of an instance and finds them by unique ID in two ways.
 * FindByUniqueID walks the live list under its read lock, while FindByUniqueIDCached walks fCache,
 * a copy that IncUpdateState rebuilds, under fCacheMutex alone. The cached lookup therefore sees
 * the databases as of the last rebuild. ConnectAllSync tries the enabled databases one after
 * another before it switches the list itself active.
 */
#include "app/DatabaseList.h"

#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QSet>

const TClassInfo& TDatabaseList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDatabaseList, TConfigObjectList>("TDatabaseList",
            Attributes(PersistentXMLNodeNameAttribute("Databases"),
                SerializableListGUIDsAttribute(IDatabaseList::IID, IDatabase::IID)));
    return sInfo;
}

TDatabaseList::TDatabaseList(const Ref<IInstanceData>& iInstance)
    : TConfigObjectList(iInstance)
{
    Init();
}

TDatabaseList::TDatabaseList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TConfigObjectList(iInstance, iOwnsObjects)
{
    Init();
}

void TDatabaseList::Init()
{
    fReceivedItemChangeMessage = QStringLiteral("DATABASE_CHANGE");
}

TDatabaseList::~TDatabaseList()
{
    std::lock_guard guard(fCacheMutex);
    fCache.clear();
}

HRESULT TDatabaseList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDatabaseList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObjectList::QueryInterface(iIID, oObject);
}

Ref<IDatabase> TDatabaseList::GetItem(std::int32_t iIndex)
{
    TReadScope read(this);
    // Checked under the same read lock as the fetch below, so the count cannot change in between.
    CheckIndex(iIndex, DoGetCount());
    return Supports<IDatabase>(DoGetListItem(iIndex));
}

void TDatabaseList::ConnectAllSync()
{
    {
        TReadScope read(this);
        for (std::int32_t i = 0; i < DoGetCount(); ++i) {
            Ref<IDatabase> database = Supports<IDatabase>(DoGetListItem(i));
            if (!database || !database->GetEnabled())
                continue;
            // Failures are caught per database, so one that cannot be reached does not keep those
            // after it from being tried.
            try {
                database->SetActiveSync();
            } catch (const Exception& e) {
                LogError(_("Error connecting to database %1: %2")
                             .arg(database->GetCaption(), e.Message()));
                database->SetActive(true);
            } catch (const std::exception& e) {
                LogError(_("Error connecting to database %1: %2")
                             .arg(database->GetCaption(), QString::fromUtf8(e.what())));
                database->SetActive(true);
            }
        }
    }
    // The read scope has closed by now, because switching the list takes its lock for a change.
    SetActive(true);
}

Ref<IDatabase> TDatabaseList::FindByUniqueID(const QString& iUniqueID)
{
    TReadScope read(this);
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        Ref<IDatabase> database = Supports<IDatabase>(DoGetListItem(i));
        if (database && database->GetUniqueID() == iUniqueID)
            return database;
    }
    return {};
}

Ref<IDatabase> TDatabaseList::FindByUniqueIDCached(
    const QString& iUniqueID, bool, const Ref<IDatabase>& iExcept)
{
    // GetUniqueID below runs while this non-recursive mutex is held, so it must not lead back into
    // this method on the same thread.
    std::lock_guard guard(fCacheMutex);
    for (const Ref<IDatabase>& database : fCache) {
        if (iExcept && database.get() == iExcept.get())
            continue;
        // An empty ID matches whatever comes first: with the snapshot A, B and iExcept set to A,
        // the answer is B.
        if (iUniqueID.isEmpty() || database->GetUniqueID() == iUniqueID)
            return database;
    }
    return {};
}

void TDatabaseList::IncUpdateState()
{
    TConfigObjectList::IncUpdateState();

    std::vector<Ref<IDatabase>> databases;
    databases.reserve(static_cast<std::size_t>(DoGetCount()));
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (Ref<IDatabase> database = Supports<IDatabase>(DoGetListItem(i)))
            databases.push_back(database);

    QSet<QString> seen;
    for (const Ref<IDatabase>& database : databases) {
        const QString id = database->GetUniqueID();
        // The IDs "Main" and "MAIN" fold to the same key, so the second is reported; a third would
        // be reported too.
        const QString key = id.toCaseFolded();
        if (seen.contains(key))
            LogError(_("There are two or more databases with the same database ID (%1) "
                       "registered in the configuration. This will lead to unexpected "
                       "behaviour.")
                         .arg(id));
        else
            seen.insert(key);
    }

    // Taken only for the swap, after the IDs are read and duplicates logged, so cached lookups are
    // not held up by that work.
    std::lock_guard guard(fCacheMutex);
    fCache = std::move(databases);
}
