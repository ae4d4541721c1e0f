/*
 * Builds the voice-track recorder window and ties it to two helpers: the presenter, which runs
 * actions and commands and reports the state of the controls, and the take recorder, which keeps
 * the takes. Player and record buttons send actions; the presenter answers through callbacks, and
 * the window then copies its state into the widgets or edits, saves or cancels. EDIT and SAVE work
 * on the take whose row is current. One timer refreshes times and bars, a second one drives the
 * volume envelope. CreateVTRecorderForm claims the recorder for the window, and the destructor
 * gives the claim back.
 */
#include "gui/editors/VTRecorderForm.h"

#include "gui/editors/MixEditorForm.h"
#include "gui/editors/MultiWaveformEditor.h"
#include "gui/editors/VTGUITools.h"
#include "gui/editors/VTIntf.h"
#include "gui/editors/VTTakeRecorder.h"
#include "gui/editors/WaveformSkin.h"
#include "gui/editors/WaveformDisplay.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"
#include "gui/framework/QtColor.h"
#include "gui/widgets/Peakmeter.h"
#include "gui/widgets/ProgressBar.h"

#include "playout/SourceControlIntf.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"
#include "audio/BassRecordDeviceIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"

#include "core/Translate.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Paints a progress bar or the mic waveform through a callback of the window.
class TPaintBox : public QWidget {
public:
    TPaintBox(QWidget* iParent, std::function<void(QPainter&, const QRect&)> iPaint)
        : QWidget(iParent)
        , fPaint(std::move(iPaint))
    {
    }
    // May stay empty. It gets the width alone, so a change of height reports the same width once
    // more.
    std::function<void(int iWidth)> OnResize;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Called without a test, so a paint box needs a real callback: calling an empty
        // std::function throws.
        fPaint(painter, rect());
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (OnResize)
            OnResize(width());
    }

private:
    std::function<void(QPainter&, const QRect&)> fPaint;
};

QToolButton* NewButton(QWidget* iParent, const QString& iText, const QString& iName)
{
    auto* button = new QToolButton(iParent);
    button->setText(iText);
    button->setObjectName(iName);
    // Needed by ShowState: Qt ignores setChecked on a button that is not checkable.
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumWidth(64);
    return button;
}

// The big letter at the start of a row.
QLabel* NewRowName(QWidget* iParent, const QString& iText)
{
    auto* name = new QLabel(iText, iParent);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    name->setMinimumWidth(32);
    return name;
}

// The button shows its paint state (active or not) as checked; clicks never toggle it.
void ShowState(QToolButton* iButton, bool iEnabled, bool iActive)
{
    iButton->setEnabled(iEnabled);
    iButton->setChecked(iActive);
}

} // namespace

TVTRecorderForm* CreateVTRecorderForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB)
{
    // No result is read here, so only an exception can refuse the opening; coming first, it does
    // so before a window is built. The claim follows the finished constructor, so a constructor
    // that throws leaves no claim behind.
    TVTRecorderPresenter::CheckFree();
    auto* form = new TVTRecorderForm(iOwner, iInstance, iItemA, iItemB);
    TVTRecorderPresenter::Claim(form);
    return form;
}

