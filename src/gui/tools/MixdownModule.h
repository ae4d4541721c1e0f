#pragma once

// TMixdownModule: the feature module "Mixdown". It lets the playlist views mix a playlist
// down interactively: the items that cannot be mixed are listed for the user to confirm
// leaving them out, and the mixdown window opens for the rest. Its initialization is that
// of every module.
//
// Threads: main thread only.

#include "audio/intf/MixdownModuleIntf.h"

#include "app/Module.h"

class TMixdownModule : public TModule, public virtual IMixdownModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TMixdownModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void MixdownPlaylistInteractive(const Ref<IPlaylist>& iPlaylist) override;

protected:
    ~TMixdownModule() override = default;
};
