/*
 * Links a Lumetra console to the playout in both directions. From the console, the library calls
 * LumetraCallback, which turns the data into a message for the remote's queue; HandleMessage
 * compares it with the last known state and runs command texts for what changed. Towards the
 * console, the player and cartwall handlers translate playout events into library calls on the
 * open session. Both directions share fConfigData, which ties players to USB channels, and the
 * session held in fLibrary and fHandle. DoActivate must open the session and register the callback
 * before states are requested, and DoDeactivate unregisters before it closes.
 */
#include "remotes/BaseLumetraRemote.h"

#include "remotes/ConsoleRemoteSettings.h"
#include "remotes/LumetraLibrary.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "lumetra.h"

namespace {

// These names are the message types posted by LumetraCallback and compared in HandleMessage. They
// must keep the prefix "LUMETRA_CB_", since HandleMessage drops any type without it.
const QString kModule = QStringLiteral("LUMETRA_CB_STATE_MODULE");
const QString kOn = QStringLiteral("LUMETRA_CB_STATE_ON");
const QString kFader = QStringLiteral("LUMETRA_CB_STATE_FADER");
const QString kCue = QStringLiteral("LUMETRA_CB_STATE_CUE");
const QString kVT = QStringLiteral("LUMETRA_CB_STATE_VT");
const QString kSource = QStringLiteral("LUMETRA_CB_STATE_SRC_SEL");
const QString kSwitch = QStringLiteral("LUMETRA_CB_CTRL_SWITCH");
const QString kMicOn = QStringLiteral("LUMETRA_CB_MIC_ON");
const QString kNonStop = QStringLiteral("LUMETRA_CB_NON_STOP");
const QString kSilence = QStringLiteral("LUMETRA_CB_SILENCE_DETECTION");

// The library's numbers of a module or cue: the ordinal, "all" 255.
std::int32_t ModuleNumber(TLumetraModuleType iModule)
{
    return iModule == lumModuleAll ? LUMETRA_ALL : static_cast<std::int32_t>(iModule);
}

std::int32_t CueNumber(TLumetraCueType iCue)
{
    return iCue == luctAll ? LUMETRA_ALL : static_cast<std::int32_t>(iCue);
}

QVariantList Flags(const std::int32_t* iValues, int iCount)
{
    // Only the value 1 counts as on; any other number becomes false. The caller vouches that the
    // array holds iCount values.
    QVariantList result;
    for (int i = 0; i < iCount; ++i)
        result.append(iValues[i] == 1);
    return result;
}

bool IsPlaying(TPlayerState iState)
{
    // A fading player still counts as playing, so the console is not told that the track has ended
    // until the fade is over.
    return iState == psPlaying || iState == psFading;
}

} // namespace

const TClassInfo& TBaseLumetraRemote::ClassInfo()
{
    // No persistent fields are declared here: the settings are stored by hand, so a new one needs
    // a line in both DoGetConfig and DoSetConfig.
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseLumetraRemote, TBaseRemote>("TBaseLumetraRemote",
            Attributes(MessageQueueTypeAttribute(mqtThread), ObservePlayoutAttribute(true)));
    return sInfo;
}

TBaseLumetraRemote::TBaseLumetraRemote(const Ref<IInstanceData>& iInstance,
    const TLumetraModelConfig& iModel, std::int32_t iSendPort, std::int32_t iReceivePort)
    : TBaseRemote(iInstance)
    , fModelConfig(iModel)
    , fSendPort(iSendPort)
    , fReceivePort(iReceivePort)
{
}

TBaseLumetraRemote::~TBaseLumetraRemote()
{
    SetActive(false); // the session closes while DoDeactivate is there
}

HRESULT TBaseLumetraRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ILumetraRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRemote::QueryInterface(iIID, oObject);
}

TLumetraModelConfig TBaseLumetraRemote::GetModelConfig()
{
    return fModelConfig; // fixed at creation
}

TLumetraRemoteConfigData TBaseLumetraRemote::GetConfigData()
{
    return ReadField(fConfigData);
}

void TBaseLumetraRemote::SetConfigData(const TLumetraRemoteConfigData& iValue)
{
    TUpdateScope update(this);
    // Raised with flag 1 and not with CONNECTION_CHANGED, which is used for the host and the two
    // ports, the values DoActivate opens the session with.
    UpdateField(fConfigData, iValue, 1u);
    update.End();
}

// The LED and remote-switch calls send without the remote's lock on the library's side;
// the read lock keeps the session from closing under them.
void TBaseLumetraRemote::SetLED(std::int32_t iNumber, TLumetraColor iColor)
{
    TReadScope read(this);
    // LEDs are numbered from 1 for the caller and from 0 in the library call: LED 1 goes out as 0.
    // Without a loaded library the call does nothing.
    if (fLibrary)
        TLumetraLibrary::Call(fLibrary->CtrlLed, fHandle, iNumber - 1, std::int32_t(iColor));
}

