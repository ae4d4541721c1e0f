#pragma once

// TMultiWaveformEditor: the control that shows several consecutive playlist items one below
// the other on one timeline (title strip on top, the rows, the timeline strip and a
// horizontal scroll bar below, a vertical scroll bar at the right), each row drawn by
// DrawWaveform with the skin of its level (top rows or the inner rows of a container).
// Dragging an item moves the transition before it (Shift: the fade-out; Ctrl: its
// padding), markers and envelope points are dragged as in the single display, the wheel
// zooms (Shift scrolls the rows, Ctrl makes them higher), a right click offers the ramp
// commands, and cue position types and playlists can be dropped on it. It never plays
// audio: the owner answers OnGetPosition and carries out OnSetPosition.
//
// The widget renders its presenter (TMultiWaveformPresenter) and forwards input to it;
// each row's image is kept and redrawn only when its data, the position (by a pixel) or the
// focus changed; the position is polled every 50 ms. Skin: sections "Waveform",
// "Waveform0"/"Waveform1", then "MixEditor" with the key prefixes "Waveform" and
// "Waveform0"/"Waveform1". GUI thread.

#include "gui/editors/MultiWaveformPresenter.h"
#include "gui/editors/WaveformSkin.h"
#include "gui/editors/WaveformTimeline.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class ISkinManager;
class QScrollBar;
class QTimer;
class TVCLMessageQueue;

class TMultiWaveformEditor : public QWidget {
    Q_OBJECT
public:
    TMultiWaveformEditor(QWidget* iParent, const Ref<IInstanceData>& iInstance);
    ~TMultiWaveformEditor() override;

    TMultiWaveformPresenter& Presenter() { return fPresenter; }
    void SetPlaylist(const Ref<IPlaylist>& iPlaylist) { fPresenter.SetPlaylist(iPlaylist); }
    int ItemIndex() const { return fPresenter.ItemIndex(); }
    void ZoomIn(int iRefPoint) { fPresenter.ZoomIn(iRefPoint); }
    void ZoomOut(int iRefPoint) { fPresenter.ZoomOut(iRefPoint); }
    void ZoomOutFull() { fPresenter.ZoomOutFull(); }
    void ZoomTo(double iRange, double iLeft) { fPresenter.ZoomTo(iRange, iLeft); }
    void SetVerticalZoom(int iValue) { fPresenter.SetVerticalZoom(iValue); }
    int VerticalZoom() const { return fPresenter.VerticalZoom(); }
    TWaveformSkin& Skin(int iLevel) { return fSkin[static_cast<std::size_t>(iLevel)]; }
    // Reads the skin sections again (also on every skin change).
    void LoadSkin();

    QSize sizeHint() const override { return { 640, 320 }; }
    QSize minimumSizeHint() const override { return { 120, 80 }; }

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;
    void mouseReleaseEvent(QMouseEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;
    void keyReleaseEvent(QKeyEvent* iEvent) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dragLeaveEvent(QDragLeaveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;
    void wheelEvent(QWheelEvent* iEvent) override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;
    void focusInEvent(QFocusEvent* iEvent) override;
    void focusOutEvent(QFocusEvent* iEvent) override;

private:
    void UpdateLayout();
    void UpdateScrollbars();
    void PresenterChanged();
    void DrawRow(int iIndex);
    void DrawTitles();
    void UpdateCursor(int iX, int iY);
    // A cue position type shown where it would land, or a playlist accepted.
    void DragOver(QDragMoveEvent* iEvent);

    Ref<IInstanceData> fInstance;
    Ref<ISkinManager> fSkinManager;
    std::array<TWaveformSkin, 2> fSkin;
    TMultiWaveformPresenter fPresenter;
    std::unique_ptr<TVCLMessageQueue> fSkinQueue;
    QScrollBar* fHScrollbar = nullptr;
    QScrollBar* fVScrollbar = nullptr;
    QTimer* fPositionTimer = nullptr;
    QTimer* fBusyTimer = nullptr;
    std::vector<QImage> fImages;
    QImage fTitleImage;
    TWaveformTimelineBitmap fTimeline;
    bool fUpdatingScrollbars = false;
};
