/*
 * Turns Qt events into calls on fPresenter and paints what the presenter holds. Input makes the
 * presenter change its rows and call OnChanged; PresenterChanged then brings the scroll bars up to
 * date and schedules a paint. paintEvent fetches missing peaks through UpdateItemData, has DrawRow
 * renew stale row images and copies them to the screen, so that work is spent on rows in view.
 * UpdateLayout has to run when the size or the skin changes, because it measures the strips and
 * passes their heights to the presenter.
 */
#include "gui/editors/MultiWaveformEditor.h"

#include "gui/editors/CueMarkerDrag.h"
#include "gui/editors/WaveformGeometry.h"
#include "gui/editors/WaveformRenderer.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/widgets/DrawingTools.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace {

// The inner rows of a container stand on a fixed dark background.
constexpr TColor kInnerRowBackground = 0x404040;

} // namespace

TMultiWaveformEditor::TMultiWaveformEditor(QWidget* iParent, const Ref<IInstanceData>& iInstance)
    : QWidget(iParent)
    , fInstance(iInstance)
    , fSkinManager(GetSkinManager(iInstance))
    , fPresenter(iInstance)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves just while a button is held, and the cursor would not
    // change over a marker.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fHScrollbar = new QScrollBar(Qt::Horizontal, this);
    fVScrollbar = new QScrollBar(Qt::Vertical, this);
    // fUpdatingScrollbars tells a move by the user from one made by UpdateScrollbars. SetOffset
    // merely stores the value, hence the explicit invalidation; SetVScrollOffset below reports its
    // change itself, and vertical scrolling needs no new peaks.
    connect(fHScrollbar, &QScrollBar::valueChanged, this, [this](int iValue) {
        if (fUpdatingScrollbars)
            return;
        fPresenter.SetOffset(iValue);
        fPresenter.InvalidateAllData();
    });
    connect(fVScrollbar, &QScrollBar::valueChanged, this, [this](int iValue) {
        if (!fUpdatingScrollbars)
            fPresenter.SetVScrollOffset(iValue);
    });
    fPresenter.OnChanged = [this] { PresenterChanged(); };
    for (TWaveformSkin& skin : fSkin)
        skin.OnChange = [this] { PresenterChanged(); };
    // LoadSkin ends in UpdateLayout, which uses both scroll bars, so they have to exist by now.
    LoadSkin();
    if (fSkinManager && fInstance && fInstance->GetMessageDispatcher()) {
        fSkinQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TMultiWaveformEditor"), false);
        fSkinQueue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) {
            if (iMessage->GetMessageType() == QLatin1String("SKIN_CHANGE"))
                LoadSkin();
        });
        fSkinQueue->BeginObserve(Ref<IObservable>(fSkinManager.get()));
    }
    fPositionTimer = new QTimer(this);
    fPositionTimer->setInterval(50);
    // PollPosition returns true when the position has moved to another pixel, so standing still
    // costs no repaint.
    connect(fPositionTimer, &QTimer::timeout, this, [this] {
        if (fPresenter.PollPosition())
            update();
    });
    fPositionTimer->start();
    // Not started here: paintEvent runs it while a visible row waits for peaks and stops it
    // afterwards.
    fBusyTimer = new QTimer(this);
    fBusyTimer->setInterval(50);
    connect(fBusyTimer, &QTimer::timeout, this, [this] { update(); });
    UpdateLayout();
}

TMultiWaveformEditor::~TMultiWaveformEditor()
{
    // These callbacks capture this, so they are cut before the members are destroyed. The queue
    // goes as well, since its handler calls LoadSkin.
    fPresenter.OnChanged = nullptr;
    for (TWaveformSkin& skin : fSkin)
        skin.OnChange = nullptr;
    fSkinQueue.reset();
}

