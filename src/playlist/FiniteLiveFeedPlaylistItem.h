#pragma once

// TFiniteLiveFeedPlaylistItem: a record input (the routing node "LiveFeed_Input<index>") played
// for the item's duration like any cueable item: its source is the input's source as the
// one slave of a clock of the item's duration, which stops the input when the duration has
// passed and reports the item's cue positions and markers as they pass.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/CueablePlaylistItem.h"

class IAudioSource;

class TFiniteLiveFeedPlaylistItem : public TCueablePlaylistItem,
                                    public virtual IFiniteLiveFeedPlaylistItem,
                                    public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TFiniteLiveFeedPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TPlaylistItemCapabilities GetCapabilities() override
    {
        return { picPlayable, picCueable, picEditDuration };
    }
    Ref<IAudioSource> BuildSource(const TPlaybackDeviceSet& iDevices, TAudioPurpose) override;
    std::int32_t GetRecordDeviceIndex() override { return ReadField(fRecordDeviceIndex); }
    void SetRecordDeviceIndex(std::int32_t iValue) override
    {
        UpdateFieldDefault(fRecordDeviceIndex, iValue);
    }
    double GetDelay() override { return ReadField(fDelay); }
    void SetDelay(double iValue) override { UpdateFieldDefault(fDelay, iValue); }
    std::int32_t GetFadeIn() override { return ReadField(fFadeIn); }
    void SetFadeIn(std::int32_t iValue) override { UpdateFieldDefault(fFadeIn, iValue); }

protected:
    ~TFiniteLiveFeedPlaylistItem() override = default;

    Ref<IStrings> DoConsistencyCheck() override;

private:
    std::int32_t fRecordDeviceIndex = 1;
    double fDelay = 0;
    std::int32_t fFadeIn = 0;
};
