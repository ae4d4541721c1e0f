#pragma once

// The metadata of a place in a playback control: the playlist's run-time data and the
// prebuffered on-air source control of the item (none while nothing is prebuffered).
//
// Threads: any thread, under the playback control's lock.

#include "playout/PlayoutIntf.h"

#include "playlist/PlaylistItemMetadata.h"

class TPlaybackControlItemMetadata : public TPlaylistItemMetadata,
                                     public virtual IPlaybackControlItemMetadata {
public:
    static constexpr std::uint32_t cdSourceControl = 0x1;

    static const TClassInfo& ClassInfo();

    using TPlaylistItemMetadata::TPlaylistItemMetadata;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<ISourceControl> GetSourceControl() override;
    void SetSourceControl(const Ref<ISourceControl>& iValue) override;

protected:
    ~TPlaybackControlItemMetadata() override;

private:
    Ref<ISourceControl> fSourceControl;
};
