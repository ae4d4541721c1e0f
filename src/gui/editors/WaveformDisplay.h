#pragma once

// TWaveformDisplay: the control that shows the waveform of one playlist item: the peaks
// drawn by DrawWaveform, the timeline strip below them, a horizontal scroll bar, the
// playback position and the item's cue positions, cue data markers and volume envelope.
// The user seeks, zooms (wheel), pans, drags markers and edits the envelope with the mouse;
// the control handles no keys of its own. It never plays audio: the owner answers
// OnGetPosition and carries out OnSetPosition.
//
// The widget renders its presenter (TWaveformPresenter) and forwards input to it. The
// waveform image and the timeline are kept in images, redrawn only when the presenter's data,
// the position (by a pixel) or the focus changed; the position is polled every 50 ms.
// GUI thread.

#include "gui/editors/WaveformPresenter.h"
#include "gui/editors/WaveformSkin.h"
#include "gui/editors/WaveformTimeline.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class ISkinManager;
class QScrollBar;
class QTimer;
class TVCLMessageQueue;

class TWaveformDisplay : public QWidget {
    Q_OBJECT
public:
    TWaveformDisplay(QWidget* iParent, const Ref<IInstanceData>& iInstance);
    ~TWaveformDisplay() override;

    void SetItem(const Ref<IPlaylistItem>& iItem) { fPresenter.SetItem(iItem); }
    const Ref<IPlaylistItem>& Item() const { return fPresenter.Item(); }
    void SetOptions(TWaveformOptions iOptions);
    TWaveformOptions Options() const { return fPresenter.Options(); }
    TWaveformSkin& Skin() { return fSkin; }
    TWaveformPresenter& Presenter() { return fPresenter; }

    void ZoomIn(int iRefPoint) { fPresenter.ZoomIn(iRefPoint); }
    void ZoomOut(int iRefPoint) { fPresenter.ZoomOut(iRefPoint); }
    void ZoomOutFull() { fPresenter.ZoomOutFull(); }
    void ZoomTo(double iRange, double iLeft) { fPresenter.ZoomTo(iRange, iLeft); }
    void ReloadWaveform() { fPresenter.ReloadWaveform(); }
    void ReleasePeakAnalyzer() { fPresenter.ReleaseAnalyzer(); }

    // A left double click (the cue editor plays from there); nothing when not set.
    std::function<void()> OnDoubleClick;
    // After the skin's values were loaded (at creation and on every skin change), so an
    // owner can lay values of its own over them; an owner that sets it calls LoadSkin.
    std::function<void(TWaveformSkin& ioSkin)> OnSkinLoaded;
    void LoadSkin();

    // The rendered waveform area as last drawn (for tests and the screenshot).
    const QImage& WaveformImage() const { return fImage; }

    QSize sizeHint() const override { return { 480, 140 }; }
    QSize minimumSizeHint() const override { return { 60, 40 }; }

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;
    void mouseReleaseEvent(QMouseEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;
    // A cue position type dragged from a marker list is shown where it would land and
    // set there on the drop.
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
    void UpdateScrollbar();
    void UpdateImage();
    void PresenterChanged();
    void PollPosition();

    Ref<IInstanceData> fInstance;
    Ref<ISkinManager> fSkinManager;
    TWaveformSkin fSkin;
    TWaveformPresenter fPresenter;
    std::unique_ptr<TVCLMessageQueue> fSkinQueue;
    QScrollBar* fScrollbar = nullptr;
    QTimer* fPositionTimer = nullptr;
    QTimer* fBusyTimer = nullptr;
    QImage fImage;
    TWaveformTimelineBitmap fTimeline;
    bool fImageValid = false;
    int fLastPaintPositionX = -1;
    bool fUpdatingScrollbar = false;
};