void TBaseLumetraRemote::SetLEDBlink(std::int32_t iNumber, TLumetraColor iOnColor,
    TLumetraColor iOffColor, TLumetraBlinkSpeed iSpeed)
{
    TReadScope read(this);
    if (fLibrary)
        TLumetraLibrary::Call(fLibrary->CtrlLedBlink, fHandle, iNumber - 1, std::int32_t(iOnColor),
            std::int32_t(iOffColor), std::int32_t(iSpeed));
}

// Expands to the whole body of a remote call: it declares the read scope and returns, so it must
// be the last statement of a function. The result is the library's own, or -1 when no library is
// loaded. __VA_OPT__ adds the comma only when arguments follow, which lets RemoteCueReset pass
// none.
#define LUMETRA_REMOTE_CALL(FUNCTION, ...)                                                         \
    TReadScope read(this);                                                                         \
    return fLibrary                                                                                \
        ? TLumetraLibrary::Call(fLibrary->FUNCTION, fHandle __VA_OPT__(, ) __VA_ARGS__)            \
        : -1

std::int32_t TBaseLumetraRemote::RemoteOn(TLumetraModuleType iModule, TLumetraAction iAction)
{
    LUMETRA_REMOTE_CALL(RemoteOn, ModuleNumber(iModule), std::int32_t(iAction));
}

std::int32_t TBaseLumetraRemote::RemoteCue(TLumetraCueType iCueType, TLumetraAction iAction)
{
    LUMETRA_REMOTE_CALL(RemoteCue, CueNumber(iCueType), std::int32_t(iAction));
}

std::int32_t TBaseLumetraRemote::RemoteCueReset()
{
    LUMETRA_REMOTE_CALL(RemoteCueReset);
}

std::int32_t TBaseLumetraRemote::RemoteAutoCueAnnouncer(TLumetraAction iAction)
{
    LUMETRA_REMOTE_CALL(RemoteAutoCueAnnouncer, std::int32_t(iAction));
}

std::int32_t TBaseLumetraRemote::RemoteAutoCueCRM(TLumetraAction iAction)
{
    LUMETRA_REMOTE_CALL(RemoteAutoCueCRM, std::int32_t(iAction));
}

std::int32_t TBaseLumetraRemote::RemoteNonStop(TLumetraAction iAction)
{
    LUMETRA_REMOTE_CALL(RemoteNonStop, std::int32_t(iAction));
}

std::int32_t TBaseLumetraRemote::RemoteComm(TLumetraModuleType iModule, TLumetraAction iAction)
{
    LUMETRA_REMOTE_CALL(RemoteComm, ModuleNumber(iModule), std::int32_t(iAction));
}

std::int32_t TBaseLumetraRemote::RemoteCough(TLumetraModuleType iModule, TLumetraAction iAction)
{
    LUMETRA_REMOTE_CALL(RemoteCough, ModuleNumber(iModule), std::int32_t(iAction));
}

std::int32_t TBaseLumetraRemote::RemoteVT(TLumetraModuleType iModule, TLumetraAction iAction)
{
    LUMETRA_REMOTE_CALL(RemoteVT, ModuleNumber(iModule), std::int32_t(iAction));
}

#undef LUMETRA_REMOTE_CALL

QString TBaseLumetraRemote::GetHost()
{
    return ReadField(fHost);
}

void TBaseLumetraRemote::SetHost(const QString& iValue)
{
    TUpdateScope update(this);
    // The host and both ports share one flag because a session is opened with all three; new
    // values mean nothing to a session that is already open.
    UpdateField(fHost, iValue, CONNECTION_CHANGED);
    update.End();
}

std::int32_t TBaseLumetraRemote::GetSendPort()
{
    return ReadField(fSendPort);
}

void TBaseLumetraRemote::SetSendPort(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fSendPort, iValue, CONNECTION_CHANGED);
    update.End();
}

std::int32_t TBaseLumetraRemote::GetReceivePort()
{
    return ReadField(fReceivePort);
}

void TBaseLumetraRemote::SetReceivePort(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fReceivePort, iValue, CONNECTION_CHANGED);
    update.End();
}

bool TBaseLumetraRemote::GetCartwallEnabled()
{
    return ReadField(fCartwallEnabled);
}

void TBaseLumetraRemote::SetCartwallEnabled(bool iValue)
{
    TUpdateScope update(this);
    UpdateField(fCartwallEnabled, iValue, 1u);
    update.End();
}

std::int32_t TBaseLumetraRemote::GetCartwallUSBChannel()
{
    return ReadField(fCartwallUSBChannel);
}

void TBaseLumetraRemote::SetCartwallUSBChannel(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fCartwallUSBChannel, iValue, 1u);
    update.End();
}

