#pragma once

// TCartResizeNode: one design-mode handle round a cart panel (a small square in the
// handle colour, with the cursor of the edges it moves). It reports its mouse press, moves
// and release, in the coordinates of its parent, to its owner. Main thread only.

#include <QWidget>

#include <functional>

class TCartResizeNode : public QWidget {
    Q_OBJECT
public:
    using TMouseHook = std::function<void(int iHandle, const QPoint& iParentPos)>;

    TCartResizeNode(QWidget* iParent, int iHandle);

    int Handle() const { return fHandle; }
    void SetColor(const QColor& iColor);
    void SetHooks(TMouseHook iPress, TMouseHook iMove, TMouseHook iRelease);

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;
    void mouseReleaseEvent(QMouseEvent* iEvent) override;

private:
    int fHandle;
    QColor fColor;
    TMouseHook fPress;
    TMouseHook fMove;
    TMouseHook fRelease;
};
