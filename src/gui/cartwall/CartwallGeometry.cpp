/*
 * Converts between a page's grid cells and pixel rectangles. CartPanelBounds and GridCellRect go
 * from cells to pixels by multiplying with the fractional cell size and rounding, while
 * DraggedCellRect goes back by dividing and clamping to the grid. Bounds from DraggedPanelBounds
 * may lie outside the grid or off its lines until DraggedCellRect snaps them. Nothing is stored
 * between calls; the results depend on the arguments alone.
 */
#include "gui/cartwall/CartwallGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Half to even, as the page has always rounded.
int RoundEven(float iValue)
{
    // nearbyint follows the thread's rounding mode; half to even holds in the default one, where
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(iValue));
}

} // namespace

float TCartwallGrid::CellWidth() const
{
    // A grid without columns counts as one column, which keeps the division from hitting zero.
    return static_cast<float>(Client.width()) / static_cast<float>(std::max(Columns, 1));
}

float TCartwallGrid::CellHeight() const
{
    return static_cast<float>(Client.height()) / static_cast<float>(std::max(Rows, 1));
}

QRect CartPanelBounds(const TCartwallGrid& iGrid, const TCellRect& iCells)
{
    const float cw = iGrid.CellWidth();
    const float ch = iGrid.CellHeight();
    const int p = iGrid.Padding;
    // Padding comes off both sides, hence twice in the size. With 1000 pixels, 3 columns and
    // padding 2, the cell from 1 to 2 starts at 2 + 333 = 335 and is 333 - 4 = 329 wide.
    return QRect(p + RoundEven(static_cast<float>(iCells.Left) * cw),
        p + RoundEven(static_cast<float>(iCells.Top) * ch),
        RoundEven(cw * static_cast<float>(iCells.Right - iCells.Left)) - 2 * p,
        RoundEven(ch * static_cast<float>(iCells.Bottom - iCells.Top)) - 2 * p);
}

QRect CartHandleRect(int iHandle, const QRect& iPanel)
{
    const int l = iPanel.x();
    const int t = iPanel.y();
    // Computed by hand because QRect::right() is one less than x + width.
    const int r = iPanel.x() + iPanel.width();
    const int b = iPanel.y() + iPanel.height();
    const int cx = l + iPanel.width() / 2;
    const int cy = t + iPanel.height() / 2;
    static constexpr int kSize = 5;
    switch (iHandle) {
    case 0:
        return QRect(l - 2, t - 2, kSize, kSize);
    case 1:
        return QRect(cx - 2, t - 2, kSize, kSize);
    case 2:
        return QRect(r - 2, t - 2, kSize, kSize);
    case 3:
        return QRect(r - 2, cy - 2, kSize, kSize);
    case 4:
        return QRect(r - 2, b - 2, kSize, kSize);
    case 5:
        return QRect(cx - 2, b - 2, kSize, kSize);
    case 6:
        return QRect(l - 2, b - 2, kSize, kSize);
    case 7:
        return QRect(l - 2, cy - 2, kSize, kSize);
    default:
        // The move handle, and every number outside 0 to 7, gets the larger square in the centre.
        return QRect(cx - 4, cy - 4, 8, 8);
    }
}

QRect CartCloseButtonRect(const QRect& iPanel)
{
    return QRect(iPanel.x() + iPanel.width() - 24, iPanel.y() + 4, 20, 20);
}

QRect DraggedPanelBounds(int iHandle, const QRect& iCurrent, const QRect& iPressBounds,
    const QPoint& iPressCursor, const QPoint& iCursor)
{
    // Measured from the press rather than from the last position, so rounding or clamping along
    // the way cannot add up.
    if (iHandle == kCartMoveHandle)
        return iPressBounds.translated(iCursor - iPressCursor);
    // Edges that the handle does not sit on keep their current place. A cursor pulled across the
    // opposite edge makes the width or height negative; DraggedCellRect turns that into one cell.
    int l = iCurrent.x();
    int t = iCurrent.y();
    int r = iCurrent.x() + iCurrent.width();
    int b = iCurrent.y() + iCurrent.height();
    const bool left = iHandle == 0 || iHandle == 6 || iHandle == 7;
    const bool top = iHandle == 0 || iHandle == 1 || iHandle == 2;
    const bool right = iHandle == 2 || iHandle == 3 || iHandle == 4;
    const bool bottom = iHandle == 4 || iHandle == 5 || iHandle == 6;
    if (left)
        l = iCursor.x();
    if (top)
        t = iCursor.y();
    if (right)
        r = iCursor.x();
    if (bottom)
        b = iCursor.y();
    return QRect(l, t, r - l, b - t);
}