// The take recorder is given the presenter by reference, so the presenter must exist first. The
// language initializes members in the order of their declaration in the class, not in the order of
// this list; keep both in step.
TVTRecorderForm::TVTRecorderForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB)
    : TBaseInstanceForm(iOwner, iInstance)
    , fPresenter(std::make_unique<TVTRecorderPresenter>(iInstance, iItemA, iItemB))
    , fTakes(std::make_unique<TVTTakeRecorder>(iInstance, *fPresenter))
{
    setWindowTitle(_("Voice Track Recorder"));
    setObjectName(QStringLiteral("VTRecorder"));
    resize(784, 606);
    auto* layout = new QVBoxLayout(this);
    // The player rows come before the microphone row, because MakeMicRow copies the font of player
    // A's time label.
    layout->addWidget(MakePlayerRow(slotA), 1);
    layout->addWidget(MakePlayerRow(slotB), 1);
    layout->addWidget(MakeMicRow(), 1);

    vstTakes = new QTreeWidget(this);
    vstTakes->setColumnCount(3);
    vstTakes->setHeaderLabels({ _("Take"), _("Duration"), QString() });
    vstTakes->setRootIsDecorated(false);
    vstTakes->header()->setStretchLastSection(true);
    layout->addWidget(vstTakes, 1);

    auto* bottom = new QHBoxLayout;
    auto* titleLabel = new QLabel(_("Title:"), this);
    edTitle = new QLineEdit(fPresenter->DefaultTitle(), this);
    titleLabel->setBuddy(edTitle);
    bottom->addWidget(titleLabel);
    bottom->addWidget(edTitle, 1);
    btnEdit = NewButton(this, _("EDIT"), QStringLiteral("btnEdit"));
    btnSave = NewButton(this, _("SAVE"), QStringLiteral("btnSave"));
    btnCancel = NewButton(this, _("CANCEL"), QStringLiteral("btnCancel"));
    btnCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QToolButton* button : { btnEdit, btnSave, btnCancel })
        bottom->addWidget(button);
    layout->addLayout(bottom);
    sbStatus = new QStatusBar(this);
    sbStatus->setSizeGripEnabled(false);
    layout->addWidget(sbStatus);

    connect(btnEdit, &QToolButton::clicked, this,
        [this] { fPresenter->Execute(QStringLiteral("VT EDIT")); });
    connect(btnSave, &QToolButton::clicked, this,
        [this] { fPresenter->Execute(QStringLiteral("VT SAVE")); });
    connect(btnCancel, &QToolButton::clicked, this, [this] { Cancel(); });
    connect(vstTakes, &QTreeWidget::itemDoubleClicked, this,
        [this] { fPresenter->Execute(QStringLiteral("VT EDIT")); });

    // From here on a callback can reach UpdateControls, which touches both player rows, the
    // microphone row, the take list, the bottom buttons and the status bar. All of them must be
    // built above this line.
    fPresenter->OnChanged = [this] { UpdateControls(); };
    fPresenter->OnSave = [this] { Save(); };
    fPresenter->OnEdit = [this] { Edit(); };
    fTakes->OnTakesChanged = [this] { ShowTakes(); };
    fTakes->OnProcess = [this](const TVTTakeRecorder::TWork& iWork) {
        TProgressFormIndicator progress(Instance(), _("Processing..."), true, acAlways, this);
        progress.Run(iWork);
    };
    fTakes->OnError = [this](const QString& iMessage) { ShowErrorBox(this, iMessage); };
    // EDIT and SAVE depend on the current row, so a change of row refreshes the controls.
    connect(vstTakes, &QTreeWidget::currentItemChanged, this, [this] { UpdateControls(); });
    SetUpRecordDevice();
    fPresenter->OnCancel = [this] { Cancel(); };
    // setValue emits valueChanged if the position differs, so a position set by the presenter
    // comes back to it through SliderMoved. Setting the same position again emits nothing, which
    // ends the round trip.
    fPresenter->OnSliderPosition
        = [this](TVTSlot iSlot, int iPosition) { tbVolume[iSlot]->setValue(iPosition); };

    timTimer = new QTimer(this);
    timTimer->setInterval(100);
    connect(timTimer, &QTimer::timeout, this, [this] { TimerStep(); });
    timTimer->start();
    timEnvelope = new QTimer(this);
    timEnvelope->setInterval(100);
    connect(timEnvelope, &QTimer::timeout, this, [this] { fPresenter->RideEnvelope(); });
    timEnvelope->start();

    // The zero timers fire from the event loop, so the boxes open after the constructor has
    // returned instead of holding it up half way. With the window as context, a timer still
    // pending when the window is destroyed is dropped.
    for (const QString& error : fPresenter->Errors())
        QTimer::singleShot(0, this, [this, error] { ShowErrorBox(this, error); });
    UpdateControls();
}

