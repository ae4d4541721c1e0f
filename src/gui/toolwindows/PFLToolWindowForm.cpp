/*
 * Runs a small pre-listen player: buttons, slider and drops act on fPlayer, and the controls are
 * redrawn from the state it reports. Items arrive by two routes, through Qt's drag events and
 * through a TPlaylistDropTarget made when the window is first shown; both end in PlayInPFL. A
 * timer polls the player and moves the slider. Since a moved slider also means a seek, fDontSeek
 * marks the moves made by the code, and the change handler ignores those.
 */
#include "gui/toolwindows/PFLToolWindowForm.h"

#include "gui/framework/GUILog.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/PlaylistDropTarget.h"
#include "gui/framework/SVGCache.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/Translate.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

const TToolWindowFormClass& TPFLToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("PFLPlayer");
        c.Description = QStringLiteral("PFL Player");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TPFLToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TPFLToolWindowForm::TPFLToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
    , fPlayer(iInstance)
{
    resize(320, 80);
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    tbPFLPosition = new QSlider(Qt::Horizontal, MainPanel());
    tbPFLPosition->setObjectName(QStringLiteral("tbPFLPosition"));
    // The slider works in the player's own units: View reports SliderPosition on this scale and
    // Seek takes the raw slider value.
    tbPFLPosition->setRange(0, TPFLPlayer::kSliderMax);
    tbPFLPosition->setPageStep(10);
    tbPFLPosition->setTickInterval(20);
    tbPFLPosition->setTickPosition(QSlider::TicksBelow);
    layout->addWidget(tbPFLPosition, 1);

    auto* bottom = new QWidget(MainPanel());
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    btnPFLStart = NewButton(QStringLiteral("icons8\\play_2x"), _("Start playback"));
    btnPFLPause = NewButton(QStringLiteral("icons8\\pause_2x"), _("Pause playback"));
    btnPFLEndMon = NewButton(QStringLiteral("icons8\\end_2x"), _("Jump to the end of the item"));
    btnPFLClose = NewButton(QStringLiteral("icons8\\eject_2x"), _("Close item"));
    // A button group is exclusive by default, so checking start releases pause and the other way
    // round. Jump-to-end and close stay outside it, as they are plain push actions.
    auto* group = new QButtonGroup(this);
    group->addButton(btnPFLStart);
    group->addButton(btnPFLPause);
    pnlPFLTime = new QLabel(bottom);
    pnlPFLTime->setObjectName(QStringLiteral("pnlPFLTime"));
    pnlPFLTime->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlPFLTime->setAlignment(Qt::AlignCenter);
    for (QToolButton* button : { btnPFLStart, btnPFLPause, btnPFLEndMon })
        row->addWidget(button);
    row->addWidget(pnlPFLTime, 1);
    row->addWidget(btnPFLClose);
    layout->addWidget(bottom);

    connect(btnPFLStart, &QToolButton::clicked, this, [this] {
        fPlayer.Start();
        UpdatePFLControls();
    });
    connect(btnPFLPause, &QToolButton::clicked, this, [this] {
        fPlayer.Pause();
        UpdatePFLControls();
    });
    connect(btnPFLEndMon, &QToolButton::clicked, this, [this] { fPlayer.EndMon(); });
    connect(btnPFLClose, &QToolButton::clicked, this, [this] {
        fPlayer.Close();
        UpdatePFLControls();
    });
    // valueChanged fires for setValue as well as for the user's moves; tbPFLPositionChange has to
    // tell the two apart.
    connect(tbPFLPosition, &QSlider::valueChanged, this,
        [this](int iValue) { tbPFLPositionChange(iValue); });

    timPFL = new QTimer(this);
    timPFL->setInterval(100);
    connect(timPFL, &QTimer::timeout, this, [this] { timPFLTimer(); });
    timPFL->start();
    UpdatePFLControls();
}

TPFLToolWindowForm::~TPFLToolWindowForm()
{
    // The drop callback captures this window and plays through fPlayer, so the target goes first,
    // while both still exist.
    delete fDropTarget;
    fDropTarget = nullptr;
}

QToolButton* TPFLToolWindowForm::NewButton(const QString& iImage, const QString& iHint)
{
    auto* button = new QToolButton(MainPanel());
    button->setAutoRaise(true);
    button->setToolTip(iHint);
    button->setAccessibleName(iHint);
    button->setIcon(TSVGCache::Program().GetIcon(iImage));
    button->setIconSize(QSize(22, 22));
    return button;
}

