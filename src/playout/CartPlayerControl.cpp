/*
 * Plays one audio cart through three source controls, for on air, PFL and VT; the cartwall's
 * on-air mode picks the current one. A load thread builds them outside the lock and stores them
 * inside an update, which takes the player from psLoading to psStopped, or to psError on a
 * failure. Commands and observed messages then move it between playing, fading, paused and
 * stopped. Messages for observers are queued along the way and sent by NotifyChange.
 * AfterConstruction starts observing and loading, and BeforeDestruction waits for the load threads
 * before it releases anything.
 */
#include "playout/CartPlayerControl.h"

#include "playout/CartwallPageControl.h"
#include "playout/CartwallVTSourceControl.h"
#include "playout/PlayerCommands.h"
#include "playout/SourceControl.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/AsyncThread.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "core/BaseMessage.h"
#include "core/BugReport.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QVariant>

#include <chrono>
#include <thread>

namespace {

// How long the load thread waits for the lock before it looks at the cancel mark again.
constexpr std::uint32_t kLockStepMs = 50;

// Works on the caller's set; a source control sees the change only when the caller hands the set
// back with SetOptions.
void SetOption(TSourceControlOptions& ioOptions, TSourceControlOption iOption, bool iOn)
{
    if (iOn)
        ioOptions.Include(iOption);
    else
        ioOptions.Exclude(iOption);
}

void LogTo(const Ref<IInstanceData>& iInstance, TLogCategory iCategory, const QString& iText)
{
    if (iInstance)
        if (Ref<ISystemLog> log = iInstance->GetSystemLog())
            log->Log(iCategory, iText, {}, false);
}

} // namespace

const TClassInfo& TCartPlayerControl::ClassInfo()
{
    // The class is marked as not counted: the cart's place on the page owns the player and frees
    // it.
    static const TClassInfo sInfo
        = TClassInfo::Of<TCartPlayerControl, TUpdateObject>("TCartPlayerControl",
            Attributes(MessageQueueTypeAttribute(mqtDefault), IsRefCountedAttribute(false)));
    return sInfo;
}

// The page is kept only if it is a TCartwallPageControl. Without one CartwallControl gives null,
// and the player works as if the mode were oamOnAir.
TCartPlayerControl::TCartPlayerControl(const Ref<IInstanceData>& iInstance,
    const Ref<IAudioCartwallItem>& iCart, const Ref<IMutex>& iMutex, ICartwallPageControl* iPage)
    : TUpdateObject(iInstance)
    , fItem(iCart)
    , fPageControl(dynamic_cast<TCartwallPageControl*>(iPage))
{
    if (iMutex)
        SetSharedLock(iMutex);
    if (fInstance)
        if (Ref<IModuleList> modules = fInstance->GetModules())
            fHasVTModule = modules->Contains(VTCartwallModuleIID);
    fChangeMessage = QStringLiteral("CARTPLAYERCONTROL_CHANGE");
    Ref<IPlaylistItem> item = fItem ? fItem->GetPlaylistItem() : Ref<IPlaylistItem>();
    fLoadThreadName = QStringLiteral("CartPlayerControl LoadThread %1")
                          .arg(item ? item->GetSummary() : QString());
}

TCartPlayerControl::~TCartPlayerControl() = default;

void TCartPlayerControl::AfterConstruction()
{
    TUpdateObject::AfterConstruction();
    // Observing comes before the load, so a change of the cart or the routing during the load
    // still reaches HandleMessage.
    Observe(true);
    // The thread starts once the object is complete.
    StartLoad();
}

// The order matters. MarkDeleting makes HandleMessage pass over later messages, so they start no
// new load. The cancel then ends the lock waits of the load thread, and only when no load is left
// are the observers and source controls released. The thread uses this object through a plain
// pointer, so this wait is what keeps the object valid for it.
void TCartPlayerControl::BeforeDestruction()
{
    TUpdateObject::BeforeDestruction();
    MarkDeleting();
    CancelLoad();
    // The cancel mark is not looked at while the source controls are being built, so the wait can
    // last as long as that takes.
    while (IsLoading())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Observe(false);
    ReleaseSourceControls();
}