TCellRect DraggedCellRect(
    const TCartwallGrid& iGrid, int iHandle, const QRect& iBounds, const QSize& iSize)
{
    const float cw = iGrid.CellWidth();
    const float ch = iGrid.CellHeight();
    const int p = iGrid.Padding;
    // A moved cart must fit whole: 3 cells wide in 8 columns, it may start at column 5 at most. A
    // resized one may start in the last column.
    const int maxLeft
        = iHandle == kCartMoveHandle ? iGrid.Columns - iSize.width() : iGrid.Columns - 1;
    const int maxTop = iHandle == kCartMoveHandle ? iGrid.Rows - iSize.height() : iGrid.Rows - 1;
    // Undoes CartPanelBounds: the padding goes before dividing, so x = 262 with padding 2 and
    // cells of 100 gives 2.6, column 3. The inner max keeps the upper limit from dropping below 0,
    // which std::clamp requires.
    const int left
        = std::clamp(RoundEven(static_cast<float>(iBounds.x() - p) / cw), 0, std::max(maxLeft, 0));
    const int top
        = std::clamp(RoundEven(static_cast<float>(iBounds.y() - p) / ch), 0, std::max(maxTop, 0));
    const int width = std::clamp(RoundEven(static_cast<float>(iBounds.width() + 2 * p) / cw), 1,
        std::max(iGrid.Columns - left, 1));
    const int height = std::clamp(RoundEven(static_cast<float>(iBounds.height() + 2 * p) / ch), 1,
        std::max(iGrid.Rows - top, 1));
    return TCellRect { left, top, left + width, top + height };
}

TCellPoint ClientToGrid(const TCartwallGrid& iGrid, const QPoint& iPoint)
{
    const int w = std::max(iGrid.Client.width(), 1);
    const int h = std::max(iGrid.Client.height(), 1);
    // Truncation goes towards zero: with 4 columns on 400 pixels, x = -50 still gives column 0,
    // while x = 400 gives 4, one past the last.
    return TCellPoint { static_cast<int>(
                            std::trunc(static_cast<double>(iGrid.Columns) * iPoint.x() / w)),
        static_cast<int>(std::trunc(static_cast<double>(iGrid.Rows) * iPoint.y() / h)) };
}

QRect GridCellRect(const TCartwallGrid& iGrid, int iColumn, int iRow)
{
    const float cw = iGrid.CellWidth();
    const float ch = iGrid.CellHeight();
    const int l = RoundEven(cw * static_cast<float>(iColumn));
    const int t = RoundEven(ch * static_cast<float>(iRow));
    // The right edge is rounded like the next cell's left edge, so neighbours meet without gap or
    // overlap: 3 columns on 1000 pixels become 333, 334 and 333 wide.
    const int r = RoundEven(cw * static_cast<float>(iColumn + 1));
    const int b = RoundEven(ch * static_cast<float>(iRow + 1));
    return QRect(l, t, r - l, b - t);
}

QString GridCellNumberText(
    TCartwallNumbering iNumbering, const TCartwallGrid& iGrid, int iColumn, int iRow)
{
    // In a grid of 5 columns and 3 rows, column 1 of row 2 is 2 * 5 + 1 + 1 = 12 left to right,
    // but 1 * 3 + 2 + 1 = 6 top to bottom.
    switch (iNumbering) {
    case cnLeftToRight:
        return QString::number(iRow * iGrid.Columns + iColumn + 1);
    case cnTopToBottom:
        return QString::number(iColumn * iGrid.Rows + iRow + 1);
    default:
        return {};
    }
}
