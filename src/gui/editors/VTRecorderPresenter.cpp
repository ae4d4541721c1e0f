/*
 * Runs two players and a take's clockwork for a voice-track recorder without touching widgets.
 * Buttons and remote command words end in ExecuteAction or SetVolume, and queue messages come in
 * through HandleMessage; after an action the window is called back and reads the state anew
 * through Screen and Times. StartRecording and StopRecording bracket a take: between them
 * RideEnvelope adds volume points, while ExecuteAction notes when A fades or stops and when B
 * starts. These tick times and the envelopes outlive the stop, so the stop callback can still read
 * them; the next StartRecording resets them. The constructor sets up module, queue, players and
 * cartwall in that order, because each later step uses the earlier ones.
 */
#include "gui/editors/VTRecorderPresenter.h"

#include "gui/editors/QueueObserving.h"
#include "gui/editors/VTIntf.h"
#include "gui/editors/VTPlayerSourceControl.h"

#include "app/RemoteControllerIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/AudioPurpose.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "playlist/Envelope.h"
#include "playout/CartwallIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"
#include "playlist/ItemRoutines.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/ModuleListIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/SystemRoutines.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kTimeFormat = QStringLiteral("hh:n!n:ss.u");
const QString kTagEnd = QStringLiteral("VT_END");
const QString kTagBegin = QStringLiteral("VT_BEGIN");
const QString kGUI = QStringLiteral("GUI");
const QString kRemote = QStringLiteral("REMOTE");

// Serves as an identity only: it is compared and never dereferenced. There is no lock around it,
// so the claim functions belong on the main thread.
const void* sActiveRecorder = nullptr;

// A fading player is in scsFading and does not count as playing here. Fade-out, the envelope
// points and the active state of the buttons all follow from that.
bool IsPlaying(const Ref<ISourceControl>& iControl)
{
    return iControl && iControl->GetState() == scsPlaying;
}

QString SlotLetter(TVTSlot iSlot)
{
    return iSlot == slotA ? QStringLiteral("A") : QStringLiteral("B");
}

} // namespace

void TVTRecorderPresenter::CheckFree()
{
    if (sActiveRecorder)
        throw EMessage(_("Voice tracking is already active, please close all dialogs first."));
}

// Claiming again with the same owner succeeds; only a different registered owner makes this throw,
// and the registration then stays as it was.
void TVTRecorderPresenter::Claim(const void* iOwner)
{
    if (sActiveRecorder != iOwner)
        CheckFree();
    sActiveRecorder = iOwner;
}

// An owner that does not hold the registration changes nothing, so a recorder whose claim failed
// cannot release the one that is open.
void TVTRecorderPresenter::Unclaim(const void* iOwner)
{
    if (sActiveRecorder == iOwner)
        sActiveRecorder = nullptr;
}

bool TVTRecorderPresenter::Claimed()
{
    return sActiveRecorder != nullptr;
}

