/*
 * Runs an editing session on a playlist: edits come from the waveform editor, are recorded for
 * undo and are heard through a pre-listen source. SetPlaylist begins the session and Close ends
 * it, while the toolbar, the space bar and the remote commands meet in ToolbarButtonClick. The
 * live items of fPlaylist are edited in place; the clones in fOriginalPlaylist, fLastState and the
 * two stacks are states for Restore to copy back. fSourceControl and fSource are made in
 * WantSourceControl and dropped in ReleaseSource, which runs before fPlaylist is replaced.
 * StateChanged then lets the owner refresh.
 */
#include "gui/editors/MixEditorPresenter.h"

#include "gui/editors/MultiWaveformPresenter.h"

#include "playout/SourceControl.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "audio/BassMultiAudioSource.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ListIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/Verify.h"

#include <algorithm>
#include <utility>

const QString TMixEditorPresenter::kRoutingNode = QStringLiteral("MixEditor");

namespace {

const QString kTimeFormat = QStringLiteral("hh:nn:ss.zzz");

// The change flags that change what the sequence plays: of items their cue positions, a
// container's content and the volume envelope; of places the entry offset.
constexpr std::uint32_t kSequenceItemChanges = cdPIPositionValue | cdPIContent | cdPIVolumeEnvelope;
constexpr std::uint32_t kEntryOffsetFlag = 0x80;

// Each "%s" of a translated text in turn.
QString FillArguments(QString iText, std::initializer_list<QString> iArguments)
{
    int from = 0;
    for (const QString& argument : iArguments) {
        const int at = iText.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        iText.replace(at, 2, argument);
        // The search goes on behind the inserted text, so a "%s" inside an argument is not filled
        // by the next one. With "%s: %s" and the arguments "Intro" and "00:12", from becomes 5
        // after the first and the second placeholder is found at 7.
        from = at + static_cast<int>(argument.size());
    }
    return iText;
}

std::uint32_t ChangedDetails(const Ref<IBaseMessage>& iMessage)
{
    if (const auto changes = Supports<IObjectsChangeMessage>(iMessage))
        return changes->GetAllChangedDetails();
    // No bits set, so a message without change details fails both masks in HandleMessage.
    return 0;
}

} // namespace

TMixEditorPresenter::TMixEditorPresenter(
    const Ref<IInstanceData>& iInstance, TMultiWaveformPresenter& iEditor)
    : fInstance(iInstance)
    , fEditor(iEditor)
{
    fEditor.SetMode(fMode);
    // These callbacks capture this and the editor is held by reference, so the editor must outlive
    // the presenter. Asking for the position never makes a source control; setting it does,
    // through PlayFrom.
    fEditor.OnAfterOperation = [this] { AfterOperation(); };
    fEditor.OnGetPosition = [this] { return fSourceControl ? fSourceControl->GetPosition() : 0.0; };
    fEditor.OnSetPosition = [this](double iPosition) { PlayFrom(iPosition); };
    fEditor.OnReloadSource = [this] { ReloadSource(); };
    fEditor.OnOpenPlaylist = [this](const Ref<IPlaylist>& iItems) { SetPlaylist(iItems); };
    fEditor.OnChange = [this] { StateChanged(); };
    fEditor.ZoomOutFull();
}

TMixEditorPresenter::~TMixEditorPresenter()
{
    // The source stops while the object is still whole; the callbacks are then cleared, because
    // the editor lives on and would otherwise call into a destroyed presenter.
    ReleaseSource();
    fEditor.OnAfterOperation = nullptr;
    fEditor.OnGetPosition = nullptr;
    fEditor.OnSetPosition = nullptr;
    fEditor.OnReloadSource = nullptr;
    fEditor.OnOpenPlaylist = nullptr;
    fEditor.OnChange = nullptr;
}

void TMixEditorPresenter::StateChanged()
{
    if (OnStateChange)
        OnStateChange();
}

void TMixEditorPresenter::SetMode(TWaveformEditorMode iMode)
{
    // PlaybackSequence picks its branch by the mode, so the mode must not change under a loaded
    // playlist.
    QV_VERIFY(!fPlaylist)
    {
        return;
    }
    fMode = iMode;
    fEditor.SetMode(iMode);
}

void TMixEditorPresenter::SetEmbeddedMode(bool iValue)
{
    fEmbeddedMode = iValue;
    StateChanged();
}

