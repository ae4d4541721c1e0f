/*
 * Paints the button entirely from its own fields and sizes it from the caption and icon. Each
 * paint first runs the owner's hook, which may set colours from the state of the moment, and only
 * then reads those fields to draw face, border, icon and caption. Mouse enter and leave keep the
 * hover flag that the hook can query and ask for a repaint, so a change of look needs no other
 * trigger. sizeHint and paintEvent share the spacing constant and the same rule for stacking icon
 * and caption.
 */
#include "gui/widgets/ALGraphicButton.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kSpacing = 4;

} // namespace

TALGraphicButton::TALGraphicButton(QWidget* iParent)
    : QAbstractButton(iParent)
{
    // Hover makes Qt repaint the button as the mouse enters and leaves.
    setAttribute(Qt::WA_Hover);
    // An icon is drawn only once the owner sets a size, since paintEvent treats an empty icon size
    // as no icon.
    setIconSize(QSize(0, 0));
}

void TALGraphicButton::SetLayout(TButtonLayout iValue)
{
    // Unlike the colour setters this one schedules a repaint, so a paint hook that calls it on
    // every paint would keep the button repainting.
    fLayout = iValue;
    update();
}

QSize TALGraphicButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QSize textSize = text().isEmpty() ? QSize() : metrics.size(0, text());
    const QSize glyph = icon().isNull() ? QSize() : iconSize();
    const bool vertical = fLayout == blGlyphTop || fLayout == blGlyphBottom;
    // The gap counts only when both parts exist. With a 40 x 14 caption above or below a 16 x 16
    // icon the content is 40 x 34 (14 + 4 + 16), and the hint 48 x 42.
    const int gap = !textSize.isEmpty() && !glyph.isEmpty() ? kSpacing : 0;
    const int w = vertical ? std::max(textSize.width(), glyph.width())
                           : textSize.width() + gap + glyph.width();
    const int h = vertical ? textSize.height() + gap + glyph.height()
                           : std::max(textSize.height(), glyph.height());
    return QSize(w + 8, h + 8);
}

void TALGraphicButton::paintEvent(QPaintEvent*)
{
    // Must come before any field is read, or the colours the hook sets would show one paint late.
    if (fOnPaint)
        fOnPaint(this);
    QPainter painter(this);
    const QRect area = rect();
    // The face, a shade darker while pressed.
    QColor top = fColor;
    QColor bottom = fUseGradient ? fGradientColor : fColor;
    if (isDown()) {
        // A factor of 115 divides the brightness by 1.15: grey 230 becomes 200.
        top = top.darker(115);
        bottom = bottom.darker(115);
    }
    if (top == bottom) {
        painter.fillRect(area, top);
    } else {
        QLinearGradient gradient(area.topLeft(), area.bottomLeft());
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.fillRect(area, gradient);
    }
    painter.setPen(fBorderColor);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // without the -1 they would fall outside the widget.
    painter.drawRect(area.adjusted(0, 0, -1, -1));

    // The icon and the caption as one block, centred; pressed moves it one pixel.
    QRect inner = area.adjusted(2, 2, -2, -2);
    if (isDown())
        inner.translate(1, 1);
    const bool hasGlyph = !icon().isNull() && !iconSize().isEmpty();
    const QFontMetrics metrics(font());
    // Measured with word wrap, as it is drawn below, so a long caption takes several lines here,
    // while sizeHint breaks only at line feeds.
    const QRect textBounds = text().isEmpty()
        ? QRect()
        : metrics.boundingRect(inner, Qt::AlignCenter | Qt::TextWordWrap, text());
    const QSize glyph = hasGlyph ? iconSize() : QSize();
    const bool vertical = fLayout == blGlyphTop || fLayout == blGlyphBottom;
    const int gap = hasGlyph && !text().isEmpty() ? kSpacing : 0;
    const int blockW = vertical ? std::max(textBounds.width(), glyph.width())
                                : textBounds.width() + gap + glyph.width();
    const int blockH = vertical ? textBounds.height() + gap + glyph.height()
                                : std::max(textBounds.height(), glyph.height());
    // Example for the icon on the left: a button 100 wide has 96 inside, the block is 16 + 4 + 40
    // = 60, so the icon starts at 2 + 18 = 20 and the caption at 40.
    const int left = inner.left() + (inner.width() - blockW) / 2;
    const int top0 = inner.top() + (inner.height() - blockH) / 2;
    QRect glyphRect;
    QRect textRect;
    switch (fLayout) {
    case blGlyphTop:
        glyphRect = QRect(left + (blockW - glyph.width()) / 2, top0, glyph.width(), glyph.height());
        // When stacked, the caption gets the full inner width and drawText centres it; when side
        // by side, it gets the full inner height instead.
        textRect
            = QRect(inner.left(), top0 + glyph.height() + gap, inner.width(), textBounds.height());
        break;
    case blGlyphBottom:
        textRect = QRect(inner.left(), top0, inner.width(), textBounds.height());
        glyphRect = QRect(left + (blockW - glyph.width()) / 2, top0 + textBounds.height() + gap,
            glyph.width(), glyph.height());
        break;
    case blGlyphLeft:
        glyphRect
            = QRect(left, top0 + (blockH - glyph.height()) / 2, glyph.width(), glyph.height());
        textRect
            = QRect(left + glyph.width() + gap, inner.top(), textBounds.width(), inner.height());
        break;
    case blGlyphRight:
        textRect = QRect(left, inner.top(), textBounds.width(), inner.height());
        glyphRect = QRect(left + textBounds.width() + gap, top0 + (blockH - glyph.height()) / 2,
            glyph.width(), glyph.height());
        break;
    }
    if (hasGlyph)
        icon().paint(
            &painter, glyphRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (!text().isEmpty()) {
        painter.setPen(fFontColor);
        painter.setFont(font());
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
}

void TALGraphicButton::enterEvent(QEnterEvent* iEvent)
{
    // Set before the repaint is requested, as the paint hook reads it through IsMouseOver.
    fMouseOver = true;
    QAbstractButton::enterEvent(iEvent);
    update();
}

void TALGraphicButton::leaveEvent(QEvent* iEvent)
{
    fMouseOver = false;
    QAbstractButton::leaveEvent(iEvent);
    update();
}
