#include "gui/framework/SkinStyle.h"

#include "gui/framework/ColorContrast.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Frames of controls against what lies behind them: 3:1 is the least; a smoothed circle
// loses some of its line's colour to the pixels beside it, so the line aims higher.
constexpr double kFrameContrast = 4.5;
// A straight line keeps its colour: a little above the least.
constexpr double kEditFrameContrast = 3.2;

// A straight one-pixel frame around iRect in a colour that stands out from the window.
void DrawWindowFrame(QPainter* iPainter, const QRect& iRect, const QPalette& iPalette)
{
    const QColor frame = ColorToward(
        iPalette.color(QPalette::WindowText), iPalette.color(QPalette::Window), kEditFrameContrast);
    iPainter->save();
    iPainter->setRenderHint(QPainter::Antialiasing, false);
    iPainter->setBrush(Qt::NoBrush);
    iPainter->setPen(QPen(frame, 1));
    iPainter->drawRect(QRectF(iRect).adjusted(0.5, 0.5, -0.5, -0.5));
    iPainter->restore();
}

} // namespace

TSkinStyle::TSkinStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void TSkinStyle::drawPrimitive(PrimitiveElement iElement, const QStyleOption* iOption,
    QPainter* iPainter, const QWidget* iWidget) const
{
    if (iElement == PE_PanelItemViewItem || iElement == PE_PanelItemViewRow) {
        // The base style paints the panels of item views as the common style does, but
        // works out the colours of its frames first on every call, and a view asks for
        // these for every cell and row it paints: the common style's painting at once.
        QCommonStyle::drawPrimitive(iElement, iOption, iPainter, iWidget);
        return;
    }
    QProxyStyle::drawPrimitive(iElement, iOption, iPainter, iWidget);
    if (iElement == PE_FrameGroupBox) {
        // A flat group box is a line over its title, no frame.
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(iOption);
        if (!frame || !(frame->features & QStyleOptionFrame::Flat))
            DrawWindowFrame(iPainter, iOption->rect, iOption->palette);
        return;
    }
    if (iElement == PE_FrameLineEdit || iElement == PE_PanelLineEdit
        || iElement == PE_PanelButtonCommand) {
        // Edits and buttons sit on the window: their frame stands out from it, unless the
        // base style marks the focus or a button's press on it (an edit is always sunken). An edit
        // inside another control (a spin box's, a combo box's) has no frame of its own.
        if ((iOption->state & State_HasFocus)
            || (iElement == PE_PanelButtonCommand && (iOption->state & State_Sunken)))
            return;
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(iOption);
            frame && iElement == PE_PanelLineEdit && frame->lineWidth <= 0)
            return;
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(iOption);
            button && (button->features & QStyleOptionButton::Flat))
            return;
        DrawWindowFrame(iPainter, iOption->rect, iOption->palette);
        return;
    }
    if (iElement != PE_IndicatorCheckBox && iElement != PE_IndicatorRadioButton)
        return;
    const QPalette& palette = iOption->palette;
    const QColor behind = palette.color(QPalette::Base);
    const QColor frame = ColorToward(palette.color(QPalette::Text), behind, kFrameContrast);
    iPainter->save();
    iPainter->setRenderHint(QPainter::Antialiasing, iElement == PE_IndicatorRadioButton);
    iPainter->setBrush(Qt::NoBrush);
    if (iElement == PE_IndicatorCheckBox) {
        iPainter->setPen(QPen(frame, 1));
        iPainter->drawRect(iOption->rect.adjusted(0, 0, -1, -1));
    } else {
        // A smoothed circle spreads a thin line over two pixels: a wider pen keeps one of
        // them at the full colour.
        iPainter->setPen(QPen(frame, 1.5));
        iPainter->drawEllipse(QRectF(iOption->rect).adjusted(1, 1, -1, -1));
    }
    iPainter->restore();
}

void TSkinStyle::drawComplexControl(ComplexControl iControl, const QStyleOptionComplex* iOption,
    QPainter* iPainter, const QWidget* iWidget) const
{
    QProxyStyle::drawComplexControl(iControl, iOption, iPainter, iWidget);
    // The base style draws a spin box's frame itself, from the window colour; it marks the
    // focus on it, so a focused spin box keeps its own.
    if (iControl != CC_SpinBox || (iOption->state & State_HasFocus))
        return;
    if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(iOption);
        spin && spin->frame)
        DrawWindowFrame(iPainter, iOption->rect, iOption->palette);
}