HRESULT TCartPlayerControl::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICartPlayerControl>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<ILevelInfo>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TCartPlayerControl::Observe(bool iObserve)
{
    // fObserving makes a repeated call do nothing. On removal the handle is asked for only while
    // there is a message queue.
    if (iObserve == fObserving || (!iObserve && !HasMessageQueue()))
        return;
    const TMessageHandle handle = GetMessageHandle();
    std::vector<Ref<IObservable>> observed;
    if (fItem) {
        observed.push_back(Ref<IObservable>(fItem));
        if (Ref<IPlaylistItem> item = fItem->GetPlaylistItem())
            observed.push_back(Ref<IObservable>(item));
    }
    if (fInstance)
        if (Ref<IPlaybackAudioRouting> routing = fInstance->GetPlaybackRouting())
            observed.push_back(Ref<IObservable>(routing));
    // The cartwall without a count, as everywhere in the player.
    if (ICartwallControl* cartwall = CartwallControl()) {
        if (iObserve)
            cartwall->AddObserver(handle);
        else
            cartwall->RemoveObserver(handle);
    }
    for (const Ref<IObservable>& object : observed) {
        if (iObserve)
            object->AddObserver(handle);
        else
            object->RemoveObserver(handle);
    }
    fObserving = iObserve;
}

std::int32_t TCartPlayerControl::CartNumber() const
{
    return fItem ? fItem->GetIndex() : 0;
}

ICartwallControl* TCartPlayerControl::CartwallControl() const
{
    return fPageControl ? fPageControl->CartwallControl() : nullptr;
}

// --- state and source controls -----------------------------------------------------------

void TCartPlayerControl::SetState(TPlayerState iValue)
{
    // Setting the state it already has raises no change flag.
    if (iValue == fState)
        return;
    fState = iValue;
    fChanged |= cdCPState;
}

// Takes no lock itself; its callers hold an update or read scope. The mode oamOffAir falls to the
// default and gives the on-air control. The result is null as long as no load has stored its
// controls.
Ref<ISourceControl> TCartPlayerControl::DoGetCurrentSourceControl()
{
    ICartwallControl* cartwall = CartwallControl();
    switch (cartwall ? cartwall->GetOnAirMode() : oamOnAir) {
    case oamPFL:
        return fPFLSourceControl;
    case oamVT:
        return fVTSourceControl;
    default:
        return fOnAirSourceControl;
    }
}

Ref<ISourceControl> TCartPlayerControl::GetCurrentSourceControl()
{
    TReadScope read(this);
    return DoGetCurrentSourceControl();
}

Ref<ILevelInfo> TCartPlayerControl::GetLevelInfo()
{
    // The player is its own level source, so a reference to it stays useful when the mode or the
    // source controls change.
    return Ref<ILevelInfo>(static_cast<ILevelInfo*>(this));
}

std::vector<float> TCartPlayerControl::GetLevels()
{
    // The read scope ends with this call, so the levels themselves are read without the player's
    // lock.
    Ref<ISourceControl> control = GetCurrentSourceControl();
    Ref<ILevelInfo> levels = control ? control->GetLevelInfo() : Ref<ILevelInfo>();
    return levels ? levels->GetLevels() : std::vector<float>();
}

void TCartPlayerControl::SetVolume(float iValue)
{
    TUpdateScope update(this);
    if (iValue != fVolume) {
        fVolume = iValue;
        // All three get the volume, so a later change of the mode keeps it. Before the first load
        // it is just stored, and StoreSourceControls passes it on.
        for (const Ref<ISourceControl>& control :
            { fOnAirSourceControl, fPFLSourceControl, fVTSourceControl })
            if (control)
                control->SetVolume(fVolume);
        fChanged |= cdCPVolume;
    }
    update.End();
}

// --- commands ----------------------------------------------------------------------------

