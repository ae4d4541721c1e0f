#include "playlist/PlaylistCreators.h"

#include "playlist/AdContainerPlaylistItem.h"
#include "playlist/AdRegionContainerPlaylistItem.h"
#include "playlist/AutoFileContainerPlaylistItem.h"
#include "playlist/AutoHookContainerMarkerPlaylistItem.h"
#include "playlist/AutoHookContainerPlaylistItem.h"
#include "playlist/BreakPlaylistItem.h"
#include "playlist/CartwallPagePlaylistItem.h"
#include "playlist/CommandPlaylistItem.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/EmbeddedPlaylistPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/HookContainerPlaylistItem.h"
#include "playlist/ErrorPlaylistItem.h"
#include "playlist/FiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteSilencePlaylistItem.h"
#include "playlist/InfiniteStreamPlaylistItem.h"
#include "playlist/MultiPlaylist.h"
#include "playlist/MultiTrackContainerPlaylistItem.h"
#include "playlist/NewsContainerPlaylistItem.h"
#include "playlist/Playlist.h"
#include "playlist/RegionContainerPlaylistItem.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"
#include "playlist/TemporaryPlaylist.h"

#include "core/FactoryIntf.h"

namespace {

template <class T, class I> Ref<IInterface> Make(const Ref<IInstanceData>& iInstance)
{
    return Ref<IInterface>(static_cast<I*>(NewObject<T>(iInstance)));
}

Ref<IFactoryClass> AdapterOf(const TClassInfo& iClass)
{
    if (auto create = iClass.Operations().CreateAdapter)
        return create(iClass);
    return TInstanceObject::CreateAdapter(iClass);
}

} // namespace

Ref<IInterface> NewPlaylist(const Ref<IInstanceData>& iInstance)
{
    return Make<TPlaylist, IPlaylist>(iInstance);
}

Ref<IInterface> NewTemporaryPlaylist(const Ref<IInstanceData>& iInstance)
{
    return Make<TTemporaryPlaylist, IPlaylist>(iInstance);
}

Ref<IInterface> NewMultiPlaylist(const Ref<IInstanceData>& iInstance)
{
    return Make<TMultiPlaylist, IMultiPlaylist>(iInstance);
}

Ref<IInterface> NewContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TContainerPlaylistItem, IContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewRegionContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TRegionContainerPlaylistItem, IRegionContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewAdContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TAdContainerPlaylistItem, IAdContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewAdRegionContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TAdRegionContainerPlaylistItem, IAdRegionContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewNewsContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TNewsContainerPlaylistItem, INewsContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewFilePlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TFilePlaylistItem, IFilePlaylistItem>(iInstance);
}

Ref<IInterface> NewBreakPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TBreakPlaylistItem, IPlaylistItem>(iInstance);
}

Ref<IInterface> NewCommandPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TCommandPlaylistItem, IPlaylistItem>(iInstance);
}

Ref<IInterface> NewDummyPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TDummyPlaylistItem, IPlaylistItem>(iInstance);
}

Ref<IInterface> NewSilencePlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TSilencePlaylistItem, IPlaylistItem>(iInstance);
}

Ref<IInterface> NewStreamPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TStreamPlaylistItem, IStreamPlaylistItem>(iInstance);
}

Ref<IInterface> NewHookContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<THookContainerPlaylistItem, IHookContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewEmbeddedPlaylistPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TEmbeddedPlaylistPlaylistItem, IEmbeddedPlaylistPlaylistItem>(iInstance);
}

Ref<IInterface> NewCartwallPagePlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TCartwallPagePlaylistItem, ICartwallPagePlaylistItem>(iInstance);
}

void RegisterPlaylistItemClasses(const Ref<IFactory>& iFactory)
{
    const TClassInfo* const classes[] = { &TFilePlaylistItem::ClassInfo(),
        &TSilencePlaylistItem::ClassInfo(), &TBreakPlaylistItem::ClassInfo(),
        &TCommandPlaylistItem::ClassInfo(), &TDummyPlaylistItem::ClassInfo(),
        &TErrorPlaylistItem::ClassInfo(), &TFiniteLiveFeedPlaylistItem::ClassInfo(),
        &TInfiniteLiveFeedPlaylistItem::ClassInfo(), &TInfiniteSilencePlaylistItem::ClassInfo(),
        &TStreamPlaylistItem::ClassInfo(), &TInfiniteStreamPlaylistItem::ClassInfo(),
        &TContainerPlaylistItem::ClassInfo(), &TRegionContainerPlaylistItem::ClassInfo(),
        &TAdContainerPlaylistItem::ClassInfo(), &TAdRegionContainerPlaylistItem::ClassInfo(),
        &TNewsContainerPlaylistItem::ClassInfo(), &THookContainerPlaylistItem::ClassInfo(),
        &TAutoHookContainerPlaylistItem::ClassInfo(),
        &TAutoHookContainerMarkerPlaylistItem::ClassInfo(),
        &TEmbeddedPlaylistPlaylistItem::ClassInfo(), &TCartwallPagePlaylistItem::ClassInfo(),
        &TMultiTrackContainerPlaylistItem::ClassInfo(),
        &TAutoFileContainerPlaylistItem::ClassInfo() };
    for (const TClassInfo* itemClass : classes)
        iFactory->RegisterClass(IPlaylistItem::IID, AdapterOf(*itemClass), 0);
}
