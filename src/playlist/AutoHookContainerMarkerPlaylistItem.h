#pragma once

// TAutoHookContainerMarkerPlaylistItem (class ID "AutoHookContainerMarker"): marks the
// place of a playlist after which an automatic hook container above it takes its items.
// It does not play.

#include "playlist/PlaylistItem.h"

class TAutoHookContainerMarkerPlaylistItem : public TPlaylistItem,
                                             public virtual IAutoHookContainerMarkerPlaylistItem,
                                             public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TAutoHookContainerMarkerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TAutoHookContainerMarkerPlaylistItem() override = default;

    void InitDefaults() override;
};