Ref<IPlaylist> TMixEditorPresenter::ClonePlaylist() const
{
    return fPlaylist ? Supports<IPlaylist>(fPlaylist->CloneList()) : Ref<IPlaylist>();
}

void TMixEditorPresenter::SetPlaylist(const Ref<IPlaylist>& iPlaylist)
{
    // The comparison is with the playlist being edited. For a plain playlist that is the copy
    // built below, so passing the same plain list again builds a new copy and starts a new undo
    // history. Null ends up as no playlist at all.
    if (iPlaylist.get() != fPlaylist.get()) {
        Ref<IPlaylist> playlist;
        if (Supports<IMultiPlaylist>(iPlaylist)) {
            playlist = iPlaylist;
        } else if (iPlaylist) {
            const Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : Ref<IFactory>();
            if (factory)
                playlist = factory->CreatePlaylist();
            if (playlist) {
                TReadScope read(iPlaylist.get());
                for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i)
                    if (const Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
                        item && item->IsCueable())
                        playlist->Add(Ref<IInterface>(item.get()));
            }
        }
        // The old source plays the old sequence, so it goes before fPlaylist is exchanged. The old
        // playlist stays in a local until the owner has been told to stop observing it.
        ReleaseSource();
        const Ref<IPlaylist> old = std::exchange(fPlaylist, playlist);
        fOriginalPlaylist = ClonePlaylist();
        fUndoList.clear();
        fRedoList.clear();
        // Starts equal to the original: the first operation pushes this state, which is what the
        // first undo returns to.
        fLastState = ClonePlaylist();
        if (OnObservePlaylist)
            OnObservePlaylist(old, fPlaylist);
        fEditor.SetPlaylist(fPlaylist);
        fEditor.ZoomOutFull();
    }
    StateChanged();
}

// --- Playback -----------------------------------------------------------------------

Ref<IMultiPlaylist> TMixEditorPresenter::PlaybackSequence() const
{
    // A multi-playlist is played as it is, offsets included. Otherwise each call wraps fPlaylist
    // in a new multi-playlist, so two calls give different objects over the same playlist. The
    // result is null without a factory, or when the playlist in this mode is no multi-playlist.
    if (fMode == wemMultiPlaylist)
        return Supports<IMultiPlaylist>(fPlaylist);
    const Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : Ref<IFactory>();
    const Ref<IMultiPlaylist> sequence = factory ? factory->CreateMultiPlaylist() : nullptr;
    if (sequence && fPlaylist)
        sequence->AddPlaylist(fPlaylist, 0, true, 0, 0, 0, {});
    return sequence;
}

Ref<ISourceControl> TMixEditorPresenter::WantSourceControl()
{
    // An existing control is reused; without a playlist the result is null, which callers have to
    // expect.
    if (fSourceControl || !fPlaylist)
        return fSourceControl;
    try {
        const Ref<IPlaybackAudioRouting> routing
            = fInstance ? fInstance->GetPlaybackRouting() : Ref<IPlaybackAudioRouting>();
        const Ref<IPlaybackDevice> device
            = routing ? routing->GetPlaybackDevice(kRoutingNode) : Ref<IPlaybackDevice>();
        TSetOfByte regions;
        regions.set(0);
        fSourceControl = TExtPFLSourceControl::CreateMulti(
            fInstance, Ref<IPlaylistItem>(), PlaybackSequence(), regions, device);
        // Stays null when the source is not a multi-item one, hence the separate checks of fSource
        // elsewhere.
        fSource = Supports<IMultiAudioSource>(fSourceControl->GetSource());
    } catch (...) {
        // Drops a control that was made before the failure, so that the next call starts afresh
        // instead of returning a control without its source.
        ReleaseSource();
        throw;
    }
    return fSourceControl;
}

void TMixEditorPresenter::ReleaseSource()
{
    fSource = nullptr;
    // The member is emptied before Stop, so code that runs during the stop already finds no
    // control. Calling this without a control does nothing.
    if (const Ref<ISourceControl> control = std::exchange(fSourceControl, nullptr))
        control->Stop();
}

