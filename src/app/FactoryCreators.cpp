#include "app/FactoryCreators.h"

#include "playlist/PlaylistCreators.h"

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
    creators[fokPlaylist] = NewPlaylist;
    creators[fokTemporaryPlaylist] = NewTemporaryPlaylist;
    creators[fokFilePlaylistItem] = NewFilePlaylistItem;
    creators[fokBreakPlaylistItem] = NewBreakPlaylistItem;
    creators[fokCommandPlaylistItem] = NewCommandPlaylistItem;
    creators[fokDummyPlaylistItem] = NewDummyPlaylistItem;
    creators[fokSilencePlaylistItem] = NewSilencePlaylistItem;
    creators[fokStreamPlaylistItem] = NewStreamPlaylistItem;
    return creators;
}