TVTRecorderForm::~TVTRecorderForm()
{
    // The reverse of the building order: the take recorder was built on the presenter, so it goes
    // first. It also holds the function that records from the device, so it is gone before the
    // device is released below.
    fTakes.reset();
    fPresenter.reset();
    // The microphone monitor stops before its input goes.
    if (fMonitorSource) {
        fMonitorSource->Stop();
        fMonitorSource = nullptr;
    }
    if (fRecordDevice)
        fRecordDevice->Release();
    TVTRecorderPresenter::Unclaim(this);
}

// Serves both players: the widgets go into arrays indexed by the slot, and the handlers capture
// the slot by value. The grid columns are the letter, the title above the waveform, the peak
// meter, the volume slider, and the time with progress bar and buttons.
QWidget* TVTRecorderForm::MakePlayerRow(TVTSlot iSlot)
{
    auto* row = new QWidget(this);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    const TVTSlotData& slot = fPresenter->Slot(iSlot);
    grid->addWidget(
        NewRowName(row, iSlot == slotA ? QStringLiteral("A") : QStringLiteral("B")), 0, 0, 2, 1);

    lblTitle[iSlot] = new QLabel(fPresenter->Title(iSlot), row);
    lblTitle[iSlot]->setVisible(fPresenter->ShowTitles());
    grid->addWidget(lblTitle[iSlot], 0, 1);
    fWaveform[iSlot] = new TWaveformDisplay(row, Instance());
    fWaveform[iSlot]->Presenter().OnGetPosition
        = [this, iSlot] { return fPresenter->WaveformPosition(iSlot); };
    fWaveform[iSlot]->Presenter().OnSetPosition
        = [this, iSlot](double iSeconds) { fPresenter->SetWaveformPosition(iSlot, iSeconds); };
    // A slot may lack its item or its source control. The row is built all the same, with no item
    // in the waveform and no level info in the meter, so the rest of the window can use the
    // widgets without testing for null.
    if (slot.ClonedItem)
        fWaveform[iSlot]->SetItem(slot.ClonedItem);
    grid->addWidget(fWaveform[iSlot], 1, 1);

    fPeakmeter[iSlot] = new TPeakmeter(row, Instance());
    fPeakmeter[iSlot]->SetOrientation(poVertical);
    fPeakmeter[iSlot]->setFixedWidth(24);
    if (slot.SourceControl)
        fPeakmeter[iSlot]->SetLevelInfo(slot.SourceControl->GetLevelInfo());
    grid->addWidget(fPeakmeter[iSlot], 0, 2, 2, 1);

    tbVolume[iSlot] = new QSlider(Qt::Vertical, row);
    tbVolume[iSlot]->setRange(0, TVTRecorderPresenter::kVolumeMax);
    // 0 at the top: the slider is drawn inverted so that its minimum sits up there.
    tbVolume[iSlot]->setInvertedAppearance(true);
    // Keys and mouse wheel are turned round along with the drawing: up lowers the value and so
    // still moves the handle up, towards 0.
    tbVolume[iSlot]->setInvertedControls(true);
    tbVolume[iSlot]->setTickInterval(6);
    tbVolume[iSlot]->setTickPosition(QSlider::TicksRight);
    tbVolume[iSlot]->setObjectName(
        iSlot == slotA ? QStringLiteral("tbVolumeA") : QStringLiteral("tbVolumeB"));
    grid->addWidget(tbVolume[iSlot], 0, 3, 2, 1);
    // Runs for moves by the user and for positions set by the presenter alike. The hint is read
    // after SliderMoved, so that it tells the new volume.
    connect(tbVolume[iSlot], &QSlider::valueChanged, this, [this, iSlot](int iValue) {
        fPresenter->SliderMoved(iSlot, iValue);
        tbVolume[iSlot]->setToolTip(fPresenter->VolumeHint(iSlot));
    });

    auto* right = new QVBoxLayout;
    pnlTime[iSlot] = new QLabel(QStringLiteral("00:00:00"), row);
    QFont timeFont = pnlTime[iSlot]->font();
    timeFont.setPointSizeF(timeFont.pointSizeF() * 1.4);
    timeFont.setBold(true);
    pnlTime[iSlot]->setFont(timeFont);
    pnlTime[iSlot]->setAlignment(Qt::AlignCenter);
    right->addWidget(pnlTime[iSlot]);
    // Slot and options are read again at each paint, so a changed option shows with the next
    // repaint. Without an item or a module the bar stays empty.
    pbProgressBar[iSlot] = new TPaintBox(row, [this, iSlot](QPainter& iCanvas, const QRect& iRect) {
        const TVTSlotData& s = fPresenter->Slot(iSlot);
        if (!s.ClonedItem || !fPresenter->Module())
            return;
        DrawProgressBar(s.ClonedItem, Instance(), s.Source, false,
            fPresenter->Module()->GetProgressBarOptions(), SkinManager().get(),
            TProgressBarSkin::CreateDefault(), iRect, iCanvas);
    });
    pbProgressBar[iSlot]->setFixedHeight(10);
    right->addWidget(pbProgressBar[iSlot]);
    auto* buttons = new QHBoxLayout;
    const QString letter = iSlot == slotA ? QStringLiteral("A") : QStringLiteral("B");
    btnPlayerStart[iSlot]
        = NewButton(row, _("START"), QStringLiteral("btnPlayer%1Start").arg(letter));
    btnPlayerStop[iSlot] = NewButton(row, _("STOP"), QStringLiteral("btnPlayer%1Stop").arg(letter));
    btnPlayerFadeOut[iSlot]
        = NewButton(row, _("FADE"), QStringLiteral("btnPlayer%1FadeOut").arg(letter));
    for (QToolButton* button :
        { btnPlayerStart[iSlot], btnPlayerStop[iSlot], btnPlayerFadeOut[iSlot] })
        buttons->addWidget(button);
    right->addLayout(buttons);
    right->addStretch();
    grid->addLayout(right, 0, 4, 2, 1);
    grid->setColumnStretch(1, 1);

    // The handlers below reach the other two actions by adding to the start action, so
    // TVTRecorderAction must list start, fade out and stop of a player next to each other in this
    // order. For player B, FADE sends raPlayerBStart + 1 and STOP sends raPlayerBStart + 2.
    // Reordering the enumeration would give the buttons other actions without an error from the
    // compiler.
    const TVTRecorderAction base = iSlot == slotA ? raPlayerAStart : raPlayerBStart;
    connect(btnPlayerStart[iSlot], &QToolButton::clicked, this,
        [this, base] { fPresenter->ExecuteAction(base); });
    connect(btnPlayerFadeOut[iSlot], &QToolButton::clicked, this,
        [this, base] { fPresenter->ExecuteAction(static_cast<TVTRecorderAction>(base + 1)); });
    connect(btnPlayerStop[iSlot], &QToolButton::clicked, this,
        [this, base] { fPresenter->ExecuteAction(static_cast<TVTRecorderAction>(base + 2)); });
    return row;
}

