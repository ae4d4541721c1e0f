#pragma once

// TSilencePlaylistItem: silence of set length that plays like any cueable item: its
// source plays a synthesised WAV file of the item's duration, so the silence is cued,
// faded and timed by the item's effective positions like a file of that length.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/CueablePlaylistItem.h"

class IAudioSource;

class TSilencePlaylistItem : public TCueablePlaylistItem,
                             public virtual ISilencePlaylistItem,
                             public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TSilencePlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TPlaylistItemCapabilities GetCapabilities() override
    {
        return TCueablePlaylistItem::GetCapabilities()
            | TPlaylistItemCapabilities { picEditDuration };
    }
    Ref<IAudioSource> BuildSource(const TPlaybackDeviceSet& iDevices, TAudioPurpose) override;

protected:
    ~TSilencePlaylistItem() override = default;

    void InitDefaults() override;
    Ref<IStrings> DoConsistencyCheck() override;
};

// "Duration should be greater than 0 seconds." added to the messages when the item's
// duration is exactly 0.
void CheckDurationSet(const Ref<IStrings>& ioMessages, double iDuration);
