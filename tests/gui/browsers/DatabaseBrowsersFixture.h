#pragma once

// What the database browser tests share: the browser test instance with a database list,
// and a database of the foreign-library kind whose answers the test writes (its tree,
// hits, hour playlists and sub-playlists), which can hold a query open until the test
// lets it go and can lose its server.

#include "BrowsersFixture.h"

#include "db/BaseAutoLockingDatabase.h"
#include "db/intf/DatabaseSearchHandlerIntf.h"
#include "db/intf/DatabaseTreeIntf.h"
#include "db/SyncDatabaseSearchHandler.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "app/DatabaseList.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/UpdateScope.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

namespace dbbrowsertest {

// A gate a query waits at while it is closed.
class TGate {
public:
    void Close()
    {
        std::lock_guard lock(fLock);
        fOpen = false;
    }
    void Open()
    {
        {
            std::lock_guard lock(fLock);
            fOpen = true;
        }
        fCondition.notify_all();
    }
    // On the querying thread.
    void Pass()
    {
        std::unique_lock lock(fLock);
        ++fWaiting;
        fCondition.notify_all();
        fCondition.wait(lock, [this] { return fOpen; });
        --fWaiting;
    }
    bool Waiting()
    {
        std::lock_guard lock(fLock);
        return fWaiting > 0;
    }

private:
    std::mutex fLock;
    std::condition_variable fCondition;
    bool fOpen = true;
    int fWaiting = 0;
};

class TScriptedDatabase : public TBaseAutoLockingDatabase {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TScriptedDatabase, TBaseAutoLockingDatabase>("TScriptedDatabase");
        return sInfo;
    }
    explicit TScriptedDatabase(const Ref<IInstanceData>& iInstance)
        : TBaseAutoLockingDatabase(iInstance)
    {
    }
    QString GetUniqueID() override { return QStringLiteral("Scripted:") + GetCustomCaption(); }
    TDatabaseSubPlaylists GetSubPlaylists() override
    {
        std::lock_guard lock(Lock);
        return SubPlaylists;
    }

    // Written by the test before the database is used, or under Lock.
    std::mutex Lock;
    // Children by the parent's caption ("" for the database node): "type|caption|title".
    std::map<QString, std::vector<TDatabaseNodeData>> Tree;
    std::vector<Ref<IPlaylistItem>> Items;
    std::map<TDateTime, std::vector<QString>> Hours;
    TDatabaseSubPlaylists SubPlaylists { { QStringLiteral("Master Playlist"), 3600 } };
    std::atomic<bool> Down { false };
    // The search stops at the options' limit (when above 0).
    bool SearchLimit = false;
    TGate Gate;
    // A change message to the observers without taking the lock, as one that a query
    // holding the lock meets in the queues (a change just before it began).
    void NotifyChangeMeanwhile() { NotifyObserversWithData(kChangeMessage, { ALL_CHANGES }); }
    std::vector<TDatabaseSearchOptions> Searches;
    std::vector<std::pair<TDateTime, int>> PlaylistRequests;
    // Runs on the observer's thread right after an observer has let go of the database,
    // for a test that makes the database change at that moment.
    std::function<void()> OnObserverRemoved;
    void RemoveObserver(TMessageHandle iHandle) override
    {
        TBaseAutoLockingDatabase::RemoveObserver(iHandle);
        if (OnObserverRemoved)
            OnObserverRemoved();
    }

protected:
    ~TScriptedDatabase() override { StopConnector(); }
    void DoConnect() override
    {
        if (Down)
            throw Exception(QStringLiteral("server not reachable"));
    }
    void DoDisconnect() override { }
    bool CheckConnection() override { return !Down; }
    void DoFillDatabaseTree(
        IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData) override
    {
        Gate.Pass();
        if (Down)
            throw Exception(QStringLiteral("server not reachable"));
        std::lock_guard lock(Lock);
        for (TDatabaseNodeData node :
            Tree[iParentData.NodeType == dntDatabase ? QString() : iParentData.Caption]) {
            node.Database = Ref<IDatabase>(this);
            iTree.AddNode(iParent, node);
        }
    }
    Ref<IPlaylistItem> DoCreatePlaylistItem(const QString& iID) override
    {
        std::lock_guard lock(Lock);
        for (const Ref<IPlaylistItem>& item : Items)
            if (item->GetDatabaseID() == iID)
                return Supports<IPlaylistItem>(item->Clone());
        throw Exception(QStringLiteral("no item %1").arg(iID));
    }
    Ref<IDatabaseSearchHandler> DoSearchItems(
        const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult) override
    {
        Gate.Pass();
        if (Down)
            throw Exception(QStringLiteral("server not reachable"));
        std::lock_guard lock(Lock);
        Searches.push_back(iOptions);
        TUpdateScope update(iResult.get());
        for (const Ref<IPlaylistItem>& item : Items) {
            if (SearchLimit && iOptions.Limit > 0 && iResult->GetCount() >= iOptions.Limit)
                break;
            if (item->GetTitle().contains(iOptions.Term, Qt::CaseInsensitive))
                iResult->Add(Ref<IInterface>(item->Clone().get()));
        }
        update.End();
        return Ref<IDatabaseSearchHandler>(NewObject<TSyncDatabaseSearchHandler>(fInstance));
    }
    Ref<IPlaylist> DoGetPlaylist(TDateTime iSlot, int iSubPlaylist) override
    {
        Gate.Pass();
        std::lock_guard lock(Lock);
        PlaylistRequests.emplace_back(iSlot, iSubPlaylist);
        // A slot within a tenth of a second of the hour's.
        auto hour = Hours.lower_bound(iSlot - 1e-6);
        if (hour == Hours.end() || hour->first > iSlot + 1e-6)
            throw Exception(QStringLiteral("no playlist for this hour"));
        Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
        for (const QString& title : hour->second)
            playlist->Add(Ref<IInterface>(NewItem(fInstance, title, {}).get()));
        return playlist;
    }

public:
    // A file item of this database.
    static Ref<IPlaylistItem> NewItem(
        const Ref<IInstanceData>& iInstance, const QString& iTitle, const QString& iID)
    {
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        Ref<IPlaylistItem> item
            = iInstance->GetFactory()->CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(iTitle);
        item->SetDatabaseID(iID);
        return item;
    }
};

inline TDatabaseNodeData Node(std::uint8_t iType, const QString& iCaption, bool iChildren,
    const QString& iData = {}, double iDuration = 0)
{
    TDatabaseNodeData node;
    node.NodeType = iType;
    node.Caption = iCaption;
    node.ExpectChildren = iChildren;
    node.Data = iData;
    node.Duration = iDuration;
    return node;
}

class TDatabaseBrowserInstance : public TBrowserTestInstance {
public:
    TDatabaseBrowserInstance()
    {
        fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Self(), false));
    }
    ~TDatabaseBrowserInstance() override
    {
        for (const Ref<TScriptedDatabase>& database : fOwned)
            database->SetActive(false);
        fDatabases = nullptr;
        fOwned.clear();
    }
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }

    // A scripted database added to the list (enabled, not connected).
    Ref<TScriptedDatabase> AddDatabase(const QString& iCaption, bool iEnabled = true)
    {
        Ref<TScriptedDatabase> database(NewObject<TScriptedDatabase>(Self()));
        database->SetCustomCaption(iCaption);
        database->SetEnabled(iEnabled);
        fOwned.push_back(database);
        fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(database.get())));
        return database;
    }

    Ref<IDatabaseList> fDatabases;
    std::vector<Ref<TScriptedDatabase>> fOwned;
};

} // namespace dbbrowsertest
