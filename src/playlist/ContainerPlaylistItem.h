#pragma once

// TContainerPlaylistItem: the plain container (class ID "Container"): it plays its content
// one item after the other, each cue-in where the previous item's playback ends.
//
// Threads: any thread, under the item's lock.

#include "playlist/BaseContainerPlaylistItem.h"

class TContainerPlaylistItem : public TBaseContainerPlaylistItem,
                               public virtual IContainerPlaylistItem,
                               public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TContainerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IPlaylist> GetPlaylist() override { return fPlaylist; }
    TTimeValue GetInnerFadeDuration() override { return ReadField(fInnerFadeDuration); }
    void SetInnerFadeDuration(TTimeValue iValue) override
    {
        UpdateFieldDefault(fInnerFadeDuration, iValue);
    }

protected:
    ~TContainerPlaylistItem() override = default;

    Ref<IMultiPlaylist> BuildMultiPlaylist(
        const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount) override;
};
