/*
 * Shows a playlist item's waveform with an optional timeline and scrollbar, and passes mouse,
 * wheel, drag and focus input on to the presenter. The presenter reports changes through
 * OnChanged, which marks the cached image invalid and asks for a repaint. paintEvent then fetches
 * missing data, redraws the image if fImageValid is false and copies it to the screen. Changes of
 * size, skin or options go through UpdateLayout, which must run before the image is drawn at its
 * new size.
 */
#include "gui/editors/WaveformDisplay.h"

#include "gui/editors/CueMarkerDrag.h"
#include "gui/editors/WaveformGeometry.h"
#include "gui/editors/WaveformRenderer.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/widgets/DrawingTools.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

TWaveformDisplay::TWaveformDisplay(QWidget* iParent, const Ref<IInstanceData>& iInstance)
    : QWidget(iParent)
    , fInstance(iInstance)
    , fSkinManager(GetSkinManager(iInstance))
    , fPresenter(iInstance)
{
    setFocusPolicy(Qt::ClickFocus);
    // Move events are needed without a pressed button too, for the hover cursor.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Qt does not clear the background first, which avoids flicker; paintEvent has to cover the
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fScrollbar = new QScrollBar(Qt::Horizontal, this);
    // The signal also comes when UpdateScrollbar sets the value; the flag keeps that from going
    // back to the presenter as a scroll by the user.
    connect(fScrollbar, &QScrollBar::valueChanged, this, [this](int iValue) {
        if (!fUpdatingScrollbar)
            fPresenter.Scroll(iValue);
    });
    fPresenter.OnChanged = [this] { PresenterChanged(); };
    fSkin.OnChange = [this] {
        fImageValid = false;
        update();
    };
    LoadSkin();
    if (fSkinManager && fInstance && fInstance->GetMessageDispatcher()) {
        fSkinQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TWaveformDisplay"), false);
        fSkinQueue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) {
            if (iMessage->GetMessageType() == QLatin1String("SKIN_CHANGE"))
                LoadSkin();
        });
        fSkinQueue->BeginObserve(Ref<IObservable>(fSkinManager.get()));
    }
    fPositionTimer = new QTimer(this);
    fPositionTimer->setInterval(50);
    connect(fPositionTimer, &QTimer::timeout, this, [this] { PollPosition(); });
    fPositionTimer->start();
    // Not started here: paintEvent runs it while the peak data is incomplete.
    fBusyTimer = new QTimer(this);
    fBusyTimer->setInterval(50);
    connect(fBusyTimer, &QTimer::timeout, this, [this] { update(); });
    UpdateLayout();
}

// The callbacks capture this, so they are removed, and the skin messages ended, before the members
// they use are destroyed.
TWaveformDisplay::~TWaveformDisplay()
{
    fPresenter.OnChanged = nullptr;
    fSkin.OnChange = nullptr;
    fSkinQueue.reset();
}

// The defaults go in first and stand if there is no skin manager. The layout follows because the
// timeline's height depends on the skin.
void TWaveformDisplay::LoadSkin()
{
    fSkin.LoadDefaults();
    if (fSkinManager)
        fSkin.LoadSkin(fSkinManager->GetSectionValues(QStringLiteral("Waveform")), QString());
    if (OnSkinLoaded)
        OnSkinLoaded(fSkin);
    UpdateLayout();
}

void TWaveformDisplay::SetOptions(TWaveformOptions iOptions)
{
    fPresenter.SetOptions(iOptions);
    // The options decide whether the scrollbar and the timeline take up space.
    UpdateLayout();
}

