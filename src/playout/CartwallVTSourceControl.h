#pragma once

// TCartwallVTSourceControl: the source control of a cart on its voice-tracking devices
// (purpose apVT). It fades at the Fade Out marker, ends at Cue Out and rewinds at the end.

#include "playout/SourceControl.h"

class TCartwallVTSourceControl : public TBaseSourceControl {
public:
    static const TClassInfo& ClassInfo();

    TCartwallVTSourceControl(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const TPlaybackDeviceSet& iDevices);
    TCartwallVTSourceControl(const Ref<IInstanceData>& iInstance, const TBuiltSource& iBuilt)
        : TBaseSourceControl(iInstance, iBuilt)
    {
    }
    static Ref<ISourceControl> CreateMulti(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems,
        const TSetOfByte& iRegions, const Ref<IPlaybackDevice>& iDevice);

protected:
    void InitOptions() override;
};