void TCartPlayerControl::Play()
{
    TUpdateScope update(this);
    ICartwallControl* cartwall = CartwallControl();
    // Off air a cart starts only with coAutoOnAir, and the mode is switched before the source
    // control is picked, because the choice depends on it.
    if (cartwall && cartwall->GetOnAirMode() == oamOffAir) {
        if (!cartwall->GetOptions().Contains(coAutoOnAir)) {
            update.End();
            return;
        }
        cartwall->SetOnAirMode(oamOnAir);
    }
    Ref<ISourceControl> control = DoGetCurrentSourceControl();
    if (control) {
        const TSourceControlState state = control->GetState();
        // The source control's own state decides, so Play has no effect on one that is playing or
        // fading.
        if (state == scsStopped || state == scsPaused) {
            TSourceControlOptions options = control->GetOptions();
            // The loop option is taken from the cart at each start, because a click with
            // cioExitLoop may have removed it during the last run.
            SetOption(options, scoLoop, fItem->GetOptions().Contains(cioLoop));
            control->SetOptions(options);
            control->Play();
            // Read again, since the mode may have been switched above. HandleMessage compares it
            // with the mode that was left to decide whether a running cart stops.
            fStartMode = cartwall ? cartwall->GetOnAirMode() : oamOnAir;
            SetState(psPlaying);
            NotifyTriggers(tcOnStart);
            PostCartMessage(QStringLiteral("CARTPLAYERCONTROL_START"));
        }
    }
    update.End();
}

void TCartPlayerControl::Pause()
{
    TUpdateScope update(this);
    Ref<ISourceControl> control = DoGetCurrentSourceControl();
    if (control) {
        const TSourceControlState state = control->GetState();
        if (state == scsPlaying || state == scsFading) {
            // Taken before the pause, so the stop message carries the playback duration at the
            // moment the run ends.
            const double duration = control->GetPlaybackDuration();
            control->Pause();
            SetState(psPaused);
            NotifyTriggers(tcOnStop);
            PostCartMessage(QStringLiteral("CARTPLAYERCONTROL_STOP"), { duration });
        }
    }
    update.End();
}

void TCartPlayerControl::Stop()
{
    TUpdateScope update(this);
    if (InStates(fState, { psPlaying, psFading, psPaused })) {
        // Has to be read before SetState overwrites the state. A paused cart already sent
        // CARTPLAYERCONTROL_STOP from Pause, so stopping it sends no second one: play, pause and
        // stop give one such message, but two notifications with tcOnStop.
        const bool wasRunning = IsPlayingState(fState);
        Ref<ISourceControl> current = DoGetCurrentSourceControl();
        const double duration = current ? current->GetPlaybackDuration() : 0;
        // The mode may have changed since the start, and then the control that plays is no longer
        // the current one; stopping all three reaches it anyway.
        for (const Ref<ISourceControl>& control :
            { fOnAirSourceControl, fPFLSourceControl, fVTSourceControl })
            if (control)
                control->Stop();
        SetState(psStopped);
        NotifyTriggers(tcOnStop);
        if (wasRunning)
            PostCartMessage(QStringLiteral("CARTPLAYERCONTROL_STOP"), { duration });
    }
    update.End();
}

void TCartPlayerControl::StopOrFadeOut()
{
    if (fItem && fItem->GetOptions().Contains(cioFadeOnStopCommand))
        FadeOut();
    else
        Stop();
}

void TCartPlayerControl::FadeOut()
{
    TUpdateScope update(this);
    Ref<ISourceControl> control = DoGetCurrentSourceControl();
    // This only begins the fade. The cart stays in psFading afterwards, where a click or
    // cicStartStop cuts the fade short with Stop.
    if (control && control->GetState() == scsPlaying) {
        control->FadeOut();
        SetState(psFading);
        PostCartMessage(QStringLiteral("CARTPLAYERCONTROL_FADEOUT"));
    }
    update.End();
}

void TCartPlayerControl::Click()
{
    TUpdateScope update(this);
    switch (fState) {
    case psPlaying: {
        Ref<ISourceControl> control = DoGetCurrentSourceControl();
        TSourceControlOptions options = control ? control->GetOptions() : TSourceControlOptions();
        // With cioExitLoop the first click on a looping cart only ends the loop, and the cart
        // plays on. The next click finds scoLoop gone and stops or fades it.
        if (fItem->GetOptions().Contains(cioExitLoop) && options.Contains(scoLoop)) {
            control->SetOptions(options.Exclude(scoLoop));
        } else {
            StopOrFadeOut();
        }
        break;
    }
    case psFading:
        Stop();
        break;
    case psPaused:
    case psStopped:
        Play();
        break;
    default:
        break;
    }
    update.End();
}