// Fills each level's skin from the general to the specific: defaults, "Waveform", the level's own
// section, then the two prefixes in "MixEditor". Level 1 thus reads "Waveform", "Waveform1", and
// in "MixEditor" the keys starting with "Waveform" and "Waveform1".
void TMultiWaveformEditor::LoadSkin()
{
    for (std::size_t i = 0; i < fSkin.size(); ++i) {
        TWaveformSkin& skin = fSkin[i];
        // The callback is taken out while the values change and put back below, so that loading
        // does not run PresenterChanged for single values; one UpdateLayout at the end covers them
        // all.
        const auto onChange = std::exchange(skin.OnChange, nullptr);
        skin.LoadDefaults();
        // Set before the skin sections are read, so that a skin can still replace it.
        if (i == 1)
            skin.Colors[wcBackground] = TColorConfig::Fixed(kInnerRowBackground);
        if (fSkinManager) {
            const QString level = QString::number(i);
            skin.LoadSkin(fSkinManager->GetSectionValues(QStringLiteral("Waveform")), QString());
            skin.LoadSkin(
                fSkinManager->GetSectionValues(QStringLiteral("Waveform") + level), QString());
            const Ref<IConfigValues> mix
                = fSkinManager->GetSectionValues(QStringLiteral("MixEditor"));
            skin.LoadSkin(mix, QStringLiteral("Waveform"));
            skin.LoadSkin(mix, QStringLiteral("Waveform") + level);
        }
        skin.OnChange = onChange;
    }
    UpdateLayout();
}

// Measures scroll bars, title font and timeline, and gives the results to the presenter. The
// timeline's height has to be adjusted first because SetLayout receives it.
void TMultiWaveformEditor::UpdateLayout()
{
    const int vScroll = fVScrollbar->sizeHint().width();
    const int hScroll = fHScrollbar->sizeHint().height();
    const int totalWidth = std::max(width() - vScroll, 0);
    const QFontMetrics titleMetrics(fSkin[0].Font(wfTitle).ToFont());
    const int titleHeight = titleMetrics.height() + 4;
    fTimeline.AdjustHeight(fSkin[0], totalWidth);
    fPresenter.SetLayout(width(), height(), vScroll, hScroll, titleHeight, fTimeline.Height());
    // A QImage without width would be null, hence at least one pixel.
    fTitleImage = QImage(std::max(totalWidth, 1), titleHeight, QImage::Format_RGB32);
    // The presenter applies the same floor of 64 pixels, which keeps the scroll bar directly below
    // its area. A height of 70 with a bar of 16 would leave 54, so both use 64.
    const int bottom = std::max(height() - hScroll, 64);
    fHScrollbar->setGeometry(0, bottom, totalWidth, hScroll);
    fVScrollbar->setGeometry(totalWidth, 0, vScroll, bottom);
    UpdateScrollbars();
    update();
}

// Copies the presenter's state to the bars. Qt emits valueChanged from setRange and setValue; the
// flag stops those signals from going back into the presenter as if the user had scrolled.
void TMultiWaveformEditor::UpdateScrollbars()
{
    fUpdatingScrollbars = true;
    const TMultiWaveformPresenter::TScrollbarState h = fPresenter.HorizontalScrollbar();
    // A Qt scroll bar's maximum is the last start position, not the content size: content of 1500
    // pixels in a view of 500 gives the range 0 to 1000.
    fHScrollbar->setRange(0, std::max(h.Maximum - h.Page, 0));
    fHScrollbar->setPageStep(std::max(h.Page, 1));
    fHScrollbar->setValue(h.Position);
    fHScrollbar->setEnabled(h.Maximum > 0);
    const TMultiWaveformPresenter::TScrollbarState v = fPresenter.VerticalScrollbar();
    fVScrollbar->setRange(0, std::max(v.Maximum - v.Page, 0));
    fVScrollbar->setPageStep(std::max(v.Page, 1));
    fVScrollbar->setSingleStep(20);
    fVScrollbar->setValue(v.Position);
    fVScrollbar->setEnabled(v.Maximum > v.Page);
    fUpdatingScrollbars = false;
}

void TMultiWaveformEditor::PresenterChanged()
{
    // Images are matched to rows by index. Slots added here hold null images, which paintEvent
    // treats as not yet drawn.
    fImages.resize(fPresenter.Info().size());
    UpdateScrollbars();
    update();
}

