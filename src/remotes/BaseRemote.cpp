/*
 * Two flows meet here: playout messages come in and end in a virtual hook, and command texts go
 * out through the log to the observers or the remote controller. The constructor fills the
 * snapshot by asking the instance and the engine; AfterConstruction then registers the message
 * handle, and from there HandleMessage picks the hook by message type. The base hooks for global
 * states and the cartwall's on-air mode store the value that the getters return, so an override
 * that leaves out the inherited call leaves the snapshot stale. The player hooks do nothing here.
 */
#include "remotes/BaseRemote.h"

#include "playout/CartwallIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/SystemLogIntf.h"
#include "core/UpdateScope.h"
#include "playlist/intf/PlaylistItemIntf.h"

namespace {

// What a remote that observes playout subscribes to, in this order.
constexpr const char* kPlayoutMessages[] = {
    "PLAYBACKCONTROL_AUTOMATIONON",
    "PLAYBACKCONTROL_AUTOMATIONOFF",
    "PLAYERCONTROL_STATECHANGE",
    "PLAYERCONTROL_PFLON",
    "PLAYERCONTROL_PFLOFF",
    "PLAYERCONTROL_EOFWARNING",
    "CARTWALLCONTROL_ONAIRMODECHANGE",
    "CARTWALL_PLAYERSTATECHANGE",
    "VT_START",
    "VT_STOP",
};

// A number outside psEmpty to psOffAir becomes psEmpty, so a hook is not handed a state outside
// that range. A value that does not convert reads as 0 and passes through the same test.
TPlayerState StateOf(const QVariant& iValue)
{
    const int value = iValue.toInt();
    return value >= psEmpty && value <= psOffAir ? static_cast<TPlayerState>(value) : psEmpty;
}

// As StateOf, with oamOnAir as the fallback for a number beyond oamVT or below oamOnAir.
TCartwallOnAirMode ModeOf(const QVariant& iValue)
{
    const int value = iValue.toInt();
    return value >= oamOnAir && value <= oamVT ? static_cast<TCartwallOnAirMode>(value) : oamOnAir;
}

} // namespace

const TClassInfo& TBaseRemote::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseRemote, TConfigObject>("TBaseRemote",
        Attributes(ClassTypeDescriptionAttribute("Remote control"),
            PersistentXMLNodeNameAttribute("Remote"), MessageQueueTypeAttribute(mqtDefault)));
    return sInfo;
}

TBaseRemote::TBaseRemote(const Ref<IInstanceData>& iInstance)
    : TConfigObject(iInstance)
{
    // The player limits are taken once, here; ReadPlayer checks later messages against this copy.
    // Without an instance the member keeps its default.
    if (fInstance)
        fPlayoutConfig = fInstance->GetPlayoutConfig();
    TakeSnapshot();
}

TBaseRemote::~TBaseRemote() = default;

HRESULT TBaseRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

bool TBaseRemote::ObservesPlayout(const TClassInfo& iClass)
{
    // A class without the attribute does not observe, so a remote has to ask for the playout
    // messages explicitly.
    const ObservePlayoutAttribute* attribute = FindClassAttribute<ObservePlayoutAttribute>(iClass);
    return attribute && attribute->fValue;
}

void TBaseRemote::TakeSnapshot()
{
    if (!fInstance)
        return;
    fGlobalStates[gsOnAir] = fInstance->GetOnAir();
    fGlobalStates[gsPFL] = fInstance->GetPFLCount() > 0;
    fGlobalStates[gsExtPFL] = fInstance->GetExtPFLCount() > 0;
    // Voice tracking is seen from its start and stop messages on.
    fGlobalStates[gsVTActive] = false;
    // Without an engine the automation flag and the on-air mode keep their initial values, false
    // and oamOnAir.
    const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(fInstance);
    if (!engine)
        return;
    // The count is tested first, so that playlist 0 is not asked for in an engine without
    // playlists.
    fGlobalStates[gsAutomation1]
        = engine->GetPlaybackControlCount() > 0 && engine->GetPlaybackControl(0)->GetAutomation();
    if (const Ref<ICartwallControl> cartwall = engine->GetCartwallControl())
        fLastCartwallOnAirMode = cartwall->GetOnAirMode();
}

void TBaseRemote::AfterConstruction()
{
    // Messages come only to a complete object.
    if (fInstance) {
        // The instance's own notifications go to every remote; the engine's broadcasts below only
        // to classes that observe playout.
        if (const Ref<IObservable> instance = Supports<IObservable>(fInstance))
            instance->AddObserver(GetMessageHandle());
        if (ObservesPlayout(ClassType()))
            if (const Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance))
                for (const char* type : kPlayoutMessages)
                    dispatcher->SubscribeToMessage(GetMessageHandle(), QString::fromLatin1(type));
    }
    TConfigObject::AfterConstruction();
}