void TPFLToolWindowForm::showEvent(QShowEvent* iEvent)
{
    TBaseToolWindowForm::showEvent(iEvent);
    // A window can be shown many times; the target from the first time is kept.
    if (fDropTarget)
        return;
    fDropTarget = new TPlaylistDropTarget(Instance(), this);
    fDropTarget->SetOnCanDrop(
        [](TPlaylistDropTarget*, const Ref<IPlaylist>& iItems, bool& ioAccept) {
            // Exactly one item is accepted while dragging from outside. Several items can be
            // combined just on the other route, through dropEvent and ItemForDrop.
            ioAccept = iItems && iItems->GetCount() == 1;
        });
    fDropTarget->SetOnDrop([this](TPlaylistDropTarget*, const Ref<IPlaylist>& iItems) {
        if (iItems && iItems->GetCount() > 0)
            PlayInPFL(iItems->GetItem(0));
    });
}

void TPFLToolWindowForm::PlayInPFL(const Ref<IPlaylistItem>& iItem)
{
    // This runs inside event handlers, and exceptions must not escape into Qt's event loop. A
    // failure therefore ends as a warning in the log, and the controls are refreshed afterwards in
    // either case.
    try {
        fPlayer.PlayInPFL(iItem);
    } catch (const std::exception& e) {
        LogGUIWarning(
            Instance(), QStringLiteral("PFL player: %1").arg(QString::fromUtf8(e.what())));
    }
    UpdatePFLControls();
}

void TPFLToolWindowForm::UpdatePFLControls()
{
    // One snapshot serves all the controls, so buttons and time text describe the same moment.
    const TPFLPlayerView view = fPlayer.View();
    btnPFLStart->setEnabled(view.StartEnabled);
    btnPFLPause->setEnabled(view.PauseEnabled);
    btnPFLClose->setEnabled(view.CloseEnabled);
    btnPFLEndMon->setEnabled(view.EndMonEnabled);
    tbPFLPosition->setEnabled(view.SliderEnabled);
    // setChecked has no effect on a button that is not checkable, so this has to come first.
    // Switching checkable off also releases a button that was down.
    btnPFLStart->setCheckable(view.StartEnabled);
    btnPFLPause->setCheckable(view.PauseEnabled);
    btnPFLStart->setChecked(view.StartDown);
    btnPFLPause->setChecked(view.PauseDown);
    pnlPFLTime->setText(view.Time);
    if (!fPlayer.SourceControl()) {
        // The old value is put back instead of false, because timPFLTimer calls this method with
        // the flag already set and still relies on it.
        const bool dontSeek = fDontSeek;
        fDontSeek = true;
        tbPFLPosition->setValue(0);
        fDontSeek = dontSeek;
    }
}

void TPFLToolWindowForm::timPFLTimer()
{
    // Without the flag, each tick that moves the slider would come back as a seek: going from 40
    // to 41 would make the player jump to the position it has just reported.
    fDontSeek = true;
    const TPFLPlayerView view = fPlayer.View();
    // With the slider disabled its position is left alone here; UpdatePFLControls returns it to
    // zero once the player has no source.
    if (view.SliderEnabled)
        tbPFLPosition->setValue(view.SliderPosition);
    UpdatePFLControls();
    fDontSeek = false;
}

void TPFLToolWindowForm::tbPFLPositionChange(int iValue)
{
    if (fDontSeek)
        return;
    fPlayer.Seek(iValue);
}

void TPFLToolWindowForm::dragEnterEvent(QDragEnterEvent* iEvent)
{
    dragMoveEvent(iEvent);
}

void TPFLToolWindowForm::dragMoveEvent(QDragMoveEvent* iEvent)
{
    // The answer is worked out again at each move, and dragEnterEvent shares it, so entering and
    // moving follow the same rule.
    if (TPFLPlayer::CanDrop(DraggedListPlaylist(iEvent->mimeData(), this)))
        iEvent->acceptProposedAction();
    else
        iEvent->ignore();
}

void TPFLToolWindowForm::dropEvent(QDropEvent* iEvent)
{
    const Ref<IPlaylist> items = DraggedListPlaylist(iEvent->mimeData(), this);
    // The playlist is fetched anew from the drag data and may be missing or empty, in which case
    // the drop is refused and the current item plays on.
    if (!items || items->GetCount() == 0) {
        iEvent->ignore();
        return;
    }
    // The drop is accepted before playing starts, so an item that then fails to play still counts
    // as dropped and leaves a log entry.
    iEvent->acceptProposedAction();
    PlayInPFL(fPlayer.ItemForDrop(items, iEvent->modifiers().testFlag(Qt::ShiftModifier)));
}
