/*
 * Both setters store their part and then call UpdateCaption, the one place that writes the
 * button's text, so they may be called in any order.
 */
#include "gui/widgets/ALGraphicButtonEx.h"

void TALGraphicButtonEx::SetFixedCaption(const QString& iValue)
{
    fFixedCaption = iValue;
    UpdateCaption();
}

void TALGraphicButtonEx::SetDynamicCaption(const QString& iValue)
{
    fDynamicCaption = iValue;
    UpdateCaption();
}

void TALGraphicButtonEx::UpdateCaption()
{
    const QString& caption = fDynamicCaption.isEmpty() ? fFixedCaption : fDynamicCaption;
    // A fixed caption changed behind a dynamic one causes no repaint.
    if (caption != text()) {
        setText(caption);
        update();
    }
}