void TBaseRemote::BeforeDestruction()
{
    // The observer is removed while the object is still whole, before the inherited teardown, as
    // the counterpart to the registration in AfterConstruction.
    if (fInstance && HasMessageQueue())
        if (const Ref<IObservable> instance = Supports<IObservable>(fInstance))
            instance->RemoveObserver(GetMessageHandle());
    TConfigObject::BeforeDestruction();
}

void TBaseRemote::PostCommand(const QString& iCommand)
{
    if (!iCommand.isEmpty())
        PostCommandAs(GetCaption(), iCommand);
}

void TBaseRemote::PostCommandAs(const QString& iCaption, const QString& iCommand)
{
    // The test is repeated here because device threads call this directly, without passing through
    // PostCommand.
    if (iCommand.isEmpty())
        return;
    LogAs(iCaption, lcInfo, QStringLiteral("Remote command: %1").arg(iCommand));
    // Nothing runs at this point: the text leaves as the only data of a notification, and whoever
    // observes the remote acts on it. ExecuteCommand is the direct way.
    NotifyObserversWithData(QStringLiteral("REMOTE_COMMAND"), { iCommand });
}

void TBaseRemote::ExecuteCommand(const QString& iCommand)
{
    if (iCommand.isEmpty())
        return;
    // Logged before the controller is looked up, so the line appears even when there is no
    // controller to run the command.
    Log(lcInfo, QStringLiteral("Remote command: %1").arg(iCommand));
    if (const Ref<IRemoteController> controller
        = fInstance ? fInstance->GetRemoteController() : Ref<IRemoteController>())
        controller->ExecuteCommand(iCommand);
}

void TBaseRemote::Log(TLogCategory iCategory, const QString& iMessage)
{
    LogAs(GetCaption(), iCategory, iMessage);
}