TLumetraCartwallButtons TBaseLumetraRemote::GetCartwallButtons()
{
    return ReadField(fCartwallButtons);
}

void TBaseLumetraRemote::SetCartwallButtons(TLumetraCartwallButtons iValue)
{
    TUpdateScope update(this);
    UpdateField(fCartwallButtons, iValue, 1u);
    update.End();
}

// Maps a console switch to a cartwall button, or to 0 when the switch drives none. Switches 1 to
// rows are the A column and 9 to rows + 8 the B column; the gap between them belongs to neither.
// CartwallButtonToSwitch is the inverse, so a change to one layout must be made in both.
std::int32_t TBaseLumetraRemote::SwitchToCartwallButton(std::int32_t iSwitch)
{
    const std::int32_t rows = fModelConfig.ButtonRows;
    const bool a = iSwitch >= 1 && iSwitch <= rows;
    const bool b = iSwitch >= 9 && iSwitch <= rows + 8;
    if (!fCartwallEnabled || (!a && !b))
        return 0;
    switch (fCartwallButtons) {
    case ccbAButtons:
        return a ? iSwitch : 0;
    case ccbBButtons:
        return b ? iSwitch - 8 : 0;
    case ccbAandBButtonsVertical:
        // The B column continues below the A column: with 4 rows, switch 4 is button 4, switch 9
        // is button 9 - 8 + 4 = 5 and switch 12 is button 8.
        return a ? iSwitch : iSwitch - 8 + rows;
    case ccbAandBButtonsHorizontal:
        // A and B alternate along each row: switches 1 and 2 become buttons 1 and 3, switches 9
        // and 10 become buttons 2 and 4.
        return a ? 2 * iSwitch - 1 : 2 * (iSwitch - 8);
    }
    return 0;
}

// Finds the switch whose LED shows a cartwall button. Buttons count from 1; a button beyond the
// model's rows has no switch and gives 0, as does a disabled cartwall.
std::int32_t TBaseLumetraRemote::CartwallButtonToSwitch(std::int32_t iButton)
{
    const std::int32_t rows = fModelConfig.ButtonRows;
    if (!fCartwallEnabled || iButton < 1)
        return 0;
    switch (fCartwallButtons) {
    case ccbAButtons:
        return iButton <= rows ? iButton : 0;
    case ccbBButtons:
        return iButton <= rows ? iButton + 8 : 0;
    case ccbAandBButtonsVertical:
        // With 4 rows, button 5 gives 5 - 4 + 8 = 9, the first B switch, and button 9 is past both
        // columns and gives 0.
        return iButton <= rows ? iButton : iButton <= 2 * rows ? iButton - rows + 8 : 0;
    case ccbAandBButtonsHorizontal:
        if (iButton > 2 * rows)
            return 0;
        // Odd buttons lie in the A column and even ones in B: button 3 gives (3 + 1) / 2 = 2,
        // button 4 gives 4 / 2 + 8 = 10.
        return iButton % 2 == 1 ? (iButton + 1) / 2 : iButton / 2 + 8;
    }
    return 0;
}

Ref<IConfigValues> TBaseLumetraRemote::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseRemote::DoGetConfig();
    config->WriteString(QStringLiteral("Host"), fHost);
    config->WriteInteger(QStringLiteral("SendPort"), fSendPort);
    config->WriteInteger(QStringLiteral("ReceivePort"), fReceivePort);
    config->WriteOnOff(QStringLiteral("CartwallEnabled"), fCartwallEnabled);
    config->WriteInteger(QStringLiteral("CartwallUSBChannel"), fCartwallUSBChannel);
    // Stored by key name and not by number, so the stored setting does not depend on the order of
    // the enumeration.
    config->WriteString(
        QStringLiteral("CartwallButtons"), TEnum<TLumetraCartwallButtons>::ToKey(fCartwallButtons));
    consoleremote::WritePlayers(
        config, fPlayoutConfig, fConfigData.PlayerConfig, LumetraPlayerOptionCount);
    consoleremote::WriteLEDs(config, fConfigData.CartwallLEDConfig);
    for (int s = 0; s < LumetraSwitchCount; ++s)
        consoleremote::WriteCommandPair(config,
            QStringLiteral("Switch_") + TEnum<TLumetraSwitch>::ToKey(TLumetraSwitch(s)),
            fConfigData.SwitchCommands[static_cast<std::size_t>(s)]);
    // The model decides how many modules are written, and LumetraMaxModules keeps the index inside
    // the array. The stored names count modules from 1, so index 0 is written as "Module_1_" and
    // the command's key. DoSetConfig must build the same names.
    for (int m = 0; m < fModelConfig.ModuleCount && m < LumetraMaxModules; ++m)
        for (int c = 0; c < LumetraModuleCommandCount; ++c)
            consoleremote::WriteCommandPair(config,
                QStringLiteral("Module_%1_%2")
                    .arg(m + 1)
                    .arg(TEnum<TLumetraModuleCommand>::ToKey(TLumetraModuleCommand(c))),
                fConfigData
                    .ModuleCommands[static_cast<std::size_t>(m)][static_cast<std::size_t>(c)]);
    return config;
}

