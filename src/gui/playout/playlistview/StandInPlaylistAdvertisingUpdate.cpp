/*
 * Walks the playlist once and turns the advertising containers in it into a count and one message
 * apiece, leaving the playlist untouched.
 */
#include "gui/playout/playlistview/StandInPlaylistAdvertisingUpdate.h"

#include "playlist/intf/ContainerItemIntf.h"

#include "core/Translate.h"

HRESULT TStandInPlaylistAdvertisingUpdate::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IPlaylistAdvertisingUpdate>(this, iIID, oObject);
}

void TStandInPlaylistAdvertisingUpdate::UpdatePlaylistAdvertising(const Ref<IInstanceData>&,
    const Ref<IPlaylist>& iPlaylist, std::int32_t& oInspected, const Ref<IProgressIndicator>&,
    QStringList& oMessages, std::int32_t& oChanged)
{
    // Reset before the null check, so that a missing playlist gives zeros and no messages instead
    // of the caller's old values.
    oInspected = 0;
    oChanged = 0;
    oMessages.clear();
    if (!iPlaylist)
        return;
    for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
        // Other items are skipped uncounted: five items with two containers give 2 inspected, 2
        // messages, 0 changed.
        const Ref<IAdContainer> container = Supports<IAdContainer>(iPlaylist->GetItem(i));
        if (!container)
            continue;
        ++oInspected;
        const QString database = container->GetAdDatabase();
        oMessages.append(database.isEmpty() ? _("Database information missing")
                                            : _("Unknown database: %1").arg(database));
    }
}
