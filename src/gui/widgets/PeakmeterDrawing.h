#pragma once

// How a level meter is drawn: the background, then per channel one bar of segments on
// the fixed meter scale (segment i of n stands for the dB value of scale position i / n:
// 0 dB at the end, -20 dB half-way, -30 dB at 0.3) and, with pmoOverloadIndicator, a
// clipping box at the bar's end (right of a horizontal bar, top of a vertical one) that
// is lit for the clip timeout after the last level above 0 dB. Horizontal meters stack
// their bars from top to bottom and grow to the right; vertical ones stand side by side
// from the left and grow upwards. A lit segment takes the overload colour from the
// overload threshold up, the headroom colour from the headroom up, else the active one;
// an unlit one the inactive colour. A muted meter draws every channel silent and unlit.
//
// PeakmeterBoxes is the layout alone, without a painter, so that it can be checked as
// data; DrawPeakmeter fills its boxes. A skin whose segment pitch is below 1 draws no
// segments. Neither changes the state. Main thread (any thread for the layout).

#include "gui/widgets/PeakmeterSettings.h"
#include "gui/widgets/PeakmeterSkin.h"

#include <QRect>

#include <cstdint>
#include <functional>

class ISkinManager;
class QPainter;
struct TPeakmeterState;

// Called for each box in painting order (later boxes paint over earlier ones).
using TPeakmeterBoxVisitor = std::function<void(const QRect& iBox, TPeakmeterColor iColor)>;

void PeakmeterBoxes(const QRect& iRect, TPeakmeterOrientation iOrientation,
    const TPeakmeterSkin& iSkin, TPeakmeterOptions iOptions, const TPeakmeterSettings& iSettings,
    const TPeakmeterState& iState, std::int64_t iNow, const TPeakmeterBoxVisitor& iVisit);

// The number of segments of a bar iLength pixels long.
std::int32_t PeakmeterSegmentCount(
    std::int32_t iLength, const TPeakmeterSkin& iSkin, TPeakmeterOptions iOptions);

// Paints the meter into iRect of iCanvas with the skin's colours as the skin manager
// resolves them for its current mode.
void DrawPeakmeter(QPainter& iCanvas, const QRect& iRect, TPeakmeterOrientation iOrientation,
    ISkinManager* iSkinManager, const TPeakmeterSkin& iSkin, TPeakmeterOptions iOptions,
    const TPeakmeterSettings& iSettings, const TPeakmeterState& iState, std::int64_t iNow);