void TMixEditorPresenter::ReloadSource()
{
    if (!fSourceControl) {
        return;
    }
    // Position and state have to be read before the release. A control that is not playing is only
    // dropped, and the next play makes a new one.
    const double position = fSourceControl->GetPosition();
    const bool playing = fSourceControl->GetState() == scsPlaying;
    ReleaseSource();
    if (playing) {
        const Ref<ISourceControl> control = WantSourceControl();
        control->SetPosition(position);
        control->Play();
    }
}

void TMixEditorPresenter::PlayFrom(double iPosition)
{
    if (!fPlaylist)
        return;
    const Ref<ISourceControl> control = WantSourceControl();
    control->SetPosition(iPosition);
    control->Play();
}

void TMixEditorPresenter::SpaceBar()
{
    ToolbarButtonClick(
        fSourceControl && fSourceControl->GetState() == scsPlaying ? tbPause : tbPlay);
}

void TMixEditorPresenter::ZoomToFirstMixPoint()
{
    // A single item has no transition to show.
    if (!fPlaylist || fPlaylist->GetCount() <= 1)
        return;
    double range = kDefaultAutoZoomRange;
    if (const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr)
        range = config->ReadFloat(QStringLiteral("gui"), QStringLiteral("MixEditor"),
            QStringLiteral("AutoZoomRange"), kDefaultAutoZoomRange);
    const Ref<IPlaylistItem> first = fPlaylist->GetItem(0);
    // The first item's time 0 is timeline 0: its end is where the second takes over.
    const double end = first->GetEffectivePlaybackEnd();
    // Centres the range on the end of the first item and keeps it within the timeline. With a
    // range of 20, an end at 180 and a total of 400, left is 170 and width 20; an end at 6 gives
    // left 0 instead of -4; with a total of 185, an end at 180 leaves a width of 15.
    const double left = std::max(end - range / 2, 0.0);
    const double width = std::min(fPlaylist->GetEffectiveDuration() - left, range);
    fEditor.ZoomTo(width, left);
}

// --- Undo, redo and cancel ----------------------------------------------------------

void TMixEditorPresenter::AfterOperation()
{
    // The editor calls this when the edit is already done, so the state before it is fLastState,
    // not the playlist. After edits from A to B to C the undo list holds A and B, and fLastState
    // is C. A new edit also ends the redo branch.
    fRedoList.clear();
    if (fLastState)
        fUndoList.push_back(fLastState);
    fLastState = ClonePlaylist();
    StateChanged();
}

void TMixEditorPresenter::Restore(const Ref<IPlaylist>& iState)
{
    QV_VERIFY(iState && fPlaylist && iState->GetCount() == fPlaylist->GetCount())
    {
        return;
    }
    // The editor is off the playlist while the items are rewritten and gets it back after the
    // update scope has closed, so it loads the finished state. Items are matched by index and
    // assigned in place, keeping the same objects; that is why the counts must agree.
    fEditor.SetPlaylist(nullptr);
    const Ref<IMultiPlaylist> multi = Supports<IMultiPlaylist>(fPlaylist);
    const Ref<IMultiPlaylist> stateMulti = Supports<IMultiPlaylist>(iState);
    {
        TUpdateScope update(fPlaylist.get());
        for (std::int32_t i = 0; i < fPlaylist->GetCount(); ++i) {
            fPlaylist->GetItem(i)->Assign(Ref<ISerializable>(iState->GetItem(i).get()));
            // A multi-playlist's places keep the offsets an edit dragged.
            if (multi && stateMulti)
                multi->GetMultiMetadata(i)->SetOffset(stateMulti->GetMultiMetadata(i)->GetOffset());
        }
    }
    fEditor.SetPlaylist(fPlaylist);
    // Does nothing without a control, as on Cancel, where the source has been released already.
    ReloadSource();
}

void TMixEditorPresenter::Undo()
{
    if (fUndoList.empty())
        return;
    // The present state is saved before Restore overwrites it. With A and B on the undo list and C
    // shown, this puts C on the redo list, restores B and leaves A.
    fRedoList.push_back(ClonePlaylist());
    const Ref<IPlaylist> state = fUndoList.back();
    fUndoList.pop_back();
    Restore(state);
    // The next operation pushes fLastState, so it must match what is shown now.
    fLastState = ClonePlaylist();
    StateChanged();
}

