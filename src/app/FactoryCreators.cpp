#include "app/FactoryCreators.h"

#include "app/EventList.h"
#include "app/EventListItem.h"
#include "app/LoggingTicketList.h"
#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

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
    creators[fokLoggingTicketList] = [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(
            static_cast<ILoggingTicketList*>(NewObject<TLoggingTicketList>(iInstance)));
    };
    creators[fokActionList] = [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(CreateTActionList(iInstance));
    };
    creators[fokEventList] = [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(static_cast<IEventList*>(NewObject<TEventList>(iInstance)));
    };
    creators[fokEventListItem] = [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(static_cast<IEventListItem*>(NewObject<TEventListItem>(iInstance)));
    };
    return creators;
}
