#pragma once

// TBreakPlaylistItem: the point at which the automation stops. It does not play.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/PlaylistItem.h"

class TBreakPlaylistItem : public TPlaylistItem,
                           public virtual IBreakPlaylistItem,
                           public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TBreakPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TBreakPlaylistItem() override = default;

    void InitDefaults() override;
};
