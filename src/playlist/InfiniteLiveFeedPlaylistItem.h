/*
 * Holds the settings of a live input as plain fields, which the accessors reach through the base's
 * ReadField and UpdateFieldDefault. A caller sets the input index, delay and fade-in first and
 * then asks BuildSource for something to play on a device set.
 */
#pragma once

// TInfiniteLiveFeedPlaylistItem: a record input (the routing node "LiveFeed_Input<index>") played
// until it is stopped; it has no timeline and no cue positions.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/PlayablePlaylistItem.h"

class IAudioSource;

class TInfiniteLiveFeedPlaylistItem : public TPlayablePlaylistItem,
                                      public virtual IInfiniteLiveFeedPlaylistItem,
                                      public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TInfiniteLiveFeedPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Playable is the one capability reported, so callers that test for others must not expect
    // cueing from this item.
    TPlaylistItemCapabilities GetCapabilities() override { return { picPlayable }; }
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
    // Protected, so that outside code cannot delete an item directly or create one on the stack.
    ~TInfiniteLiveFeedPlaylistItem() override = default;

private:
    // Inputs count from 1: the default stands for the routing node "LiveFeed_Input1".
    std::int32_t fRecordDeviceIndex = 1;
    double fDelay = 0;
    std::int32_t fFadeIn = 0;
};
