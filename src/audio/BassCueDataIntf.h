#pragma once

// The markers of a source that plays through the audio library layer: each one has a
// position sync on the source's channel, so the source learns when playback passes it.

#include "playlist/intf/CueDataIntf.h"

#include <cstdint>

struct TBassCallbackInfo;

// Offered beside ICueData by the same list object.
class IBassCueData : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{340C842B-A3FD-44B0-939E-45D1187BE794}");

    // Plain setters, no change: the source calls both when it sets up its channel.
    virtual void SetChannel(std::uint32_t iValue) = 0;
    virtual void SetCallbackInfo(TBassCallbackInfo* iValue) = 0;
    // The item time at which the channel's position 0 lies; a change re-places every
    // sync at the end of the update.
    virtual void SetStartPos(double iValue) = 0;
    // The marker whose sync has that handle; null when none has.
    virtual Ref<ICueDataItem> FindItem(std::uint32_t iSync) = 0;
};

// What the list keeps beside each marker: its sync and the position it was placed for.
class IBassCueDataItemMetadata : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{E341DA02-C7E4-42C9-97DC-83FEC3ED10CA}");

    // 0: none.
    virtual std::uint32_t GetSync() = 0;
    virtual void SetSync(std::uint32_t iValue) = 0;
    // -1 until the sync was first placed.
    virtual double GetPosition() = 0;
    virtual void SetPosition(double iValue) = 0;
};
