#pragma once

// TTextCellDelegate: paints the one-line text cells of a view as the style does (panel,
// selection, focus frame), but lays each text out once: the elided texts and their glyph
// layouts stay in a bounded cache keyed by text, width and elision, so repainting a row
// costs no text shaping, and a new row shapes each text once instead of once for its size,
// once for eliding and once for drawing. Cells with a check box, an icon or wrapped or
// multi-line text are left to the standard painting.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class TTextCellDelegate : public QStyledItemDelegate {
public:
    explicit TTextCellDelegate(QObject* iParent);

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

    const QStaticText& LaidOut(
        const QString& iText, const QFont& iFont, int iWidth, Qt::TextElideMode iElideMode) const;

    mutable QHash<TKey, QStaticText> fTexts;
    mutable QFont fFont;
};