// Renders one row into its kept image and marks it valid. The row's peaks have to be up to date,
// so paintEvent calls UpdateItemData before this when DataValid is false.
void TMultiWaveformEditor::DrawRow(int iIndex)
{
    TWaveformInfo& row = fPresenter.Row(iIndex);
    QImage& image = fImages[static_cast<std::size_t>(iIndex)];
    const QSize size(std::max(fPresenter.TotalWidth(), 1), std::max(row.Height, 1));
    if (image.size() != size)
        image = QImage(size, QImage::Format_RGB32);
    if (!fSkinManager)
        return;
    TWaveformOptions options = fPresenter.Options();
    // Rows under 30 pixels, such as strongly reduced ones, go without marker labels.
    if (row.Height < 30)
        options.Exclude(woCueDataLabel);
    // The widget has one timeline strip and one scroll bar for all rows, so neither is drawn
    // inside a row.
    options.Exclude(woTimeline);
    options.Exclude(woScrollbar);
    TWaveformDrawParams params;
    params.Instance = fInstance;
    params.PeakData = &row.PeakData;
    params.TempEnvelope = row.TempEnvelope;
    params.TempPositionType = row.TempPositionType;
    params.TempPosition = row.TempPosition;
    params.HaveTempPosition = row.HaveTempPosition;
    params.Focused = hasFocus() && iIndex == fPresenter.ItemIndex();
    // Converts timeline seconds to item seconds: a position of 65 in a row placed at 60 becomes 5.
    // When there is no position, -1 is passed on unchanged.
    params.Position = fPresenter.CurrentPlaybackPosition() >= 0
        ? fPresenter.CurrentPlaybackPosition() - row.PlaybackOffset
        : -1;
    params.Resolution = fPresenter.Resolution();
    params.DrawOffset = row.DrawOffset;
    params.Item = row.Item;
    params.SkinManager = fSkinManager.get();
    params.Skin = &fSkin[static_cast<std::size_t>(std::clamp(row.Level, 0, 1))];
    params.Options = options;
    // The renderer gets one peak per column. If the widths differ, as with a total width of 0 and
    // an image one pixel wide, the row is filled with silence.
    if (static_cast<int>(row.PeakData.size()) != size.width())
        row.PeakData.assign(static_cast<std::size_t>(size.width()), 0.0f);
    DrawWaveform(image, QRect(QPoint(0, 0), size), params);
    row.ImageValid = true;
}

// Writes each row's title at the row's start, cut off 4 pixels before the next row starts. With
// starts at 100 and 300 the title may use x 100 to 296. The last title may run to the edge.
void TMultiWaveformEditor::DrawTitles()
{
    if (!fSkinManager || fTitleImage.isNull())
        return;
    const TWaveformSkin& skin = fSkin[0];
    fTitleImage.fill(ToQColor(fSkinManager->GetEffectiveColor(skin.Color(wcTitleBackground))));
    QPainter painter(&fTitleImage);
    QFont font;
    QColor color;
    fSkinManager->AssignFont(font, color, skin.Font(wfTitle));
    painter.setFont(font);
    painter.setPen(color);
    const std::vector<TWaveformInfo>& rows = fPresenter.Info();
    const int width = fTitleImage.width();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TWaveformInfo& row = rows[i];
        const int start = fPresenter.TimeToX(row.PlaybackOffset);
        const int end = fPresenter.TimeToX(row.Item->GetDuration() + row.PlaybackOffset);
        if (start >= width || end <= 0)
            continue;
        const int right = i + 1 == rows.size()
            ? width
            : std::min(width, fPresenter.TimeToX(rows[i + 1].PlaybackOffset) - 4);
        // For a row that began left of the view the title moves to x 0 and stays readable while
        // scrolling. Where the next row starts too close, the width is not positive and the title
        // is skipped.
        const QRect clip(QPoint(std::max(start, 0), 0), QPoint(right, fTitleImage.height() - 1));
        if (clip.width() <= 0)
            continue;
        painter.setClipRect(clip);
        painter.drawText(clip.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
            row.Item->GetTitle() + QStringLiteral("    "));
    }
}