QWidget* TVTRecorderForm::MakeMicRow()
{
    auto* row = new QWidget(this);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(NewRowName(row, QStringLiteral("M")), 0, 0);
    auto* mic = new TPaintBox(
        row, [this](QPainter& iCanvas, const QRect& iRect) { PaintMicWaveform(iCanvas, iRect); });
    // The take recorder is told the width because PaintMicWaveform draws one peak per pixel
    // column.
    mic->OnResize = [this](int iWidth) { fTakes->ResizeMicWaveform(iWidth); };
    pbWaveformMic = mic;
    pbWaveformMic->setMinimumHeight(40);
    grid->addWidget(pbWaveformMic, 0, 1);
    // Index 2, behind the two player slots, stands for the microphone in fPeakmeter and pnlTime.
    // The meter gets its level info later, in SetUpRecordDevice; without a record device it stays
    // without one.
    fPeakmeter[2] = new TPeakmeter(row, Instance());
    fPeakmeter[2]->SetOrientation(poVertical);
    fPeakmeter[2]->setFixedWidth(24);
    grid->addWidget(fPeakmeter[2], 0, 2);
    auto* right = new QVBoxLayout;
    pnlTime[2] = new QLabel(QStringLiteral("--"), row);
    pnlTime[2]->setFont(pnlTime[slotA]->font());
    pnlTime[2]->setAlignment(Qt::AlignCenter);
    right->addWidget(pnlTime[2]);
    auto* buttons = new QHBoxLayout;
    btnRecordStart = NewButton(row, _("REC"), QStringLiteral("btnRecordStart"));
    btnRecordStop = NewButton(row, _("STOP"), QStringLiteral("btnRecordStop"));
    btnRecordCancel = NewButton(row, _("CANCEL"), QStringLiteral("btnRecordCancel"));
    for (QToolButton* button : { btnRecordStart, btnRecordStop, btnRecordCancel })
        buttons->addWidget(button);
    right->addLayout(buttons);
    right->addStretch();
    grid->addLayout(right, 0, 3);
    grid->setColumnStretch(1, 1);
    connect(btnRecordStart, &QToolButton::clicked, this,
        [this] { fPresenter->ExecuteAction(raRecordStart); });
    connect(btnRecordStop, &QToolButton::clicked, this,
        [this] { fPresenter->ExecuteAction(raRecordStop); });
    connect(btnRecordCancel, &QToolButton::clicked, this,
        [this] { fPresenter->ExecuteAction(raRecordCancel); });
    return row;
}

