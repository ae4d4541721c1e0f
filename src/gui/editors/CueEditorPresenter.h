#pragma once

// TCueEditorPresenter: what a cue editor holds, without widgets. It edits one item at a
// time, at once and on the item itself (the host decides what becomes of the item): the
// item's cue positions through two marker lists (the favourite types and all types), and
// it pre-listens the item on a PFL source control that the host supplies on demand (play,
// pause, play from the beginning, end monitor, loop), showing elapsed, remaining and ramp
// times. While nothing plays the editor keeps a start position of its own.
//
// It observes the remote controller and the source control through its main-thread
// queue: the control's messages refresh the play buttons, EXECUTE messages whose first
// value begins with "PFL " are its command words (case-sensitive):
//   "PFL PLAY", "PFL PAUSE", "PFL PLAY/PAUSE", "PFL 0" (back to the start), "PFL END MON",
//   "PFL <TYPE> SET|PLUS|MINUS|TEST|DELETE" (TYPE a cue position key such as CUEIN), and
//   "PFL ... JUMP <n>" (n milliseconds, may be negative; only on a cueable control).
// Every command that needs the control asks the host for it first, so it fails the same
// way when there is none. Settings: "gui" / "CueEditor" / "Stutter" (audition a position
// while it is nudged) and "FavoriteMarkers" (the favourite types). Main thread only.

#include "gui/editors/CueMarkerListPresenter.h"

#include "core/Interface.h"

#include <QString>

#include <functional>
#include <memory>

class IAudioSource;
class IBaseMessage;
class IDatabase;
class IInstanceData;
class ISourceControl;
class TVCLMessageQueue;

// The export buttons that apply to the shown item.
struct TCueEditorExports {
    bool Tag = false;
    bool QMD = false;
    bool Database = false;
};

// What the toolbar shows.
struct TCueEditorToolbar {
    bool PlaybackEnabled = false;
    bool PauseEnabled = false;
    bool PauseActive = false;
    bool PlayActive = false;
    bool LoopActive = false;
    QString Elapsed;
    QString Remain;
    QString Ramp;
};

class TCueEditorPresenter {
public:
    explicit TCueEditorPresenter(const Ref<IInstanceData>& iInstance);
    ~TCueEditorPresenter();
    TCueEditorPresenter(const TCueEditorPresenter&) = delete;
    TCueEditorPresenter& operator=(const TCueEditorPresenter&) = delete;

    // Supplies the PFL source control on demand; may throw (no device).
    std::function<Ref<ISourceControl>()> OnGetPFLSourceControl;
    // The play state changed (repaint the toolbar).
    std::function<void()> OnPlayButtonsChanged;
    // A position was chosen in a list (also by a command): select it in both lists.
    std::function<void(TCuePositionType iType)> OnSelectCueMarker;
    // The time display must be refreshed now (after a position change).
    std::function<void()> OnTimesChanged;
    // A remote command failed (the text of the failure); it is dropped when not set.
    std::function<void(const QString& iText)> OnError;

    TCueMarkerListPresenter& Favorites() { return *fFavorites; }
    TCueMarkerListPresenter& All() { return *fAll; }
    TCuePositionTypes FavoriteMarkers() const { return fFavoriteMarkers; }
    bool Stutter() const { return fStutter; }

    void SetItem(const Ref<IPlaylistItem>& iItem);
    const Ref<IPlaylistItem>& Item() const { return fItem; }
    void SetSourceControl(const Ref<ISourceControl>& iValue);
    const Ref<ISourceControl>& SourceControl() const { return fSourceControl; }
    // The control, asked of the host when there is none; "Unable to get PFL source
    // control" when nobody supplies one.
    Ref<ISourceControl> GetPFLSourceControl();
    // Forgets the start position so that nothing refers to the file any more.
    void ReleaseFile() { fCurrentPosition = -1; }

    // The source's position, else the stored start position (-1: none).
    double GetPosition() const;
    void SetPosition(double iValue);
    // Selects the type in both lists.
    void SelectCueMarker(TCuePositionType iType);

    void Play();
    void Pause();
    void PlayFromBeginning();
    void EndMon();
    void SetLoopMode(bool iOn);
    bool LoopMode() const { return fLoopMode; }
    void PlayFromPosition(double iPosition);
    void CueModeOn(double iPosition);
    // The space bar: pauses a playing control, else plays.
    void SpaceBar();

    TCueEditorToolbar Toolbar() const;
    TCueEditorExports Exports() const;
    void ExportTag();
    void ExportQMD();

    // A "PFL ..." command word; true when it was one of them (known or not).
    bool Execute(const QString& iCommand);
    // Main thread: a message of the queue (tests call it directly).
    void HandleMessage(const Ref<IBaseMessage>& iMessage);

private:
    void ExecuteRow(TCuePositionType iType, TCueButtonType iButton);
    void Observe(const Ref<IInterface>& iObject, bool iOn);
    void PlayButtonsChanged();

    Ref<IInstanceData> fInstance;
    std::unique_ptr<TVCLMessageQueue> fQueue;
    Ref<IInterface> fRemoteController;
    std::unique_ptr<TCueMarkerListPresenter> fFavorites;
    std::unique_ptr<TCueMarkerListPresenter> fAll;
    TCuePositionTypes fFavoriteMarkers;
    bool fStutter = false;
    Ref<IPlaylistItem> fItem;
    Ref<IDatabase> fDatabase;
    double fCurrentPosition = -1;
    Ref<ISourceControl> fSourceControl;
    Ref<IAudioSource> fSource;
    bool fLoopMode = false;
};

// Whether the factory lists an auto-cue engine.
bool HasAutoCueEngine(const Ref<IInstanceData>& iInstance);
