/*
 * Paints plain one-line cells from glyphs laid out earlier and hands other cells to
 * QStyledItemDelegate. paint asks LaidOutInRow when the view keeps texts with the row, which turns
 * to LaidOut and its shared hash when the kept cell is stale; without such a row it asks LaidOut
 * directly. Both run UseFont first, so a text shaped for one font is not drawn for another. The
 * caches are changed from const methods and without a lock, so painting belongs to one thread.
 */
#include "gui/framework/TextCellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QStyle>
#include <QWidget>

#include <limits>

namespace {

// Enough for every cell of several screens; the cache starts over beyond it.
constexpr qsizetype kMaxCachedTexts = 4096;

} // namespace

TTextCellDelegate::TTextCellDelegate(QObject* iParent)
    : QStyledItemDelegate(iParent)
{
}

// The generation starts at 0 and the first call raises it to 1 even when iFont equals the default
// font, so 0 marks a cell not laid out yet. Going from font A to B and back to A counts three
// times: texts kept from the first A are shaped anew.
void TTextCellDelegate::UseFont(const QFont& iFont) const
{
    if (iFont == fFont && fFontGeneration != 0)
        return;
    fTexts.clear();
    fTexts.reserve(kMaxCachedTexts);
    fFont = iFont;
    ++fFontGeneration;
}

const TTextCellDelegate::TLine& TTextCellDelegate::LaidOutInRow(TRowTexts& ioRow, int iColumn,
    const QString& iText, const QFont& iFont, int iWidth, Qt::TextElideMode iElideMode) const
{
    UseFont(iFont);
    TRowTexts::TCell* cell = nullptr;
    for (TRowTexts::TCell& kept : ioRow.fCells)
        if (kept.Column == iColumn)
            cell = &kept;
    if (!cell) {
        // Adding a cell may move the row's other cells, so a line returned earlier for this row
        // must not be used afterwards.
        cell = &ioRow.fCells.emplace_back();
        cell->Column = iColumn;
    } else if (cell->FontGeneration == fFontGeneration && cell->Width == iWidth
        && cell->ElideMode == static_cast<int>(iElideMode) && cell->Text == iText) {
        return cell->Line;
    }
    // LaidOut's result lives in the hash, where later inserts may move it or a clearing drop it;
    // the row keeps its own copy.
    cell->Line = LaidOut(iText, iFont, iWidth, iElideMode);
    cell->Text = iText;
    cell->Width = iWidth;
    cell->ElideMode = static_cast<int>(iElideMode);
    cell->FontGeneration = fFontGeneration;
    return cell->Line;
}

const TTextCellDelegate::TLine& TTextCellDelegate::LaidOut(
    const QString& iText, const QFont& iFont, int iWidth, Qt::TextElideMode iElideMode) const
{
    UseFont(iFont);
    // Emptied before the search, so the clearing cannot invalidate found or the returned
    // reference.
    if (fTexts.size() >= kMaxCachedTexts) {
        fTexts.clear();
        fTexts.reserve(kMaxCachedTexts);
    }
    TKey key { iText, iWidth, static_cast<int>(iElideMode) };
    auto found = fTexts.find(key);
    if (found != fTexts.end())
        return *found;
    // One line at the top left, its leading included, as a static text lays it out; the
    // glyphs are kept, not a recording of their painting.
    const auto laidOut = [&](const QString& iShown) {
        QTextLayout layout(iShown, iFont);
        // Keeps the shaped data after endLayout, for glyphRuns and boundingRect to read.
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return TLine { {}, layout.boundingRect().size() };
        }
        line.setLeadingIncluded(true);
        // About 8.4 million pixels, so a long text is not wrapped into a second line; shortening
        // is left to elidedText.
        line.setLineWidth(std::numeric_limits<int>::max() / 256.0);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // The one line's runs as they stand: the layout's own list of them merges the runs
        // of its lines by font, which one line does not need.
        return TLine { line.glyphRuns(), layout.boundingRect().size() };
    };
    // Most texts fit: laid out once, and elided only when they turn out too wide.
    TLine text = laidOut(iText);
    // With iWidth 80, a text 80 wide is kept and one 120 wide is laid out a second time. The key
    // holds the full text either way, so the next search finds it without eliding.
    if (text.Size.width() > iWidth)
        text = laidOut(QFontMetrics(iFont).elidedText(iText, iElideMode, iWidth));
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
        // The base class fills an option of its own, so it gets the untouched iOption.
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
        // TTextPlaylistTreeView::FitNumberColumn reckons with the same margin; keep the two alike,
        // or numbers may be elided.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
        TRowTexts* row = fRowTextsOf ? fRowTextsOf(iIndex) : nullptr;
        const TLine& laidOut = row ? LaidOutInRow(*row, iIndex.column(), text, option.font,
                                   area.width(), option.textElideMode)
                                   : LaidOut(text, option.font, area.width(), option.textElideMode);
        const QRect place = QStyle::alignedRect(option.direction,
            QStyle::visualAlignment(option.direction, option.displayAlignment),
            laidOut.Size.toSize(), area);
        for (const QGlyphRun& run : laidOut.Runs)
            iPainter->drawGlyphRun(place.topLeft(), run);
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
