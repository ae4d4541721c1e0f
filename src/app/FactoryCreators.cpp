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
    InstallPlaylistCreators(creators);
    return creators;
}