void TMixEditorPresenter::Redo()
{
    if (fRedoList.empty())
        return;
    fUndoList.push_back(ClonePlaylist());
    const Ref<IPlaylist> state = fRedoList.back();
    fRedoList.pop_back();
    Restore(state);
    fLastState = ClonePlaylist();
    StateChanged();
}

void TMixEditorPresenter::Close()
{
    ReleaseSource();
    const Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : Ref<IFactory>();
    const Ref<IPlaylist> old = std::exchange(fPlaylist, nullptr);
    if (OnObservePlaylist)
        OnObservePlaylist(old, nullptr);
    // With a factory the editor gets an empty multi-playlist rather than none, which lets go of
    // the edited items.
    fEditor.SetPlaylist(factory ? Ref<IPlaylist>(factory->CreateMultiPlaylist().get()) : nullptr);
    fOriginalPlaylist = nullptr;
    fLastState = nullptr;
    fUndoList.clear();
    fRedoList.clear();
    StateChanged();
}

// --- Toolbar ------------------------------------------------------------------------

void TMixEditorPresenter::ToolbarButtonClick(TMixEditorToolbarButton iButton)
{
    switch (iButton) {
    case tbPause:
        if (fSourceControl)
            fSourceControl->Pause();
        break;
    case tbPlay:
        if (const Ref<ISourceControl> control = WantSourceControl())
            control->Play();
        break;
    case tbJumpPrevious:
    case tbJumpNext:
        if (const Ref<ISourceControl> control = WantSourceControl()) {
            const double now = control->GetPosition();
            // Without a multi-item source the position stays as it is, and the button just plays
            // on.
            double position = now;
            if (fSource)
                position = iButton == tbJumpPrevious ? fSource->FindPreviousOffset(now, kJumpBefore)
                                                     : fSource->FindNextOffset(now, kJumpBefore);
            control->SetPosition(position);
            control->Play();
        }
        break;
    case tbZoomIn:
        fEditor.ZoomIn(-1);
        break;
    case tbZoomOut:
        fEditor.ZoomOut(-1);
        break;
    case tbZoomOutFull:
        fEditor.ZoomOutFull();
        break;
    case tbUndo:
        Undo();
        break;
    case tbRedo:
        Redo();
        break;
    case tbOK:
        ReleaseSource();
        // An empty undo list means no edit is left, also when all were undone, and then nothing is
        // marked. Otherwise every item is marked, not just the changed ones.
        if (fSetCustomizedFlag && !fUndoList.empty() && fPlaylist)
            for (std::int32_t i = 0; i < fPlaylist->GetCount(); ++i)
                fPlaylist->GetItem(i)->SetCustomized(true);
        if (OnClose)
            OnClose(erOK);
        break;
    case tbCancel:
        // A missing confirm handler counts as No: nothing is restored and the editor stays open.
        if (!fPlaylist || !OnConfirmDiscard || !OnConfirmDiscard())
            break;
        ReleaseSource();
        Restore(fOriginalPlaylist);
        if (OnClose)
            OnClose(erCancel);
        break;
    case tbElapsed:
    case tbTotal:
        break;
    }
    StateChanged();
}

bool TMixEditorPresenter::Execute(const QString& iCommand)
{
    static const std::pair<const char*, TMixEditorToolbarButton> kCommands[] = {
        { "MIXEDITOR ZOOM IN", tbZoomIn },
        { "MIXEDITOR ZOOM OUT", tbZoomOut },
        { "MIXEDITOR ZOOM OUT FULL", tbZoomOutFull },
        { "MIXEDITOR PLAY", tbPlay },
        { "MIXEDITOR PAUSE", tbPause },
        { "MIXEDITOR PREVIOUS", tbJumpPrevious },
        { "MIXEDITOR NEXT", tbJumpNext },
        { "MIXEDITOR UNDO", tbUndo },
        { "MIXEDITOR REDO", tbRedo },
        { "MIXEDITOR CLOSE", tbOK },
        { "MIXEDITOR CANCEL", tbCancel },
    };
    // The whole text must match, including case, so "MIXEDITOR ZOOM OUT" does not catch "MIXEDITOR
    // ZOOM OUT FULL", whatever the order of the table.
    for (const auto& [word, button] : kCommands)
        if (iCommand == QLatin1String(word)) {
            ToolbarButtonClick(button);
            return true;
        }
    return false;
}

void TMixEditorPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("EXECUTE")) {
        if (iMessage->GetDataCount() > 0)
            Execute(iMessage->GetData(0).toString());
        return;
    }
    // Commands are taken from any sender, but changes only from the playlist being edited, which
    // for a plain list is the copy made in SetPlaylist.
    if (!fPlaylist || iMessage->GetSender() != Supports<IObservable>(fPlaylist)->GetObjectID())
        return;
    const std::uint32_t details = ChangedDetails(iMessage);
    const bool follow
        = (type == QLatin1String("PLAYLIST_ITEMCHANGE") && (details & kSequenceItemChanges))
        || (type == QLatin1String("PLAYLIST_METADATACHANGE") && (details & kEntryOffsetFlag));
    if (!follow)
        return;
    // Hands the edited sequence to the existing source, so playback need not be rebuilt as in
    // ReloadSource.
    if (fSource)
        if (const Ref<IMultiPlaylist> sequence = PlaybackSequence())
            fSource->SyncPlaylist(sequence);
    StateChanged();
}

// --- What the window shows ----------------------------------------------------------

bool TMixEditorPresenter::ButtonEnabled(TMixEditorToolbarButton iButton) const
{
    const bool haveItems = fPlaylist && fPlaylist->GetCount() > 0;
    switch (iButton) {
    case tbPause:
    case tbPlay:
    case tbJumpPrevious:
    case tbJumpNext:
    case tbZoomIn:
    case tbZoomOut:
    case tbZoomOutFull:
        return haveItems;
    case tbUndo:
        return !fUndoList.empty();
    case tbRedo:
        return !fRedoList.empty();
    default:
        return true;
    }
}

bool TMixEditorPresenter::ButtonVisible(TMixEditorToolbarButton iButton) const
{
    return !(fEmbeddedMode && (iButton == tbOK || iButton == tbCancel));
}

QString TMixEditorPresenter::ElapsedText() const
{
    return FormatTimeValue(
        kTimeFormat, false, fSourceControl ? fSourceControl->GetPosition() : 0.0);
}

QString TMixEditorPresenter::TotalText() const
{
    return fPlaylist ? FormatTimeValue(kTimeFormat, false, fPlaylist->GetEffectiveDuration())
                     : QStringLiteral("--:--:--.---");
}

TMixEditorPresenter::TCueButtonState TMixEditorPresenter::CueButton(TCuePositionType iType) const
{
    TCueButtonState state;
    const int index = fEditor.ItemIndex();
    // The index is checked against Info on both sides, as it may be negative or beyond the rows.
    if (index < 0 || index >= static_cast<int>(fEditor.Info().size())) {
        state.Hint = _("No item selected");
        return state;
    }
    const Ref<IPlaylistItem>& item = fEditor.Info()[static_cast<std::size_t>(index)].Item;
    const QString caption = _(TEnum<TCuePositionType>::ToCaption(iType));
    const double position = item->GetCuePosition(iType);
    state.Enabled = true;
    // Zero counts as unset, here and in CueButtonClick, so a button is either draggable or active,
    // never both.
    if (position <= 0) {
        state.Caption = caption;
        state.Hint = FillArguments(_("%s: drag to set"), { caption });
        state.Draggable = true;
    } else {
        state.Caption = FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, position);
        state.Hint = FillArguments(_("%s: %s"),
            { caption, FormatTimeValue(QStringLiteral("hh:n!n:ss.zzz"), true, position) });
        state.Active = true;
    }
    return state;
}

void TMixEditorPresenter::CueButtonClick(TCuePositionType iType)
{
    const int index = fEditor.ItemIndex();
    if (index < 0 || index >= static_cast<int>(fEditor.Info().size()))
        return;
    const Ref<IPlaylistItem> item = fEditor.Info()[static_cast<std::size_t>(index)].Item;
    // Cue positions are in the item's own time, and its entry begins at the cue-in. An entry at
    // 200 with cue-in 2 and a position of 12 therefore plays from 200 + 12 - 2 = 210.
    const double position = item->GetCuePosition(iType);
    if (position <= 0)
        return;
    const Ref<ISourceControl> control = WantSourceControl();
    if (!control || !fSource)
        return;
    // The row of the selected item in the sequence: rows and entries run in the same order.
    control->SetPosition(fSource->GetItemOffset(index) + position - item->GetCuePosition(ptCueIn));
    control->Play();
}
