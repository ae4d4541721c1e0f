#pragma once

// TMixEditorPresenter: what the mix editor shows and does, without widgets. It edits the
// items of a playlist in place on a multi-waveform editor (TMultiWaveformPresenter) and
// keeps clones of the playlist: one taken when the playlist is set (Cancel puts every item
// back to it), and one per operation of the editor for undo and redo (no limit). The
// transitions are auditioned on a pre-listen source control of its own on the routing
// node "MixEditor", made when first needed, which plays the whole sequence as one
// multi-item source, as it will sound on air; an edit is handed to the playing source at
// once. It answers the "MIXEDITOR ..." commands of the remote controller.
//
// GUI thread only; the owner passes it the messages of its queue (playlist changes and
// EXECUTE commands).

#include "gui/editors/MixEditorTypes.h"
#include "gui/editors/MultiWaveformInfo.h"

#include "core/Interface.h"

#include <QString>

#include <functional>
#include <vector>

class IBaseMessage;
class IInstanceData;
class IMultiAudioSource;
class IMultiPlaylist;
class IPlaylist;
class ISourceControl;
class TMultiWaveformPresenter;

class TMixEditorPresenter {
public:
    // How the window ends: OK keeps the edits, Cancel has put the items back.
    enum TResult { erNone, erOK, erCancel };

    // The routing node of the pre-listen output, and the default of the zoom range.
    static const QString kRoutingNode;
    static constexpr double kDefaultAutoZoomRange = 20.0;
    static constexpr double kJumpBefore = 3.0;

    TMixEditorPresenter(const Ref<IInstanceData>& iInstance, TMultiWaveformPresenter& iEditor);
    ~TMixEditorPresenter();
    TMixEditorPresenter(const TMixEditorPresenter&) = delete;
    TMixEditorPresenter& operator=(const TMixEditorPresenter&) = delete;

    // Asks "Discard all changes?" (default No); true for Yes.
    std::function<bool()> OnConfirmDiscard;
    // OK or Cancel closed the editor.
    std::function<void(TResult iResult)> OnClose;
    // The toolbar or the cue buttons need refreshing.
    std::function<void()> OnStateChange;
    // The playlist to observe changed (the owner's queue follows it).
    std::function<void(const Ref<IPlaylist>& iOld, const Ref<IPlaylist>& iNew)> OnObservePlaylist;

    // Only before a playlist is set.
    void SetMode(TWaveformEditorMode iMode);
    TWaveformEditorMode Mode() const { return fMode; }
    // A multi-playlist is edited as it is; any other playlist through a new plain playlist
    // of its cueable items (the same item objects).
    void SetPlaylist(const Ref<IPlaylist>& iPlaylist);
    const Ref<IPlaylist>& Playlist() const { return fPlaylist; }
    void SetCustomizedFlag(bool iValue) { fSetCustomizedFlag = iValue; }
    bool CustomizedFlag() const { return fSetCustomizedFlag; }
    // Embedded in a tool window: no OK and Cancel.
    void SetEmbeddedMode(bool iValue);
    bool EmbeddedMode() const { return fEmbeddedMode; }

    // Plays from iPosition seconds of the playback sequence; nothing without a playlist.
    void PlayFrom(double iPosition);
    // Shows the range "gui"/"MixEditor"/"AutoZoomRange" around the first transition.
    void ZoomToFirstMixPoint();
    void ToolbarButtonClick(TMixEditorToolbarButton iButton);
    // The space bar: pause while playing, else play.
    void SpaceBar();
    // A "MIXEDITOR ..." command; false for any other text.
    bool Execute(const QString& iCommand);
    void HandleMessage(const Ref<IBaseMessage>& iMessage);

    // --- What the window shows ----------------------------------------------------------
    bool ButtonEnabled(TMixEditorToolbarButton iButton) const;
    bool ButtonVisible(TMixEditorToolbarButton iButton) const;
    // "hh:nn:ss.zzz" of the play position ("00:00:00.000" without a control) and of the
    // playlist's effective duration ("--:--:--.---" without a playlist).
    QString ElapsedText() const;
    QString TotalText() const;
    struct TCueButtonState {
        QString Caption;
        QString Hint;
        bool Enabled = false;
        // Painted active: the position is set.
        bool Active = false;
        // Dragged onto the editor to set the position.
        bool Draggable = false;
    };
    TCueButtonState CueButton(TCuePositionType iType) const;
    // Plays from the selected item's position of that type, when it is set.
    void CueButtonClick(TCuePositionType iType);

    std::size_t UndoCount() const { return fUndoList.size(); }
    std::size_t RedoCount() const { return fRedoList.size(); }
    // The control while auditioning, or none.
    const Ref<ISourceControl>& SourceControl() const { return fSourceControl; }
    // Made on first need; raises when the routing has no device for the node.
    Ref<ISourceControl> WantSourceControl();
    void ReleaseSource();
    // The window closes: the source goes and the edited items are let go.
    void Close();

private:
    void AfterOperation();
    void Restore(const Ref<IPlaylist>& iState);
    void ReloadSource();
    Ref<IMultiPlaylist> PlaybackSequence() const;
    Ref<IPlaylist> ClonePlaylist() const;
    void StateChanged();
    void Undo();
    void Redo();

    Ref<IInstanceData> fInstance;
    TMultiWaveformPresenter& fEditor;
    Ref<IPlaylist> fPlaylist;
    Ref<IPlaylist> fOriginalPlaylist;
    Ref<IPlaylist> fLastState;
    TWaveformEditorMode fMode = wemPlaylist;
    std::vector<Ref<IPlaylist>> fUndoList;
    std::vector<Ref<IPlaylist>> fRedoList;
    Ref<ISourceControl> fSourceControl;
    Ref<IMultiAudioSource> fSource;
    bool fSetCustomizedFlag = false;
    bool fEmbeddedMode = false;
};
