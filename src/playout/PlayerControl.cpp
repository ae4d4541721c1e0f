/*
 * Runs one player: a playlist item with an on-air source control and, when needed, a second one
 * for PFL. Commands and texts are resolved against the state and handed to the owner's handlers,
 * and the owner answers by calling the Do... operations, which drive the source controls and move
 * fState. Sources are opened by the caller or on a background thread whose result comes back as a
 * message to HandleMessage. Inside update scopes, changes are gathered as bits in fChanged and as
 * entries in fPendingMessages; DoEndUpdate pushes settings to the sources and NotifyChange tells
 * the observers.
 */
#include "playout/PlayerControl.h"

#include "playout/PlayerCommands.h"
#include "playout/PlayoutRoutines.h"
#include "playout/SourceControl.h"
#include "playout/SourceControlReleases.h"

#include "app/RemoteControllerIntf.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/BaseMessage.h"
#include "core/BugReport.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/SimpleThread.h"
#include "core/SystemLogIntf.h"
#include "core/UpdateScope.h"

#include <QVariant>

#include <atomic>
#include <chrono>

namespace {

// Posted by a build thread to the player's own queue with the build's generation as data;
// HandleMessage passes it to FinishBuild.
const QString kBuildReady = QStringLiteral("PLAYERCONTROL_BUILDREADY");

// Checks the item and every item it holds, depth first; an expired one raises with its
// summary in front of the check's message.
void CheckMaxAgeOfItems(const Ref<IPlaylistItem>& iItem)
{
    // A missing item counts as passed, so an absent filler needs no check by the caller.
    if (!iItem)
        return;
    try {
        iItem->CheckMaxAge();
    } catch (const Exception& e) {
        // The nested checks run outside this try block, so an expired item deep in a container is
        // reported with its own summary and not with those of its parents.
        throw Exception(QStringLiteral("%1: %2").arg(iItem->GetSummary(), e.Message()));
    }
    const auto checkList = [](const Ref<IPlaylist>& iList) {
        if (!iList)
            return;
        for (std::int32_t i = 0; i < iList->GetCount(); ++i)
            CheckMaxAgeOfItems(iList->GetItem(i));
    };
    if (Ref<IContainerLikePlaylistItem> container = Supports<IContainerLikePlaylistItem>(iItem))
        checkList(container->GetPlaylist());
    if (Ref<IRegionContainerPlaylistItem> regions = Supports<IRegionContainerPlaylistItem>(iItem)) {
        // Regions are numbered from 1, so index 0 is not visited. The filler is not one of them
        // and is checked on its own below.
        for (int r = 1; r <= MAX_REGION; ++r)
            if (regions->HasContent(static_cast<std::uint8_t>(r)))
                checkList(regions->GetContent(static_cast<std::uint8_t>(r)));
        CheckMaxAgeOfItems(regions->GetFiller());
    }
}

// The device locks of a set; none for a set without a main device (an unassigned node).
std::array<Ref<IInterface>, MAX_REGION + 1> LockersOf(const TPlaybackDeviceSet& iSet)
{
    if (!iSet.Device)
        return {};
    try {
        return PlaybackDeviceSetGetLockers(iSet);
    } catch (const Exception&) {
        // Failing to get the locks does not fail the device update; the set is then used without
        // any.
        return {};
    }
}

} // namespace

const TClassInfo& TPlayerControl::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TPlayerControl, TUpdateObject>("TPlayerControl",
        Attributes(MessageQueueTypeAttribute(mqtDefault), IsRefCountedAttribute(false)));
    return sInfo;
}

TPlayerControl::TPlayerControl(const Ref<IInstanceData>& iInstance, std::int32_t iIndex)
    : TUpdateObject(iInstance)
    , fIndex(iIndex)
{
    fChangeMessage = QStringLiteral("CHANGE");
}

TPlayerControl::~TPlayerControl()
{
    // The thread body calls methods of this object, so no thread may outlive it. After
    // BeforeDestruction the list is normally empty already.
    JoinBuildThreads(false);
}

void TPlayerControl::Initialize()
{
    // The nodes come first, because UpdateDevices below asks the routing for the devices under
    // this player's config ID.
    RegisterRoutingNodes();
    if (fInstance) {
        if (Ref<IRemoteController> remotes = fInstance->GetRemoteController())
            remotes->AddObserver(GetMessageHandle());
        if (Ref<IPlaybackAudioRouting> routing = fInstance->GetPlaybackRouting())
            routing->AddObserver(GetMessageHandle());
        // Remembers that observers were added, so BeforeDestruction does not try to remove them
        // from a player that was never initialized.
        fObserving = true;
    }
    TUpdateScope update(this);
    // Fills the device sets that later builds copy; until then a source would be created for empty
    // sets.
    UpdateDevices();
    update.End();
}

void TPlayerControl::BeforeDestruction()
{
    TUpdateObject::BeforeDestruction();
    // From here on HandleMessage drops what still arrives, so a late build result or source
    // message cannot change a player that is going away.
    MarkDeleting();
    // Waits for unfinished builds too, so this can take as long as a source needs to open. It must
    // come before the members used by the threads are taken down.
    JoinBuildThreads(false);
    if (fObserving && fInstance && HasMessageQueue()) {
        if (Ref<IRemoteController> remotes = fInstance->GetRemoteController())
            remotes->RemoveObserver(GetMessageHandle());
        if (Ref<IPlaybackAudioRouting> routing = fInstance->GetPlaybackRouting())
            routing->RemoveObserver(GetMessageHandle());
    }
    fObserving = false;
    DoClose();
    // The nodes go last, once DoClose has let go of the sources that play through them. The prefix
    // also covers the PFL node, whose ID is the config ID plus "_PFL".
    if (fInstance)
        if (Ref<IPlaybackAudioRouting> routing = fInstance->GetPlaybackRouting())
            routing->DeleteNodesByPrefix(DoGetDeviceConfigID());
}

HRESULT TPlayerControl::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlayerControl>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<ILevelInfo>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// --- getters and setters ---------------------------------------------------------------

