#include "playlist/PlaylistCreators.h"

#include "playlist/BreakPlaylistItem.h"
#include "playlist/CommandPlaylistItem.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/ErrorPlaylistItem.h"
#include "playlist/FiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteSilencePlaylistItem.h"
#include "playlist/InfiniteStreamPlaylistItem.h"
#include "playlist/Playlist.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/StandInFilePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"
#include "playlist/TemporaryPlaylist.h"
#include "app/FactoryCreators.h"

#include "core/FactoryIntf.h"

namespace {

template <class T, class I> TFactoryCreators::TCreator CreatorOf()
{
    return [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(static_cast<I*>(NewObject<T>(iInstance)));
    };
}

Ref<IFactoryClass> AdapterOf(const TClassInfo& iClass)
{
    if (auto create = iClass.Operations().CreateAdapter)
        return create(iClass);
    return TInstanceObject::CreateAdapter(iClass);
}

} // namespace

void InstallPlaylistCreators(TFactoryCreators& ioCreators)
{
    ioCreators[fokPlaylist] = CreatorOf<TPlaylist, IPlaylist>();
    ioCreators[fokTemporaryPlaylist] = CreatorOf<TTemporaryPlaylist, IPlaylist>();
    ioCreators[fokFilePlaylistItem] = CreatorOf<TStandInFilePlaylistItem, IFilePlaylistItem>();
    ioCreators[fokBreakPlaylistItem] = CreatorOf<TBreakPlaylistItem, IPlaylistItem>();
    ioCreators[fokCommandPlaylistItem] = CreatorOf<TCommandPlaylistItem, IPlaylistItem>();
    ioCreators[fokDummyPlaylistItem] = CreatorOf<TDummyPlaylistItem, IPlaylistItem>();
    ioCreators[fokSilencePlaylistItem] = CreatorOf<TSilencePlaylistItem, IPlaylistItem>();
    ioCreators[fokStreamPlaylistItem] = CreatorOf<TStreamPlaylistItem, IStreamPlaylistItem>();
}

void RegisterPlaylistItemClasses(const Ref<IFactory>& iFactory)
{
    const TClassInfo* const classes[] = { &TStandInFilePlaylistItem::ClassInfo(),
        &TSilencePlaylistItem::ClassInfo(), &TBreakPlaylistItem::ClassInfo(),
        &TCommandPlaylistItem::ClassInfo(), &TDummyPlaylistItem::ClassInfo(),
        &TErrorPlaylistItem::ClassInfo(), &TFiniteLiveFeedPlaylistItem::ClassInfo(),
        &TInfiniteLiveFeedPlaylistItem::ClassInfo(), &TInfiniteSilencePlaylistItem::ClassInfo(),
        &TStreamPlaylistItem::ClassInfo(), &TInfiniteStreamPlaylistItem::ClassInfo() };
    for (const TClassInfo* itemClass : classes)
        iFactory->RegisterClass(IPlaylistItem::IID, AdapterOf(*itemClass), 0);
}