// Paints the background, then the rows under a clip, then the title and timeline strips. Peaks and
// images are renewed here on demand, so rows scrolled out of view stay stale until they appear.
void TMultiWaveformEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!fSkinManager)
        return;
    const TWaveformSkin& skin = fSkin[0];
    painter.fillRect(rect(), ToQColor(fSkinManager->GetEffectiveColor(skin.Color(wcEmptySpace))));
    fImages.resize(fPresenter.Info().size());
    const int totalWidth = fPresenter.TotalWidth();
    const int areaTop = fPresenter.WaveformAreaOffset();
    const int areaBottom = areaTop + fPresenter.WaveformAreaHeight();
    painter.save();
    // Rows that are partly scrolled out would otherwise paint over the strips above and below.
    painter.setClipRect(QRect(0, areaTop, totalWidth, fPresenter.WaveformAreaHeight()));
    bool busy = false;
    for (int i = 0; i < static_cast<int>(fPresenter.Info().size()); ++i) {
        const TWaveformInfo& row = fPresenter.Info()[static_cast<std::size_t>(i)];
        if (row.DrawRect.bottom() < areaTop || row.DrawRect.top() > areaBottom)
            continue;
        // UpdateItemData clears ImageValid, so this check has to precede the one for the image.
        // row refers to the presenter's own element and sees the new flags.
        if (!row.DataValid)
            fPresenter.UpdateItemData(i);
        if (!row.ImageValid || fImages[static_cast<std::size_t>(i)].isNull())
            DrawRow(i);
        painter.drawImage(row.DrawRect.topLeft(), fImages[static_cast<std::size_t>(i)]);
        if (row.IncompleteData) {
            busy = true;
            // Derives the spinner's phase from the clock, so no counter is needed: 1.5 turns a
            // second in 12 steps. At 0.5 s the fraction is 0.75, which gives phase 9.
            const double seconds = QDateTime::currentMSecsSinceEpoch() / 1000.0;
            const int phase
                = static_cast<int>(std::trunc((seconds * 1.5 - std::floor(seconds * 1.5)) * 12))
                % 12;
            DrawBusySpinner(painter, row.WaveformRect.center(), row.DrawRect.height() / 8, phase);
        }
        const TWaveformSkin& rowSkin = fSkin[static_cast<std::size_t>(std::clamp(row.Level, 0, 1))];
        // A padding being dragged takes precedence over the stored one. Rows placed by an offset
        // show none.
        const double padding = row.Role == wirItem
            ? (row.TempPadding >= 0 ? row.TempPadding : row.Item->GetPadding())
            : 0.0;
        if (padding > 0) {
            QFont font;
            QColor color;
            fSkinManager->AssignFont(font, color, rowSkin.Font(wfPadding));
            painter.setFont(font);
            const QString text = FormatTimeValue(QStringLiteral("hh:n!n:ss.zzz"), true, padding);
            const QFontMetrics metrics(font);
            const int textWidth = metrics.horizontalAdvance(text) + 4;
            // The box ends 4 pixels left of the item's start, in the gap that the padding leaves.
            const QRect box(row.WaveformRect.left() - 4 - textWidth,
                row.DrawRect.center().y() - metrics.height() / 2, textWidth, metrics.height());
            painter.fillRect(
                box, ToQColor(fSkinManager->GetEffectiveColor(rowSkin.Color(wcBackground))));
            painter.setPen(color);
            painter.drawText(box, Qt::AlignCenter, text);
        }
        painter.setPen(ToQColor(fSkinManager->GetEffectiveColor(rowSkin.Color(wcWaveformDivider))));
        // This line fills the one-pixel gap that the presenter leaves below each row.
        painter.drawLine(0, row.DrawRect.bottom() + 1, width() - 1, row.DrawRect.bottom() + 1);
    }
    painter.restore();
    // Decided anew at each paint, so the animation ends by itself once no visible row has
    // incomplete data.
    if (busy)
        fBusyTimer->start();
    else
        fBusyTimer->stop();
    // The strips lie outside the row clip and can be drawn only after restore. The divider at y =
    // title height takes up the extra pixel that the presenter reserves there.
    if (fPresenter.TitleRect().height() > 0) {
        DrawTitles();
        painter.drawImage(0, 0, fTitleImage);
        painter.setPen(ToQColor(fSkinManager->GetEffectiveColor(skin.Color(wcTitleDivider))));
        painter.drawLine(0, fTitleImage.height(), totalWidth, fTitleImage.height());
    }
    if (fTimeline.Height() > 0) {
        fTimeline.DrawTimeline(skin, *fSkinManager,
            fPresenter.Info().empty() ? 0 : fPresenter.FirstCueIn(),
            fPresenter.CurrentPlaybackPosition(), fPresenter.Offset(), fPresenter.Resolution());
        const QRect timeline = fPresenter.TimelineRect();
        painter.drawImage(timeline.topLeft(), fTimeline.Image());
        painter.setPen(ToQColor(fSkinManager->GetEffectiveColor(skin.Color(wcTimelineDivider))));
        painter.drawLine(0, timeline.top() - 1, totalWidth, timeline.top() - 1);
    }
}

