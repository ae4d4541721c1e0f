#pragma once

// TTextCellDelegate: paints the one-line text cells of a view as the style does (panel,
// selection, focus frame), but lays each text out once: the elided texts and their glyphs
// stay in a bounded cache keyed by text, width and elision (shared by the rows that show
// the same text), and, where the view keeps them with its rows (SetRowTexts), with the
// row itself until the row's text, the column's width or the font changes, so repainting a
// row costs no text shaping and no cache search, and a new row shapes each text once
// instead of once for its size, once for eliding and once for drawing. Cells with a check
// box, an icon or wrapped or multi-line text are left to the standard painting.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>
#include <vector>

class TTextCellDelegate : public QStyledItemDelegate {
    // One line of text shaped for its font: its glyph runs and its size.
    struct TLine {
        QList<QGlyphRun> Runs;
        QSizeF Size;
    };

public:
    // The laid-out cells of one row, kept by the view with the row and freed with it.
    class TRowTexts {
        friend class TTextCellDelegate;
        struct TCell {
            int Column = -1;
            QString Text;
            int Width = 0;
            int ElideMode = 0;
            std::uint64_t FontGeneration = 0;
            TLine Line;
        };
        std::vector<TCell> fCells;
    };
    // The kept texts of the row of an index; null where the row keeps none.
    using TRowTextsOf = std::function<TRowTexts*(const QModelIndex&)>;

    explicit TTextCellDelegate(QObject* iParent);
    void SetRowTexts(TRowTextsOf iRowTextsOf) { fRowTextsOf = std::move(iRowTextsOf); }

    void paint(QPainter* iPainter, const QStyleOptionViewItem& iOption,
        const QModelIndex& iIndex) const override;

private:
    struct TKey {
        QString Text;
        int Width;
        int ElideMode;
        friend bool operator==(const TKey& iA, const TKey& iB)
        {
            return iA.Width == iB.Width && iA.ElideMode == iB.ElideMode && iA.Text == iB.Text;
        }
        friend size_t qHash(const TKey& iKey, size_t iSeed)
        {
            return qHashMulti(iSeed, iKey.Text, iKey.Width, iKey.ElideMode);
        }
    };

    const TLine& LaidOut(
        const QString& iText, const QFont& iFont, int iWidth, Qt::TextElideMode iElideMode) const;
    // The cell's text as its row keeps it, laid out again only when it changed.
    const TLine& LaidOutInRow(TRowTexts& ioRow, int iColumn, const QString& iText,
        const QFont& iFont, int iWidth, Qt::TextElideMode iElideMode) const;
    // Empties the cache for another font; the rows' texts of the old font go stale.
    void UseFont(const QFont& iFont) const;

    mutable QHash<TKey, TLine> fTexts;
    mutable QFont fFont;
    // Counts the fonts used; a row's text laid out for another is laid out again.
    mutable std::uint64_t fFontGeneration = 0;
    TRowTextsOf fRowTextsOf;
};