std::vector<float> TPlayerControl::GetLevels()
{
    TReadScope read(this);
    // The PFL source is shown only while PFL is on and its control exists. Code that changes this
    // choice sets PC_LEVELSOURCE, so observers know to fetch the levels anew.
    Ref<ISourceControl> control
        = fPFL && fPFLSourceControl ? fPFLSourceControl : fOnAirSourceControl;
    if (!control)
        return {};
    Ref<ILevelInfo> levels = control->GetLevelInfo();
    return levels ? levels->GetLevels() : std::vector<float>();
}

TPlayerState TPlayerControl::GetState()
{
    return ReadField(fState);
}

Ref<IPlaylistItem> TPlayerControl::GetItem()
{
    return ReadField(fItem);
}

QString TPlayerControl::GetCaption()
{
    return ReadField(fCaption);
}

void TPlayerControl::SetCaption(const QString& iValue)
{
    UpdateField(fCaption, iValue, PC_GENERAL);
}

std::uint32_t TPlayerControl::GetColor()
{
    return ReadField(fColor);
}

void TPlayerControl::SetColor(std::uint32_t iValue)
{
    UpdateField(fColor, iValue, PC_GENERAL);
}

bool TPlayerControl::GetPFL()
{
    return ReadField(fPFL);
}

void TPlayerControl::SetPFL(bool iValue)
{
    // Does not set fPFL itself: the wish goes to the owner as a command, and the field turns on
    // only in DoSetPFL. Without an owner's handler nothing changes, which is why HandleMessage
    // looks at fPFL again after calling this.
    TUpdateScope update(this);
    if (fPFL && !iValue)
        ExecutePlayerCommand(pcPFLOff);
    else if (!fPFL && iValue)
        ExecutePlayerCommand(pcPFLOn);
    update.End();
}

double TPlayerControl::GetPosition()
{
    TReadScope read(this);
    return fOnAirSourceControl ? fOnAirSourceControl->GetPosition() : 0;
}

bool TPlayerControl::GetIsNext()
{
    return ReadField(fIsNext);
}

void TPlayerControl::SetIsNext(bool iValue)
{
    UpdateField(fIsNext, iValue, PC_GENERAL);
}

bool TPlayerControl::GetAutoFadeOut()
{
    return ReadField(fAutoFadeOut);
}

void TPlayerControl::SetAutoFadeOut(bool iValue)
{
    // The flag decides what follows a change: PC_SETTINGS and PC_VOLUME make DoEndUpdate write the
    // values to both source controls, while PC_GENERAL only informs observers.
    UpdateField(fAutoFadeOut, iValue, PC_SETTINGS);
}

bool TPlayerControl::GetDisableLoop()
{
    return ReadField(fDisableLoop);
}

void TPlayerControl::SetDisableLoop(bool iValue)
{
    UpdateField(fDisableLoop, iValue, PC_SETTINGS);
}

std::int32_t TPlayerControl::GetIndex()
{
    return fIndex;
}

QString TPlayerControl::GetCommandID()
{
    return ReadField(fCommandID);
}

QString TPlayerControl::GetDeviceConfigID()
{
    TReadScope read(this);
    return DoGetDeviceConfigID();
}

Ref<IAudioSource> TPlayerControl::GetSource()
{
    TReadScope read(this);
    return fOnAirSourceControl ? fOnAirSourceControl->GetSource() : nullptr;
}

Ref<ISourceControl> TPlayerControl::GetOnAirSourceControl()
{
    return ReadField(fOnAirSourceControl);
}

Ref<ISourceControl> TPlayerControl::GetPFLSourceControl()
{
    // More than a getter: the first call creates the control on the calling thread and inside the
    // update scope, so it may take as long as opening the source. It throws when there is no item
    // or the source fails to open.
    TUpdateScope update(this);
    if (!fPFLSourceControl) {
        if (!fItem)
            throw Exception(QStringLiteral("No item"));
        // PFL may use the player's own output only while nothing is on air there. With
        // poPFLOutputPlayback set, a loaded player gets the on-air devices, while a playing one
        // still gets the PFL devices.
        const bool onOwnOutput = fOptions.Contains(poPFLOutputPlayback)
            && InStates(fState, { psLoaded, psEOF, psPaused, psStopped });
        try {
            fPFLSourceControl
                = CreatePFLSourceControl(fItem, onOwnOutput ? fOnAirDevices : fPFLDevices);
            ObserveSourceControl(fPFLSourceControl);
            ApplyPFLSettings(fPFLSourceControl);
        } catch (const Exception& e) {
            // Drops a control that was created but failed while being set up, so the next call
            // starts from nothing instead of returning a half-prepared one.
            ReleaseSourceControl(fPFLSourceControl);
            throw Exception(QStringLiteral("Error opening PFL source: %1").arg(e.Message()));
        }
        fChanged |= PC_LEVELSOURCE;
    }
    Ref<ISourceControl> result = fPFLSourceControl;
    update.End();
    return result;
}

Ref<IAudioSource> TPlayerControl::GetPFLSource()
{
    // This creates the PFL control if there is none yet, and passes on its exceptions.
    Ref<ISourceControl> control = GetPFLSourceControl();
    return control ? control->GetSource() : nullptr;
}

double TPlayerControl::GetEOFWarning()
{
    return ReadField(fEOFWarning);
}

void TPlayerControl::SetEOFWarning(double iValue)
{
    UpdateField(fEOFWarning, iValue, PC_SETTINGS);
}

double TPlayerControl::GetFadeDuration()
{
    return ReadField(fFadeDuration);
}

void TPlayerControl::SetFadeDuration(double iValue)
{
    UpdateField(fFadeDuration, iValue, PC_SETTINGS);
}

double TPlayerControl::GetPreroll()
{
    return ReadField(fPreroll);
}

void TPlayerControl::SetPreroll(double iValue)
{
    UpdateField(fPreroll, iValue, PC_SETTINGS);
}

float TPlayerControl::GetVolume()
{
    return ReadField(fVolume);
}

void TPlayerControl::SetVolume(float iValue)
{
    UpdateField(fVolume, iValue, PC_VOLUME);
}

TPlayerControlOptions TPlayerControl::GetOptions()
{
    return ReadField(fOptions);
}

void TPlayerControl::SetOptions(TPlayerControlOptions iValue)
{
    UpdateField(fOptions, iValue, PC_SETTINGS);
}

TPlayerControlOptions TPlayerControl::GetRuntimeOptions()
{
    return ReadField(fRuntimeOptions);
}

QString TPlayerControl::GetErrorMessage()
{
    return ReadField(fErrorMessage);
}

