#pragma once

// TModulePlaylistAdvertisingUpdate: the playlist view's advertising update served by the
// advertising module of the instance (IAdvertisingModule), which refreshes the containers
// from their databases' current bookings. The module shows no progress of its own.

#include "gui/playout/playlistview/PlaylistAdvertisingUpdate.h"

#include "core/InterfacedObject.h"

class IAdvertisingModule;

class TModulePlaylistAdvertisingUpdate : public TInterfacedObject,
                                         public virtual IPlaylistAdvertisingUpdate {
public:
    explicit TModulePlaylistAdvertisingUpdate(Ref<IAdvertisingModule> iModule);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void UpdatePlaylistAdvertising(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylist>& iPlaylist, std::int32_t& oInspected,
        const Ref<IProgressIndicator>& iProgress, QStringList& oMessages,
        std::int32_t& oChanged) override;

private:
    Ref<IAdvertisingModule> fModule;
};