void TBaseLumetraRemote::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseRemote::DoSetConfig(iConfig);
    // Each of these reads gets the present value as its default, so a missing entry changes
    // nothing. On a first load a missing port thus keeps the number given to the constructor. The
    // port range is not tested here but when the remote is switched on.
    fHost = iConfig->ReadString(QStringLiteral("Host"), fHost);
    fSendPort = iConfig->ReadInteger(QStringLiteral("SendPort"), fSendPort);
    fReceivePort = iConfig->ReadInteger(QStringLiteral("ReceivePort"), fReceivePort);
    fCartwallEnabled = iConfig->ReadOnOff(QStringLiteral("CartwallEnabled"), fCartwallEnabled);
    fCartwallUSBChannel
        = iConfig->ReadInteger(QStringLiteral("CartwallUSBChannel"), fCartwallUSBChannel);
    // A missing entry reads as an empty text, and the present value is handed to FromKey as the
    // fallback.
    fCartwallButtons = TEnum<TLumetraCartwallButtons>::FromKey(
        iConfig->ReadString(QStringLiteral("CartwallButtons"), QString()), fCartwallButtons);
    consoleremote::ReadPlayers(
        iConfig, fPlayoutConfig, fConfigData.PlayerConfig, LumetraPlayerOptionCount);
    consoleremote::ReadLEDs(iConfig, fConfigData.CartwallLEDConfig);
    for (int s = 0; s < LumetraSwitchCount; ++s)
        consoleremote::ReadCommandPair(iConfig,
            QStringLiteral("Switch_") + TEnum<TLumetraSwitch>::ToKey(TLumetraSwitch(s)),
            fConfigData.SwitchCommands[static_cast<std::size_t>(s)]);
    for (int m = 0; m < fModelConfig.ModuleCount && m < LumetraMaxModules; ++m)
        for (int c = 0; c < LumetraModuleCommandCount; ++c)
            consoleremote::ReadCommandPair(iConfig,
                QStringLiteral("Module_%1_%2")
                    .arg(m + 1)
                    .arg(TEnum<TLumetraModuleCommand>::ToKey(TLumetraModuleCommand(c))),
                fConfigData
                    .ModuleCommands[static_cast<std::size_t>(m)][static_cast<std::size_t>(c)]);
}

void TBaseLumetraRemote::DoActivate()
{
    TBaseRemote::DoActivate();
    fLibrary = TLumetraLibrary::Load();
    if (!fLibrary)
        throw Exception(
            _("Error loading %1: %2")
                .arg(QLatin1String(TLumetraLibrary::FileName), TLumetraLibrary::Error()));
    // Tested before the casts below, which would silently wrap: 70000 would become port 4464. Both
    // 0 and 65535 are accepted.
    for (const std::int32_t port : { fReceivePort, fSendPort })
        if (port < 0 || port > 65535)
            throw Exception(_("UDP port %1 is out of range (0 to 65535)").arg(port));
    // Kept in a variable because constData points into it and must stay valid during the Open
    // call.
    const QByteArray host = fHost.toUtf8();
    fHandle = fLibrary->Open ? fLibrary->Open(host.constData(),
                  static_cast<std::uint16_t>(fReceivePort), static_cast<std::uint16_t>(fSendPort))
                             : nullptr;
    // A remote without a session would look on and do nothing: the switch-on fails.
    if (!fHandle)
        throw Exception(_("Unable to open the console session to %1 (receive port %2, send "
                          "port %3)")
                            .arg(fHost)
                            .arg(fReceivePort)
                            .arg(fSendPort));
    // Held in a member because the library is given its address and hands it back on each
    // callback; it must be filled before registering and stay in place until the callback is
    // unregistered.
    fCallbackInfo = { fInstance, GetMessageHandle(), fObjectID };
    TLumetraLibrary::Call(
        fLibrary->RegisterCallback, fHandle, &LumetraCallback, static_cast<void*>(&fCallbackInfo));
    // Asked for only after registering, so that the answer has a callback to go to. It fills
    // fLastSourceUSBState, which ForModulePlayers consults when a module changes.
    TLumetraLibrary::Call(fLibrary->Request, fHandle, std::uint32_t(LUMETRA_CB_STATE_SRC_SEL));
    TLumetraLibrary::Call(fLibrary->CtrlLed, fHandle, LUMETRA_ALL, LUMETRA_COLOR_NONE);
    // Forgets what an earlier session reported. The first report of each kind then only sets the
    // starting point; otherwise a fader moved while the remote was off would run its command at
    // switch-on.
    fLastModuleStateKnown = fLastFaderStateKnown = fLastOnStateKnown = fLastCueStateKnown
        = fLastVTStateKnown = false;
    for (const int id : { LUMETRA_CB_STATE_MODULE, LUMETRA_CB_STATE_FADER, LUMETRA_CB_STATE_ON,
             LUMETRA_CB_STATE_CUE, LUMETRA_CB_STATE_VT })
        TLumetraLibrary::Call(fLibrary->Request, fHandle, static_cast<std::uint32_t>(id));
}