bool TPlayerControl::IsActive()
{
    TReadScope read(this);
    if (!fOnAirSourceControl)
        return false;
    // A playing item stops counting as active once its start-next point has passed, even though it
    // is still heard.
    if (fState == psPlaying)
        return !fOnAirSourceControl->IsAfterStartNext();
    // A fade keeps the player active only if the source began it by itself and the item has a
    // start-next point above 0; after a manual fade-out the player is inactive at once.
    if (fState == psFading && !fWasManualFade && fItem && fItem->IsCueable()
        && fItem->GetEffectiveCuePosition(ptStartNext) > 0)
        return !fOnAirSourceControl->IsAfterStartNext();
    return false;
}

bool TPlayerControl::IsAfterStartNext()
{
    TReadScope read(this);
    return fOnAirSourceControl && fOnAirSourceControl->IsAfterStartNext();
}

bool TPlayerControl::IsAfterEOFWarning()
{
    TReadScope read(this);
    if (!fItem || !fItem->IsCueable())
        return false;
    Ref<ISourceControl> control;
    // The on-air source decides while it runs, even with PFL on; the PFL source is asked only when
    // the player is not running.
    if (InStates(fState, { psPlaying, psFading }))
        control = fOnAirSourceControl;
    else if (fPFL)
        control = fPFLSourceControl;
    if (!control)
        return false;
    // With a display end of 180 s and a warning of 10 s this turns true just after 170 s, not at
    // 170 s itself.
    return control->GetPosition() > fItem->GetEffectiveDisplayEnd() - fEOFWarning;
}

Ref<ILevelInfo> TPlayerControl::GetLevelInfo()
{
    return Ref<ILevelInfo>(static_cast<ILevelInfo*>(this));
}

// --- the commands handed to the owner ---------------------------------------------------

void TPlayerControl::SetOnPlayerCommand(TPlayerControlPlayerCommandEvent iValue)
{
    TUpdateScope update(this);
    fOnPlayerCommand = std::move(iValue);
    update.End();
}

void TPlayerControl::SetOnCanOpen(TPlayerControlCanOpenEvent iValue)
{
    TUpdateScope update(this);
    fOnCanOpen = std::move(iValue);
    update.End();
}

void TPlayerControl::SetSourceControlReleases(TSourceControlReleases* iValue)
{
    TUpdateScope update(this);
    // A plain pointer that ReleaseSourceControl uses on every release, so the object must stay
    // valid until it is replaced here. Null makes the player release its controls itself.
    fSourceControlReleases = iValue;
    update.End();
}

void TPlayerControl::SetOnOpen(TPlayerControlOpenEvent iValue)
{
    TUpdateScope update(this);
    fOnOpen = std::move(iValue);
    update.End();
}

void TPlayerControl::Open(const Ref<IPlaylistItem>& iItem,
    const Ref<IPlaylistItemMetadata>& iMetadata, const Ref<ISourceControl>& iPrebufferSourceControl)
{
    TUpdateScope update(this);
    // The last argument asks for an asynchronous open; OpenSync passes false. Without a handler
    // the item is not opened and no error is reported.
    if (fOnOpen)
        fOnOpen(this, iItem, iMetadata, iPrebufferSourceControl, true);
    update.End();
}

void TPlayerControl::OpenSync(const Ref<IPlaylistItem>& iItem,
    const Ref<IPlaylistItemMetadata>& iMetadata, const Ref<ISourceControl>& iPrebufferSourceControl)
{
    // Without the player's lock: the owner takes it around its steps and builds the source
    // between them, so that no lock is held while the item's source opens.
    if (fOnOpen)
        fOnOpen(this, iItem, iMetadata, iPrebufferSourceControl, false);
}

void TPlayerControl::CanOpen(const Ref<IPlaylistItem>& iItem, bool& oAccept)
{
    TUpdateScope update(this);
    // Without a handler oAccept keeps the caller's value, so the caller must set it beforehand.
    if (fOnCanOpen)
        fOnCanOpen(this, iItem, oAccept);
    update.End();
}

void TPlayerControl::Close()
{
    ExecutePlayerCommand(pcClose);
}

void TPlayerControl::Start()
{
    ExecutePlayerCommand(pcStart);
}

void TPlayerControl::Stop()
{
    ExecutePlayerCommand(pcStop);
}

void TPlayerControl::Pause()
{
    ExecutePlayerCommand(pcPause);
}

void TPlayerControl::Reset()
{
    ExecutePlayerCommand(pcReset);
}

void TPlayerControl::FadeOut()
{
    // Unlike the calls above, this acts directly and not through ExecutePlayerCommand, so the fade
    // works without an owner's handler.
    DoFadeOut();
}

void TPlayerControl::ExecutePlayerCommand(TPlayerCommand iCommand)
{
    TUpdateScope update(this);
    if (fOnPlayerCommand) {
        // Resolved in the same scope that calls the handler, so the owner gets a plain command
        // that fits the current state. On a playing player pcStartPause arrives as pcPause.
        const TPlayerCommand command = ResolvePlayerCommand(iCommand, fState, fPFL);
        if (command != pcNone)
            fOnPlayerCommand(this, command);
    }
    update.End();
}

void TPlayerControl::ExecuteCommand(const QString& iCommand)
{
    TUpdateScope update(this);
    // The space belongs to the prefix: a player with the ID "P1" must not react to "P10 START".
    const QString prefix = fCommandID + QLatin1Char(' ');
    // With an empty ID the prefix would be a single space and any text starting with one would be
    // accepted.
    if (fCommandID.isEmpty() || !iCommand.startsWith(prefix)) {
        update.End();
        return;
    }
    const QString command = iCommand.mid(prefix.size());
    TPlayerControlOption option;
    bool on = false;
    bool toggle = false;
    // The present volume is the base for the relative forms "+n%" and "-n%".
    const TVolumeCommandResult volume = ParseVolumeCommand(command, fVolume);
    if (volume.Matched) {
        // The log line reads, for ID "P1", "P1 VOLUME 50: +50.00 dB clamped to +6.02 dB".
        if (!volume.ClampNote.isEmpty() && fInstance)
            if (Ref<ISystemLog> log = fInstance->GetSystemLog())
                log->Log(lcWarning, fCommandID + QLatin1Char(' ') + volume.ClampNote, {}, false);
        SetVolume(volume.Volume);
    } else if (ParseOptionCommand(command, option, on, toggle)) {
        // Only options listed in fRuntimeOptions can be switched by text; for others the text is
        // recognized and then ignored.
        if (fRuntimeOptions.Contains(option)) {
            // Edited as a copy and handed to SetOptions, so the change takes the same path as any
            // other and reaches the source controls through PC_SETTINGS.
            TPlayerControlOptions options = fOptions;
            // ON/OFF turns the option on if it is off now; otherwise the word itself decides.
            if (toggle ? !options.Contains(option) : on)
                options.Include(option);
            else
                options.Exclude(option);
            SetOptions(options);
        }
    } else if (const TPlayerCommand playerCommand = PlayerCommandFromWord(command);
               playerCommand != pcNone) {
        ExecutePlayerCommand(playerCommand);
    }
    update.End();
}

