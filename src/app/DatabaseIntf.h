#pragma once

// A configured database as the application core sees it: the system's own library
// databases and the browsers of foreign libraries. Database classes register with the
// class factory under IDatabase and are created by the database list from a configuration
// section by its "Type". Every database posts its changes as "DATABASE_CHANGE".

#include "core/ConfigObjectIntf.h"
#include "core/EnumSet.h"

#include <QString>

class IPlaylistItem;
class IStandardAttributeList;

enum TDatabaseState { dsDisconnected, dsConnecting, dsConnected };

// What a database can do beyond handing out items: save items back, find an item by the
// name of its file.
enum TDatabaseCapability { dcUpdateItem, dcReverseLookup };
using TDatabaseCapabilities = TSet<TDatabaseCapability>;

class IDatabase : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{66386898-74FF-40C7-AC37-95C3034B9214}");

    // Connects now on the calling thread, inside an update of the database; nothing when it
    // is active already. A disabled database raises "Cannot connect to database because
    // connection is disabled."; on success the state is dsConnected, "DATABASE_CONNECTED"
    // goes to the observers and the database is active; on failure the message is kept as
    // the error message, the state is dsDisconnected and the exception is raised again.
    virtual void SetActiveSync() = 0;
    // The text that names the database throughout the system ("QuorvaneDB:<id>" for the
    // system's own library databases); playlist items store it.
    virtual QString GetUniqueID() = 0;
    // A new item for the database's item ID; raises when the database has no such item
    // or is not connected.
    virtual Ref<IPlaylistItem> CreatePlaylistItem(const QString& iID) = 0;
    virtual TDatabaseCapabilities GetCapabilities() = 0;
    // Writes the item back: an item of this database is updated, one of another added.
    // Only databases with dcUpdateItem are asked; raises when it cannot be stored.
    virtual void SavePlaylistItem(const Ref<IPlaylistItem>& iItem) = 0;
    // The database's item for the file; null when it has none. Only databases with
    // dcReverseLookup are asked.
    virtual Ref<IPlaylistItem> ReverseLookup(const QString& iFilename) = 0;
    // The database's own standard attributes (its cached list); null when it has none.
    virtual Ref<IStandardAttributeList> GetStandardAttributes() = 0;
};
