#pragma once

// TPlaybackForm: the window of one playlist on air, embedded in the main window: from top
// to bottom the control bar (ASSIST/AUTO, STOP, PLAY, NEXT, the next event, the end time or
// duration box, auto float, the edit-bar switch and the move buttons), the edit bar with a
// waveform strip of the selected item (hidden until the EditBar button shows it) and the
// playlist view, which fills the rest. The control bar docks at the bottom with the
// control-bar option Bottom. What the bars show and do comes from its presenter
// (TPlaybackFormPresenter); the window renders it, refreshes it every 100 ms, and hands the
// view's events to the main form through OnMixEditor, OnPlaylistContentCommand and
// OnSelectionChange.
//
// Skin: sections "PlaylistToolbar" and "PlaylistToolbar<n>" (n: the playlist's index from
// 0), the numbered one winning: the control bar's keys, and the edit-bar buttons' skins
// with no prefix (all four) and behind their keys ("EditTimingColor"). Main thread only.

#include "gui/playout/PlaybackFormTypes.h"
#include "gui/playout/playlistview/PlaylistViewHost.h"

#include "gui/framework/BaseInstanceForm.h"

#include <QIcon>
#include <QList>

#include <functional>
#include <memory>

class IPlaybackControl;
class IPlaylist;
class IWaveformStrip;
class QMenu;
class QPlainTextEdit;
class QLineEdit;
class QTimeEdit;
class QTimer;
class TALButtonSkin;
class TALGraphicButton;
class TPlaybackFormPresenter;
class TPlaybackTreeView;
template <class T> class TALButtonToolbarController;

class TPlaybackForm : public TBaseInstanceForm, private IPlaylistViewEvents {
    Q_OBJECT
public:
    using TMixEditorEvent = std::function<void(
        TPlaybackForm* iSender, const Ref<IPlaylist>& iItems, bool iZoomToFirstMixpoint)>;
    using TPlaylistContentCommandEvent
        = std::function<void(TPlaybackForm* iSender, TPlaylistContentCommand iCommand)>;

    TPlaybackForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaybackControl>& iPlaybackControl);
    ~TPlaybackForm() override;

    TPlaybackTreeView* TreeView() const { return fTreeView; }
    TPlaybackFormPresenter& Presenter() const { return *fPresenter; }
    const Ref<IPlaybackControl>& PlaybackControl() const;
    void SetOnMixEditor(TMixEditorEvent iEvent) { fOnMixEditor = std::move(iEvent); }
    void SetOnPlaylistContentCommand(TPlaylistContentCommandEvent iEvent)
    {
        fOnPlaylistContentCommand = std::move(iEvent);
    }
    void SetOnSelectionChange(std::function<void(TPlaybackForm*)> iEvent)
    {
        fOnSelectionChange = std::move(iEvent);
    }
    // The view asks for the focused item's properties.
    void SetOnEditItem(std::function<void(TPlaybackForm*)> iEvent)
    {
        fOnEditItem = std::move(iEvent);
    }

    // The controls, for tests and the main form's layout.
    TALButtonToolbarController<TControlBarButton2>& ControlBar() const { return *fControlBar; }
    QWidget* ControlBarPanel() const { return fControlBarPanel; }
    QWidget* EditBarPanel() const { return fEditBarPanel; }
    QWidget* WaveformPanel() const { return fWaveformPanel; }
    IWaveformStrip* Waveform() const { return fWaveform; }
    TALGraphicButton* EditBarButton(TEditBarButton iButton) const
    {
        return fEditBarButtons[static_cast<int>(iButton)];
    }
    QTimeEdit* FixTimeEdit() const { return fFixTime; }
    QTimeEdit* DurationEdit() const { return fDuration; }
    QPlainTextEdit* CommentEdit() const { return fComment; }
    QLineEdit* EndTypeEdit() const { return fEndType; }
    QMenu* TimingMenu() const { return fTimingMenu; }
    // Runs one 100 ms tick now.
    void TimerTick();
    // Brings every control in line with the presenter.
    void UpdateControls();

protected:
    void DoLoadSkin() override;

private:
    // IPlaylistViewEvents
    void OptionsChange() override;
    void EditItem() override
    {
        if (fOnEditItem)
            fOnEditItem(this);
    }
    void MixEditor(const Ref<IPlaylist>& iPlaylist, int iMode) override;
    void PlaylistContentCommand(TPlaylistContentCommand iCommand) override;

    void BuildEditBar();
    void ControlBarButtonClick(TControlBarButton2 iButton, Qt::KeyboardModifiers iShift);
    void Moved(const Ref<IPlaylistItem>& iItem);
    void UpdateEditBar();

    std::unique_ptr<TPlaybackFormPresenter> fPresenter;
    QWidget* fControlBarPanel = nullptr;
    QWidget* fMainPanel = nullptr;
    QWidget* fEditBarPanel = nullptr;
    QWidget* fWaveformPanel = nullptr;
    TPlaybackTreeView* fTreeView = nullptr;
    IWaveformStrip* fWaveform = nullptr;
    std::unique_ptr<TALButtonToolbarController<TControlBarButton2>> fControlBar;
    TALGraphicButton* fEditBarButtons[kEditBarButtonCount] {};
    std::unique_ptr<TALButtonSkin> fEditBarButtonSkin[kEditBarButtonCount];
    QTimeEdit* fFixTime = nullptr;
    QTimeEdit* fDuration = nullptr;
    QPlainTextEdit* fComment = nullptr;
    QLineEdit* fEndType = nullptr;
    QMenu* fTimingMenu = nullptr;
    // One image per timing.
    QList<QIcon> fTimingImages;
    QTimer* fTimer = nullptr;
    bool fUpdating = false;
    TMixEditorEvent fOnMixEditor;
    TPlaylistContentCommandEvent fOnPlaylistContentCommand;
    std::function<void(TPlaybackForm*)> fOnSelectionChange;
    std::function<void(TPlaybackForm*)> fOnEditItem;
};