void TBaseLumetraRemote::DoDeactivate()
{
    // Without an open session, for instance after a failed switch-on, there is nothing to reset or
    // close.
    if (fHandle && fLibrary) {
        // Clears the track state of each module that follows a player, so the console does not go
        // on showing a playing track once nobody updates it. This needs the session and so comes
        // before Close.
        for (int p = 0; p < fPlayoutConfig.PlaybackControlCount && p < MaxPlaybackControls; ++p)
            for (int q = 0; q < fPlayoutConfig.PlayerCount[static_cast<std::size_t>(p)]; ++q)
                if (const std::int32_t module = PlayerModule(p, q, cpoTrackState); module >= 0)
                    TLumetraLibrary::Call(
                        fLibrary->TrackState, fHandle, module, LUMETRA_TRACK_NOT_PLAYING);
        TLumetraLibrary::Call(fLibrary->CtrlLed, fHandle, LUMETRA_ALL, LUMETRA_COLOR_NONE);
        // No callback runs once this returns.
        TLumetraLibrary::Call(fLibrary->UnregisterCallback, fHandle);
        // Comes after unregistering, so that no callback can arrive for a closed session.
        TLumetraLibrary::Call(fLibrary->Close, fHandle);
    }
    fHandle = nullptr;
    TBaseRemote::DoDeactivate();
}

// Turns the library's data into a message and posts it; no command runs here. Of the remote it
// reads nothing but fCallbackInfo, which was filled before registration, so it needs no lock. The
// values are copied out during the call, and the message does not point into the library's data.
void TBaseLumetraRemote::LumetraCallback(lumetra_callback_data* iData, void* iUserData)
{
    const auto* info = static_cast<const TRemoteCallbackInfo*>(iUserData);
    if (!iData || !info)
        return;
    QString type;
    QVariantList values;
    // Without values the type stays empty: no message is built, though the call still appears in
    // the debug log.
    if (iData->values) {
        switch (iData->id) {
        case LUMETRA_CB_CTRL_SWITCH:
            type = kSwitch;
            values = { static_cast<const lumetra_ctrl_switch_values*>(iData->values)->mask };
            break;
        case LUMETRA_CB_STATE_ON:
        case LUMETRA_CB_STATE_FADER:
        case LUMETRA_CB_STATE_SRC_SEL:
        case LUMETRA_CB_STATE_MODULE:
        case LUMETRA_CB_STATE_VT:
            // These five share one structure of module flags, so only the message type tells them
            // apart.
            type = iData->id == LUMETRA_CB_STATE_ON     ? kOn
                : iData->id == LUMETRA_CB_STATE_FADER   ? kFader
                : iData->id == LUMETRA_CB_STATE_SRC_SEL ? kSource
                : iData->id == LUMETRA_CB_STATE_MODULE  ? kModule
                                                        : kVT;
            values = Flags(static_cast<const lumetra_module_values*>(iData->values)->module, 8);
            break;
        case LUMETRA_CB_STATE_CUE:
            type = kCue;
            // Cue reports carry 11 flags against 8 for modules. Compare stops at LumetraMaxModules
            // whatever the length of the report.
            values = Flags(static_cast<const lumetra_state_cue_values*>(iData->values)->cue, 11);
            break;
        case LUMETRA_CB_NON_STOP:
        case LUMETRA_CB_MIC_ON:
        case LUMETRA_CB_SILENCE_DETECTION:
            type = iData->id == LUMETRA_CB_NON_STOP ? kNonStop
                : iData->id == LUMETRA_CB_MIC_ON    ? kMicOn
                                                    : kSilence;
            values = { static_cast<const lumetra_value1_values*>(iData->values)->value };
            break;
        // An unknown id leaves the type empty and is therefore dropped after the debug log.
        default:
            break;
        }
    }
    const Ref<IBaseMessage> message
        = type.isEmpty() ? Ref<IBaseMessage>() : NewMessage(info->Sender, type, values);
    // Logged before posting and also for ids that give no message, so debug mode shows each
    // callback that passes the null test above.
    if (info->Instance && info->Instance->GetOptions().Contains(goDebugMode))
        if (const Ref<ISystemLog> log = info->Instance->GetSystemLog()) {
            log->Log(lcDebug,
                QStringLiteral("Lumetra callback, id %1, type %2, data ptr %3")
                    .arg(iData->id)
                    .arg(iData->type)
                    .arg(reinterpret_cast<quintptr>(iData->values), 8, 16, QLatin1Char('0')),
                {}, false);
            if (message)
                log->Log(lcDebug, message->GetInfo(), {}, false);
        }
    if (message)
        info->Post(message);
}