void TMultiWaveformEditor::resizeEvent(QResizeEvent*)
{
    UpdateLayout();
}

// The plain arrow is set by removing the widget's own cursor, which lets the parent's apply again.
void TMultiWaveformEditor::UpdateCursor(int iX, int iY)
{
    const Qt::CursorShape shape = WaveformHitCursor(fPresenter.HoverHit(iX, iY));
    if (shape == Qt::ArrowCursor)
        unsetCursor();
    else
        setCursor(shape);
}

void TMultiWaveformEditor::mousePressEvent(QMouseEvent* iEvent)
{
    const QPoint p = iEvent->position().toPoint();
    // The right button merely records what lies under the mouse; contextMenuEvent opens the menu
    // and uses that hit.
    if (iEvent->button() == Qt::RightButton) {
        fPresenter.PopupAt(p.x(), p.y());
        return;
    }
    if (iEvent->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(iEvent);
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const Qt::KeyboardModifiers modifiers = iEvent->modifiers();
    // Ctrl counts as pressed here for the whole drag, whereas Shift is passed again with each move
    // and may change on the way.
    fPresenter.MouseDown(p.x(), p.y(), modifiers.testFlag(Qt::ShiftModifier),
        modifiers.testFlag(Qt::ControlModifier));
}

void TMultiWaveformEditor::mouseMoveEvent(QMouseEvent* iEvent)
{
    const QPoint p = iEvent->position().toPoint();
    // During a drag the hit from the press stays in force, so the hover cursor is not worked out;
    // moving an item shows the horizontal split cursor instead.
    if (fPresenter.MouseIsDown()) {
        fPresenter.MouseMove(p.x(), p.y(), iEvent->modifiers().testFlag(Qt::ShiftModifier));
        if (fPresenter.PressedHit().HitType == htWaveform)
            setCursor(Qt::SplitHCursor);
        return;
    }
    UpdateCursor(p.x(), p.y());
}

void TMultiWaveformEditor::mouseReleaseEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(iEvent);
    unsetCursor();
    const QPoint p = iEvent->position().toPoint();
    fPresenter.MouseUp(p.x(), p.y());
}

// Qt delivers the second press here instead of to mousePressEvent, so the presenter uses the hit
// of the first press. The release that follows finds no press in progress and has no effect.
void TMultiWaveformEditor::mouseDoubleClickEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(iEvent);
    fPresenter.DoubleClick();
}

void TMultiWaveformEditor::keyPressEvent(QKeyEvent* iEvent)
{
    // Shift switches a running drag between start-next and fade-out, so the presenter is told at
    // once, without waiting for the mouse to move.
    if (iEvent->key() == Qt::Key_Shift || iEvent->key() == Qt::Key_Control) {
        fPresenter.ShiftChanged(iEvent->modifiers().testFlag(Qt::ShiftModifier));
        UpdateCursor(mapFromGlobal(QCursor::pos()).x(), mapFromGlobal(QCursor::pos()).y());
        return;
    }
    QWidget::keyPressEvent(iEvent);
}

