#pragma once

// TMixEditorForm: the "Mix Editor" window, in which the transitions between consecutive
// playlist items are edited and auditioned: the multi-waveform editor fills it, below it a
// row of 17 cue buttons for the selected item (an unset position is dragged onto the
// editor to set it, a set one plays from there), and the toolbar (pause, play, elapsed and
// total time, jump to the previous or next mix point, zoom, undo, redo, OK, Cancel). What
// it shows and does comes from its presenter (TMixEditorPresenter); the window renders it,
// refreshes the times every 100 ms and hands it the messages of its queue (the playlist's
// changes and the remote controller's EXECUTE commands). The space bar plays or pauses.
//
// "MIXEDITOR_SHOW" and "MIXEDITOR_HIDE" are broadcast when it is shown and hidden. As a
// window of its own it keeps its placement under "MixEditor"; the editor's vertical zoom
// is kept in "preferences"/"MixEditor"/"VerticalZoom". Embedded (in a tool window) it has
// no OK and Cancel. Skin: "MixEditorToolbar" for the toolbar, the editor's sections for the
// waveforms. Main thread only.

#include "gui/editors/MixEditorPresenter.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/MixEditorWindow.h"
#include "gui/framework/ModalState.h"

#include <array>
#include <memory>

class QTimer;
class TALButtonSkin;
class TALGraphicCueButton;
class TMultiWaveformEditor;
template <class T> class TALButtonToolbarController;

class TMixEditorForm : public TBaseInstanceForm, public IMixEditorWindow {
    Q_OBJECT
public:
    static const TFormClass& Class();

    TMixEditorForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TMixEditorForm() override;

    TMixEditorPresenter& Presenter() { return *fPresenter; }
    TMultiWaveformEditor* WaveformEditor() const { return fWaveformEditor; }
    TALButtonToolbarController<TMixEditorToolbarButton>& Toolbar() const { return *fToolbar; }
    TALGraphicCueButton* CueButton(TCuePositionType iType) const
    {
        return fCueButtons[static_cast<std::size_t>(iType)];
    }

    void SetMode(TWaveformEditorMode iMode) { fPresenter->SetMode(iMode); }
    void SetPlaylist(const Ref<IPlaylist>& iPlaylist) { fPresenter->SetPlaylist(iPlaylist); }
    void SetCustomizedFlag(bool iValue) { fPresenter->SetCustomizedFlag(iValue); }
    void SetEmbeddedMode(bool iValue) { fPresenter->SetEmbeddedMode(iValue); }
    void PlayFrom(double iPosition) { fPresenter->PlayFrom(iPosition); }
    void ZoomToFirstMixPoint() { fPresenter->ZoomToFirstMixPoint(); }
    void ToolbarButtonClick(TMixEditorToolbarButton iButton);

    // Shows the window application-modal until OK or Cancel (or its frame) closes it.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return fModal->Result(); }
    // IMixEditorWindow
    // A multi-playlist (a multitrack container's) is edited by its offsets.
    void SetMixPlaylist(const Ref<IPlaylist>& iPlaylist) override;
    void SetMixCustomizedFlag(bool iValue) override { SetCustomizedFlag(iValue); }
    void ZoomMixToFirstMixPoint() override { ZoomToFirstMixPoint(); }
    bool ShowMixModal() override { return ShowModal() == mrOk; }
    void SetMixEmbeddedMode(bool iValue) override { SetEmbeddedMode(iValue); }

    // Refreshes the toolbar and the cue buttons (the 100 ms timer does it too).
    void UpdateControls();

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void RestorePlacement() override;
    void DoLoadSkin() override;
    // The toolbar's images follow the skin mode.
    void SkinChanged() override;
    void hideEvent(QHideEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void RunReporting(const std::function<void()>& iAction);
    void UpdateTimes();

    std::unique_ptr<TMixEditorPresenter> fPresenter;
    TMultiWaveformEditor* fWaveformEditor = nullptr;
    QWidget* pnlWaveform = nullptr;
    QWidget* gpCuePositions = nullptr;
    QWidget* pnlToolbar = nullptr;
    std::unique_ptr<TALButtonToolbarController<TMixEditorToolbarButton>> fToolbar;
    std::array<TALGraphicCueButton*, kCuePositionTypeCount> fCueButtons {};
    std::array<std::unique_ptr<TALButtonSkin>, kCuePositionTypeCount> fCueButtonSkins;
    QTimer* timTimer = nullptr;
    TModalState* fModal = nullptr;
};
