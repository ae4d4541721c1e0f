#pragma once

// TBaseAutoLockingDatabase: a database whose data operations run one at a time under the
// object's update lock, each only while connected ("Not connected." otherwise), through a
// hook that the descendant fills in. The base of the browsers of foreign libraries.
//
// Reverse lookup answers null while not connected and when its hook fails. Without a
// descendant's hook: items cannot be made or saved ("not implemented"), the playlist of an
// hour is empty, a search finds nothing and the browse tree has no children.

#include "db/BaseDatabase.h"

class TBaseAutoLockingDatabase : public TBaseDatabase {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseAutoLockingDatabase(const Ref<IInstanceData>& iInstance);

    Ref<IPlaylistItem> CreatePlaylistItem(const QString& iID) override;
    void SavePlaylistItem(const Ref<IPlaylistItem>& iItem) override;
    Ref<IPlaylist> GetPlaylist(TDateTime iSlot, int iSubPlaylist) override;
    Ref<IDatabaseSearchHandler> SearchItems(
        const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult) override;
    void FillDatabaseTree(
        IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData) override;
    Ref<IPlaylistItem> ReverseLookup(const QString& iFilename) override;

protected:
    ~TBaseAutoLockingDatabase() override = default;

    // Each runs under the update lock while connected.
    virtual Ref<IPlaylistItem> DoCreatePlaylistItem(const QString& iID);
    virtual void DoSavePlaylistItem(const Ref<IPlaylistItem>& iItem);
    virtual Ref<IPlaylist> DoGetPlaylist(TDateTime iSlot, int iSubPlaylist);
    virtual Ref<IDatabaseSearchHandler> DoSearchItems(
        const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult);
    virtual void DoFillDatabaseTree(
        IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData);
    virtual Ref<IPlaylistItem> DoReverseLookup(const QString& iFilename);

private:
    // iHook's answer, run under the update lock once connected.
    template <typename Hook> auto WhileConnected(Hook iHook);
};
