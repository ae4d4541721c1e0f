#pragma once

// DrawWaveform: the one routine that paints the waveform image of one item: background,
// the peak columns (dimmed where fades or the volume envelope attenuate them, the
// unattenuated peak shown dim behind), the volume envelope with its points, the current
// position, the cue position markers with captions and times, the cue data markers and the
// start markers of the parts of an aggregated item. It knows nothing of controls, zoom or
// mouse: it is given the image, the rectangle, one peak per pixel column, the mapping
// between time and pixels and the transient editing state.
//
// GUI thread (or any thread that owns the image). The per-column loop writes the image's
// pixels directly and allocates nothing; painting is called for every redraw of a
// control's image, not for every paint of its window.

#include "gui/editors/WaveformTypes.h"

#include "core/Interface.h"
#include "audio/intf/PeakAnalyzerIntf.h"

#include <QRect>

class IEnvelope;
class IInstanceData;
class IPlaylistItem;
class ISkinManager;
class QImage;
class TWaveformSkin;

struct TWaveformDrawParams {
    // For the default fade duration of the fade end.
    Ref<IInstanceData> Instance;
    // One linear peak (1 = full scale) per pixel column of the rectangle.
    const TSingleArray* PeakData = nullptr;
    // Replaces the item's volume envelope while the user edits it.
    Ref<IEnvelope> TempEnvelope;
    // A cue position being dragged, drawn in place of the stored one.
    TCuePositionType TempPositionType = ptCueIn;
    double TempPosition = 0;
    bool HaveTempPosition = false;
    bool Focused = false;
    // Item seconds of the playback position; negative for none.
    double Position = -1;
    // Pixels per second, and the item time at the rectangle's left edge.
    double Resolution = 0;
    double DrawOffset = 0;
    Ref<IPlaylistItem> Item;
    ISkinManager* SkinManager = nullptr;
    const TWaveformSkin* Skin = nullptr;
    TWaveformOptions Options;
};

// Raises "Data array length does not match drawing rect size" when the peaks and the
// rectangle differ in width. iImage must be of the 32-bit RGB format.
void DrawWaveform(QImage& iImage, const QRect& iRect, const TWaveformDrawParams& iParams);

// The x of a time: Trunc((t - offset) * resolution), or -1 when it does not fit an int.
int WaveformTimeToX(double iTime, double iDrawOffset, double iResolution);