// The presenter decides what is enabled or active. The window adds one condition it alone knows:
// EDIT and SAVE also need a current row, so with an empty list both stay disabled whatever the
// presenter says.
void TVTRecorderForm::UpdateControls()
{
    const TVTRecorderScreen screen = fPresenter->Screen();
    for (int n = slotA; n <= slotB; ++n) {
        const TVTPlayerRowState& row = screen.Players[n];
        tbVolume[n]->setEnabled(row.VolumeEnabled);
        ShowState(btnPlayerStart[n], row.StartEnabled, row.StartActive);
        ShowState(btnPlayerStop[n], row.StopEnabled, row.StopActive);
        ShowState(btnPlayerFadeOut[n], row.FadeOutEnabled, false);
    }
    ShowState(btnRecordStart, screen.RecordStartEnabled, screen.RecordActive);
    // The record button glows red while a take with playback runs, enabled or not.
    btnRecordStart->setStyleSheet(screen.RecordActive
            ? QStringLiteral("QToolButton { background-color: #c62828; color: #ffffff; }")
            : QString());
    ShowState(btnRecordStop, screen.RecordStopEnabled, false);
    ShowState(btnRecordCancel, screen.RecordCancelEnabled, false);
    const bool focused = vstTakes->currentItem() != nullptr;
    ShowState(btnEdit, screen.EditEnabled && focused, false);
    ShowState(btnSave, screen.SaveEnabled && focused, false);
    ShowState(btnCancel, screen.CancelEnabled, false);
    update();
    // Called directly, so that times and bars follow the new state without waiting up to 100 ms
    // for the timer.
    TimerStep();
}

// Runs on the timer and at the end of UpdateControls. Calling it often costs little painting,
// since update() only schedules a repaint and Qt merges several requests into one.
void TVTRecorderForm::TimerStep()
{
    const TVTRecorderTimes times = fPresenter->Times();
    pnlTime[slotA]->setText(times.PlayerA);
    pnlTime[slotB]->setText(times.PlayerB);
    pnlTime[2]->setText(times.Mic);
    sbStatus->showMessage(times.Memory);
    pbWaveformMic->update();
    for (QWidget* bar : pbProgressBar)
        bar->update();
}

// Returns true if the cancel may go ahead. It asks only when there is something to lose, a take or
// a running recording, and skips the question if the module's options lack vtoCancelConfirmation;
// without a module it asks. OnConfirm, when set, answers in place of the dialog.
bool TVTRecorderForm::ConfirmCancel()
{
    if (!fPresenter->HasTakes() && !fPresenter->IsRecording())
        return true;
    const Ref<IVTModule>& module = fPresenter->Module();
    if (module && !module->GetOptions().Contains(vtoCancelConfirmation))
        return true;
    const QString question = _("Cancel Voice Tracking? This will discard all recorded takes.");
    return OnConfirm ? OnConfirm(question) : ConfirmYesNo(question, false);
}

void TVTRecorderForm::Cancel()
{
    if (!ConfirmCancel())
        return;
    // Set before close(), because closeEvent would otherwise ask the same question a second time.
    fClosing = true;
    close();
}