void TCartPlayerControl::ExecuteItemCommand(TCartwallItemCommand iCommand)
{
    // This update spans the state tests and the command, so the state cannot change between them;
    // the called methods nest their own updates inside it.
    TUpdateScope update(this);
    const bool running = IsPlayingState(fState);
    switch (iCommand) {
    case cicClick:
        Click();
        break;
    case cicStart:
        Play();
        break;
    case cicPause:
        Pause();
        break;
    case cicStop:
        StopOrFadeOut();
        break;
    case cicFadeOut:
        FadeOut();
        break;
    case cicStartPause:
        running ? Pause() : Play();
        break;
    case cicPauseStop:
        // The first press pauses and the second stops. On a stopped cart Pause finds no control
        // playing and does nothing.
        fState == psPaused ? Stop() : Pause();
        break;
    case cicStartPauseStop:
        if (running)
            Pause();
        else if (fState == psPaused)
            Stop();
        else
            Play();
        break;
    case cicStartStop:
        // A press during a fade cuts it off instead of fading again, and a paused cart plays on.
        if (fState == psPlaying)
            StopOrFadeOut();
        else if (fState == psFading)
            Stop();
        else
            Play();
        break;
    case cicStartFadeOut:
        // During a fade the call of Play has no effect, because the source control is neither
        // stopped nor paused.
        fState == psPlaying ? FadeOut() : Play();
        break;
    case cicReset:
        // A running cart is not interrupted by a reset.
        if (fState == psPaused)
            Stop();
        break;
    default: // CLOSE and the selection commands belong to the cartwall control
        break;
    }
    update.End();
}

void TCartPlayerControl::ExecuteCommand(const QString& iCommand)
{
    // Command names are tried first, and the loop relies on cicClick and cicSelectDeselect
    // enclosing all the values to try. Other text is taken as a volume command, and what does not
    // match there either is ignored.
    for (int c = cicClick; c <= cicSelectDeselect; ++c) {
        const auto command = static_cast<TCartwallItemCommand>(c);
        if (CartwallItemCommandToString(command) == iCommand) {
            ExecuteItemCommand(command);
            return;
        }
    }
    TUpdateScope update(this);
    const TVolumeCommandResult volume = ParseVolumeCommand(iCommand, fVolume);
    if (volume.Matched) {
        // A clamp note is only logged; the volume that comes with it is still set.
        if (!volume.ClampNote.isEmpty())
            LogTo(fInstance, lcWarning,
                QStringLiteral("Cart %1 %2").arg(CartNumber()).arg(volume.ClampNote));
        SetVolume(volume.Volume);
    }
    update.End();
}

// --- devices, logging, triggers ----------------------------------------------------------

TCartPlayerControl::TDeviceSets TCartPlayerControl::ResolveDevices()
{
    TDeviceSets sets;
    Ref<IPlaybackAudioRouting> routing = fInstance ? fInstance->GetPlaybackRouting() : nullptr;
    if (!routing)
        return sets;
    // Cart 3 asks for "Cartwall_3_OnAir", "Cartwall_3_PFL" and, with the VT module,
    // "Cartwall_3_VT", so a new cart number means other devices. Without the module the VT control
    // shares the on-air devices.
    const QString prefix = QStringLiteral("Cartwall_%1_").arg(CartNumber());
    sets.OnAir = routing->GetPlaybackDevices(prefix + QStringLiteral("OnAir"));
    sets.PFL = routing->GetPlaybackDevices(prefix + QStringLiteral("PFL"));
    sets.VT
        = fHasVTModule ? routing->GetPlaybackDevices(prefix + QStringLiteral("VT")) : sets.OnAir;
    return sets;
}