// --- the operations the owner calls ------------------------------------------------------

void TPlayerControl::DoOpen(const Ref<IPlaylistItem>& iItem,
    const Ref<IPlaylistItemMetadata>& iMetadata, bool iAsync,
    const Ref<ISourceControl>& iPrebufferSourceControl)
{
    TUpdateScope update(this);
    // A refused open leaves the player as it was and raises no error.
    if (BeginOpen(iItem, iMetadata)) {
        try {
            // Checked before any source is opened; an expired item goes straight to the catch
            // below and leaves the player in psError.
            CheckMaxAgeOfItems(fItem);
            bool done = false;
            if (iPrebufferSourceControl) {
                try {
                    Ref<IAudioSource> source = iPrebufferSourceControl->GetSource();
                    // The prebuffered control was built for other devices, so it can be taken over
                    // only if its source is able to move to this player's set.
                    if (source && source->CanChangeDevices(fOnAirDevices)) {
                        source->ChangeDevices(fOnAirDevices);
                        // Brings it to the stopped position that psLoaded stands for, as DoReset
                        // does.
                        iPrebufferSourceControl->Stop();
                        DoInheritSourceControl(iPrebufferSourceControl);
                        // Set only after every step has succeeded. Anything thrown before this is
                        // swallowed, and the item is built anew below.
                        done = true;
                    }
                } catch (const Exception&) {
                }
            }
            // A prebuffered source that cannot move to the player's devices is built anew
            // in the background: never under the lock.
            if (!done) {
                // Only a call with iAsync false and no prebuffered control builds right here,
                // which blocks the caller until the source is open.
                if (iAsync || iPrebufferSourceControl)
                    DoOpenAsync();
                else
                    DoInheritSourceControl(CreateOnAirSourceControl(fItem, fOnAirDevices));
            }
        } catch (const Exception& e) {
            // The item stays set, so the failed player can still tell what it tried to open;
            // BeginOpen accepts psError and replaces it.
            fErrorMessage = e.Message();
            SetState(psError);
            SaveBugReport(fInstance, false, e.Message());
        }
    }
    update.End();
}

bool TPlayerControl::BeginOpen(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    // Only an empty or failed player without PFL accepts an item; one that is still loading must
    // be closed first. The check comes before the releases, so a refusal has no side effects.
    if (fPFL || !InStates(fState, { psEmpty, psError }))
        return false;
    // Makes any earlier build stale before the new item is set, and clears the start and PFL
    // wishes that belonged to it.
    ReleaseBuild();
    ReleaseItem();
    fItem = iItem;
    fMetadata = iMetadata;
    return true;
}

void TPlayerControl::DoOpenBuilt(const Ref<IPlaylistItem>& iItem,
    const Ref<IPlaylistItemMetadata>& iMetadata, const Ref<ISourceControl>& iSourceControl,
    const QString& iError)
{
    TUpdateScope update(this);
    if (BeginOpen(iItem, iMetadata)) {
        // On success this is normally empty and so clears the message of an earlier failure.
        fErrorMessage = iError;
        try {
            // Even an item whose source was already built is refused when it has expired:
            // DoInheritSourceControl is then skipped and the state below becomes psError.
            CheckMaxAgeOfItems(fItem);
            if (iSourceControl)
                DoInheritSourceControl(iSourceControl);
        } catch (const Exception& e) {
            fErrorMessage = e.Message();
        }
        // Covers each way of not getting loaded: a build error, an expired item, or no source
        // control and no error text at all.
        if (fState != psLoaded)
            SetState(psError);
    }
    update.End();
}

void TPlayerControl::DoInheritSourceControl(const Ref<ISourceControl>& iSourceControl)
{
    TUpdateScope update(this);
    // The comparison protects a control that is handed in again: it must not be released just
    // before it is used.
    if (fOnAirSourceControl && fOnAirSourceControl != iSourceControl)
        ReleaseSourceControl(fOnAirSourceControl);
    fOnAirSourceControl = iSourceControl;
    Ref<IPlaylistItem> item = iSourceControl->GetItem();
    // The control's item wins over the one set before, so fItem and the source always belong
    // together here. ReleaseItem drops the metadata along with the old item.
    if (item != fItem) {
        ReleaseItem();
        fItem = item;
    }
    // Volume, fades and options are set before the state becomes psLoaded, so the source cannot be
    // started with other values.
    ApplyOnAirSettings(fOnAirSourceControl);
    ObserveSourceControl(fOnAirSourceControl);
    if (fItem)
        fItem->AddObserver(GetMessageHandle());
    SetState(psLoaded);
    fChanged |= PC_LEVELSOURCE;
    update.End();
}

bool TPlayerControl::DoStart()
{
    TUpdateScope update(this);
    bool result = false;
    // PFL blocks the start unless poIndependentPFL is set. A player in psStopped or psEOF is not
    // startable either; DoReset has to bring it back to psLoaded first.
    if ((!fPFL || fOptions.Contains(poIndependentPFL)) && InStates(fState, { psLoaded, psPaused })
        && fOnAirSourceControl) {
        fOnAirSourceControl->Play();
        SetState(psPlaying);
        // Queued after the state change, so observers get PLAYERCONTROL_STATECHANGE first. For a
        // pause or stop the order is reversed: PLAYERCONTROL_STOP comes before the state change.
        PostPlayerMessage(QStringLiteral("PLAYERCONTROL_START"), { ItemVariant(fItem) });
        result = true;
    }
    update.End();
    return result;
}

