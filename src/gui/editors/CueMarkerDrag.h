#pragma once

// A drag that carries one cue position type: offered by the cue marker lists, taken by
// the waveform displays, which set that position where it is dropped. Main thread.

#include "core/QuorvaneTypes.h"

class QMimeData;

// New drag data for the type (the drag owns it).
QMimeData* NewCueMarkerDragData(TCuePositionType iType);
// The type a drag carries; false for any other drag.
bool CueMarkerDragType(const QMimeData* iData, TCuePositionType& oType);
