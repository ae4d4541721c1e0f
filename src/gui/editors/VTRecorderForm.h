#pragma once

// TVTRecorderForm: the voice-track recorder window ("Voice Track Recorder"). Three rows,
// player A, player B and the microphone M, each with its waveform, level meter, time and
// buttons; A and B have a volume slider (top = 0 dB) and a progress bar; below them the
// take list, the title of the voice track and EDIT, SAVE and CANCEL. The window renders
// its presenter (TVTRecorderPresenter) and forwards the buttons and sliders to it; its
// 100 ms timers refresh the times and ride the volume envelopes while a take runs.
//
// CreateVTRecorderForm admits one recorder at a time in a process. CANCEL asks first when
// takes exist or a recording runs ("Show cancel confirmation").
//
// GUI thread.

#include "gui/framework/BaseInstanceForm.h"

#include "gui/editors/VTRecorderPresenter.h"

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPainter;
class QRect;
class QLineEdit;
class QSlider;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class IAudioSource;
class IBassRecordDevice;
class TMixEditorForm;
class TPeakmeter;
class TVTTakeRecorder;
struct TVTTake;
class TWaveformDisplay;

class TVTRecorderForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TVTRecorderForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB);
    ~TVTRecorderForm() override;

    TVTRecorderPresenter& Presenter() { return *fPresenter; }
    // The takes and, after SAVE, the results (FinalItemA, FinalItemB, FinalItemMic,
    // FinalItemVT).
    TVTTakeRecorder& Takes() { return *fTakes; }
    // Fired by SAVE after the results are set, before the window closes.
    std::function<void()> OnSuccess;
    // Asked before SAVE discards other takes; the default asks with a message box
    // (default answer Yes).
    std::function<bool(const QString& iQuestion)> OnConfirmSave;
    // Asked before CANCEL closes a window with takes or a running recording; the default
    // asks with a message box (default answer No).
    std::function<bool(const QString& iQuestion)> OnConfirm;
    // EDIT opened the mix editor on the focused take, before it shows modally.
    std::function<void(TMixEditorForm& iEditor)> OnEditorOpen;
    // The window closed by SAVE (true) or CANCEL (false).
    std::function<void(bool iSaved)> OnClosed;

    // Refreshes buttons, times and bars (what the timer does).
    void UpdateControls();
    void TimerStep();
    // Whether CANCEL may close now.
    bool ConfirmCancel();

    std::array<QLabel*, 2> lblTitle {};
    std::array<QLabel*, 3> pnlTime {};
    std::array<QWidget*, 2> pbProgressBar {};
    std::array<QSlider*, 2> tbVolume {};
    std::array<QToolButton*, 2> btnPlayerStart {};
    std::array<QToolButton*, 2> btnPlayerStop {};
    std::array<QToolButton*, 2> btnPlayerFadeOut {};
    std::array<TWaveformDisplay*, 2> fWaveform {};
    std::array<TPeakmeter*, 3> fPeakmeter {};
    QToolButton* btnRecordStart = nullptr;
    QToolButton* btnRecordStop = nullptr;
    QToolButton* btnRecordCancel = nullptr;
    QWidget* pbWaveformMic = nullptr;
    QTreeWidget* vstTakes = nullptr;
    QStatusBar* sbStatus = nullptr;
    QLineEdit* edTitle = nullptr;
    QToolButton* btnEdit = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* btnCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* iEvent) override;

private:
    QWidget* MakePlayerRow(TVTSlot iSlot);
    QWidget* MakeMicRow();
    void Cancel();
    void Save();
    // EDIT: the focused take in the mix editor, modally; its changes are the take's.
    void Edit();
    TVTTake* FocusedTake() const;
    void SetUpRecordDevice();
    void ShowTakes();
    void PaintMicWaveform(QPainter& iCanvas, const QRect& iRect);

    std::unique_ptr<TVTRecorderPresenter> fPresenter;
    std::unique_ptr<TVTTakeRecorder> fTakes;
    Ref<IBassRecordDevice> fRecordDevice;
    Ref<IAudioSource> fMonitorSource;
    QTimer* timTimer = nullptr;
    QTimer* timEnvelope = nullptr;
    bool fClosing = false;
    bool fSaved = false;
};

// The one recorder of the process: EMessage "Voice tracking is already active, please
// close all dialogs first." while another exists.
TVTRecorderForm* CreateVTRecorderForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB);