bool TPlayerControl::DoPause()
{
    TUpdateScope update(this);
    bool result = false;
    if (InStates(fState, { psPlaying, psFading }) && fOnAirSourceControl) {
        // Read before the source is paused, so the message carries the duration of the run that
        // ends here.
        const double duration = fOnAirSourceControl->GetPlaybackDuration();
        fOnAirSourceControl->Pause();
        PostPlayerMessage(QStringLiteral("PLAYERCONTROL_STOP"), { duration, ItemVariant(fItem) });
        SetState(psPaused);
        result = true;
    }
    update.End();
    return result;
}

void TPlayerControl::DoStop()
{
    TUpdateScope update(this);
    if (InStates(fState, { psPlaying, psFading, psEOF, psPaused }) && fOnAirSourceControl) {
        // A paused player sent its PLAYERCONTROL_STOP in DoPause, and one at psEOF did so in
        // HandleMessage. Sending another here would report the same run twice.
        const bool wasRunning = InStates(fState, { psPlaying, psFading });
        const double duration = fOnAirSourceControl->GetPlaybackDuration();
        fOnAirSourceControl->Stop();
        if (wasRunning)
            PostPlayerMessage(
                QStringLiteral("PLAYERCONTROL_STOP"), { duration, ItemVariant(fItem) });
        SetState(psStopped);
    }
    update.End();
}

void TPlayerControl::DoReset()
{
    TUpdateScope update(this);
    // Playing and fading are left out, so a reset cannot interrupt what is on air. From psLoaded
    // only the source is stopped again, as SetState ignores an equal state.
    if (InStates(fState, { psLoaded, psEOF, psPaused, psStopped }) && fOnAirSourceControl) {
        fOnAirSourceControl->Stop();
        SetState(psLoaded);
    }
    update.End();
}

void TPlayerControl::DoFadeOut()
{
    TUpdateScope update(this);
    if (fState == psPlaying && fOnAirSourceControl) {
        fOnAirSourceControl->FadeOut();
        // The flag and the state must be set together: once the state is psFading, HandleMessage
        // ignores the source's own SOURCECONTROL_FADE, which would otherwise mark the fade as
        // automatic.
        fWasManualFade = true;
        SetState(psFading);
    }
    update.End();
}

void TPlayerControl::DoSetPFL(bool iValue)
{
    TUpdateScope update(this);
    // An unchanged value ends here, so BeginPFL and EndPFL are not called twice in a row for the
    // same switch.
    if (iValue == fPFL || InStates(fState, { psEmpty, psError })) {
        update.End();
        return;
    }
    // May build the source and may throw. It stands before any change, so fPFL keeps its value
    // when that happens.
    Ref<ISourceControl> control = GetPFLSourceControl();
    Ref<IRemoteController> remotes = fInstance ? fInstance->GetRemoteController() : nullptr;
    if (iValue) {
        const bool idle = InStates(fState, { psLoaded, psPaused, psStopped });
        if (fOptions.Contains(poIndependentPFL) || idle) {
            // Goes to the owner as pcReset. DoReset skips a running player, so with
            // poIndependentPFL the item on air plays on while PFL starts.
            Reset();
            if (fOptions.Contains(poIndependentPFLEndMon) && !idle)
                control->EndMon(-1);
            else
                control->Play();
            // Set only after the PFL source was started, so an exception from it leaves PFL off.
            fPFL = true;
            if (remotes)
                remotes->BeginPFL();
            PostPlayerMessage(QStringLiteral("PLAYERCONTROL_PFLON"));
        }
    } else {
        control->Stop();
        if (Ref<IAudioSource> source = control->GetSource())
            if (source->GetCapabilities().Contains(ascCueMode))
                source->CueModeOff();
        // With this option the right devices depend on the state in which PFL is turned on, so the
        // control is dropped and GetPFLSourceControl chooses again next time. Otherwise it is kept
        // for reuse.
        if (fOptions.Contains(poPFLOutputPlayback))
            ReleaseSourceControl(fPFLSourceControl);
        fPFL = false;
        if (remotes)
            remotes->EndPFL();
        PostPlayerMessage(QStringLiteral("PLAYERCONTROL_PFLOFF"));
    }
    fChanged |= PC_GENERAL | PC_LEVELSOURCE;
    update.End();
}

void TPlayerControl::DoClose()
{
    TUpdateScope update(this);
    // First of all, so a build still running cannot load its item into the closed player.
    ReleaseBuild();
    // Turns PFL off in the regular way, with EndPFL and the message. The test for an existing
    // control matters because DoSetPFL would otherwise build one just to stop it.
    if (fPFL && fPFLSourceControl && !InStates(fState, { psEmpty, psError }))
        DoSetPFL(false);
    fPFL = false;
    ReleaseSourceControl(fOnAirSourceControl);
    ReleaseSourceControl(fPFLSourceControl);
    ReleaseItem();
    // The item and the controls are gone by now, so this state change carries no item and no
    // passed warning.
    SetState(psEmpty);
    // With poResetLoop the audio loop holds for one item only and is switched off when that item
    // is closed.
    if (fOptions.Contains(poResetLoop) && fOptions.Contains(poLoopAudio))
        SetOptions(TPlayerControlOptions(fOptions).Exclude(poLoopAudio));
    fChanged |= PC_LEVELSOURCE;
    update.End();
}

void TPlayerControl::ReleaseItem()
{
    TUpdateScope update(this);
    // BeginOpen sets the item and only DoInheritSourceControl starts observing it, so this may
    // also run for an item that is not observed yet.
    if (fItem && HasMessageQueue())
        fItem->RemoveObserver(GetMessageHandle());
    fItem = nullptr;
    fMetadata = nullptr;
    update.End();
}

void TPlayerControl::SetState(TPlayerState iValue)
{
    // Setting the same state again sends nothing, so callers need not compare first.
    if (iValue == fState)
        return;
    const TPlayerState old = fState;
    fState = iValue;
    fChanged |= PC_GENERAL;
    const bool afterWarning = fOnAirSourceControl && fOnAirSourceControl->IsAfterEOFWarning();
    // After the three values of PlayerData come the old state, the new state, the item and whether
    // the on-air source has passed its EOF warning. The message is only queued here.
    PostPlayerMessage(QStringLiteral("PLAYERCONTROL_STATECHANGE"),
        { static_cast<int>(old), static_cast<int>(iValue), ItemVariant(fItem), afterWarning });
}