TVTRecorderPresenter::TVTRecorderPresenter(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB)
    : fInstance(iInstance)
{
    const Ref<IPlaylistItem> items[2] = { iItemA, iItemB };
    for (int n = slotA; n <= slotB; ++n) {
        TVTSlotData& slot = fSlots[n];
        // A slot that fails this test keeps null items, and SetUpPlayer then returns early for it.
        // Later code therefore tests SourceControl or ClonedItem before using either.
        if (items[n] && items[n]->IsCueable()) {
            slot.OriginalItem = items[n];
            slot.ClonedItem = Supports<IPlaylistItem>(Supports<ISerializable>(items[n])->Clone());
            // The points of an earlier voice track on this pair give way to the new ones.
            if (const Ref<IEnvelope> envelope = slot.ClonedItem->GetVolumeEnvelope())
                envelope->RemoveByTag(n == slotA ? kTagEnd : kTagBegin);
        }
        // Empty slots get an envelope too, because StartRecording clears both envelopes without a
        // null test.
        slot.VolumeEnvelope = Ref<IEnvelope>(NewObject<TEnvelope>(fInstance));
    }
    if (const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr)
        fPreroll = config->ReadInteger(QStringLiteral("VoiceTracking"), QStringLiteral("Recorder"),
            QStringLiteral("Preroll"), 10);
    // The module must be known before SetUpPlayer, SetVolume and SetUpCartwall run, since all
    // three read its options. Without a module the recorder still works, with the fallbacks chosen
    // in each of those places.
    if (const Ref<IModuleList> modules = fInstance ? fInstance->GetModules() : nullptr)
        fModule = Supports<IVTModule>(modules->Find(IVTModule::IID, false));
    if (fModule)
        fModule->VTStarted();
    fDefaultTitle = QStringLiteral("VoiceTrack-%1")
                        .arg(FormatDateTime(QStringLiteral("yyyymmdd-hhnnss"), ::Now()));
    // The queue has to exist before the first Observe call, which hands it over as the receiver.
    // Without a message dispatcher fQueue stays null and no messages arrive.
    if (fInstance && fInstance->GetMessageDispatcher()) {
        fQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TVTRecorderForm"), false);
        fQueue->SetOnMessage(
            [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    }
    SetUpPlayer(slotA);
    SetUpPlayer(slotB);
    if (fInstance)
        fRemoteController = Ref<IInterface>(fInstance->GetRemoteController().get());
    Observe(fRemoteController, true);
    // Brings both players to 0 dB and broadcasts that as VT_VOLUME, so listeners start from a
    // known value. The GUI source keeps the slider callback out of it.
    SetVolume(slotA, kGUI, 0);
    SetVolume(slotB, kGUI, 0);
    SetUpCartwall();
}

// Takes the cartwall over only if every condition holds; otherwise fCartwallControl stays null,
// which later code reads as "not taken over".
void TVTRecorderPresenter::SetUpCartwall()
{
    const Ref<IModuleList> modules = fInstance ? fInstance->GetModules() : nullptr;
    if (!modules || !modules->Find(IVTCartwallModule::IID, false) || !fModule
        || !fModule->GetOptions().Contains(vtoCartwall))
        return;
    const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(fInstance);
    fCartwallControl = engine ? engine->GetCartwallControl() : nullptr;
    if (!fCartwallControl)
        return;
    // Read before the mode is changed, since the destructor gives back exactly this value.
    fCartwallLastOnAirMode = fCartwallControl->GetOnAirMode();
    fCartwallControl->SetOnAirMode(oamVT);
    Observe(fCartwallControl, true);
    if (fQueue)
        for (const char* type :
            { "CARTPLAYERCONTROL_START", "CARTPLAYERCONTROL_FADEOUT", "CARTPLAYERCONTROL_STOP" })
            fQueue->SubscribeToMessage(QLatin1String(type));
}

// Observation ends before each player is stopped, so its last state changes are not sent to a
// presenter that is going away. The cartwall gets its earlier mode back, and VTStopped balances
// the VTStarted of the constructor.
TVTRecorderPresenter::~TVTRecorderPresenter()
{
    Observe(fRemoteController, false);
    if (fCartwallControl) {
        Observe(fCartwallControl, false);
        fCartwallControl->SetOnAirModeEx(fCartwallLastOnAirMode, true);
    }
    for (TVTSlotData& slot : fSlots) {
        Observe(slot.SourceControl, false);
        if (slot.SourceControl) {
            slot.SourceControl->Stop();
            slot.SourceControl->ReleaseIfFinished();
        }
    }
    if (fModule)
        fModule->VTStopped();
}

void TVTRecorderPresenter::SetUpPlayer(TVTSlot iSlot)
{
    TVTSlotData& slot = fSlots[iSlot];
    if (!slot.ClonedItem)
        return;
    // A failure while the player is being built ends up as text in fErrors and does not stop the
    // constructor. The slot keeps its cloned item, so its title still shows, and the other slot is
    // set up as usual.
    try {
        const Ref<IPlaybackAudioRouting> routing
            = fInstance ? fInstance->GetPlaybackRouting() : nullptr;
        if (!routing)
            throw Exception(QStringLiteral("No playback routing"));
        const TPlaybackDeviceSet devices = routing->GetPlaybackDevices(
            iSlot == slotA ? QStringLiteral("VT_PlayerA") : QStringLiteral("VT_PlayerB"));
        const Ref<ISourceControl> control(
            NewObject<TVTPlayerSourceControl>(fInstance, slot.ClonedItem, devices));
        TSourceControlOptions options { scoAutoCueOut };
        if (iSlot == slotA) {
            const double cueIn = slot.ClonedItem->GetCuePosition(ptCueIn);
            // With a playback end of 180 s and a preroll of 10 s, A stands at 170 s. For an item
            // ending at 6 s the difference would be -4, so the cue-in wins.
            control->SetPosition(
                std::max(cueIn, slot.ClonedItem->GetEffectivePlaybackEnd() - fPreroll));
            if (fModule && fModule->GetOptions().Contains(vtoAutoFadeOutPlayerA))
                options.Include(scoAutoFadeOut);
        }
        control->SetOptions(options);
        // Stored only once position and options are set: a non-null SourceControl is what the
        // other methods take as a usable player.
        slot.SourceControl = control;
        slot.Source = control->GetSource();
        Observe(slot.SourceControl, true);
    } catch (const std::exception& e) {
        fErrors.append(_("Error opening %1: %2")
                           .arg(slot.ClonedItem->GetSummary(), QString::fromUtf8(e.what())));
    }
}

void TVTRecorderPresenter::Observe(const Ref<IInterface>& iObject, bool iOn)
{
    ObserveWithQueue(fQueue.get(), iObject, iOn);
}

// Every time kept for a take comes from this one clock, in milliseconds, so the values can be
// subtracted from each other. They are ticks, not times of day.
std::int64_t TVTRecorderPresenter::Now() const
{
    return Tick ? Tick() : TickCount64();
}

void TVTRecorderPresenter::Changed()
{
    if (OnChanged)
        OnChanged();
}

QString TVTRecorderPresenter::Title(TVTSlot iSlot) const
{
    return fSlots[iSlot].ClonedItem ? GetItemTitleArtist(fSlots[iSlot].ClonedItem) : QString();
}

bool TVTRecorderPresenter::ShowTitles() const
{
    return !fModule || fModule->GetOptions().Contains(vtoShowTitle);
}

// Stores the volume, applies it to the player, moves the slider for a remote change and finally
// broadcasts it. A call that comes in while the slider is being moved returns at once, because the
// slider reports its move back through SliderMoved.
void TVTRecorderPresenter::SetVolume(TVTSlot iSlot, const QString& iSource, float iValue)
{
    if (fNoFeedback)
        return;
    TVTSlotData& slot = fSlots[iSlot];
    slot.Volume = iValue;
    // The slot keeps its volume even when the option leaves the player alone, so the envelope of a
    // take still receives the value.
    if (slot.SourceControl && (!fModule || fModule->GetOptions().Contains(vtoAdjustPlayerVolume)))
        slot.SourceControl->SetVolume(iValue);
    if (iSource != kGUI && OnSliderPosition) {
        fNoFeedback = true;
        // The slider runs opposite to the meter: a meter position of 0.75 gives (1 - 0.75) * 100 =
        // 25, and 0 dB gives 0, the top. The clamp holds values outside the scale at its ends.
        const int position = static_cast<int>(
            std::lround((1 - DBToMeterPosition(0, iValue)) * static_cast<double>(kVolumeMax)));
        try {
            OnSliderPosition(iSlot, std::clamp(position, 0, kVolumeMax));
        } catch (...) {
            // The flag must fall on an exception as well; left set, it would make every later
            // volume change return without effect.
            fNoFeedback = false;
            throw;
        }
        fNoFeedback = false;
    }
    if (const Ref<IMessageDispatcher> dispatcher
        = fInstance ? fInstance->GetMessageDispatcher() : nullptr)
        dispatcher->BroadcastMessage(
            TBaseMessage::New(fQueue ? fQueue->GetHandle() : 0, QStringLiteral("VT_VOLUME"),
                { SlotLetter(iSlot), static_cast<double>(iValue), iSource }));
}

// Inverse of the mapping in SetVolume: slider position 25 becomes meter position 1 - 25 / 100 =
// 0.75, which is then turned into dB.
void TVTRecorderPresenter::SliderMoved(TVTSlot iSlot, int iPosition)
{
    SetVolume(iSlot, kGUI,
        static_cast<float>(MeterPositionToDB(
            0, 1 - static_cast<double>(iPosition) / static_cast<double>(kVolumeMax))));
}

QString TVTRecorderPresenter::VolumeHint(TVTSlot iSlot) const
{
    return FloatToStrDot(1, fSlots[iSlot].Volume) + QStringLiteral(" dB");
}

void TVTRecorderPresenter::ExecuteAction(TVTRecorderAction iAction)
{
    TVTSlotData& a = fSlots[slotA];
    TVTSlotData& b = fSlots[slotB];
    switch (iAction) {
    case raPlayerAStart:
        if (a.SourceControl) {
            // Noted so that raPlayerAStop can put the player back where it was started. During a
            // take Play is not called here, because StartRecording has already started A.
            fItemAStartPos = a.SourceControl->GetPosition();
            if (!fIsRecording)
                a.SourceControl->Play();
        }
        break;
    case raPlayerAFadeOut:
        // A second fade-out during the fade is ignored, so fFadeOutTime keeps the moment the fade
        // began. Stop, in contrast, also accepts a fading player.
        if (IsPlaying(a.SourceControl)) {
            a.SourceControl->FadeOut();
            if (fIsRecording)
                fFadeOutTime = Now();
        }
        break;
    case raPlayerAStop:
        if (a.SourceControl) {
            const TSourceControlState state = a.SourceControl->GetState();
            if (state == scsPlaying || state == scsFading) {
                a.SourceControl->Stop();
                a.SourceControl->SetPosition(fItemAStartPos);
                if (fIsRecording)
                    fStopTime = Now();
            }
        }
        break;
    case raPlayerBStart:
        if (b.SourceControl) {
            if (fIsRecording) {
                // Only B's first start counts in a take; a later one would shift the recorded
                // start time. The break leaves the switch, so Changed still runs.
                if (fPlayerBStartTime > 0)
                    break;
                fPlayerBStartTime = Now();
            }
            b.SourceControl->Play();
        }
        break;
    case raPlayerBFadeOut:
        // Ignored during a take, which keeps a start time for B but none for a fade-out or a stop.
        if (b.SourceControl && !fIsRecording)
            b.SourceControl->FadeOut();
        break;
    case raPlayerBStop:
        if (b.SourceControl && !fIsRecording)
            b.SourceControl->Stop();
        break;
    case raRecordStart:
        if (!fIsRecording)
            StartRecording();
        break;
    case raRecordStop:
        if (fIsRecording) {
            // Stopping comes first, so the callback finds the players stopped and IsRecording
            // false. The argument tells it whether to make a take (true) or drop the recording
            // (false).
            StopRecording();
            if (OnStopRecording)
                OnStopRecording(true);
        }
        break;
    case raRecordCancel:
        // Nothing to cancel: the players and the envelopes stay as they are.
        if (fIsRecording) {
            StopRecording();
            if (OnStopRecording)
                OnStopRecording(false);
        }
        break;
    }
    Changed();
}

// Prepares players and envelopes, then the times, and sets fIsRecording last before the callback,
// so OnStartRecording already sees a running take. A volume of 0 dB adds no opening points, since
// 0 means unchanged.
void TVTRecorderPresenter::StartRecording()
{
    TVTSlotData& a = fSlots[slotA];
    TVTSlotData& b = fSlots[slotB];
    if (fCartwallControl)
        fCartwallControl->StopAllPlayers();
    fIsRecordingWithPlayback = bool(a.SourceControl);
    if (a.SourceControl)
        a.SourceControl->Play();
    b.VolumeEnvelope->Clear();
    if (b.SourceControl) {
        b.SourceControl->Stop();
        if (b.Volume != 0)
            b.VolumeEnvelope->AddPoint(0, b.Volume, kTagBegin);
    }
    a.VolumeEnvelope->Clear();
    if (a.SourceControl) {
        fRecordStartPos = a.SourceControl->GetPosition();
        if (a.Volume != 0) {
            // Two points make a steep step: at a start position of 170 s and -6 dB they are 0 dB
            // at 170.00 and -6 dB at 170.01. The change is thus confined to 10 ms at the start of
            // the take.
            a.VolumeEnvelope->AddPoint(fRecordStartPos, 0, kTagEnd);
            a.VolumeEnvelope->AddPoint(fRecordStartPos + 0.01, a.Volume, kTagEnd);
        }
    } else {
        // Marks a take without player A; StopRecording moves A back only for a position of 0 or
        // more.
        fRecordStartPos = -1;
    }
    fRecordStartTime = Now();
    fPlayerBStartTime = 0;
    fFadeOutTime = -1;
    fStopTime = -1;
    fIsRecording = true;
    if (OnStartRecording)
        OnStartRecording();
}

// Serves stop and cancel alike: closes the envelopes, stops both players and puts A back to where
// the take began, ready for another try. The tick times are left untouched for the callback that
// follows.
void TVTRecorderPresenter::StopRecording()
{
    TVTSlotData& a = fSlots[slotA];
    TVTSlotData& b = fSlots[slotB];
    if (a.SourceControl) {
        a.SourceControl->Stop();
        // Holds A's last volume up to the end of the item.
        if (a.Volume != 0)
            a.VolumeEnvelope->AddPoint(a.SourceControl->GetDuration(), a.Volume, kTagEnd);
        if (fRecordStartPos >= 0)
            a.SourceControl->SetPosition(fRecordStartPos);
    }
    if (b.SourceControl) {
        // Brings B back to 0 dB at the point where the take ended. The position is read before
        // Stop, which could change it.
        if (b.Volume != 0)
            b.VolumeEnvelope->AddPoint(b.SourceControl->GetPosition(), 0, kTagBegin);
        b.SourceControl->Stop();
    }
    // Goes through the remote controller, so it does not depend on the cartwall having been taken
    // over.
    if (fModule && fModule->GetOptions().Contains(vtoAutoStopCartwall))
        if (const Ref<IRemoteController> remotes
            = fInstance ? fInstance->GetRemoteController() : nullptr)
            remotes->ExecuteCommand(QStringLiteral("CARTWALL STOP ALL"));
    fIsRecording = false;
    fIsRecordingWithPlayback = false;
}

// Adds a point even when the volume is 0 dB, so a move back to 0 during the take is kept.
// Positions are those of the item, not of the take: A started at 170 s gets points near 170.1,
// 170.2 and so on.
void TVTRecorderPresenter::RideEnvelope()
{
    if (!fIsRecording)
        return;
    for (int n = slotA; n <= slotB; ++n) {
        TVTSlotData& slot = fSlots[n];
        if (IsPlaying(slot.SourceControl))
            slot.VolumeEnvelope->AddPoint(
                slot.SourceControl->GetPosition(), slot.Volume, n == slotA ? kTagEnd : kTagBegin);
    }
}

bool TVTRecorderPresenter::Execute(const QString& iCommand)
{
    static const std::pair<const char*, TVTRecorderAction> kActions[] = {
        { "VT PLAYER A START", raPlayerAStart },
        { "VT PLAYER A FADEOUT", raPlayerAFadeOut },
        { "VT PLAYER A STOP", raPlayerAStop },
        { "VT PLAYER B START", raPlayerBStart },
        { "VT PLAYER B FADEOUT", raPlayerBFadeOut },
        { "VT PLAYER B STOP", raPlayerBStop },
        { "VT RECORD START", raRecordStart },
        { "VT RECORD STOP", raRecordStop },
        { "VT RECORD CANCEL", raRecordCancel },
    };
    for (const auto& [text, action] : kActions)
        if (iCommand == QLatin1String(text)) {
            ExecuteAction(action);
            return true;
        }
    // Holds the addresses of the callbacks and is built on each call, as they belong to this
    // object. A known word returns true even if its callback is not set.
    const std::pair<const char*, const std::function<void()>*> kWindow[] = {
        { "VT SAVE", &OnSave },
        { "VT CANCEL", &OnCancel },
        { "VT EDIT", &OnEdit },
    };
    for (const auto& [text, handler] : kWindow)
        if (iCommand == QLatin1String(text)) {
            if (*handler)
                (*handler)();
            return true;
        }
    QStringList groups;
    // "VT PLAYER A VOLUME -6.5" gives the groups "A" and "-6.5". A fader value such as "3/4" does
    // not fit, because the number must end the text, and falls through to the next pattern.
    if (RegexMatchGroups(iCommand,
            QStringLiteral("VT PLAYER (A|B) VOLUME\\s+((\\-)?\\d+(\\.\\d+)?)$"), groups)) {
        SetVolume(
            groups[1] == QLatin1String("A") ? slotA : slotB, kRemote, StrToSingleDot(groups[2]));
        return true;
    }
    if (RegexMatchGroups(
            iCommand, QStringLiteral("VT PLAYER (A|B) VOLUME\\s+(\\d+)/(\\d+)$"), groups)) {
        // "3/4" becomes meter position 0.75. With a denominator of 0 the volume stays as it is,
        // yet the command still counts as handled.
        const double denominator = groups[3].toDouble();
        if (denominator != 0)
            SetVolume(groups[1] == QLatin1String("A") ? slotA : slotB, kRemote,
                static_cast<float>(MeterPositionToDB(0, groups[2].toDouble() / denominator)));
        return true;
    }
    return false;
}

void TVTRecorderPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("PLAYLISTITEM_CHANGE")) {
        Changed();
    } else if (type == QLatin1String("SOURCECONTROL_CHANGE")) {
        // A player's own volume change alone (flags exactly 1) would only echo our moves.
        if (iMessage->GetDataCount() > 0 && iMessage->GetData(0).toInt() == 1)
            return;
        Changed();
    } else if (type == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0) {
        Execute(iMessage->GetData(0).toString());
    } else if (type.startsWith(QLatin1String("CARTPLAYERCONTROL_")) && fIsRecording && OnCart
        && iMessage->GetDataCount() > 0) {
        static const std::pair<const char*, TVTCartEvent> kEvents[] = {
            { "CARTPLAYERCONTROL_START", vceStart },
            { "CARTPLAYERCONTROL_FADEOUT", vceFadeOut },
            { "CARTPLAYERCONTROL_STOP", vceStop },
        };
        // The first data value carries the cart as an interface; a message with something else in
        // it is dropped. The time passed on is that of handling the message.
        const Ref<IAudioCartwallItem> cart
            = Supports<IAudioCartwallItem>(iMessage->GetData(0).value<Ref<IInterface>>());
        if (!cart)
            return;
        for (const auto& [name, event] : kEvents)
            if (type == QLatin1String(name))
                OnCart(event, cart, Now());
    }
}