void TCartPlayerControl::CheckDevices()
{
    // While the player loads or is in error there is nothing to move; StoreSourceControls calls
    // this again after a load.
    if (!InStates(fState, { psLoaded, psPlaying, psFading, psPaused, psStopped }))
        return;
    TDeviceSets sets;
    try {
        sets = ResolveDevices();
    } catch (const Exception& e) {
        // If the devices cannot be resolved, all three source controls stay on the ones they have.
        LogTo(fInstance, lcWarning,
            QStringLiteral("Unable to change cart player device: %1").arg(e.Message()));
        return;
    }
    const auto apply = [this](const Ref<ISourceControl>& iControl, const TPlaybackDeviceSet& iNew,
                           TPlaybackDeviceSet& ioLast) {
        // Equal sets are skipped. The last set is replaced only after a successful change, so a
        // refused or failed one is tried again at the next check.
        if (!iControl || PlaybackDeviceSetEquals(iNew, ioLast))
            return;
        Ref<IAudioSource> source = iControl->GetSource();
        if (source && source->CanChangeDevices(iNew)) {
            try {
                source->ChangeDevices(iNew);
                ioLast = iNew;
            } catch (const Exception& e) {
                LogTo(fInstance, lcWarning,
                    QStringLiteral("Unable to change cart player device: %1").arg(e.Message()));
            }
        } else {
            LogTo(fInstance, lcWarning,
                QStringLiteral("Unable to change cart player device, devices are not compatible"));
        }
    };
    apply(fOnAirSourceControl, sets.OnAir, fLastOnAirDevices);
    apply(fPFLSourceControl, sets.PFL, fLastPFLDevices);
    apply(fVTSourceControl, sets.VT, fLastVTDevices);
}

void TCartPlayerControl::UpdateLogging()
{
    if (!fOnAirSourceControl
        || !InStates(fState, { psLoaded, psPlaying, psFading, psPaused, psStopped }))
        return;
    ICartwallControl* cartwall = CartwallControl();
    TSourceControlOptions options = fOnAirSourceControl->GetOptions();
    // Without a cartwall logging is switched off. Only the on-air control gets this option; the
    // PFL and VT controls are not touched.
    SetOption(options, scoLogging, cartwall && cartwall->GetOptions().Contains(coLogging));
    fOnAirSourceControl->SetOptions(options);
}

void TCartPlayerControl::NotifyTriggers(TCartwallTriggerCondition iCondition)
{
    // The player runs no trigger itself: observers get the cart as data item 0 and the condition
    // as an integer in item 1.
    PostCartMessage(QStringLiteral("CARTPLAYERCONTROL_TRIGGERS"), { static_cast<int>(iCondition) });
}

// --- loading -----------------------------------------------------------------------------

void TCartPlayerControl::StartLoad()
{
    SetState(psLoading);
    // Counted before the thread starts, so a wait for the loads cannot miss one that has not begun
    // running. It is a count and not a flag because a failed load may start its successor before
    // it ends.
    fLoadThreads.fetch_add(1);
    TAsyncThread::Run([this] { LoadThreadProc(); }, fLoadThreadName);
}

bool TCartPlayerControl::BeginUpdateUnlessCancelled()
{
    // A thread that destroys the player may hold the shared lock while it waits for the loads to
    // end, and a plain wait here would then hang both. In steps of 50 ms the cancel mark is seen
    // soon. On true the caller owes an EndUpdate; on false no update is open.
    while (!fCancelled.load())
        if (BeginUpdateWithTimeout(kLockStepMs))
            return true;
    return false;
}