void TBaseRemote::LogAs(const QString& iCaption, TLogCategory iCategory, const QString& iMessage)
{
    // With caption "Desk" and command "PLAYER 1-1 START" the line reads "Desk: Remote command:
    // PLAYER 1-1 START". Without a system log the text is dropped silently.
    if (const Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(iCategory, iCaption + QStringLiteral(": ") + iMessage, {}, false);
}

bool TBaseRemote::GetGlobalState(TRemoteGlobalState iState)
{
    TReadScope read(this);
    return fGlobalStates[iState];
}

TCartwallOnAirMode TBaseRemote::GetLastCartwallOnAirMode()
{
    return ReadField(fLastCartwallOnAirMode);
}

bool TBaseRemote::ReadPlayer(
    const Ref<IBaseMessage>& iMessage, std::int32_t& oPlaylist, std::int32_t& oPlayer) const
{
    // The count is tested before the data is read: type, playlist and player take the first three
    // places.
    if (iMessage->GetDataCount() < 3 || iMessage->GetData(0).toInt() != ptOrdinaryPlayer)
        return false;
    oPlaylist = iMessage->GetData(1).toInt();
    oPlayer = iMessage->GetData(2).toInt();
    // The playlist tests must stay ahead of the last one, which uses the playlist as an index.
    // With two playlists and PlayerCount[1] = 4, playlist 1 player 3 passes, while player 4 and
    // playlist 2 are refused. The output numbers are already written when the answer is false, so
    // callers use them only after true.
    return oPlaylist >= 0 && oPlaylist < fPlayoutConfig.PlaybackControlCount
        && oPlaylist < MaxPlaybackControls && oPlayer >= 0
        && oPlayer < fPlayoutConfig.PlayerCount[static_cast<std::size_t>(oPlaylist)];
}

// The message may have waited in the queue while the player moved on, so the engine is asked
// again. ReadPlayer checked the numbers against the configuration taken at creation, not against
// the running engine, hence the new range tests; where the player cannot be found, the message's
// new state stands in.
TPlayerState TBaseRemote::CurrentState(
    std::int32_t iPlaylist, std::int32_t iPlayer, TPlayerState iNew)
{
    const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(fInstance);
    if (!engine || iPlaylist >= engine->GetPlaybackControlCount())
        return iNew;
    const Ref<IPlaybackControl> control = engine->GetPlaybackControl(iPlaylist);
    if (!control || iPlayer >= control->GetPlayerCount())
        return iNew;
    const Ref<IPlaylistPlayerControl> player = control->GetPlayer(iPlayer);
    return player ? player->GetState() : iNew;
}

void TBaseRemote::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TConfigObject::HandleMessage(iMessage);
    if (IsDeleting() || !fEnabled || !fActive)
        return;
    const QString type = iMessage->GetMessageType();
    // A place beyond the message's data gives an empty variant, which reads as false or 0, so a
    // short message needs no test in each branch.
    const auto value = [&](int iIndex) {
        return iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex) : QVariant();
    };
    std::int32_t playlist = 0;
    std::int32_t player = 0;
    if (type == QLatin1String("INSTANCE_ONAIRCHANGE"))
        DoGlobalStateChange(gsOnAir, value(0).toBool());
    else if (type == QLatin1String("INSTANCE_PFLON"))
        DoGlobalStateChange(gsPFL, true);
    else if (type == QLatin1String("INSTANCE_PFLOFF"))
        DoGlobalStateChange(gsPFL, false);
    else if (type == QLatin1String("INSTANCE_EXTPFLON"))
        DoGlobalStateChange(gsExtPFL, true);
    else if (type == QLatin1String("INSTANCE_EXTPFLOFF"))
        DoGlobalStateChange(gsExtPFL, false);
    else if (type == QLatin1String("PLAYBACKCONTROL_AUTOMATIONON")) {
        // Only playlist 0 feeds gsAutomation1; automation of playlist 1 or higher changes nothing
        // here.
        if (value(0).toInt() == 0)
            DoGlobalStateChange(gsAutomation1, true);
    } else if (type == QLatin1String("PLAYBACKCONTROL_AUTOMATIONOFF")) {
        if (value(0).toInt() == 0)
            DoGlobalStateChange(gsAutomation1, false);
    } else if (type == QLatin1String("VT_START"))
        DoGlobalStateChange(gsVTActive, true);
    else if (type == QLatin1String("VT_STOP"))
        DoGlobalStateChange(gsVTActive, false);
    else if (type == QLatin1String("PLAYERCONTROL_STATECHANGE")) {
        // The data after type, playlist and player are old state (3), new state (4), playlist item
        // (5) and the after-EOF-warning flag (6).
        if (!ReadPlayer(iMessage, playlist, player))
            return;
        const TPlayerState newState = StateOf(value(4));
        DoPlayerStateChange(playlist, player, StateOf(value(3)), newState,
            CurrentState(playlist, player, newState),
            Supports<IPlaylistItem>(value(5).value<Ref<IInterface>>()), value(6).toBool());
    } else if (type == QLatin1String("PLAYERCONTROL_PFLON")
        || type == QLatin1String("PLAYERCONTROL_PFLOFF")) {
        // Both PFL messages share this branch; the ending tells them apart, as "PFLON" ends with
        // "ON" and "PFLOFF" does not.
        if (ReadPlayer(iMessage, playlist, player))
            DoPlayerPFLChange(playlist, player, type.endsWith(QLatin1String("ON")));
    } else if (type == QLatin1String("PLAYERCONTROL_EOFWARNING")) {
        if (ReadPlayer(iMessage, playlist, player))
            DoPlayerEOFWarning(playlist, player);
    } else if (type == QLatin1String("CARTWALLCONTROL_ONAIRMODECHANGE"))
        DoCartwallOnAirModeChange(ModeOf(value(0)), ModeOf(value(1)));
    else if (type == QLatin1String("CARTWALL_PLAYERSTATECHANGE"))
        DoCartwallPlayerStateChange(value(0).toInt(), StateOf(value(1)), StateOf(value(2)));
}

// Stores without taking a lock of its own, because HandleMessage calls the hooks under the
// remote's lock.
void TBaseRemote::DoGlobalStateChange(TRemoteGlobalState iState, bool iValue)
{
    fGlobalStates[iState] = iValue;
}

void TBaseRemote::DoPlayerStateChange(std::int32_t, std::int32_t, TPlayerState, TPlayerState,
    TPlayerState, const Ref<IPlaylistItem>&, bool)
{
}

void TBaseRemote::DoPlayerPFLChange(std::int32_t, std::int32_t, bool) { }

void TBaseRemote::DoPlayerEOFWarning(std::int32_t, std::int32_t) { }

void TBaseRemote::DoCartwallOnAirModeChange(TCartwallOnAirMode, TCartwallOnAirMode iNew)
{
    fLastCartwallOnAirMode = iNew;
}

// The button number arrives as the message gave it; HandleMessage limits the two states only.
void TBaseRemote::DoCartwallPlayerStateChange(std::int32_t, TPlayerState, TPlayerState) { }
