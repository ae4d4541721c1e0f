#include "gui/framework/TextCellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace {

// Enough for every cell of several screens; the cache starts over beyond it.
constexpr qsizetype kMaxCachedTexts = 4096;

} // namespace

TTextCellDelegate::TTextCellDelegate(QObject* iParent)
    : QStyledItemDelegate(iParent)
{
}

const QStaticText& TTextCellDelegate::LaidOut(
    const QString& iText, const QFont& iFont, int iWidth, Qt::TextElideMode iElideMode) const
{
    if (iFont != fFont || fTexts.size() >= kMaxCachedTexts) {
        fTexts.clear();
        fFont = iFont;
    }
    TKey key { iText, iWidth, static_cast<int>(iElideMode) };
    auto found = fTexts.find(key);
    if (found != fTexts.end())
        return *found;
    const auto prepared = [&](const QString& iShown) {
        QStaticText result(iShown);
        result.setTextFormat(Qt::PlainText);
        result.setPerformanceHint(QStaticText::AggressiveCaching);
        result.prepare(QTransform(), iFont);
        return result;
    };
    // Most texts fit: laid out once, and elided only when they turn out too wide.
    QStaticText text = prepared(iText);
    if (text.size().width() > iWidth)
        text = prepared(QFontMetrics(iFont).elidedText(iText, iElideMode, iWidth));
    return *fTexts.insert(std::move(key), std::move(text));
}

void TTextCellDelegate::paint(
    QPainter* iPainter, const QStyleOptionViewItem& iOption, const QModelIndex& iIndex) const
{
    QStyleOptionViewItem option = iOption;
    initStyleOption(&option, iIndex);
    if (option.features
            & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                | QStyleOptionViewItem::WrapText)
        || (option.state & QStyle::State_Editing) || option.text.contains(QLatin1Char('\n'))
        || option.text.contains(QChar::LineSeparator)) {
        QStyledItemDelegate::paint(iPainter, iOption, iIndex);
        return;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QString text = option.text;
    option.text.clear();

    iPainter->save();
    iPainter->setClipRect(option.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, iPainter, widget);
    if (!text.isEmpty()) {
        QPalette::ColorGroup group
            = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        iPainter->setPen(option.palette.color(group,
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
        const QStaticText& laidOut = LaidOut(text, option.font, area.width(), option.textElideMode);
        const QRect place = QStyle::alignedRect(option.direction,
            QStyle::visualAlignment(option.direction, option.displayAlignment),
            laidOut.size().toSize(), area);
        iPainter->setFont(option.font);
        iPainter->drawStaticText(place.topLeft(), laidOut);
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group
            = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = option.palette.color(
            group, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, iPainter, widget);
    }
    iPainter->restore();
}