// Works in three steps: it reads its inputs in a short update, builds the source controls without
// the lock and stores them in a second update. Other users of the shared lock, such as the cart,
// are thus not held up while the controls are built.
void TCartPlayerControl::LoadThreadProc()
{
    Ref<ISourceControl> onAir;
    Ref<ISourceControl> pfl;
    Ref<ISourceControl> vt;
    try {
        Ref<IPlaylistItem> item;
        TDeviceSets sets;
        double eofWarning = 0;
        if (BeginUpdateUnlessCancelled()) {
            try {
                // First, so that a renumbering check after a failure below never sees the
                // number of an earlier load.
                fLoadIndex = CartNumber();
                if (ICartwallControl* cartwall = CartwallControl())
                    eofWarning = cartwall->GetEOFWarning();
                item = fItem ? fItem->GetPlaylistItem() : Ref<IPlaylistItem>();
                sets = ResolveDevices();
            } catch (...) {
                // The update is closed before the exception travels on, because the handler below
                // opens an update of its own.
                EndUpdate();
                throw;
            }
            EndUpdate();
        }
        // The cancel mark is tested before the item: after a cancelled first step the item is null
        // as well, and that must not pass for a cart without a playlist item.
        if (!fCancelled.load()) {
            if (!item)
                throw Exception(QStringLiteral("The cart has no playlist item"));
            onAir = Ref<ISourceControl>(static_cast<ISourceControl*>(
                NewObject<TOnAirSourceControl>(fInstance, item, sets.OnAir)));
            pfl = Ref<ISourceControl>(static_cast<ISourceControl*>(
                NewObject<TPFLSourceControl>(fInstance, item, sets.PFL)));
            vt = Ref<ISourceControl>(static_cast<ISourceControl*>(
                NewObject<TCartwallVTSourceControl>(fInstance, item, sets.VT)));
            for (const Ref<ISourceControl>& control : { onAir, pfl, vt })
                control->SetEOFWarning(eofWarning);
        }
        if (BeginUpdateUnlessCancelled()) {
            try {
                StoreSourceControls(onAir, pfl, vt, sets);
            } catch (...) {
                EndUpdate();
                throw;
            }
            EndUpdate();
        }
    } catch (const Exception& e) {
        // Drops what was built before the failure, such as the on-air control when building the
        // PFL one threw.
        onAir = pfl = vt = nullptr;
        if (BeginUpdateUnlessCancelled()) {
            // The page numbered the cart while this load ran on the devices of its old
            // number: a new load on the devices of the cart's number takes over.
            const bool renumbered = CartNumber() != fLoadIndex;
            if (renumbered) {
                // This thread is still counted while the new one is added, so the count goes from
                // 1 to 2 and back to 1, and a waiting BeforeDestruction does not see 0 in between.
                StartLoad();
            } else {
                ReleaseSourceControls();
                fErrorMessage = e.Message();
                LogTo(fInstance, lcError,
                    _("Error loading cart player %1: %2").arg(CartNumber()).arg(e.Message()));
                SetState(psError);
            }
            // The catch (...) further down belongs to the same try and does not cover this
            // handler. An exception from here would leave the thread procedure with the load still
            // counted.
            try {
                EndUpdate();
            } catch (...) {
            }
            // The report is saved after the update has ended, outside the lock. A renumbered cart
            // gets none, since the new load decides whether it fails.
            if (!renumbered)
                SaveBugReport(fInstance, false, e.Message());
        }
    } catch (...) {
    }
    // A cancelled load drops what it built here, before the player may go.
    onAir = pfl = vt = nullptr;
    // This has to be the last use of the object: once the count is 0, BeforeDestruction goes on
    // and the player may be freed.
    fLoadThreads.fetch_sub(1);
}

void TCartPlayerControl::StoreSourceControls(Ref<ISourceControl> iOnAir, Ref<ISourceControl> iPFL,
    Ref<ISourceControl> iVT, const TDeviceSets& iDevices)
{
    // Runs inside the load thread's update. The old controls lose their observer here, before the
    // fields take the new ones.
    ReleaseSourceControls();
    fOnAirSourceControl = std::move(iOnAir);
    fPFLSourceControl = std::move(iPFL);
    fVTSourceControl = std::move(iVT);
    for (const Ref<ISourceControl>& control :
        { fOnAirSourceControl, fPFLSourceControl, fVTSourceControl }) {
        // New source controls start at unity: the stored volume goes on with the cart.
        control->SetVolume(fVolume);
        control->AddObserver(GetMessageHandle());
    }
    // UpdateLogging and CheckDevices return at once in psLoading, so the state has to change
    // before they are called.
    SetState(psStopped);
    // These are the devices the controls were built on, and CheckDevices below compares the
    // current ones with them.
    fLastOnAirDevices = iDevices.OnAir;
    fLastPFLDevices = iDevices.PFL;
    fLastVTDevices = iDevices.VT;
    UpdateLogging();
    PostCartMessage(QStringLiteral("LEVELINFO_CHANGE"));
    // The cart number or the routing may have changed since the load thread resolved the devices.
    // Messages about that had no effect on the devices while the state was psLoading, so the check
    // is made up for here.
    CheckDevices();
}

