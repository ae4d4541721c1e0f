/*
 * Stores a text, alignment, colours and font, and draws them as one line over a filled background.
 * Each setter returns early when nothing changed; otherwise it calls update(), which only
 * schedules a repaint, so several changes before the event loop runs share one paint.
 */
#include "gui/toolwindows/TextPanel.h"

#include <QMouseEvent>
#include <QPainter>

TTextPanel::TTextPanel(QWidget* iParent)
    : QWidget(iParent)
{
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTextPanel::SetText(const QString& iText)
{
    if (iText == fText)
        return;
    fText = iText;
    update();
}

void TTextPanel::SetAlignment(Qt::Alignment iAlignment)
{
    if (iAlignment == fAlignment)
        return;
    fAlignment = iAlignment;
    update();
}

void TTextPanel::SetColors(const QColor& iBackground, const QColor& iFont)
{
    if (iBackground == fBackground && iFont == fFontColor)
        return;
    fBackground = iBackground;
    fFontColor = iFont;
    update();
}

void TTextPanel::SetTextFont(const QFont& iFont)
{
    if (iFont == font())
        return;
    setFont(iFont);
    // The size hint may depend on the font, so the layout has to ask again.
    updateGeometry();
    update();
}

void TTextPanel::paintEvent(QPaintEvent*)
{
    ++fPaintCount;
    QPainter painter(this);
    painter.fillRect(rect(), fBackground);
    painter.setPen(fFontColor);
    painter.setFont(font());
    painter.drawText(
        rect(), static_cast<int>(fAlignment | Qt::AlignVCenter) | Qt::TextSingleLine, fText);
}

// Qt also sends a release after a double click, so that gesture calls OnClick twice, with
// OnDoubleClick between.
void TTextPanel::mouseReleaseEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() == Qt::LeftButton && rect().contains(iEvent->position().toPoint())
        && OnClick)
        OnClick();
}

void TTextPanel::mouseDoubleClickEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() == Qt::LeftButton && OnDoubleClick)
        OnDoubleClick();
}