// The heights of the scrollbar and the timeline are settled first, as the presenter needs them for
// its rectangles; WaveformRect is read after SetLayout for the same reason.
void TWaveformDisplay::UpdateLayout()
{
    const bool scrollbar = fPresenter.Options().Contains(woScrollbar);
    const int scrollbarHeight = scrollbar ? fScrollbar->sizeHint().height() : 0;
    int timelineHeight = 0;
    if (fPresenter.Options().Contains(woTimeline)) {
        fTimeline.AdjustHeight(fSkin, width());
        timelineHeight = fTimeline.Height();
    } else {
        fTimeline.SetSize(width(), 0);
    }
    fPresenter.SetLayout(width(), height(), scrollbarHeight, timelineHeight);
    fScrollbar->setVisible(scrollbar);
    fScrollbar->setGeometry(0, height() - scrollbarHeight, width(), scrollbarHeight);
    const QRect area = fPresenter.WaveformRect();
    // A new image is made just when the size differs. It is at least 1 by 1, because a QImage
    // without area is null and cannot be painted on.
    if (fImage.size() != area.size())
        fImage = QImage(area.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    fImageValid = false;
    UpdateScrollbar();
    update();
}

void TWaveformDisplay::UpdateScrollbar()
{
    const TWaveformPresenter::TScrollbarState state = fPresenter.Scrollbar();
    fUpdatingScrollbar = true;
    fScrollbar->setEnabled(state.Enabled);
    // The range comes before the value, since the scrollbar clamps the value to its range: with an
    // old maximum of 100, a position of 300 would end at 100.
    fScrollbar->setRange(0, state.Maximum);
    fScrollbar->setPageStep(std::max(state.Page, 1));
    fScrollbar->setSingleStep(1);
    fScrollbar->setValue(state.Position);
    fUpdatingScrollbar = false;
}

void TWaveformDisplay::PresenterChanged()
{
    fImageValid = false;
    UpdateScrollbar();
    update();
}

// Compares pixel columns, not times, so a slow or halted position costs no redraw. If a pixel
// stands for 0.1 s, normal playback redraws on about every second tick of 50 ms.
void TWaveformDisplay::PollPosition()
{
    if (!fPresenter.OnGetPosition)
        return;
    if (fPresenter.TimeToX(fPresenter.Position()) != fLastPaintPositionX) {
        fImageValid = false;
        update();
    }
}

void TWaveformDisplay::UpdateImage()
{
    // Read once, so that the timeline, the waveform and fLastPaintPositionX agree even if playback
    // moves on while drawing.
    const double position = fPresenter.Position();
    const Ref<IPlaylistItem>& item = fPresenter.Item();
    const bool drawable = item && item->IsCueable() && item->GetDuration() > 0;
    const TWaveformOptions options = fPresenter.Options();
    if (fSkinManager && options.Contains(woTimeline) && fTimeline.Height() > 0) {
        if (!drawable)
            fTimeline.DrawEmpty(fSkin, *fSkinManager, false);
        else
            fTimeline.DrawTimeline(fSkin, *fSkinManager, 0,
                options.Contains(woCurrentPositionLine) ? position : -1, fPresenter.Offset(),
                fPresenter.Resolution());
    }
    if (fSkinManager && !fPresenter.WaveformRect().isEmpty()) {
        TWaveformDrawParams params;
        params.Instance = fInstance;
        // A pointer into the presenter, like the skin below: params is valid for this call and
        // must not be kept.
        params.PeakData = &fPresenter.PeakData();
        params.TempEnvelope = fPresenter.TempEnvelope();
        params.TempPositionType = fPresenter.TempPositionType();
        params.TempPosition = fPresenter.TempPosition();
        params.HaveTempPosition = fPresenter.HaveTempPosition();
        params.Focused = fPresenter.Focused();
        params.Position = position;
        params.Resolution = fPresenter.Resolution();
        params.DrawOffset = fPresenter.OffsetTime();
        params.Item = item;
        params.SkinManager = fSkinManager.get();
        params.Skin = &fSkin;
        params.Options = options;
        // Drawn from the image's own origin; paintEvent puts the image at its place in the widget.
        DrawWaveform(fImage, QRect(QPoint(0, 0), fPresenter.WaveformRect().size()), params);
    }
    fLastPaintPositionX = fPresenter.TimeToX(position);
    fImageValid = true;
}

void TWaveformDisplay::paintEvent(QPaintEvent*)
{
    // Data is fetched when it is about to be shown, so several changes before a paint cost one
    // update. The busy timer is started and stopped according to what that update found.
    if (!fPresenter.DataValid()) {
        fPresenter.UpdateData();
        fImageValid = false;
        if (fPresenter.IncompleteData())
            fBusyTimer->start();
        else
            fBusyTimer->stop();
    }
    if (!fImageValid)
        UpdateImage();
    QPainter painter(this);
    const QRect area = fPresenter.WaveformRect();
    if (!area.isEmpty())
        painter.drawImage(area.topLeft(), fImage);
    // The spinner is painted over the copied image, not into it, so its animation does not force a
    // new waveform drawing.
    if (fPresenter.IncompleteData() && !area.isEmpty()) {
        const double seconds = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        // Makes 1.5 turns per second in 12 steps: at 0.5 s the turn is at 0.75, which is step 9.
        const int phase
            = static_cast<int>(std::trunc((seconds * 1.5 - std::floor(seconds * 1.5)) * 12)) % 12;
        DrawBusySpinner(painter, area.center(), area.height() / 8, phase);
    }
    if (fTimeline.Height() >= 1)
        painter.drawImage(fPresenter.TimelineRect().topLeft(), fTimeline.Image());
}

void TWaveformDisplay::resizeEvent(QResizeEvent*)
{
    UpdateLayout();
}

void TWaveformDisplay::mousePressEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(iEvent);
    // The focus is requested before the press is handled, so that the presenter can learn of it
    // first through focusInEvent.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint p = iEvent->position().toPoint();
    fPresenter.MouseDown(p.x(), p.y());
}

