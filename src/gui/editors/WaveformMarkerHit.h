#pragma once

// The part of a waveform control's hit test that both the single display and the
// multi-waveform editor make on one item: at a tolerance in pixels, the volume envelope's
// points and its line, the stored cue positions (a negative one counts from the end) and
// the cue data entries, each by its x. GUI thread.

#include "gui/editors/WaveformHitInfo.h"

#include <functional>

class IEnvelope;
class IPlaylistItem;

struct TMarkerHitTest {
    // The point tested, and the envelope's centre line and distance from it there.
    int X = 0;
    int Y = 0;
    int Centre = 0;
    int DY = 0;
    TEnvelopeDirection Direction = edAbove;
    // The client x of an item time.
    std::function<int(double iItemTime)> XOf;
    // What is tested: the envelope (when the item has one), the cue positions, the cue data.
    bool Envelope = true;
    bool CuePositions = true;
    bool CueData = true;
};

// True, with the hit written into ioHit (Offset: the distance in pixels), when something
// lies within iTolerance pixels; the item's lock is the caller's.
bool HitItemMarkers(IPlaylistItem& iItem, const Ref<IEnvelope>& iEnvelope,
    const TMarkerHitTest& iTest, int iTolerance, TWaveformHitInfo& ioHit);
