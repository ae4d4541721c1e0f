/*
 * Turns a long enough pull on a cue button into a drag that carries its position type, and shifts
 * a colour's luminance through HSL.
 */
#include "gui/editors/ALGraphicCueButton.h"

#include "gui/editors/CueMarkerDrag.h"

#include "gui/framework/QtColor.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>

#include <algorithm>

TALGraphicCueButton::TALGraphicCueButton(QWidget* iParent, TCuePositionType iTag)
    : TALGraphicButton(iParent)
    , fTag(iTag)
{
}

void TALGraphicCueButton::mousePressEvent(QMouseEvent* iEvent)
{
    fPressPoint = iEvent->position().toPoint();
    TALGraphicButton::mousePressEvent(iEvent);
}

void TALGraphicCueButton::mouseMoveEvent(QMouseEvent* iEvent)
{
    if (fDraggable && isEnabled() && (iEvent->buttons() & Qt::LeftButton)
        && (iEvent->position().toPoint() - fPressPoint).manhattanLength()
            >= QApplication::startDragDistance()) {
        // The drag takes over the mouse until the drop, so the button may not see the release.
        // Without this it would stay drawn as pressed.
        setDown(false);
        auto* drag = new QDrag(this);
        drag->setMimeData(NewCueMarkerDragData(fTag));
        drag->exec(Qt::CopyAction);
        return;
    }
    TALGraphicButton::mouseMoveEvent(iEvent);
}

TColor ColorAdjustLuma(TColor iColor, int iDelta)
{
    QColor color = ToQColor(iColor);
    float h = 0, s = 0, l = 0, a = 0;
    color.getHslF(&h, &s, &l, &a);
    // Grey has no hue.
    h = std::max(h, 0.0f);
    // A delta of 24 adds 0.1; a luminance of 0.95 then stops at 1.0.
    l = std::clamp(l + static_cast<float>(iDelta) / 240.0f, 0.0f, 1.0f);
    color.setHslF(h, s, l, a);
    return FromQColor(color);
}