void TWaveformDisplay::mouseMoveEvent(QMouseEvent* iEvent)
{
    const QPoint p = iEvent->position().toPoint();
    // During a drag the presenter gets the moves and the cursor keeps its shape, even when the
    // mouse leaves the marker it started on.
    if (fPresenter.MouseIsDown()) {
        fPresenter.MouseMove(p.x(), p.y());
        return;
    }
    const Qt::CursorShape shape = WaveformHitCursor(fPresenter.HoverHit(p.x(), p.y()));
    if (shape == Qt::ArrowCursor)
        unsetCursor();
    else
        setCursor(shape);
}

void TWaveformDisplay::mouseDoubleClickEvent(QMouseEvent* iEvent)
{
    // With a handler the event ends here. Otherwise Qt's default treats the second click as
    // another press, which comes back to mousePressEvent.
    if (iEvent->button() == Qt::LeftButton && OnDoubleClick) {
        OnDoubleClick();
        return;
    }
    QWidget::mouseDoubleClickEvent(iEvent);
}

void TWaveformDisplay::dragEnterEvent(QDragEnterEvent* iEvent)
{
    TCuePositionType type;
    // Without an item, or with other data, the drag is not accepted. For a marker, the presenter
    // gets the position at once rather than at the first move.
    if (Item() && CueMarkerDragType(iEvent->mimeData(), type)) {
        iEvent->acceptProposedAction();
        fPresenter.DragCueTypeOver(type, iEvent->position().toPoint().x());
    }
}

void TWaveformDisplay::dragMoveEvent(QDragMoveEvent* iEvent)
{
    TCuePositionType type;
    if (Item() && CueMarkerDragType(iEvent->mimeData(), type)) {
        iEvent->acceptProposedAction();
        fPresenter.DragCueTypeOver(type, iEvent->position().toPoint().x());
    }
}

void TWaveformDisplay::dragLeaveEvent(QDragLeaveEvent*)
{
    fPresenter.DragCueTypeLeave();
}

void TWaveformDisplay::dropEvent(QDropEvent* iEvent)
{
    TCuePositionType type;
    if (!Item() || !CueMarkerDragType(iEvent->mimeData(), type))
        return;
    iEvent->acceptProposedAction();
    // The position is the last one shown: the one under the drop.
    fPresenter.DragCueTypeOver(type, iEvent->position().toPoint().x());
    // Qt sends no leave event after a drop, so the drag display is ended here, before the drop is
    // carried out.
    fPresenter.DragCueTypeLeave();
    fPresenter.DropCueType();
}

void TWaveformDisplay::mouseReleaseEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(iEvent);
    // The drag cursor is dropped; the next move sets the one for the place under the mouse.
    unsetCursor();
    const QPoint p = iEvent->position().toPoint();
    fPresenter.MouseUp(p.x(), p.y());
}

void TWaveformDisplay::wheelEvent(QWheelEvent* iEvent)
{
    const int delta = iEvent->angleDelta().y();
    // Just the direction counts, not the distance. A purely horizontal turn has a delta of 0 and
    // does nothing, but is accepted too, so that no parent scrolls.
    if (delta != 0)
        fPresenter.Wheel(iEvent->position().toPoint().x(), delta > 0);
    iEvent->accept();
}

void TWaveformDisplay::contextMenuEvent(QContextMenuEvent* iEvent)
{
    if (!fPresenter.Item())
        return;
    QMenu menu(this);
    menu.addAction(_("Reset Volume Envelope"), this, [this] { fPresenter.ResetVolumeEnvelope(); });
    // Blocks until the menu closes, so the local menu outlives the chosen action.
    menu.exec(iEvent->globalPos());
}

void TWaveformDisplay::focusInEvent(QFocusEvent* iEvent)
{
    QWidget::focusInEvent(iEvent);
    // UpdateImage hands this state to the renderer as Focused.
    fPresenter.SetFocused(true);
}

void TWaveformDisplay::focusOutEvent(QFocusEvent* iEvent)
{
    QWidget::focusOutEvent(iEvent);
    fPresenter.SetFocused(false);
}
