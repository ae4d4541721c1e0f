#pragma once

// TPlaybackPagePresenter: what the item dialog's "Playback" page shows of an item and
// how the page's values go back into it, without widgets. The fixed time is a time of
// day in milliseconds (the item keeps a fraction of a day); the hourly flag is one of the
// item's options, shown on its own; a time frame below 1 second shows as no frame; the
// fade duration shows in milliseconds; tempo and pitch belong to items that can be cued
// only, and amplification, fade, tempo and pitch to playable items only: for any other
// item they are neither shown nor written. Main thread.

#include "core/Interface.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QString>

#include <cstdint>

struct TPlaybackPageValues {
    TTiming Timing = timNormal;
    // Milliseconds since midnight, 0 .. 86,399,999.
    int FixTimeMs = 0;
    bool Hourly = false;
    // Empty: no time frame.
    QString FixTimeFrame;
    // The options without the hourly flag.
    TPlaylistItemOptions Options;
    bool Playable = false;
    bool Cueable = false;
    int FadeDurationMs = 0;
    double Amplification = 0;
    double Tempo = 0;
    double Pitch = 0;
};

class TPlaybackPagePresenter {
public:
    // What the page shows of iItem.
    static TPlaybackPageValues Load(const Ref<IPlaylistItem>& iItem);
    // Writes the page's values back into iItem (amplification goes as it is edited, not
    // here).
    static void Save(const TPlaybackPageValues& iValues, const Ref<IPlaylistItem>& iItem);

    // Whether the fixed time and "hourly" apply to the timing, and the time frame.
    static bool FixTimeApplies(int iTiming) { return iTiming == timHard || iTiming == timSoft; }
    static bool TimeFrameApplies(int iTiming) { return iTiming == timSoft; }
};