void TVTRecorderForm::closeEvent(QCloseEvent* iEvent)
{
    // A close by the frame asks as CANCEL does; the window closes in any case.
    if (!fClosing)
        ConfirmCancel();
    fClosing = true;
    // Save sets fSaved before it closes the window, so the listener gets true after a save and
    // false after a cancel or a close by the frame.
    if (OnClosed)
        OnClosed(fSaved);
    iEvent->accept();
}

// Looks up the node "VT_Mic" twice, in the record routing for the microphone and in the playback
// routing for the monitor output. If the instance, the record routing or a fitting record device
// is missing, it returns without a message and the window opens with no microphone. A missing
// monitor output only leaves out the monitoring.
void TVTRecorderForm::SetUpRecordDevice()
{
    const Ref<IRecordAudioRouting> routing
        = Instance() ? Instance()->GetRecordRouting() : Ref<IRecordAudioRouting>();
    const Ref<IBassRecordDevice> device = routing
        ? Supports<IBassRecordDevice>(routing->GetRecordDevice(QStringLiteral("VT_Mic")))
        : Ref<IBassRecordDevice>();
    if (!device)
        return;
    const Ref<IPlaybackAudioRouting> playback
        = Instance() ? Instance()->GetPlaybackRouting() : Ref<IPlaybackAudioRouting>();
    const Ref<IPlaybackDevice> monitor
        = playback ? playback->GetPlaybackDevice(QStringLiteral("VT_Mic")) : nullptr;
    try {
        // Held open while the window exists, so the microphone's meter and format are there.
        device->Acquire();
        // Remembered right after Acquire and before the calls that may throw. The destructor
        // releases what is stored here, so a failed Acquire is not followed by a Release, and a
        // later failure still is.
        fRecordDevice = device;
        // The function captures its own reference to the device, so the device object lives as
        // long as the take recorder keeps the function.
        fTakes->SetRecordDevice(
            { device->GetSamplerate(), device->GetChannelCount(), device->GetSampleFormat() },
            [device](
                const Ref<IWritableFileData>& iData) { return device->RecordToFileData(iData); });
        fPeakmeter[2]->SetLevelInfo(device->GetLevelInfo());
        // The presenter hears the microphone on the monitor output while the window is open.
        if (monitor)
            fMonitorSource
                = StartVTMicMonitor(Instance(), monitor, Ref<IRecordDevice>(device.get()));
    } catch (const std::exception& e) {
        // Reached during construction, so the box is delayed by a zero timer. Whatever was set up
        // before the exception stays: if only the monitor fails to start, the take recorder
        // already has its device. Without a monitor the second ID in the text is empty.
        const QString text = _("Error setting up recording/monitoring on device %1 and %2: %3")
                                 .arg(Supports<IAudioDevice>(device)->GetID(),
                                     monitor ? Supports<IAudioDevice>(monitor)->GetID() : QString(),
                                     QString::fromUtf8(e.what()));
        QTimer::singleShot(0, this, [this, text] { ShowErrorBox(this, text); });
    }
}

void TVTRecorderForm::PaintMicWaveform(QPainter& iCanvas, const QRect& iRect)
{
    const TWaveformSkin skin;
    ISkinManager& manager = *SkinManager();
    iCanvas.fillRect(iRect, ToQColor(manager.GetEffectiveColor(skin.Color(wcBackground))));
    iCanvas.setPen(ToQColor(manager.GetEffectiveColor(skin.Color(wcNormal))));
    // Each peak becomes a vertical line around the middle. With a height of 42, h is 40 and half
    // is 20: a peak of 0.5 runs from 10 to 30. A peak of 0 would end at 20, but the lower bound of
    // h / 2 + 1 moves the end to 21, so silence still shows as a thin line.
    const int h = iRect.height() - 2;
    const double half = h / 2.0;
    const std::vector<float> peaks = fTakes->MicPeaks();
    // Peaks beyond the width are cut off at the right; if there are fewer peaks than pixels, the
    // rest keeps the background.
    const int columns = std::min(iRect.width(), static_cast<int>(peaks.size()));
    for (int i = 0; i < columns; ++i) {
        // The clamp bounds the coordinates: at 2 the line runs from -20 to 60 in the example
        // above, and the part outside the widget is not painted.
        const double p
            = std::clamp(static_cast<double>(peaks[static_cast<std::size_t>(i)]), -2.0, 2.0);
        iCanvas.drawLine(i, static_cast<int>(std::lround(half * (1 - p))), i,
            std::max(static_cast<int>(std::lround(half * (1 + p))), h / 2 + 1));
    }
}