Ref<ISourceControl> TPlayerControl::CreateOnAirSourceControl(
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
{
    // Also runs on build threads and without the player's lock, so it should use only its
    // arguments and fInstance, not fields that change while the player works.
    return Ref<ISourceControl>(
        static_cast<ISourceControl*>(NewObject<TOnAirSourceControl>(fInstance, iItem, iDevices)));
}

Ref<ISourceControl> TPlayerControl::CreatePFLSourceControl(
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
{
    return Ref<ISourceControl>(
        static_cast<ISourceControl*>(NewObject<TPFLSourceControl>(fInstance, iItem, iDevices)));
}

// --- background build ------------------------------------------------------------------

std::int64_t TPlayerControl::LoadingMs() const
{
    return fState == psLoading ? fBuildStarted.ElapsedMs() : 0;
}

void TPlayerControl::DoOpenAsync()
{
    fBuildStarted.Start();
    SetState(psLoading);
    auto job = std::make_shared<TBuildJob>();
    // Tells this build from earlier and later ones. If build 1 is dropped, ReleaseBuild moves the
    // counter to 2 and the next build gets 3, so a late message for 1 no longer fits.
    job->Generation = ++fBuildGeneration;
    // Everything the thread needs is copied into the job now, since the player's own fields may
    // change while the source opens.
    job->Item = fItem;
    job->Metadata = fMetadata;
    job->Devices = fOnAirDevices;
    if (fBuildPFL) {
        // Pre-listened once loaded: on its own output when the options say so.
        job->WithPFL = true;
        // Always chooses for the idle player: the PFL source is wanted once the item is loaded,
        // when its own output is free.
        job->PFLDevices = fOptions.Contains(poPFLOutputPlayback) ? fOnAirDevices : fPFLDevices;
        fPFLWhenLoaded = true;
    }
    fBuildJob = job;
    const TMessageHandle target = GetMessageHandle();
    const TObjectID sender = fObjectID;
    Ref<IMessageDispatcher> dispatcher = fInstance ? fInstance->GetMessageDispatcher() : nullptr;
    // Shared by the thread and its list entry, so JoinBuildThreads can see whether waiting for it
    // would be short.
    auto done = std::make_shared<std::atomic<bool>>(false);
    const QString name = QStringLiteral("PlayerControl BuildThread %1")
                             .arg(fItem ? fItem->GetSummary() : QString());
    // The thread touches only its job: the player may be closed, reopened or gone by the
    // time the build ends (it is joined before the player goes).
    auto body = [this, job, target, sender, dispatcher, done]() {
        try {
            job->SourceControl = CreateOnAirSourceControl(job->Item, job->Devices);
            job->Success = true;
            if (job->WithPFL) {
                // Has its own try block, because a PFL failure must not spoil the on-air source:
                // Success stays true and FinishBuild only logs the error.
                try {
                    job->PFLSourceControl = CreatePFLSourceControl(job->Item, job->PFLDevices);
                } catch (const Exception& e) {
                    job->PFLError = e.Message();
                }
            }
        } catch (const Exception& e) {
            job->Success = false;
            job->Error = e.Message();
        } catch (const std::exception& e) {
            job->Success = false;
            job->Error = QString::fromLocal8Bit(e.what());
        }
        // Cleared before the message is posted: after that the thread leaves the job alone, and
        // FinishBuild can read it without a lock. A stale job also holds no item or devices any
        // longer.
        job->Item = nullptr;
        job->Metadata = nullptr;
        PlaybackDeviceSetClear(job->Devices);
        PlaybackDeviceSetClear(job->PFLDevices);
        if (dispatcher)
            dispatcher->PostMessage(target,
                NewMessage(sender, kBuildReady, { QVariant::fromValue(job->Generation) }, {}));
        // The last step of the body, so a thread marked as done has practically ended and is
        // joined almost at once.
        done->store(true);
    };
    // Collects threads that have ended since the last open; otherwise the list would grow with
    // each build.
    JoinBuildThreads(true);
    std::lock_guard guard(fBuildThreadsLock);
    // Entered in the list before it is started, so a running thread can always be found and
    // joined.
    fBuildThreads.push_back({ std::make_unique<TSimpleThread>(true, body, name), done });
    fBuildThreads.back().Thread->Start();
}

void TPlayerControl::FinishBuild(std::uint32_t iGeneration)
{
    // A local reference, because fBuildJob is reset below while the job's contents are still in
    // use.
    std::shared_ptr<TBuildJob> job = fBuildJob;
    if (!job || job->Generation != iGeneration || fState != psLoading)
        return; // a stale result: its source control goes with its job
    // Cleared before the result is used, so a second message for the same build finds no job.
    fBuildJob.reset();
    if (job->Success && job->SourceControl) {
        try {
            DoInheritSourceControl(job->SourceControl);
            // GetPFLSourceControl may have created a control while the build ran; that one stays,
            // and the one from the build goes with its job.
            if (job->PFLSourceControl && !fPFLSourceControl) {
                fPFLSourceControl = job->PFLSourceControl;
                ObserveSourceControl(fPFLSourceControl);
                ApplyPFLSettings(fPFLSourceControl);
            } else if (job->WithPFL && !job->PFLSourceControl) {
                // Loaded, but not pre-listened: the PFL stays off.
                fPFLWhenLoaded = false;
                if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : nullptr)
                    log->Log(lcWarning,
                        QStringLiteral("Error opening PFL source: %1").arg(job->PFLError), {},
                        false);
            }
        } catch (const Exception& e) {
            fErrorMessage = e.Message();
            SetState(psError);
        }
    } else {
        // A failed build leaves the item in place with its error text, as a failed DoOpen does.
        fErrorMessage = job->Error;
        SetState(psError);
    }
}

void TPlayerControl::ReleaseBuild()
{
    // A build still running finishes into its own job, which nobody reads any more.
    ++fBuildGeneration;
    // Gives up only the player's share of the job; a running thread holds its own and keeps the
    // job alive until it ends.
    fBuildJob.reset();
    fStartWhenLoaded = false;
    fPFLWhenLoaded = false;
}

bool TPlayerControl::CanTakeOver(const Ref<ISourceControl>& iSourceControl)
{
    if (!iSourceControl)
        return false;
    TPlaybackDeviceSet devices;
    {
        TReadScope read(this);
        // Copied under the read lock so that the source is asked without it; the answer may take
        // time and holds up nobody.
        devices = fOnAirDevices;
    }
    const Ref<IAudioSource> source = iSourceControl->GetSource();
    return source && source->CanChangeDevices(devices);
}

Ref<ISourceControl> TPlayerControl::DoTakeOnAirSourceControl()
{
    TUpdateScope update(this);
    Ref<ISourceControl> taken;
    // A playing or fading player does not give up its source, and the caller gets null.
    if (InStates(fState, { psLoaded, psPaused, psStopped, psEOF }) && fOnAirSourceControl) {
        if (fPFL && fPFLSourceControl)
            DoSetPFL(false);
        // The control lives on elsewhere, so its later messages must not reach this player.
        if (HasMessageQueue())
            fOnAirSourceControl->RemoveObserver(GetMessageHandle());
        // Moved out instead of released, since ReleaseSourceControl would end it. State and item
        // stay as they were; DoStart does nothing afterwards because it finds no source.
        taken = std::exchange(fOnAirSourceControl, nullptr);
        fChanged |= PC_LEVELSOURCE;
    }
    update.End();
    return taken;
}

Ref<ISourceControl> TPlayerControl::BuildOnAirSourceControl(const Ref<IPlaylistItem>& iItem)
{
    TPlaybackDeviceSet devices;
    {
        TReadScope read(this);
        devices = fOnAirDevices;
    }
    // Called without the player's lock, so the player stays usable while the source opens.
    return CreateOnAirSourceControl(iItem, devices);
}

void TPlayerControl::JoinBuildThreads(bool iFinishedOnly)
{
    // Receives the threads to be joined, so that the waiting can happen after fBuildThreadsLock is
    // free again.
    std::vector<TBuildThread> ending;
    {
        std::lock_guard guard(fBuildThreadsLock);
        for (auto it = fBuildThreads.begin(); it != fBuildThreads.end();) {
            // With iFinishedOnly false every thread is taken, and the call waits until all of them
            // have ended.
            if (!iFinishedOnly || it->Done->load()) {
                ending.push_back(std::move(*it));
                it = fBuildThreads.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Outside the lock: destroying a thread object waits for its thread.
    ending.clear();
}

// --- devices and settings --------------------------------------------------------------

void TPlayerControl::UpdateDevices()
{
    Ref<IPlaybackAudioRouting> routing = fInstance ? fInstance->GetPlaybackRouting() : nullptr;
    if (!routing)
        return;
    const TPlaybackDeviceSet oldOnAir = fOnAirDevices;
    const TPlaybackDeviceSet oldPFL = fPFLDevices;
    // These copies hold the old devices until the function returns, which is after the sources
    // have moved to the new ones.
    const auto oldOnAirLockers = fOnAirDeviceLockers;
    const auto oldPFLLockers = fPFLDeviceLockers;
    const QString id = DoGetDeviceConfigID();
    fOnAirDevices = routing->GetPlaybackDevices(id);
    fPFLDevices = routing->GetPlaybackDevices(id + QStringLiteral("_PFL"));
    // The new locks first: a device that stays in use is never let go in between.
    fOnAirDeviceLockers = LockersOf(fOnAirDevices);
    fPFLDeviceLockers = LockersOf(fPFLDevices);
    const auto move = [](const Ref<ISourceControl>& iControl, const TPlaybackDeviceSet& iOld,
                          const TPlaybackDeviceSet& iNew) {
        // An unchanged set leaves the source alone, so a routing change elsewhere does not disturb
        // what is playing.
        if (!iControl || PlaybackDeviceSetEquals(iOld, iNew))
            return;
        Ref<IAudioSource> source = iControl->GetSource();
        // A source that cannot move stays on its old devices; the new set then applies to the next
        // source that is built.
        if (source && source->CanChangeDevices(iNew))
            source->ChangeDevices(iNew);
    };
    move(fOnAirSourceControl, oldOnAir, fOnAirDevices);
    move(fPFLSourceControl, oldPFL, fPFLDevices);
}

void TPlayerControl::ApplyOnAirSettings(const Ref<ISourceControl>& iControl)
{
    if (!iControl)
        return;
    // One scope around all setters lets the control take the values as a single change.
    TUpdateScope update(iControl.get());
    iControl->SetVolume(fVolume);
    iControl->SetEOFWarning(fEOFWarning);
    iControl->SetFadeDuration(fFadeDuration);
    iControl->SetPreroll(fPreroll);
    // Starts from the control's present options, so those not handled below keep their value.
    TSourceControlOptions options = iControl->GetOptions();
    const auto put = [&options](TSourceControlOption iOption, bool iOn) {
        if (iOn)
            options.Include(iOption);
        else
            options.Exclude(iOption);
    };
    put(scoLogging, fOptions.Contains(poLogging));
    // Either the player's own flag or the option is enough to turn the automatic fade on.
    put(scoAutoFadeOut, fAutoFadeOut || fOptions.Contains(poAutoFadeOut));
    // fDisableLoop overrides the loop option for the on-air source only; ApplyPFLSettings does not
    // look at it.
    put(scoLoop, fOptions.Contains(poLoopAudio) && !fDisableLoop);
    iControl->SetOptions(options);
    update.End();
}

void TPlayerControl::ApplyPFLSettings(const Ref<ISourceControl>& iControl)
{
    if (!iControl)
        return;
    TUpdateScope update(iControl.get());
    // PFL gets only volume, fade duration and loop; EOF warning, preroll and logging are on-air
    // matters.
    iControl->SetVolume(fVolume);
    iControl->SetFadeDuration(fFadeDuration);
    TSourceControlOptions options = iControl->GetOptions();
    if (fOptions.Contains(poLoopAudio))
        options.Include(scoLoop);
    else
        options.Exclude(scoLoop);
    iControl->SetOptions(options);
    update.End();
}

void TPlayerControl::ApplySettings()
{
    // Either control may be missing, as both methods return on null.
    ApplyOnAirSettings(fOnAirSourceControl);
    ApplyPFLSettings(fPFLSourceControl);
}

void TPlayerControl::ObserveSourceControl(const Ref<ISourceControl>& iControl)
{
    if (iControl)
        iControl->AddObserver(GetMessageHandle());
}

void TPlayerControl::ReleaseSourceControl(Ref<ISourceControl>& ioControl)
{
    if (!ioControl)
        return;
    // Observing ends first, so what the control still sends while it is being released is not
    // handled here.
    if (HasMessageQueue())
        ioControl->RemoveObserver(GetMessageHandle());
    if (fSourceControlReleases) {
        // The holder takes over the reference and with it the time of release. The parameter
        // refers to the player's own field, which is null on return in both branches.
        fSourceControlReleases->Hold(std::move(ioControl));
        ioControl = nullptr;
        return;
    }
    ioControl->ReleaseIfFinished();
    ioControl = nullptr;
}

// --- messages --------------------------------------------------------------------------

QVariantList TPlayerControl::PlayerData()
{
    return { static_cast<int>(fPlayerType), fParentIndex, fIndex };
}

void TPlayerControl::PostPlayerMessage(const QString& iType, QVariantList iData)
{
    // These two messages go out without the leading player type, parent index and index; all
    // others start with them, so readers of the data must know the difference.
    const bool typed = iType != QStringLiteral("PLAYERCONTROL_ITEMCHANGE")
        && iType != QStringLiteral("PLAYERCONTROL_RELOADING");
    // Only queued: NotifyChange sends it once the change is complete, so observers do not see a
    // half-changed player.
    fPendingMessages.append({ iType, typed ? PlayerData() + iData : iData });
}

bool TPlayerControl::IsFrom(const Ref<IBaseMessage>& iMessage, const Ref<ISourceControl>& iControl)
{
    // A message that was still under way when its control was replaced has another sender ID and
    // matches nothing.
    return iControl && iMessage->GetSender() == iControl->GetObjectID();
}

void TPlayerControl::DoEndUpdate()
{
    TUpdateObject::DoEndUpdate();
    // Several setters in one update lead to a single transfer to the source controls.
    if (fChanged & (PC_VOLUME | PC_SETTINGS))
        ApplySettings();
}

void TPlayerControl::NotifyChange()
{
    // Copied first, so the tests below do not depend on what the base call does to fChanged.
    const std::uint32_t changed = fChanged;
    TUpdateObject::NotifyChange();
    if (changed != 0)
        NotifyObserversWithData(QStringLiteral("PLAYERCONTROL_CHANGE"), PlayerData());
    if (changed & PC_LEVELSOURCE)
        NotifyObservers(QStringLiteral("LEVELINFO_CHANGE"));
    // Each entry is taken out before it is sent. An observer that causes further messages adds
    // them to the end, and they follow in order without any being sent twice.
    while (!fPendingMessages.isEmpty()) {
        const TPendingMessage message = fPendingMessages.takeFirst();
        NotifyObserversWithData(message.Type, message.Data);
    }
}

void TPlayerControl::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    // Both origins are determined before any branch runs, as some branches replace the source
    // controls.
    const bool fromOnAir = IsFrom(iMessage, fOnAirSourceControl);
    const bool fromPFL = IsFrom(iMessage, fPFLSourceControl);
    const bool running = InStates(fState, { psPlaying, psFading });
    if (type == QStringLiteral("EXECUTE")) {
        if (iMessage->GetDataCount() > 0)
            ExecuteCommand(iMessage->GetData(0).toString());
    } else if (type == kBuildReady && fState == psLoading) {
        // The generation counts separately in each player, so the sender must be this one.
        if (iMessage->GetSender() == fObjectID && iMessage->GetDataCount() > 0)
            FinishBuild(iMessage->GetData(0).toUInt());
    } else if (type == QStringLiteral("SOURCECONTROL_EOF") && fromOnAir && running) {
        const double duration = iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toDouble() : 0;
        // Only a running player gets here: an end reported after DoStop or DoPause is ignored,
        // since its PLAYERCONTROL_STOP has already been queued.
        PostPlayerMessage(QStringLiteral("PLAYERCONTROL_STOP"), { duration, ItemVariant(fItem) });
        SetState(psEOF);
    } else if (type == QStringLiteral("SOURCECONTROL_STARTNEXT") && fromOnAir && running) {
        // The state stays the same, but IsActive and IsAfterStartNext now answer differently, so
        // observers are told to read everything again.
        fChanged |= ALL_CHANGES;
    } else if (type == QStringLiteral("SOURCECONTROL_MIXSTART") && fromOnAir) {
        // The mixer started the armed item: the automation takes the start over.
        fChanged |= ALL_CHANGES;
    } else if (type == QStringLiteral("SOURCECONTROL_FADE") && fromOnAir && fState == psPlaying) {
        // The source began this fade by itself, so IsActive may still count the player as active
        // until its start-next point.
        fWasManualFade = false;
        SetState(psFading);
    } else if (type == QStringLiteral("SOURCECONTROL_EOFWARNING") && fromOnAir) {
        PostPlayerMessage(QStringLiteral("PLAYERCONTROL_EOFWARNING"));
    } else if (type == QStringLiteral("SOURCECONTROL_EOF") && fromPFL
        && fOptions.Contains(poAutoStopPFL)) {
        // Acts directly and does not ask the owner, unlike the content change below.
        DoSetPFL(false);
    } else if (type == QStringLiteral("SOURCECONTROL_CONTENTCHANGE") && fState == psLoaded) {
        // Only a loaded player reloads; one that is playing or paused keeps the source it has.
        SetPFL(false);
        if (fPFL && fPFLSourceControl) // no owner took the PFL off: do it here
            DoSetPFL(false);
        ReleaseSourceControl(fOnAirSourceControl);
        ReleaseSourceControl(fPFLSourceControl);
        fChanged |= PC_LEVELSOURCE;
        // The item was kept, so the build opens the same one with its new content, and the state
        // goes back to psLoading until FinishBuild.
        DoOpenAsync();
        PostPlayerMessage(QStringLiteral("PLAYERCONTROL_RELOADING"));
    } else if (type == QStringLiteral("PLAYLISTITEM_CHANGE")) {
        PostPlayerMessage(QStringLiteral("PLAYERCONTROL_ITEMCHANGE"));
    } else if (type == QStringLiteral("AUDIOROUTING_CHANGE")) {
        UpdateDevices();
    }
}
