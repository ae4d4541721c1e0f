#pragma once

// TPlayablePlaylistItem: the base of every item that builds an audio source. It adds the
// fade duration (0: the instance's default where a fade length is needed), the
// amplification in dB and the padding: a padding above 0 places the item that far after
// the start of its place, lying over the items after it instead of delaying them. It
// plays in one region, the default one. BuildSource stays "Item is not playable" until a
// kind provides it.
//
// Threads: any thread, under the item's lock.

#include "playlist/PlaylistItem.h"

class TPlayablePlaylistItem : public TPlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    using TPlaylistItem::TPlaylistItem;

    TPlaylistItemCapabilities GetCapabilities() override
    {
        return TPlaylistItem::GetCapabilities() | TPlaylistItemCapabilities { picPlayable };
    }
    double GetFadeDuration() override { return static_cast<double>(ReadField(fFadeDuration)); }
    void SetFadeDuration(double iValue) override
    {
        UpdateField(fFadeDuration, static_cast<TExtended>(iValue), cdPIItemData);
    }
    double GetAmplification() override { return static_cast<double>(ReadField(fAmplification)); }
    void SetAmplification(double iValue) override
    {
        UpdateField(fAmplification, static_cast<TExtended>(iValue), cdPIItemData);
    }
    double GetPadding() override { return ReadField(fPadding); }
    void SetPadding(double iValue) override { UpdateField(fPadding, iValue, cdPIPositionValue); }
    TSetOfByte GetRegions(std::uint8_t iDefaultRegion) override;

protected:
    ~TPlayablePlaylistItem() override = default;

private:
    TExtended fFadeDuration = 0;
    TExtended fAmplification = 0;
    double fPadding = 0;
};
