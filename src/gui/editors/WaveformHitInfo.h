#pragma once

// What a point of a waveform control hits: a marker, a cue data entry, the envelope or one
// of its points, the waveform or the timeline, with the distance to it. A plain record.

#include "gui/editors/WaveformTypes.h"

#include "playlist/intf/CueDataIntf.h"

// Whether the mouse is on the upper or the lower (mirrored) half of the envelope.
enum TEnvelopeDirection { edAbove, edBelow };

struct TWaveformHitInfo {
    int ItemIndex = 0;
    int HitX = 0;
    int HitY = 0;
    TWaveformHitType HitType = htNone;
    // Pixels between the mouse and the hit marker or point, never negative.
    int Offset = 0;
    TCuePositionType CuePositionType = ptCueIn;
    // The stored value of the hit cue position counts from the end.
    bool CuePositionNegative = false;
    Ref<ICueDataItem> CueDataItem;
    // Item seconds under HitX.
    double HitPosition = 0;
    double HitAbsolutePosition = 0;
    // The scroll offset when the hit was taken.
    int HitOffset = 0;
    Ref<IEnvelopePoint> EnvelopePoint;
    TEnvelopeDirection EnvelopeDirection = edAbove;
};
