// The page's geometry: a cart's panel on its cells, the handles round it, the cells a
// dragged panel covers (clamped to the grid), the cell under a point and the numbers of
// the background cells.

#include "gui/cartwall/CartwallGeometry.h"

#include <gtest/gtest.h>

namespace {

TCartwallGrid Grid(int iColumns, int iRows, int iPadding, int iWidth, int iHeight)
{
    TCartwallGrid grid;
    grid.Columns = iColumns;
    grid.Rows = iRows;
    grid.Padding = iPadding;
    grid.Client = QSize(iWidth, iHeight);
    return grid;
}

TEST(CartwallGeometryTest, APanelSitsOnItsCellsInsideThePadding)
{
    // 6 x 2 on 600 x 200: a cart at column 2, two cells wide, padding 4.
    const TCartwallGrid grid = Grid(6, 2, 4, 600, 200);
    EXPECT_EQ(CartPanelBounds(grid, { 2, 1, 4, 2 }), QRect(204, 104, 192, 92));
    // Uneven cells round half to even: 7 columns of 100 / 7 px.
    const TCartwallGrid odd = Grid(7, 1, 0, 100, 50);
    EXPECT_EQ(CartPanelBounds(odd, { 1, 0, 2, 1 }), QRect(14, 0, 14, 50));
    EXPECT_EQ(CartPanelBounds(odd, { 6, 0, 7, 1 }), QRect(86, 0, 14, 50));

    const QRect panel(100, 50, 60, 40);
    EXPECT_EQ(CartHandleRect(0, panel), QRect(98, 48, 5, 5));
    EXPECT_EQ(CartHandleRect(4, panel), QRect(158, 88, 5, 5));
    EXPECT_EQ(CartHandleRect(7, panel), QRect(98, 68, 5, 5));
    EXPECT_EQ(CartHandleRect(kCartMoveHandle, panel), QRect(126, 66, 8, 8));
    EXPECT_EQ(CartCloseButtonRect(panel), QRect(136, 54, 20, 20));
}

TEST(CartwallGeometryTest, DraggedPanelsStayOnTheGrid)
{
    // 6 x 2 on 600 x 200, padding 4; a 2 x 1 cart at column 2 (panel 204, 4, 192 x 92).
    const TCartwallGrid grid = Grid(6, 2, 4, 600, 200);
    const QRect panel(204, 4, 192, 92);
    const QSize size(2, 1);
    struct TCase {
        const char* Name;
        int Handle;
        QPoint Cursor;
        TCellRect Expected;
    };
    const TCase cases[] = {
        { "move right by a cell", kCartMoveHandle, QPoint(400, 50), { 3, 0, 5, 1 } },
        { "move far right stops at the last columns", kCartMoveHandle, QPoint(2000, 50),
            { 4, 0, 6, 1 } },
        { "move far down stops at the last row", kCartMoveHandle, QPoint(300, 900),
            { 2, 1, 4, 2 } },
        { "move far up and left stops at 0", kCartMoveHandle, QPoint(-900, -900), { 0, 0, 2, 1 } },
        { "right edge far right: as wide as the grid allows", 3, QPoint(5000, 48), { 2, 0, 6, 1 } },
        { "right edge over the left edge: one cell", 3, QPoint(100, 48), { 2, 0, 3, 1 } },
        { "bottom right corner down a row", 4, QPoint(396, 196), { 2, 0, 4, 2 } },
        { "left edge far left: wider, from column 0", 7, QPoint(-300, 48), { 0, 0, 6, 1 } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The drag began at the panel's centre.
        const QRect bounds = DraggedPanelBounds(c.Handle, panel, panel, QPoint(300, 50), c.Cursor);
        EXPECT_EQ(DraggedCellRect(grid, c.Handle, bounds, size), c.Expected);
    }
}

TEST(CartwallGeometryTest, PointsCellsAndNumbers)
{
    const TCartwallGrid grid = Grid(3, 2, 0, 300, 100);
    EXPECT_EQ(ClientToGrid(grid, QPoint(0, 0)), (TCellPoint { 0, 0 }));
    EXPECT_EQ(ClientToGrid(grid, QPoint(299, 99)), (TCellPoint { 2, 1 }));
    EXPECT_EQ(ClientToGrid(grid, QPoint(100, 50)), (TCellPoint { 1, 1 }));
    EXPECT_EQ(GridCellRect(grid, 1, 1), QRect(100, 50, 100, 50));

    struct TCase {
        TCartwallNumbering Numbering;
        const char* Expected;
    };
    const TCase cases[] = {
        { cnLeftToRight, "1 2 3 / 4 5 6" },
        { cnTopToBottom, "1 3 5 / 2 4 6" },
        { cnLeftToRightOccupied, "   /   " },
        { cnTopToBottomOccupied, "   /   " },
        { cnNone, "   /   " },
    };
    for (const TCase& c : cases) {
        QStringList rows;
        for (int r = 0; r < 2; ++r) {
            QStringList cells;
            for (int col = 0; col < 3; ++col)
                cells << GridCellNumberText(c.Numbering, grid, col, r);
            rows << cells.join(QLatin1Char(' '));
        }
        EXPECT_EQ(rows.join(QStringLiteral(" / ")), QLatin1String(c.Expected))
            << static_cast<int>(c.Numbering);
    }
}

} // namespace