// Finds the modules whose flag differs from the stored one and calls iAct with the module number,
// counted from 1. While ioKnown is false the flags are stored without acting. Example: a first
// report of 0, 0 only sets the state; a following 0, 1 calls iAct(2, true); the same report again
// calls nothing. A short report leaves the remaining modules as they were.
template <class F>
void TBaseLumetraRemote::Compare(
    const Ref<IBaseMessage>& iMessage, TModuleStates& ioStates, bool& ioKnown, F iAct)
{
    const bool known = ioKnown;
    for (int m = 0; m < LumetraMaxModules && m < iMessage->GetDataCount(); ++m) {
        const bool value = iMessage->GetData(m).toBool();
        auto& stored = ioStates[static_cast<std::size_t>(m)];
        if (value == stored)
            continue;
        stored = value;
        if (known)
            iAct(m + 1, value);
    }
    ioKnown = true;
}

void TBaseLumetraRemote::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseRemote::HandleMessage(iMessage);
    // A message may have been posted before the remote was switched off or disabled and reach the
    // queue only now; it must not run commands any more.
    if (IsDeleting() || !fEnabled || !fActive)
        return;
    const QString type = iMessage->GetMessageType();
    if (!type.startsWith(QLatin1String("LUMETRA_CB_")))
        return;
    // Used by the kinds that carry a single number; a message without data counts as 0.
    const int intValue = iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toInt() : 0;
    if (type == kModule)
        Compare(iMessage, fLastModuleState, fLastModuleStateKnown,
            [this](std::int32_t m, bool on) { ModuleChanged(m, on); });
    else if (type == kOn)
        Compare(iMessage, fLastOnState, fLastOnStateKnown,
            [this](std::int32_t m, bool on) { ExecuteModuleCommand(m, lmcOn, on); });
    else if (type == kFader)
        Compare(iMessage, fLastFaderState, fLastFaderStateKnown,
            [this](std::int32_t m, bool on) { ExecuteModuleCommand(m, lmcFader, on); });
    else if (type == kCue)
        Compare(iMessage, fLastCueState, fLastCueStateKnown,
            [this](std::int32_t m, bool on) { CueChanged(m, on); });
    else if (type == kVT)
        Compare(iMessage, fLastVTState, fLastVTStateKnown,
            [this](std::int32_t m, bool on) { ExecuteModuleCommand(m, lmcVT, on); });
    else if (type == kSource) {
        // Only remembered: a change of source runs no command by itself but decides in
        // ForModulePlayers which players react later.
        for (int m = 0; m < LumetraMaxModules && m < iMessage->GetDataCount(); ++m)
            fLastSourceUSBState[static_cast<std::size_t>(m)] = iMessage->GetData(m).toBool();
    } else if (type == kSwitch)
        ControlSwitchesChanged(static_cast<std::uint16_t>(intValue));
    else if (type == kMicOn)
        ExecuteSwitchCommand(lusMicOn, intValue == 1);
    else if (type == kNonStop)
        ExecuteSwitchCommand(lusNonStop, intValue == 1);
    else if (type == kSilence)
        ExecuteSwitchCommand(lusSilenceDetection, intValue == 1);
}

void TBaseLumetraRemote::ExecuteSwitchCommand(TLumetraSwitch iSwitch, bool iOn)
{
    // The second index picks the command of the pair: 0 for switched off, 1 for switched on.
    ExecuteCommand(fConfigData.SwitchCommands[iSwitch][iOn ? 1 : 0]);
}

void TBaseLumetraRemote::ExecuteModuleCommand(
    std::int32_t iModule, TLumetraModuleCommand iCommand, bool iOn)
{
    // Modules count from 1 here and from 0 in the table; numbers outside the table are ignored.
    if (iModule >= 1 && iModule <= LumetraMaxModules)
        ExecuteCommand(fConfigData.ModuleCommands[static_cast<std::size_t>(iModule - 1)][iCommand]
                                                 [iOn ? 1 : 0]);
}

