/*
 * Finds the connection and the station that the database pages of the item properties dialog work
 * with, and registers the two page classes. The lookups keep no state; a miss gives no connection
 * or the default station.
 */
#include "gui/database/common/DBItemPages.h"

#include "gui/database/common/DBEditPlaylistItemPageForm.h"
#include "gui/database/common/DBHistoryEditPlaylistItemPageForm.h"

#include "gui/framework/EditPlaylistItemPageAdapter.h"

#include "app/DBConnectionIntf.h"
#include "db/intf/DBAccessIntf.h"

#include "app/DatabaseListIntf.h"
#include "playlist/intf/PlaylistIntf.h"

#include "core/InstanceDataIntf.h"

Ref<IDBConnection> ItemDBConnection(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem, TDBOption iHidingOption)
{
    if (!iInstance || !iItem)
        return {};
    const QString id = iItem->GetDatabase();
    const Ref<IDatabaseList> databases = id.isEmpty() ? nullptr : iInstance->GetDatabases();
    const Ref<IDatabase> database = databases ? databases->FindByUniqueID(id) : nullptr;
    // The cast gives null both for a database that was not found and for one of another kind, so
    // the single test below covers the two.
    auto* connection = dynamic_cast<IDBConnection*>(database.get());
    if (!connection || !connection->GetEnabled()
        || connection->GetOptions().Contains(iHidingOption))
        return {};
    return Ref<IDBConnection>(connection);
}

QString ItemPageStation(IDBAccess& iAccess, const QString& iStation)
{
    // A station the library no longer lists is not an error: the loop ends without a match and the
    // default takes over.
    for (const TDBStationInfo& station : iAccess.GetStations())
        if (station.ID == iStation)
            return iStation;
    return iAccess.GetDefaultStation();
}

void RegisterDBItemPages(IFactory& iFactory)
{
    RegisterEditPlaylistItemPage(iFactory, TDBEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TDBHistoryEditPlaylistItemPageForm::Class());
}
