#pragma once

// TVTPlayerSourceControl: the source control of one of the voice-track recorder's two
// players (purpose apVT). It has no options of its own: the recorder sets them (auto cue
// out, and auto fade out for player A when the settings say so).

#include "playout/SourceControl.h"

class TVTPlayerSourceControl : public TBaseSourceControl {
public:
    static const TClassInfo& ClassInfo();

    // The item builds its source on the device set; an exception from the item passes on.
    TVTPlayerSourceControl(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const TPlaybackDeviceSet& iDevices);
};
