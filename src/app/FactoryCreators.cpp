#include "app/FactoryCreators.h"

#include "playlist/StandInFilePlaylistItem.h"
#include "playlist/StandInPlaylist.h"

QString FactoryObjectKindName(TFactoryObjectKind iKind)
{
    static const char* const kNames[FactoryObjectKindCount] = { "TPlaylist", "TTemporaryPlaylist",
        "TMultiPlaylist", "TActionList", "TEventList", "TLoggingTicketList", "TFilePlaylistItem",
        "TBreakPlaylistItem", "TCommandPlaylistItem", "TContainerPlaylistItem",
        "TRegionContainerPlaylistItem", "TAdContainerPlaylistItem",
        "TAdRegionContainerPlaylistItem", "TNewsContainerPlaylistItem", "TDummyPlaylistItem",
        "TSilencePlaylistItem", "TStreamPlaylistItem", "THookContainerPlaylistItem",
        "TEmbeddedPlaylistPlaylistItem", "TCartwallPagePlaylistItem", "TEventListItem" };
    return QString::fromLatin1(kNames[iKind]);
}

TFactoryCreators TFactoryCreators::Defaults()
{
    TFactoryCreators creators;
    auto playlist = [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(static_cast<IPlaylist*>(NewObject<TStandInPlaylist>(iInstance)));
    };
    creators[fokPlaylist] = playlist;
    creators[fokTemporaryPlaylist] = playlist;
    creators[fokFilePlaylistItem] = [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(
            static_cast<IFilePlaylistItem*>(NewObject<TStandInFilePlaylistItem>(iInstance)));
    };
    return creators;
}