// Calls iAct for each configured player assigned to the module's USB channel, together with the
// start of its command text. The USB modules follow after USBModuleOffset others: with an offset
// of 4 and 4 USB modules, module 6 is channel 2, while modules 4 and 9 reach no player.
template <class F> void TBaseLumetraRemote::ForModulePlayers(std::int32_t iModule, F iAct)
{
    const std::int32_t channel = iModule - fModelConfig.USBModuleOffset;
    if (channel < 1 || channel > fModelConfig.USBModuleCount)
        return;
    // The index relies on the model: offset plus USB module count must not exceed the size of
    // fLastSourceUSBState.
    const bool usb = fLastSourceUSBState[static_cast<std::size_t>(iModule - 1)];
    for (int p = 0; p < fPlayoutConfig.PlaybackControlCount && p < MaxPlaybackControls; ++p)
        for (int q = 0; q < fPlayoutConfig.PlayerCount[static_cast<std::size_t>(p)]; ++q) {
            const TLumetraPlayerConfig& player
                = fConfigData
                      .PlayerConfig[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)];
            // When the module is switched to its line input, players with cpoDisableLine are left
            // alone; the others still follow it.
            if (player.USBChannel != channel || (!usb && player.Options.Contains(cpoDisableLine)))
                continue;
            const QString prefix
                = player.Options.Contains(cpoDisableDuringVT) ? QStringLiteral("NOVT ") : QString();
            // For the second player of the first playlist this gives "PLAYER 1-2 ", or "NOVT
            // PLAYER 1-2 " with cpoDisableDuringVT. The callers append the verb directly, so the
            // trailing space is needed.
            iAct(player, prefix + QStringLiteral("PLAYER %1-%2 ").arg(p + 1).arg(q + 1));
        }
}

void TBaseLumetraRemote::ModuleChanged(std::int32_t iModule, bool iOn)
{
    // The module's own command goes first, then the players on its channel, then the cartwall.
    ExecuteModuleCommand(iModule, lmcStart, iOn);
    ForModulePlayers(iModule, [&](const TLumetraPlayerConfig& iPlayer, const QString& iPrefix) {
        // Switching on starts the player whatever its options; cpoUsePause matters only for
        // switching off, where it picks "PAUSE/STOP" over "STOP".
        ExecuteCommand(iPrefix
            + (iOn                                          ? QStringLiteral("START")
                    : iPlayer.Options.Contains(cpoUsePause) ? QStringLiteral("PAUSE/STOP")
                                                            : QStringLiteral("STOP")));
    });
    if (fCartwallEnabled && iModule - fModelConfig.USBModuleOffset == fCartwallUSBChannel)
        ExecuteCommand(iOn ? QStringLiteral("CARTWALL MODE ON AIR")
                           : QStringLiteral("CARTWALL MODE OFF AIR IF ON AIR"));
}

void TBaseLumetraRemote::CueChanged(std::int32_t iModule, bool iOn)
{
    ExecuteModuleCommand(iModule, lmcCue, iOn);
    ForModulePlayers(iModule, [&](const TLumetraPlayerConfig& iPlayer, const QString& iPrefix) {
        // Only players with cpoPFL follow the cue button. The same option makes DoPlayerPFLChange
        // set the cue on the console, so the two follow each other both ways.
        if (iPlayer.Options.Contains(cpoPFL))
            ExecuteCommand(iPrefix + (iOn ? QStringLiteral("PFL ON") : QStringLiteral("PFL OFF")));
    });
    const std::int32_t channel = iModule - fModelConfig.USBModuleOffset;
    // Cue reports can name entries that are no USB module; the range test keeps those away from
    // the cartwall, whatever channel is set.
    if (fCartwallEnabled && channel >= 1 && channel <= fModelConfig.USBModuleCount
        && channel == fCartwallUSBChannel)
        ExecuteCommand(iOn ? QStringLiteral("CARTWALL MODE PFL IF OFF AIR")
                           : QStringLiteral("CARTWALL MODE OFF AIR IF PFL"));
}

// Compares the new switch mask with the last one, bit by bit, and handles only the switches that
// changed. Bit 0 is switch 1: going from 0x0001 to 0x0101 reports just switch 9 as pressed.
void TBaseLumetraRemote::ControlSwitchesChanged(std::uint16_t iMask)
{
    for (int n = 1; n <= 16; ++n) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << (n - 1));
        if ((iMask & bit) == (fLastCtrlSwitchState & bit))
            continue;
        const bool set = (iMask & bit) != 0;
        // A cartwall click is sent on pressing only, and before the switch's own command; that
        // command runs for both pressing and releasing.
        if (set)
            if (const std::int32_t button = SwitchToCartwallButton(n); button > 0)
                ExecuteCommand(QStringLiteral("CARTWALL %1 CLICK").arg(button));
        ExecuteSwitchCommand(static_cast<TLumetraSwitch>(n - 1), set);
    }
    // Stored after the loop, because each bit above is still compared with the old mask.
    fLastCtrlSwitchState = iMask;
}

