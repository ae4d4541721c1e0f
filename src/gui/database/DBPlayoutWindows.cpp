/*
 * Filters the instance's database list for connections that may appear in the playout window,
 * lists them as entries and opens a main form on one of them. Both public methods go through the
 * same filter, so an ID that was not offered cannot be opened either. The list is read afresh on
 * each call, so a connection may be lost between the offer and the opening, and the state is
 * checked again before a form is made.
 */
#include "gui/database/DBPlayoutWindows.h"

#include "gui/database/DBMainForm.h"

#include "app/DBConnectionIntf.h"
#include "db/intf/DBAccessIntf.h"

#include "app/DatabaseListIntf.h"

#include "core/InstanceDataIntf.h"

namespace {

// The connections the playout window offers, in list order.
std::vector<Ref<IDBConnection>> PlayoutConnections(const Ref<IInstanceData>& iInstance)
{
    std::vector<Ref<IDBConnection>> connections;
    const Ref<IDatabaseList> list = iInstance ? iInstance->GetDatabases() : Ref<IDatabaseList>();
    for (std::int32_t i = 0; list && i < list->GetCount(); ++i) {
        // An item that is no database connection fails the cast and is left out.
        auto* connection = dynamic_cast<IDBConnection*>(list->GetItem(i).get());
        if (connection && connection->GetEnabled()
            && connection->GetOptions().Contains(dboDatabaseButtonInPlayoutWindow))
            connections.emplace_back(connection);
    }
    return connections;
}

} // namespace

std::vector<TDatabaseWindowEntry> TDBPlayoutWindows::OfferedDatabases(
    const Ref<IInstanceData>& iInstance)
{
    std::vector<TDatabaseWindowEntry> entries;
    for (const Ref<IDBConnection>& connection : PlayoutConnections(iInstance))
        entries.push_back({ connection->GetDatabaseID(), connection->GetCaption(),
            connection->GetState() == dsConnected });
    return entries;
}

QWidget* TDBPlayoutWindows::CreateDatabaseWindow(
    const Ref<IInstanceData>& iInstance, const QString& iDatabaseID, TInsertItems iInsertItems)
{
    for (const Ref<IDBConnection>& connection : PlayoutConnections(iInstance)) {
        if (connection->GetDatabaseID() != iDatabaseID)
            continue;
        if (connection->GetState() != dsConnected)
            return nullptr;
        TDBMainForm* form
            = TDBMainForm::CreateAsSubWindow(nullptr, connection->CreateAccess(false), iInstance);
        // The handler moves into the form's callback and lives there; with an empty one, inserting
        // does nothing.
        form->SetOnInsertItems(
            [insert = std::move(iInsertItems)](TDBMainForm*, const Ref<IPlaylist>& iItems) {
                if (insert)
                    insert(iItems);
            });
        return form;
    }
    return nullptr;
}
