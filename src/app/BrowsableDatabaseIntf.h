#pragma once

// IBrowsableDatabase: a database of the instance's list as the browsers reach it without
// the database unit: its connection state, the playlists of its hours and their
// sub-playlists, its search, the children of a node of its tree and the queries a window
// hands to its connector thread. Every database of the list offers it (the database unit's
// base of them); a window finds it with dynamic_cast on the IDatabase it holds.
//
// Threads: any, as IDatabase; a window runs its queries through RunOnConnector, never on
// the main thread.

#include "app/DatabaseIntf.h"
#include "app/DatabaseSearchField.h"
#include "core/DateTimeRoutines.h"

#include <QString>

#include <functional>
#include <vector>

class IDatabaseSearchHandler;
class IDatabaseTree;
class IPlaylist;
struct TDatabaseNodeData;

// A sub-playlist as the database browser and the playlist actions list them.
struct TDatabaseSubPlaylist {
    QString Name;
    // Seconds.
    int TargetDuration = 3600;
};
using TDatabaseSubPlaylists = std::vector<TDatabaseSubPlaylist>;

struct TDatabaseSearchOptions {
    QString Term;
    TDatabaseSearchFields Fields;
    int Limit = 0;
};

class IBrowsableDatabase : public virtual IDatabase {
public:
    // The change message of every database; its state changes set STATE_CHANGED in it.
    static inline const QString kChangeMessage = QStringLiteral("DATABASE_CHANGE");
    static inline const QString kConnectedMessage = QStringLiteral("DATABASE_CONNECTED");
    static inline const QString kDisconnectedMessage = QStringLiteral("DATABASE_DISCONNECTED");

    virtual TDatabaseState GetState() = 0;
    // The playlist of the hour iSlot, sub-playlist iSubPlaylist (0: the master playlist).
    virtual Ref<IPlaylist> GetPlaylist(TDateTime iSlot, int iSubPlaylist) = 0;
    virtual TDatabaseSubPlaylists GetSubPlaylists() = 0;
    // Adds the items found to iResult; the handler says while more may come.
    virtual Ref<IDatabaseSearchHandler> SearchItems(
        const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult)
        = 0;
    // The children of iParentData below iParent.
    virtual void FillDatabaseTree(
        IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData)
        = 0;
    // Runs iJob on the database's connector thread, after the pass in progress and outside
    // the database's lock; an exception that leaves the job is dropped. A job holds no
    // reference to the database.
    virtual void RunOnConnector(std::function<void()> iJob) = 0;
};
