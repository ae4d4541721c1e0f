/*
 * Forwards the playlist view's advertising update to the module given at construction; the
 * instance and the progress indicator are not used.
 */
#include "gui/playout/playlistview/ModulePlaylistAdvertisingUpdate.h"

#include "playout/actions/PlayoutActionsIntf.h"

TModulePlaylistAdvertisingUpdate::TModulePlaylistAdvertisingUpdate(Ref<IAdvertisingModule> iModule)
    : fModule(std::move(iModule))
{
}

HRESULT TModulePlaylistAdvertisingUpdate::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IPlaylistAdvertisingUpdate>(this, iIID, oObject);
}

void TModulePlaylistAdvertisingUpdate::UpdatePlaylistAdvertising(const Ref<IInstanceData>&,
    const Ref<IPlaylist>& iPlaylist, std::int32_t& oInspected, const Ref<IProgressIndicator>&,
    QStringList& oMessages, std::int32_t& oChanged)
{
    // The module takes the changed count before the messages, the reverse of this method's own
    // order.
    fModule->UpdatePlaylistAdvertising(iPlaylist, oInspected, oChanged, oMessages);
}
