/*
 * Builds the bar's controls and keeps them in step with one pre-listen object. Clicks, drops and
 * slider moves go to that object, and its view is read back to set the controls. A timer follows
 * the position between those actions. Because the program moves the slider as well as the user,
 * fDontSeek marks the program's moves so that they do not seek. The bar also watches the window it
 * stands in and stops playback when that window is hidden.
 */
#include "gui/database/library/DBPreListenBar.h"

#include "gui/database/library/DBPreListen.h"

#include "gui/framework/EnumImageList.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/MessageDialogs.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace {

// The icon-only button takes its hint as accessible name too, so screen readers have something to
// say. The owner deletes it.
QToolButton* PreListenButton(
    QWidget* iOwner, const char* iName, const QString& iIcon, const QString& iHint)
{
    auto* button = new QToolButton(iOwner);
    button->setObjectName(QLatin1String(iName));
    button->setIcon(FindIcon(iIcon));
    button->setToolTip(iHint);
    button->setAccessibleName(iHint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TDBPreListenBar::TDBPreListenBar(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iInsertPlayout)
    : QWidget(iOwner)
    , fPreListen(std::make_unique<TDBPreListen>(iInstance))
    , fInsertPlayout(iInsertPlayout)
{
    setObjectName(QStringLiteral("pnlLibraryPFL"));
    setAcceptDrops(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    btnPFLStart = PreListenButton(
        this, "btnPFLStart", QStringLiteral("dblibrary\\pflstart"), _("Listen to selected item"));
    btnPFLStart->setCheckable(true);
    btnPFLStop = PreListenButton(
        this, "btnPFLStop", QStringLiteral("dblibrary\\pflstop"), _("Stop playback"));
    btnPFLStop->setCheckable(true);
    btnPFLEnd = PreListenButton(
        this, "btnPFLEnd", QStringLiteral("dblibrary\\pflend"), _("Jump to the end of the item"));
    tbPFLPosition = new QSlider(Qt::Horizontal, this);
    tbPFLPosition->setObjectName(QStringLiteral("tbPFLPosition"));
    // The same scale as the view's SliderPosition and Seek, so values pass between them
    // unconverted.
    tbPFLPosition->setRange(0, 1001);
    tbPFLPosition->setPageStep(10);
    tbPFLPosition->setAccessibleName(_("Position"));
    // Wide enough to be dragged where the bar stands in a narrow pane.
    tbPFLPosition->setMinimumWidth(60);
    lblPFLTime = new QLabel(this);
    lblPFLTime->setObjectName(QStringLiteral("lblPFLTime"));
    // Reserves room for the longest usual text, so the layout does not shift as the time changes.
    lblPFLTime->setMinimumWidth(
        lblPFLTime->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 / 00:00:00")));
    lblPFLTime->setAlignment(Qt::AlignCenter);
    layout->addWidget(btnPFLStart);
    layout->addWidget(btnPFLStop);
    layout->addWidget(btnPFLEnd);
    layout->addWidget(tbPFLPosition, 1);
    layout->addWidget(lblPFLTime);
    layout->addSpacing(8);

    fClickModes = new QButtonGroup(this);
    fClickModes->setExclusive(true);
    // Both arrays are indexed by the mode's number, so their order must follow TDBDoubleClickMode.
    const char* names[] = { "btnClickModeEdit", "btnClickModePFL", "btnClickModeInsertPlaylist",
        "btnClickModeInsertPlayout" };
    const char* icons[] = { "dblibrary\\clickedit", "dblibrary\\clickpfl",
        "dblibrary\\clickinsertplaylist", "dblibrary\\clickinsertplayout" };
    for (int mode = 0; mode < int(btnClickMode.size()); ++mode) {
        QToolButton* button = PreListenButton(this, names[mode], QLatin1String(icons[mode]),
            TEnum<TDBDoubleClickMode>::ToCaption(TDBDoubleClickMode(mode)));
        button->setCheckable(true);
        // The mode's number is the button's ID, which lets DoubleClickMode turn the checked ID
        // straight back into a mode.
        fClickModes->addButton(button, mode);
        layout->addWidget(button);
        btnClickMode[std::size_t(mode)] = button;
    }
    // Hidden instead of left out, so btnClickMode can still be indexed by every mode.
    btnClickMode[dcmInsertPlayout]->setVisible(fInsertPlayout);

    SetDoubleClickMode(dcmEdit);

    timPFL = new QTimer(this);
    timPFL->setObjectName(QStringLiteral("timPFL"));
    timPFL->setInterval(100);
    connect(timPFL, &QTimer::timeout, this, &TDBPreListenBar::PFLTimer);
    timPFL->start();

    fPreListen->OnMessage = [this](const QString& iText) { ShowErrorBox(this, iText); };
    // Plays the first of the selected items. The click has already toggled the checkable button,
    // so with nothing selected the controls are refreshed to put it back to the true state.
    connect(btnPFLStart, &QToolButton::clicked, this, [this] {
        const Ref<IPlaylist> selected = fSelectedItems ? fSelectedItems() : Ref<IPlaylist>();
        if (selected && selected->GetCount() > 0)
            StartPFL(selected->GetItem(0));
        else
            UpdatePFLControls();
    });
    connect(btnPFLStop, &QToolButton::clicked, this, &TDBPreListenBar::StopPFL);
    connect(btnPFLEnd, &QToolButton::clicked, this, [this] { fPreListen->EndMon(); });
    connect(tbPFLPosition, &QSlider::valueChanged, this, &TDBPreListenBar::PositionChanged);
    UpdatePFLControls();
}

TDBPreListenBar::~TDBPreListenBar()
{
    if (fWindow)
        fWindow->removeEventFilter(this);
}

TDBDoubleClickMode TDBPreListenBar::DoubleClickMode() const
{
    const int mode = fClickModes->checkedId();
    // The group reports -1 when no button is checked.
    return mode < 0 ? dcmEdit : TDBDoubleClickMode(mode);
}

void TDBPreListenBar::SetDoubleClickMode(TDBDoubleClickMode iMode)
{
    // The mode has no visible button here, so a request for it, for instance from a stored
    // setting, becomes editing.
    if (iMode == dcmInsertPlayout && !fInsertPlayout)
        iMode = dcmEdit;
    btnClickMode[std::size_t(iMode)]->setChecked(true);
}

void TDBPreListenBar::StartPFL(const Ref<IPlaylistItem>& iItem)
{
    // The result is not needed: a failure is reported through OnMessage, and the refresh shows
    // whichever state came out.
    fPreListen->Start(iItem);
    UpdatePFLControls();
}

void TDBPreListenBar::StopPFL()
{
    fPreListen->Stop();
    UpdatePFLControls();
}

// Needed after every start and stop, since the timer updates only the slider and the time. Setting
// the checked states here cannot start or stop anything, because the handlers listen to clicked,
// which setChecked does not emit.
void TDBPreListenBar::UpdatePFLControls()
{
    const TDBPreListenView view = fPreListen->View();
    tbPFLPosition->setEnabled(view.SliderEnabled);
    btnPFLEnd->setEnabled(view.EndEnabled);
    btnPFLStop->setEnabled(view.StopEnabled);
    btnPFLStart->setChecked(view.StartDown);
    btnPFLStop->setChecked(!view.StartDown);
    lblPFLTime->setText(view.Time);
    setToolTip(view.Hint);
    if (!view.StartDown) {
        // setValue emits valueChanged at once, and without the flag going back to 0 would reach
        // the player as a seek.
        fDontSeek = true;
        tbPFLPosition->setValue(0);
        fDontSeek = false;
    }
}

void TDBPreListenBar::PFLTimer()
{
    const TDBPreListenView view = fPreListen->View();
    // Leaves the controls alone when there is no position to follow.
    if (!view.SliderEnabled)
        return;
    // Without the flag each tick would seek to the position just read: a slider going from 500 to
    // 501 would make the player jump during normal playback.
    fDontSeek = true;
    tbPFLPosition->setValue(view.SliderPosition);
    fDontSeek = false;
    lblPFLTime->setText(view.Time);
}

// Only moves by the user, whether by mouse or keyboard, get past the flag.
void TDBPreListenBar::PositionChanged(int iValue)
{
    if (!fDontSeek)
        fPreListen->Seek(iValue);
}

void TDBPreListenBar::dragEnterEvent(QDragEnterEvent* iEvent)
{
    if (TDBPreListen::CanDrop(DraggedListPlaylist(iEvent->mimeData(), this)))
        iEvent->acceptProposedAction();
    else
        iEvent->ignore();
}

// Qt asks again while the drag moves over the bar, so the answer given on entering is repeated
// here.
void TDBPreListenBar::dragMoveEvent(QDragMoveEvent* iEvent)
{
    if (TDBPreListen::CanDrop(DraggedListPlaylist(iEvent->mimeData(), this)))
        iEvent->acceptProposedAction();
    else
        iEvent->ignore();
}

void TDBPreListenBar::dropEvent(QDropEvent* iEvent)
{
    const Ref<IPlaylist> dropped = DraggedListPlaylist(iEvent->mimeData(), this);
    if (!TDBPreListen::CanDrop(dropped)) {
        iEvent->ignore();
        return;
    }
    // The drop is answered first, as starting the item can bring up an error box.
    iEvent->acceptProposedAction();
    StartPFL(fPreListen->ItemForDrop(dropped, iEvent->modifiers().testFlag(Qt::ShiftModifier)));
}

void TDBPreListenBar::showEvent(QShowEvent* iEvent)
{
    QWidget::showEvent(iEvent);
    // Showing the bar again in the same window keeps the filter already installed. In another
    // window the filter moves along, so the old one no longer stops playback.
    if (window() == fWindow)
        return;
    if (fWindow)
        fWindow->removeEventFilter(this);
    fWindow = window();
    fWindow->installEventFilter(this);
}

bool TDBPreListenBar::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    // Only the hiding of the window counts, not that of other watched objects. The event is passed
    // on, so the window still handles it.
    if (iWatched == fWindow && iEvent->type() == QEvent::Hide)
        StopPFL();
    return QWidget::eventFilter(iWatched, iEvent);
}
