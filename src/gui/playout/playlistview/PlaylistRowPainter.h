#pragma once

// TPlaylistRowPainter: the layout and the painting of the playlist view's rows: the column
// rectangles and text areas of a row (its layout, which gives its height), the background
// with the optional playback progress, the colour ribbon, every column, the progress bar,
// the content and comment texts, the debug frames, the selection and the overlay text over
// the whole view. Sizes, colours and fonts come from the row's resolved skin, the columns,
// areas and overlay from the view-wide skin. Painting reads no file: icons come rendered
// from TPlaylistIconImages and the row's icon picture from its cache, which the view fills
// outside painting. What it needs of the view it asks its host (IPlaylistRowPainterHost).
// Main thread.

#include "gui/playout/playlistview/PlaylistIconImages.h"
#include "gui/playout/playlistview/PlaylistNodeData.h"

#include <QFont>
#include <QHash>
#include <QPoint>
#include <QString>

class QPainter;
class QRect;
class IPlaylistItem;
class IPlaylistPlayerControl;
class IPlaylistRowPainterHost;
struct TListTreeNode;

class TPlaylistRowPainter {
public:
    explicit TPlaylistRowPainter(IPlaylistRowPainterHost& iHost);

    TPlaylistIconImages& Icons() { return fIcons; }
    // Forgets the fonts made so far (after a skin load).
    void ClearFonts() { fFonts.clear(); }

    // Lays the row out for the content width iWidth into ioData's layout cache.
    void Layout(TListTreeNode* iNode, TPlaylistNodeData& ioData, int iWidth);
    // Paints the row into iRect (viewport coordinates, the row's full rectangle).
    void PaintRow(QPainter& iPainter, TListTreeNode* iNode, const QRect& iRect, bool iSelected,
        bool iFocused);
    // The overlay text over the view's area iRect.
    void PaintOverlay(QPainter& iPainter, const QRect& iRect, const QString& iText);

    // The font of a resolved skin font.
    const QFont& FontOf(const TNodeSkinFont& iFont);

private:
    // The background: the progress of a playing row, else the row colour; false when the
    // row colour was used.
    void PaintBackground(QPainter& iPainter, TPlaylistNodeData& iData, const QRect& iRect);
    void PaintUnderrunRow(QPainter& iPainter, TPlaylistNodeData& iData, const TNodeLayout& iLayout,
        bool iSelectionColor);
    // An item row: each visible column's cell, the progress bar, the content and comment.
    void PaintItemRow(QPainter& iPainter, TListTreeNode* iNode, TPlaylistNodeData& iData,
        const TNodeLayout& iLayout, bool iSelectionColor);
    struct TItemRowState;
    TItemRowState ItemRowState(const TPlaylistNodeData& iData) const;
    void PaintItemCell(QPainter& iPainter, TListTreeNode* iNode, TPlaylistNodeData& iData,
        const TNodeLayout& iLayout, TLayoutColumn iColumn, const TItemRowState& iState);
    // The player's caption (with its state, where the options ask) on its colour.
    void PaintPlayerCell(QPainter& iPainter, const TPlaylistNodeData& iData, const QRect& iRect,
        const Ref<IPlaylistPlayerControl>& iPlayer);
    // Played, skipped, an error, padding, or the item's timing.
    void PaintTimingCell(QPainter& iPainter, const Ref<IPlaylistItem>& iItem, const QRect& iSquare,
        const TItemRowState& iState);
    QString TimeCellText(TListTreeNode* iNode, const TItemRowState& iState);
    // The item's picture or type icon, with the badge of its error or prebuffering.
    void PaintIconCell(QPainter& iPainter, TListTreeNode* iNode, TPlaylistNodeData& iData,
        const QRect& iSquare, const TItemRowState& iState);
    static QString IconBadge(const TPlaylistNodeData& iData, const TItemRowState& iState);
    // Title, artist, joined or split as the skin shows them.
    void PaintTitleCell(QPainter& iPainter, const TPlaylistNodeData& iData,
        const TNodeLayout& iLayout, const QRect& iRect);
    // The time since the last break (bold) for a break, the remaining time while the item
    // plays, else its duration.
    void PaintDurationCell(QPainter& iPainter, const TPlaylistNodeData& iData, const QRect& iRect,
        const TItemRowState& iState);
    // The content or comment text, wrapped, right-to-left where it is written so.
    void PaintTextArea(QPainter& iPainter, const TPlaylistNodeData& iData,
        const TNodeLayout& iLayout, TLayoutArea iArea, TPlaylistFontCategory iCategory,
        const QString& iText, bool iSelectionColor);
    void PaintDebug(QPainter& iPainter, TPlaylistNodeData& iData, const TNodeLayout& iLayout,
        bool iSelectionColor);
    // Sets the category's font and colour on the painter.
    void ApplyFont(QPainter& iPainter, const TPlaylistNodeData& iData,
        TPlaylistFontCategory iCategory, bool iSelectionColor);
    void DrawColumnText(QPainter& iPainter, const TPlaylistNodeData& iData, TLayoutColumn iColumn,
        const TNodeLayout& iLayout, TPlaylistFontCategory iCategory, const QString& iText,
        bool iSelectionColor);
    // A single-line text vertically centred in the rectangle, elided at its end.
    void DrawSingleLine(QPainter& iPainter, const QRect& iRect, const QString& iText, int iAlign);
    void DrawIcon(QPainter& iPainter, const QString& iCategory, const QString& iName, bool iGrey,
        const QRect& iSquare);
    // A square of iSize centred in the rectangle.
    static QRect CenteredSquare(const QRect& iRect, int iSize);
    bool IsRTL(const QString& iText) const;

    IPlaylistRowPainterHost& fHost;
    TPlaylistIconImages fIcons;
    QHash<QString, QFont> fFonts;
    // Whether the selection colour applies to the row being painted.
    bool fSelected = false;
    // The top left of the row being painted (icon rectangles are kept relative to it).
    QPoint fRowOrigin;
};
