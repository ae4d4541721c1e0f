#pragma once

// TDummyPlaylistItem: a placeholder with a duration that can be edited. It does not play.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/PlaylistItem.h"

class TDummyPlaylistItem : public TPlaylistItem,
                           public virtual IDummyPlaylistItem,
                           public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TDummyPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TPlaylistItemCapabilities GetCapabilities() override { return { picEditDuration }; }

protected:
    ~TDummyPlaylistItem() override = default;

    void InitDefaults() override;
};