// Computes everything from the current state and stores nothing, so it may be called at any time.
TVTRecorderScreen TVTRecorderPresenter::Screen() const
{
    TVTRecorderScreen screen;
    for (int n = slotA; n <= slotB; ++n) {
        const Ref<ISourceControl>& control = fSlots[n].SourceControl;
        TVTPlayerRowState& row = screen.Players[n];
        const bool playing = IsPlaying(control);
        row.VolumeEnabled = bool(control);
        if (n == slotA) {
            row.StopEnabled = playing;
            row.FadeOutEnabled = playing;
            row.StartEnabled = control && !fIsRecording;
        } else {
            // B's row depends only on whether there is a player; ExecuteAction decides what is
            // carried out during a take.
            row.StopEnabled = row.FadeOutEnabled = row.StartEnabled = bool(control);
        }
        row.StartActive = playing;
        // Also true while the player fades, because fading does not count as playing.
        row.StopActive = control && !playing;
    }
    screen.RecordStartEnabled = !fIsRecording;
    screen.RecordStopEnabled = fIsRecording;
    screen.RecordCancelEnabled = fIsRecording;
    // Stays false for a take made without player A, even though recording runs.
    screen.RecordActive = fIsRecording && fIsRecordingWithPlayback;
    screen.EditEnabled = screen.SaveEnabled = fHasTakes && !fIsRecording;
    screen.CancelEnabled = !fIsRecording;
    return screen;
}

