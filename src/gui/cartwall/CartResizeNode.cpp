#include "gui/cartwall/CartResizeNode.h"

#include <QMouseEvent>
#include <QPainter>

TCartResizeNode::TCartResizeNode(QWidget* iParent, int iHandle)
    : QWidget(iParent)
    , fHandle(iHandle)
    , fColor(Qt::black)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    static const Qt::CursorShape kCursors[] = { Qt::SizeFDiagCursor, Qt::SizeVerCursor,
        Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor,
        Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeAllCursor };
    setCursor(kCursors[iHandle >= 0 && iHandle < 9 ? iHandle : 8]);
    hide();
}

void TCartResizeNode::SetColor(const QColor& iColor)
{
    if (fColor == iColor)
        return;
    fColor = iColor;
    update();
}

void TCartResizeNode::SetHooks(TMouseHook iPress, TMouseHook iMove, TMouseHook iRelease)
{
    fPress = std::move(iPress);
    fMove = std::move(iMove);
    fRelease = std::move(iRelease);
}

void TCartResizeNode::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), fColor);
}

void TCartResizeNode::mousePressEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() == Qt::LeftButton && fPress)
        fPress(fHandle, mapToParent(iEvent->position().toPoint()));
}

void TCartResizeNode::mouseMoveEvent(QMouseEvent* iEvent)
{
    if ((iEvent->buttons() & Qt::LeftButton) && fMove)
        fMove(fHandle, mapToParent(iEvent->position().toPoint()));
}

void TCartResizeNode::mouseReleaseEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() == Qt::LeftButton && fRelease)
        fRelease(fHandle, mapToParent(iEvent->position().toPoint()));
}