// Gives the module that shows a player, counted from 0 as the library calls need it, or -1 when
// the player has no USB channel or lacks iOption. Callers must test for a negative result before
// sending.
std::int32_t TBaseLumetraRemote::PlayerModule(
    std::int32_t iPlaylist, std::int32_t iPlayer, TLumetraPlayerOption iOption) const
{
    // Playlist and player numbers come from the playout and index a table of fixed size, so both
    // are checked first.
    if (iPlaylist < 0 || iPlaylist >= ConsolePlayerSlots || iPlayer < 0
        || iPlayer >= ConsolePlayerSlots)
        return -1;
    const TLumetraPlayerConfig& player
        = fConfigData
              .PlayerConfig[static_cast<std::size_t>(iPlaylist)][static_cast<std::size_t>(iPlayer)];
    if (player.USBChannel <= 0 || !player.Options.Contains(iOption))
        return -1;
    // Channel 2 behind an offset of 4 gives 2 + 4 - 1 = 5, the same module that ForModulePlayers
    // knows as 6.
    return player.USBChannel + fModelConfig.USBModuleOffset - 1;
}

void TBaseLumetraRemote::DoPlayerStateChange(std::int32_t iPlaylist, std::int32_t iPlayer,
    TPlayerState iOldState, TPlayerState iNewState, TPlayerState iCurrentState,
    const Ref<IPlaylistItem>& iItem, bool iAfterEOFWarning)
{
    TBaseRemote::DoPlayerStateChange(
        iPlaylist, iPlayer, iOldState, iNewState, iCurrentState, iItem, iAfterEOFWarning);
    const std::int32_t module = PlayerModule(iPlaylist, iPlayer, cpoTrackState);
    if (module < 0 || !fLibrary)
        return;
    // Whether the player is playing is asked first, so the end-of-file flag counts only for a
    // playing or fading player. A fade begun after the warning therefore keeps the warning state
    // on the console.
    const std::int32_t state = !IsPlaying(iNewState) ? LUMETRA_TRACK_NOT_PLAYING
        : iAfterEOFWarning                           ? LUMETRA_TRACK_PLAYING_AFTER_EOF_WARNING
                                                     : LUMETRA_TRACK_PLAYING;
    TLumetraLibrary::Call(fLibrary->TrackState, fHandle, module, state);
}

void TBaseLumetraRemote::DoPlayerPFLChange(std::int32_t iPlaylist, std::int32_t iPlayer, bool iPFL)
{
    TBaseRemote::DoPlayerPFLChange(iPlaylist, iPlayer, iPFL);
    const std::int32_t module = PlayerModule(iPlaylist, iPlayer, cpoPFL);
    // The module goes to the library as it is: PlayerModule already counts from 0, so ModuleNumber
    // is not needed.
    if (module >= 0 && fLibrary)
        TLumetraLibrary::Call(fLibrary->RemoteCue, fHandle, module,
            iPFL ? LUMETRA_ACTION_ACTIVATE : LUMETRA_ACTION_DEACTIVATE);
}

void TBaseLumetraRemote::DoPlayerEOFWarning(std::int32_t iPlaylist, std::int32_t iPlayer)
{
    TBaseRemote::DoPlayerEOFWarning(iPlaylist, iPlayer);
    const std::int32_t module = PlayerModule(iPlaylist, iPlayer, cpoTrackState);
    // Sent at once, without a change of player state. A later state change keeps the warning
    // through iAfterEOFWarning.
    if (module >= 0 && fLibrary)
        TLumetraLibrary::Call(
            fLibrary->TrackState, fHandle, module, LUMETRA_TRACK_PLAYING_AFTER_EOF_WARNING);
}

void TBaseLumetraRemote::DoCartwallPlayerStateChange(
    std::int32_t iPlayer, TPlayerState iOldState, TPlayerState iNewState)
{
    TBaseRemote::DoCartwallPlayerStateChange(iPlayer, iOldState, iNewState);
    // iPlayer is taken as the cartwall button number. A button without a switch gives 0 and has no
    // LED to set.
    const std::int32_t number = CartwallButtonToSwitch(iPlayer);
    if (number >= 1 && number <= 16)
        SendLED(number, fConfigData.CartwallLEDConfig[iNewState]);
}

// Sends a configured colour, steady or blinking, to one LED numbered from 1. Unlike SetLED it
// opens no read scope, so call it only where the session cannot close meanwhile.
void TBaseLumetraRemote::SendLED(std::int32_t iNumber, const TLumetraColorConfig& iConfig)
{
    if (!fLibrary)
        return;
    // The blink colour and speed are used only in this branch; for a steady LED they are ignored.
    if (iConfig.Blink)
        TLumetraLibrary::Call(fLibrary->CtrlLedBlink, fHandle, iNumber - 1,
            std::int32_t(iConfig.Color), std::int32_t(iConfig.BlinkColor),
            std::int32_t(iConfig.BlinkSpeed));
    else
        TLumetraLibrary::Call(fLibrary->CtrlLed, fHandle, iNumber - 1, std::int32_t(iConfig.Color));
}