// Rebuilds the whole list and makes the last take current, so that after a recording EDIT and SAVE
// apply to the new take without a click.
void TVTRecorderForm::ShowTakes()
{
    vstTakes->clear();
    QTreeWidgetItem* newest = nullptr;
    for (const auto& take : fTakes->Takes()) {
        newest = new QTreeWidgetItem(vstTakes);
        newest->setText(0, _("Take %1").arg(take->TakeNo));
        newest->setText(
            1, FormatTimeValue(QStringLiteral("hh:n!nn:ss"), true, take->ItemMic->GetDuration()));
        // The row keeps the number of the take, not a pointer, so a row can never refer to a take
        // that has been deleted; FocusedTake looks the number up again.
        newest->setData(0, Qt::UserRole, take->TakeNo);
    }
    if (newest) {
        vstTakes->setCurrentItem(newest);
        vstTakes->scrollToItem(newest);
    }
    // Needed for the empty list too, where no row is made current.
    UpdateControls();
}

// Null if no row is current; Edit and Save test for it before they use the take.
TVTTake* TVTRecorderForm::FocusedTake() const
{
    const QTreeWidgetItem* current = vstTakes->currentItem();
    return current ? fTakes->FindTake(current->data(0, Qt::UserRole).toInt()) : nullptr;
}

void TVTRecorderForm::Edit()
{
    // Tested here although btnEdit is disabled without a current row: a double click in the list
    // sends "VT EDIT" without looking at the button.
    const TVTTake* take = FocusedTake();
    if (!take || fPresenter->IsRecording())
        return;
    const TVTEditView view = fTakes->EditView(*take);
    // The editor lives on the stack until ShowModal returns. The zoom timer below may therefore
    // refer to it: it fires in the modal event loop, and with the editor as its context it is
    // dropped if the editor goes first. The view is copied into the handler.
    TMixEditorForm editor(this, Instance());
    editor.SetMode(wemPlaylistExpanded);
    editor.SetPlaylist(view.Playlist);
    // The zoom needs the editor's width: it is set once the window is laid out.
    if (view.Zoom)
        QTimer::singleShot(0, &editor,
            [&editor, view] { editor.WaveformEditor()->ZoomTo(view.Range, view.Left); });
    editor.PlayFrom(view.PlayFrom);
    // Must come before ShowModal, which returns only when the editor has been closed.
    if (OnEditorOpen)
        OnEditorOpen(editor);
    editor.ShowModal();
}

void TVTRecorderForm::Save()
{
    const TVTTake* take = FocusedTake();
    if (!take)
        return;
    // With a single take nothing else is discarded, so it is saved without a question. From two
    // takes on the option vtoSaveConfirmation decides, and without a module the question is asked.
    // A refusal leaves the window open and the takes as they are.
    const Ref<IVTModule>& module = fPresenter->Module();
    if (fTakes->Takes().size() > 1
        && (!module || module->GetOptions().Contains(vtoSaveConfirmation))) {
        const QString question
            = _("Use Take %1 and save? This will discard all other takes.").arg(take->TakeNo);
        if (!(OnConfirmSave ? OnConfirmSave(question) : ConfirmYesNo(question, true)))
            return;
    }
    // Saving comes before the flags and the close: if it throws, OnSuccess is not called, fSaved
    // stays false and the window stays open.
    fTakes->Save(*take, edTitle->text());
    if (OnSuccess)
        OnSuccess();
    // Both flags must be set before close(): closeEvent passes fSaved on to OnClosed, and fClosing
    // keeps it from asking whether to discard the takes just dealt with.
    fSaved = true;
    fClosing = true;
    close();
}
