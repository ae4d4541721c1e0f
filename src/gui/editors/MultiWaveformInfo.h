#pragma once

// TWaveformInfo: one row of the multi-waveform editor: an item placed on the editor's
// timeline, its peaks for the visible columns, its rectangles as last laid out and the
// transient state of an edit in progress (a cue position, a padding, a multi-playlist
// offset or a volume envelope being dragged). Owned by the editor's presenter; GUI thread.

#include "core/Interface.h"
#include "core/QuorvaneTypes.h"
#include "audio/intf/PeakAnalyzerIntf.h"

#include <QRect>

class IEnvelope;
class IEnvelopePoint;
class IMultiPlaylistItemMetadata;
class IPlaylistItem;

// How the editor lays a playlist out: one row per item played one after another, the same
// with the inner rows of every multitrack container, or a multi-playlist whose entries sit
// at their own offsets.
enum TWaveformEditorMode { wemPlaylist, wemPlaylistExpanded, wemMultiPlaylist };

// How a row is placed: by the transition rules, by its multi-playlist offset, or relative
// to the multitrack container above it.
enum TWaveformInfoRole { wirItem, wirMultiItem, wirSubMultiItem };

struct TWaveformInfo {
    Ref<IPlaylistItem> Item;
    Ref<IMultiPlaylistItemMetadata> MultiMetadata;
    TWaveformInfoRole Role = wirItem;
    // A multitrack container shown with its inner rows (drawn as a thin row).
    bool Expanded = false;
    // 0 for top rows, 1 for the inner rows of a container; picks the skin.
    int Level = 0;
    // Timeline seconds at which the item's time 0 lies.
    double PlaybackOffset = 0;

    Ref<IPeakAnalyzer> PeakAnalyzer;
    TSingleArray PeakData;
    bool DataValid = false;
    bool IncompleteData = true;
    bool ImageValid = false;
    // Item seconds at the left edge of the view.
    double DrawOffset = 0;
    QRect DrawRect;
    // The part of DrawRect between the item's start and its end.
    QRect WaveformRect;
    int Height = 0;

    // The row whose start-next or fade-out this row's start hangs on, or -1.
    int PreviousItemIndex = -1;

    // A cue position being edited, in item seconds (negative counts from the end).
    bool HaveTempPosition = false;
    double TempPosition = 0;
    TCuePositionType TempPositionType = ptCueIn;
    // A multi-playlist offset being dragged.
    double TempOffset = 0;
    bool TempOffsetUsed = false;
    // A copy of the volume envelope being edited.
    Ref<IEnvelope> TempEnvelope;
    Ref<IEnvelopePoint> TempEnvelopePoint;
    Ref<IEnvelopePoint> OriginalTempEnvelopePoint;
    // A padding being dragged; -1 for none.
    double TempPadding = -1;
};
