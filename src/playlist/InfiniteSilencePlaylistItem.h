#pragma once

// TInfiniteSilencePlaylistItem: holds a player in silence until it is stopped (to wait for a live
// event, say); it has no timeline and no cue positions. Its source never ends by itself;
// a fade-out ends it when the fade duration has passed.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/PlayablePlaylistItem.h"

class IAudioSource;

class TInfiniteSilencePlaylistItem : public TPlayablePlaylistItem,
                                     public virtual IInfiniteSilencePlaylistItem,
                                     public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TInfiniteSilencePlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TPlaylistItemCapabilities GetCapabilities() override { return { picPlayable }; }
    Ref<IAudioSource> BuildSource(const TPlaybackDeviceSet& iDevices, TAudioPurpose) override;

protected:
    ~TInfiniteSilencePlaylistItem() override = default;

    void InitDefaults() override;
};