// A counts down to its display end and stops at zero: an end of 180 s and a position of 172.5 s
// leave 7.5 s. Texts of slots without a player stay empty.
TVTRecorderTimes TVTRecorderPresenter::Times() const
{
    TVTRecorderTimes times;
    if (const TVTSlotData& a = fSlots[slotA]; a.SourceControl)
        times.PlayerA = QStringLiteral("- ")
            + FormatTimeValue(kTimeFormat, true,
                std::max(
                    a.ClonedItem->GetEffectiveDisplayEnd() - a.SourceControl->GetPosition(), 0.0));
    if (const TVTSlotData& b = fSlots[slotB]; b.SourceControl) {
        const QString ramp = FormatRampTimesEx(
            b.OriginalItem, b.Source, kTimeFormat, QStringLiteral("/"), false, true, false);
        // Without ramp times B shows its elapsed position, marked "+ ", in place of the ramp,
        // marked "R ".
        times.PlayerB = ramp.isEmpty() ? QStringLiteral("+ ")
                + FormatTimeValue(kTimeFormat, true, b.SourceControl->GetPosition())
                                       : QStringLiteral("R ") + ramp;
    }
    // Ticks are milliseconds and the formatter gets seconds: 2500 ticks after the start give 2.5.
    times.Mic = fIsRecording
        ? FormatTimeValue(kTimeFormat, true, static_cast<double>(Now() - fRecordStartTime) / 1000.0)
        : QStringLiteral("--");
    times.Memory = QStringLiteral("RAM: %1 MB").arg(GetAvailablePhysicalMemory() / 1048576);
    return times;
}

double TVTRecorderPresenter::WaveformPosition(TVTSlot iSlot) const
{
    const Ref<ISourceControl>& control = fSlots[iSlot].SourceControl;
    return control ? control->GetPosition() : -1;
}

void TVTRecorderPresenter::SetWaveformPosition(TVTSlot iSlot, double iPosition)
{
    // During a take A's position and the tick clock run side by side from the start of the take; a
    // jump would break that link and scatter the envelope points.
    if (fIsRecording)
        return;
    if (const Ref<ISourceControl>& control = fSlots[iSlot].SourceControl)
        control->SetPosition(iPosition);
}
