/*
 * Lets the mouse move and resize a widget through small frames laid around it. The event filter
 * turns mouse events on a frame into the press, move and release calls, which change the widget's
 * geometry and then put the frames back around it. The owner hears of a press through OnSelect and
 * of each drag step through OnResize. An object made as detached has no frames, so the methods
 * that walk them must accept null entries.
 */
#include "gui/playout/mainform/ControlPosition.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

namespace {

// Indexed by handle: 0 is the top left corner, then clockwise to 7, the left edge's centre; 8 is
// the middle. NodeMouseMove and PositionNodes rely on the same order.
const Qt::CursorShape kNodeCursors[TControlPosition::kNodeCount] = { Qt::SizeFDiagCursor,
    Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor,
    Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeAllCursor };

void Paint(QWidget* iNode, const QColor& iColor)
{
    QPalette palette = iNode->palette();
    palette.setColor(QPalette::Window, iColor);
    iNode->setPalette(palette);
}

} // namespace

TControlPosition::TControlPosition(
    const QString& iSection, bool iDetachedAtStart, QWidget* iHandleParent, QWidget* iControl)
    : QObject(iHandleParent)
    , fControl(iControl)
    , fSection(iSection)
    , fDetached(iDetachedAtStart)
    , fOriginalDetached(iDetachedAtStart)
{
    // Leaves the handle array null, which is what HasNodes tests. A later SetDetached changes only
    // the flag and makes no handles.
    if (iDetachedAtStart)
        return;
    for (int i = 0; i < kNodeCount; ++i) {
        auto* node = new QFrame(iHandleParent);
        node->setObjectName(QStringLiteral("node%1_%2").arg(iSection).arg(i));
        node->setAutoFillBackground(true);
        Paint(node, Qt::black);
        node->setFixedSize(i == 8 ? QSize(8, 8) : QSize(5, 5));
        node->setCursor(kNodeCursors[i]);
        // The event filter reads this back to learn which handle the mouse is on.
        node->setProperty("Tag", i);
        node->installEventFilter(this);
        node->show();
        node->raise();
        fNodes[std::size_t(i)] = node;
    }
    PositionNodes();
}

TControlPosition::~TControlPosition()
{
    // The handles are children of the handle parent, not of this object, so they would outlive it
    // without this.
    for (QWidget* node : fNodes)
        delete node;
}

void TControlPosition::PositionNodes()
{
    if (!HasNodes() || !fControl || !fControl->parentWidget())
        return;
    const QRect r = fControl->geometry();
    const int l = r.x(), t = r.y(), w = r.width(), h = r.height();
    const int x = l + w / 2, y = t + h / 2;
    // Subtracting 2 centres a 5-pixel handle on its point, and 4 the 8-pixel one. A window at
    // (100, 50) sized 200 x 100 gets its first handle at (98, 48) and the middle one at (196, 96).
    const QPoint at[kNodeCount] = { { l - 2, t - 2 }, { x - 2, t - 2 }, { l + w - 2, t - 2 },
        { l + w - 2, y - 2 }, { l + w - 2, t + h - 2 }, { x - 2, t + h - 2 }, { l - 2, t + h - 2 },
        { l - 2, y - 2 }, { x - 4, y - 4 } };
    QWidget* from = fControl->parentWidget();
    for (int i = 0; i < kNodeCount; ++i) {
        QWidget* node = fNodes[std::size_t(i)];
        // The window and its handles may have different parents, so the point goes through global
        // coordinates.
        node->move(node->parentWidget()->mapFromGlobal(from->mapToGlobal(at[i])));
    }
}

QWidget* TControlPosition::GetResizeNode(int iIndex) const
{
    return iIndex >= 0 && iIndex < kNodeCount ? fNodes[std::size_t(iIndex)] : nullptr;
}

void TControlPosition::SetVisible(bool iVisible)
{
    for (QWidget* node : fNodes)
        if (node)
            node->setVisible(iVisible);
}

void TControlPosition::SetActive(bool iActive)
{
    for (QWidget* node : fNodes)
        if (node)
            Paint(node, iActive ? Qt::red : Qt::black);
}

void TControlPosition::NodeMouseDown(int, const QPoint& iGlobal)
{
    fNodePositioning = true;
    fLastCursor = iGlobal;
    if (OnSelect)
        OnSelect(this);
}

void TControlPosition::NodeMouseMove(int iNode, const QPoint& iGlobal)
{
    // Moves count only between a press and a release.
    if (!fNodePositioning || !fControl || !fControl->parentWidget())
        return;
    QRect r = fControl->geometry();
    const QPoint p = fControl->parentWidget()->mapFromGlobal(iGlobal);
    switch (iNode) {
    case 0:
        r.setTopLeft(p);
        break;
    case 1:
        r.setTop(p.y());
        break;
    case 2:
        r.setTopRight(p);
        break;
    case 3:
        r.setRight(p.x());
        break;
    case 4:
        r.setBottomRight(p);
        break;
    case 5:
        r.setBottom(p.y());
        break;
    case 6:
        r.setBottomLeft(p);
        break;
    case 7:
        r.setLeft(p.x());
        break;
    default:
        // The middle handle moves by the step since the last event, while the others put their
        // edge or corner at the cursor itself.
        r.translate(iGlobal - fLastCursor);
        break;
    }
    // Dragging an edge past the opposite one would give a negative size; normalizing swaps the
    // edges instead.
    fControl->setGeometry(r.normalized());
    fLastCursor = iGlobal;
    PositionNodes();
    if (OnResize)
        OnResize(this);
}

void TControlPosition::NodeMouseUp(int)
{
    fNodePositioning = false;
}

bool TControlPosition::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    auto* node = qobject_cast<QWidget*>(iWatched);
    const int index = node ? node->property("Tag").toInt() : -1;
    switch (iEvent->type()) {
    case QEvent::MouseButtonPress:
        NodeMouseDown(index, static_cast<QMouseEvent*>(iEvent)->globalPosition().toPoint());
        // Returning true ends the event here, so the frame itself does not handle it.
        return true;
    case QEvent::MouseMove:
        NodeMouseMove(index, static_cast<QMouseEvent*>(iEvent)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        NodeMouseUp(index);
        return true;
    default:
        return QObject::eventFilter(iWatched, iEvent);
    }
}