void TMultiWaveformEditor::keyReleaseEvent(QKeyEvent* iEvent)
{
    if (iEvent->key() == Qt::Key_Shift || iEvent->key() == Qt::Key_Control) {
        fPresenter.ShiftChanged(iEvent->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    QWidget::keyReleaseEvent(iEvent);
}

// QDragEnterEvent derives from QDragMoveEvent, so entering and moving share DragOver. Qt sends the
// moves after an accepted enter event.
void TMultiWaveformEditor::dragEnterEvent(QDragEnterEvent* iEvent)
{
    DragOver(iEvent);
}

void TMultiWaveformEditor::dragMoveEvent(QDragMoveEvent* iEvent)
{
    DragOver(iEvent);
}

void TMultiWaveformEditor::DragOver(QDragMoveEvent* iEvent)
{
    TCuePositionType type;
    const QPoint p = iEvent->position().toPoint();
    // A cue type is refused when no row is selected, because DragCueTypeOver then returns false. A
    // playlist is refused when nobody has set OnOpenPlaylist.
    if (CueMarkerDragType(iEvent->mimeData(), type)) {
        if (fPresenter.DragCueTypeOver(type, p.x(), p.y()))
            iEvent->acceptProposedAction();
    } else if (fPresenter.OnOpenPlaylist && DraggedListPlaylist(iEvent->mimeData(), this)) {
        iEvent->acceptProposedAction();
    }
}

void TMultiWaveformEditor::dragLeaveEvent(QDragLeaveEvent*)
{
    fPresenter.DragCueTypeLeave();
}

void TMultiWaveformEditor::dropEvent(QDropEvent* iEvent)
{
    TCuePositionType type;
    const QPoint p = iEvent->position().toPoint();
    if (CueMarkerDragType(iEvent->mimeData(), type)) {
        iEvent->acceptProposedAction();
        // The preview is moved to the release point before the drop, since DropCueType takes no
        // coordinates and uses the last position remembered.
        fPresenter.DragCueTypeOver(type, p.x(), p.y());
        fPresenter.DropCueType();
        return;
    }
    if (!fPresenter.OnOpenPlaylist)
        return;
    if (const Ref<IPlaylist> playlist = DraggedListPlaylist(iEvent->mimeData(), this)) {
        iEvent->acceptProposedAction();
        fPresenter.OnOpenPlaylist(playlist);
    }
}

void TMultiWaveformEditor::wheelEvent(QWheelEvent* iEvent)
{
    const int delta = iEvent->angleDelta().y();
    // A purely horizontal wheel movement has a vertical delta of 0 and changes nothing, yet the
    // event is accepted below, so a scrolling parent does not react.
    if (delta != 0) {
        const Qt::KeyboardModifiers modifiers = iEvent->modifiers();
        fPresenter.Wheel(iEvent->position().toPoint().x(), delta > 0,
            modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier));
    }
    iEvent->accept();
}

void TMultiWaveformEditor::contextMenuEvent(QContextMenuEvent* iEvent)
{
    if (fPresenter.Info().empty())
        return;
    // With the mouse, the right press has already stored the hit. The keyboard's menu key comes
    // without a press, so the hit is taken from the event's position.
    if (iEvent->reason() != QContextMenuEvent::Mouse)
        fPresenter.PopupAt(iEvent->pos().x(), iEvent->pos().y());
    // Entries are enabled from the popup hit, and the chosen action runs while exec blocks. The
    // presenter's commands check their conditions again before they act.
    QMenu menu(this);
    const TCuePositionType ramps[] = { ptRamp1, ptRamp2, ptRamp3 };
    for (const TCuePositionType ramp : ramps) {
        QAction* action = menu.addAction(
            _("Snap to %s")
                .replace(QStringLiteral("%s"), _(TEnum<TCuePositionType>::ToCaption(ramp))),
            this, [this, ramp] { fPresenter.SnapTo(ramp); });
        action->setEnabled(fPresenter.CanSnapTo(ramp));
    }
    const char* const overlays[] = { "Ramp 1 overlay", "Ramp 2 overlay", "Ramp 3 overlay" };
    for (int i = 0; i < 3; ++i) {
        const TCuePositionType ramp = ramps[i];
        QAction* action
            = menu.addAction(_(overlays[i]), this, [this, ramp] { fPresenter.RampOverlay(ramp); });
        action->setEnabled(fPresenter.CanRampOverlay(ramp));
    }
    menu.addSeparator();
    QAction* reset = menu.addAction(
        _("Reset Volume Envelope"), this, [this] { fPresenter.ResetVolumeEnvelope(); });
    reset->setEnabled(fPresenter.CanResetVolumeEnvelope());
    menu.exec(iEvent->globalPos());
}

void TMultiWaveformEditor::focusInEvent(QFocusEvent* iEvent)
{
    QWidget::focusInEvent(iEvent);
    // SetFocused marks all row images stale, because DrawRow draws the selected row differently
    // with the focus.
    fPresenter.SetFocused(true);
}

void TMultiWaveformEditor::focusOutEvent(QFocusEvent* iEvent)
{
    QWidget::focusOutEvent(iEvent);
    fPresenter.SetFocused(false);
}
