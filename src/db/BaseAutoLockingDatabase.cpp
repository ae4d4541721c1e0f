#include "db/BaseAutoLockingDatabase.h"

#include "db/SyncDatabaseSearchHandler.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <type_traits>

const TClassInfo& TBaseAutoLockingDatabase::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseAutoLockingDatabase, TBaseDatabase>("TBaseAutoLockingDatabase");
    return sInfo;
}

TBaseAutoLockingDatabase::TBaseAutoLockingDatabase(const Ref<IInstanceData>& iInstance)
    : TBaseDatabase(iInstance)
{
}

template <typename Hook> auto TBaseAutoLockingDatabase::WhileConnected(Hook iHook)
{
    TUpdateScope update(this);
    CheckConnected();
    if constexpr (std::is_void_v<decltype(iHook())>) {
        iHook();
        update.End();
    } else {
        auto result = iHook();
        update.End();
        return result;
    }
}

Ref<IPlaylistItem> TBaseAutoLockingDatabase::CreatePlaylistItem(const QString& iID)
{
    return WhileConnected([&] { return DoCreatePlaylistItem(iID); });
}

void TBaseAutoLockingDatabase::SavePlaylistItem(const Ref<IPlaylistItem>& iItem)
{
    WhileConnected([&] { DoSavePlaylistItem(iItem); });
}

Ref<IPlaylist> TBaseAutoLockingDatabase::GetPlaylist(TDateTime iSlot, int iSubPlaylist)
{
    return WhileConnected([&] { return DoGetPlaylist(iSlot, iSubPlaylist); });
}

Ref<IDatabaseSearchHandler> TBaseAutoLockingDatabase::SearchItems(
    const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult)
{
    return WhileConnected([&] { return DoSearchItems(iOptions, iResult); });
}

void TBaseAutoLockingDatabase::FillDatabaseTree(
    IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData)
{
    WhileConnected([&] { DoFillDatabaseTree(iTree, iParent, iParentData); });
}

Ref<IPlaylistItem> TBaseAutoLockingDatabase::ReverseLookup(const QString& iFilename)
{
    TUpdateScope update(this);
    Ref<IPlaylistItem> item;
    if (GetState() == dsConnected) {
        try {
            item = DoReverseLookup(iFilename);
        } catch (const std::exception&) {
            item = nullptr;
        }
    }
    update.End();
    return item;
}

Ref<IPlaylistItem> TBaseAutoLockingDatabase::DoCreatePlaylistItem(const QString&)
{
    throw Exception(_("not implemented"));
}

void TBaseAutoLockingDatabase::DoSavePlaylistItem(const Ref<IPlaylistItem>&)
{
    throw Exception(_("not implemented"));
}

Ref<IPlaylist> TBaseAutoLockingDatabase::DoGetPlaylist(TDateTime, int)
{
    return InstanceFactory(fInstance)->CreatePlaylist();
}

Ref<IDatabaseSearchHandler> TBaseAutoLockingDatabase::DoSearchItems(
    const TDatabaseSearchOptions&, const Ref<IPlaylist>&)
{
    return Ref<IDatabaseSearchHandler>(NewObject<TSyncDatabaseSearchHandler>(fInstance));
}

void TBaseAutoLockingDatabase::DoFillDatabaseTree(IDatabaseTree&, void*, const TDatabaseNodeData&)
{
}

Ref<IPlaylistItem> TBaseAutoLockingDatabase::DoReverseLookup(const QString&)
{
    return nullptr;
}
