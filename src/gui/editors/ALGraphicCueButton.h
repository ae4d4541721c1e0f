#pragma once

// TALGraphicCueButton: a button of the mix editor's cue row, one per cue position type
// (Tag). Dragged with the left button onto a waveform control, it sets that position
// where it is dropped (the drag carries the type, CueMarkerDrag.h); the owner says when it
// may be dragged (only while the position is not set). Main thread only.

#include "gui/widgets/ALGraphicButton.h"

#include "core/QuorvaneTypes.h"

class TALGraphicCueButton : public TALGraphicButton {
    Q_OBJECT
public:
    TALGraphicCueButton(QWidget* iParent, TCuePositionType iTag);

    TCuePositionType Tag() const { return fTag; }
    // Always the button's own type: the button is a drag source of one position type.
    bool GetSelectedPositionType(TCuePositionType& oType) const
    {
        oType = fTag;
        return true;
    }
    void SetDraggable(bool iValue) { fDraggable = iValue; }
    bool Draggable() const { return fDraggable; }

protected:
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;

private:
    TCuePositionType fTag;
    bool fDraggable = false;
    QPoint fPressPoint;
};

// A colour with its luminance moved by iDelta of 240 steps (negative: darker).
TColor ColorAdjustLuma(TColor iColor, int iDelta);
