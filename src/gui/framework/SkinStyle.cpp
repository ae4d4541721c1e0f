#include "gui/framework/SkinStyle.h"

#include "gui/framework/ColorContrast.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Frames of controls against what lies behind them: 3:1 is the least; a smoothed circle
// loses some of its line's colour to the pixels beside it, so the line aims higher.
constexpr double kFrameContrast = 4.5;

} // namespace

TSkinStyle::TSkinStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void TSkinStyle::drawPrimitive(PrimitiveElement iElement, const QStyleOption* iOption,
    QPainter* iPainter, const QWidget* iWidget) const
{
    QProxyStyle::drawPrimitive(iElement, iOption, iPainter, iWidget);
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