void TCartPlayerControl::ReleaseSourceControls()
{
    // The loop goes over pointers to the fields, so that the fields themselves become null and not
    // copies of them. Empty fields are passed over, which allows a call before any load has
    // succeeded.
    for (Ref<ISourceControl>* control :
        { &fOnAirSourceControl, &fPFLSourceControl, &fVTSourceControl }) {
        if (*control && HasMessageQueue())
            (*control)->RemoveObserver(GetMessageHandle());
        *control = nullptr;
    }
}

// --- messages ----------------------------------------------------------------------------

void TCartPlayerControl::PostCartMessage(const QString& iType, QVariantList iData)
{
    // LEVELINFO_CHANGE goes out without the cart. In the other messages the cart is data item 0,
    // so the duration of CARTPLAYERCONTROL_STOP is item 1.
    if (iType != QStringLiteral("LEVELINFO_CHANGE"))
        iData.prepend(QVariant::fromValue(Ref<IInterface>(fItem)));
    fPendingMessages.append({ iType, std::move(iData) });
}

void TCartPlayerControl::NotifyChange()
{
    // The general change goes out first, then the queued messages in the order in which they were
    // posted.
    TUpdateObject::NotifyChange();
    while (!fPendingMessages.isEmpty()) {
        // Taken off the list before it is sent, so a message posted during the sending, or a
        // nested call, cannot send this one twice.
        const TPendingMessage message = fPendingMessages.takeFirst();
        NotifyObserversWithData(message.Type, message.Data);
    }
}

void TCartPlayerControl::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    const bool running = IsPlayingState(fState);
    if (type == QStringLiteral("CARTWALLCONTROL_ONAIRMODECHANGE")) {
        // A change away from the mode the cart started in stops it; a cart started after
        // the change (its press served before this message) plays on.
        const int left = iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toInt() : oamOffAir;
        // Item 0 is the mode that was left; missing data counts as oamOffAir, which stops nothing.
        // A cart started in oamPFL stops when oamPFL is left, while one started in oamOnAir right
        // after that switch plays on. For a cart that is not running, Stop acts only if it is
        // paused.
        if (left != oamOffAir && (!running || left == fStartMode))
            Stop();
    } else if (type == QStringLiteral("SOURCECONTROL_EOF")) {
        // An end that is reported after the cart was stopped or paused changes nothing.
        if (running)
            Stop();
    } else if (type == QStringLiteral("SOURCECONTROL_CHANGE")) {
        if (running)
            fChanged |= TUpdateObject::ALL_CHANGES;
    } else if (type == QStringLiteral("SOURCECONTROL_STARTNEXT")) {
        if (running)
            NotifyTriggers(tcOnStartNext);
    } else if (type == QStringLiteral("SOURCECONTROL_FADE")) {
        // FadeOut has already set psFading itself, so this takes effect for a fade that the source
        // control reports without that command.
        if (fState == psPlaying)
            SetState(psFading);
    } else if (type == QStringLiteral("SOURCECONTROL_EOFWARNING")) {
        PostCartMessage(QStringLiteral("CARTPLAYERCONTROL_EOFWARNING"));
    } else if (type == QStringLiteral("SOURCECONTROL_CONTENTCHANGE")) {
        // Only a stopped cart is loaded anew, because storing new source controls releases the
        // ones that play or are paused.
        if (fState == psStopped)
            StartLoad();
    } else if (type == QStringLiteral("PLAYLISTITEM_CHANGE")) {
        fChanged |= cdCPItem;
    } else if (type == QStringLiteral("CARTWALLITEM_CHANGE")) {
        // A load that failed on the devices of another number (a cart starts loading
        // before its page numbers it) is redone on the devices of the cart's number.
        if (fState == psError && CartNumber() != fLoadIndex)
            StartLoad();
        // After a StartLoad just above, both calls return at once, because the state is psLoading;
        // the new load makes up for them when it stores its controls.
        CheckDevices();
        UpdateLogging();
    } else if (type == QStringLiteral("AUDIOROUTING_CHANGE")) {
        CheckDevices();
    }
}
