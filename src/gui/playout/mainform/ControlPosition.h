#pragma once

// TControlPosition: one window of the designed layout as the layout designer edits it: its
// name (the layout section), stacking order and Detached flag, and nine grab handles on
// the main form around it (the corners and edge centres to resize, the centre to move)
// that the mouse drags. A window detached at start has no handles: it lives in a window of
// its own. Main thread only.

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>

class QWidget;

class TControlPosition : public QObject {
public:
    static constexpr int kNodeCount = 9;

    // iHandleParent: where the handles live (the main form's client area).
    TControlPosition(
        const QString& iSection, bool iDetachedAtStart, QWidget* iHandleParent, QWidget* iControl);
    ~TControlPosition() override;

    QWidget* Control() const { return fControl; }
    const QString& Section() const { return fSection; }
    int ZOrder() const { return fZOrder; }
    void SetZOrder(int iValue) { fZOrder = iValue; }
    bool Detached() const { return fDetached; }
    void SetDetached(bool iValue) { fDetached = iValue; }
    bool OriginalDetached() const { return fOriginalDetached; }
    bool HasNodes() const { return fNodes[0] != nullptr; }

    // Puts the handles around the window's bounds.
    void PositionNodes();
    // Null for a window without handles.
    QWidget* GetResizeNode(int iIndex) const;
    void SetVisible(bool iVisible);
    // Red for the selected window, black for the others.
    void SetActive(bool iActive);

    std::function<void(TControlPosition*)> OnResize;
    std::function<void(TControlPosition*)> OnSelect;

    // The drag of a handle, as the mouse does it (global cursor positions).
    void NodeMouseDown(int iNode, const QPoint& iGlobal);
    void NodeMouseMove(int iNode, const QPoint& iGlobal);
    void NodeMouseUp(int iNode);

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    QWidget* fControl;
    QString fSection;
    int fZOrder = 0;
    bool fDetached;
    bool fOriginalDetached;
    std::array<QWidget*, kNodeCount> fNodes {};
    bool fNodePositioning = false;
    QPoint fLastCursor;
};
