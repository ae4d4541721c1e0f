#pragma once

// The geometry of a cartwall page: where a cart's panel sits for its grid cells, where the
// design-mode handles and the close button sit round it, which cells a dragged panel
// covers, which cell a point falls into, the cells of the background and their numbers.
// Pixel rectangles are QRects (right and bottom exclusive as left + width, top + height);
// cell rectangles are TCellRects (half-open). Column and row sizes are single-precision,
// rounding is half to even. Pure computation, any thread.

#include "playout/CartwallTypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

struct TCartwallGrid {
    int Columns = 1;
    int Rows = 1;
    int Padding = 0;
    // The pixel size of the area the grid fills.
    QSize Client;

    float CellWidth() const;
    float CellHeight() const;
};

// The handles round a panel in design mode: 0 to 7 clockwise from the top left corner
// (each moves the edges it sits on), 8 in the centre (moves the whole panel).
inline constexpr int kCartHandleCount = 9;
inline constexpr int kCartMoveHandle = 8;

// The panel of a cart on the cells iCells.
QRect CartPanelBounds(const TCartwallGrid& iGrid, const TCellRect& iCells);
// Handle iHandle of a panel with bounds iPanel.
QRect CartHandleRect(int iHandle, const QRect& iPanel);
// The close button of a panel in design mode: 20 x 20 in its top right corner.
QRect CartCloseButtonRect(const QRect& iPanel);
// The panel bounds while handle iHandle is dragged: for handles 0 to 7 the handle's edges
// follow the cursor iCursor; the move handle shifts iPressBounds by the cursor's travel
// from iPressCursor. All points in the grid's client coordinates.
QRect DraggedPanelBounds(int iHandle, const QRect& iCurrent, const QRect& iPressBounds,
    const QPoint& iPressCursor, const QPoint& iCursor);
// The cells a panel with the bounds iBounds covers, limited to the grid: the move handle
// keeps the cart's size (iSize, in cells) and stops at the last cells that hold it; the
// other handles never make a cart narrower than a cell or wider than the grid right of it.
TCellRect DraggedCellRect(
    const TCartwallGrid& iGrid, int iHandle, const QRect& iBounds, const QSize& iSize);
// The cell under a point of the client area (not limited to the grid).
TCellPoint ClientToGrid(const TCartwallGrid& iGrid, const QPoint& iPoint);
// The background cell at column iColumn and row iRow.
QRect GridCellRect(const TCartwallGrid& iGrid, int iColumn, int iRow);
// The number the background shows in a cell; empty for the numberings that count occupied
// cells only and for none.
QString GridCellNumberText(
    TCartwallNumbering iNumbering, const TCartwallGrid& iGrid, int iColumn, int iRow);
