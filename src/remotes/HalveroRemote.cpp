/*
 * Connects the desk to the player: its signals become command texts, and cartwall player states
 * become LED colours. The library's callbacks only post messages; HandleMessage picks them up and
 * passes them to ControlSignalChanged or EncoderChanged, which look up the configured commands and
 * add the fixed player and cartwall ones. In the other direction DoCartwallPlayerStateChange finds
 * the LED of a player and sets it. DoActivate and DoDeactivate open and close the desk, and fOpen
 * tells the LED methods whether they may call the library.
 */
#include "remotes/HalveroRemote.h"

#include "remotes/ConsoleRemoteSettings.h"
#include "remotes/HalveroLibrary.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

// The message types that tie the callbacks to HandleMessage; a message of another type runs no
// command here.
const QString kControlSignal = QStringLiteral("HALVERO_CONTROLSIGNALCHANGE");
const QString kEncoder = QStringLiteral("HALVERO_ENCODERCHANGE");

QString SwitchKey(int iSignal)
{
    return QStringLiteral("Switch_%1").arg(iSignal);
}

} // namespace

const TClassInfo& THalveroRemote::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<THalveroRemote, TBaseRemote>("THalveroRemote",
        Attributes(ClassIDAttribute("Halvero"), ClassCategoryAttribute("K&V"),
            ClassDescriptionAttribute("K&V HALVERO"), MessageQueueTypeAttribute(mqtThread),
            ObservePlayoutAttribute(true)));
    return sInfo;
}

THalveroRemote::THalveroRemote(const Ref<IInstanceData>& iInstance)
    : TBaseRemote(iInstance)
{
}

THalveroRemote::~THalveroRemote()
{
    SetActive(false); // the desk closes while DoDeactivate is there
}

HRESULT THalveroRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IHalveroRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRemote::QueryInterface(iIID, oObject);
}

THalveroRemoteConfigData THalveroRemote::GetConfigData()
{
    return ReadField(fConfigData);
}

void THalveroRemote::SetConfigData(const THalveroRemoteConfigData& iValue)
{
    TUpdateScope update(this);
    // The plain change bit 1u is enough, since the commands, players and colours are read from the
    // record each time they are needed.
    UpdateField(fConfigData, iValue, 1u);
    update.End();
}

// Does nothing while the desk is closed. Neither the number nor the colour is checked here.
void THalveroRemote::SetLED(std::int32_t iNumber, THalveroColor iColor)
{
    TReadScope read(this);
    if (fLibrary && fOpen)
        THalveroLibrary::Call(fLibrary->SetLed, iNumber, std::int32_t(iColor));
}

void THalveroRemote::SetLEDBlink(std::int32_t iNumber, THalveroColor iOnColor,
    THalveroColor iOffColor, THalveroBlinkSpeed iSpeed)
{
    TReadScope read(this);
    if (fLibrary && fOpen)
        THalveroLibrary::Call(fLibrary->SetLedBlink, iNumber, std::int32_t(iOnColor),
            std::int32_t(iOffColor), std::int32_t(iSpeed));
}

bool THalveroRemote::GetCartwallEnabled()
{
    return ReadField(fCartwallEnabled);
}

void THalveroRemote::SetCartwallEnabled(bool iValue)
{
    TUpdateScope update(this);
    UpdateField(fCartwallEnabled, iValue, 1u);
    update.End();
}

THalveroCartwallButtons THalveroRemote::GetCartwallButtons()
{
    return ReadField(fCartwallButtons);
}

void THalveroRemote::SetCartwallButtons(THalveroCartwallButtons iValue)
{
    TUpdateScope update(this);
    UpdateField(fCartwallButtons, iValue, 1u);
    update.End();
}

std::int32_t THalveroRemote::GetReadMode()
{
    return ReadField(fReadMode);
}

void THalveroRemote::SetReadMode(std::int32_t iValue)
{
    TUpdateScope update(this);
    // LIBRARY_CHANGED instead of 1u, because the library is given this value only in DoActivate; a
    // running remote must restart to pass on a new one.
    UpdateField(fReadMode, iValue, LIBRARY_CHANGED);
    update.End();
}

bool THalveroRemote::GetEnableLogging()
{
    return ReadField(fEnableLogging);
}

void THalveroRemote::SetEnableLogging(bool iValue)
{
    TUpdateScope update(this);
    UpdateField(fEnableLogging, iValue, LIBRARY_CHANGED);
    update.End();
}

// Gives the cartwall button of a desk signal, or 0 when it has none. Signals 1 to 16 form pairs,
// odd for A and even for B; 17 to 24 stand alone. Signal 6 is the third B button: button 3 with B
// buttons only, 6 / 2 + 8 = 11 in the vertical layout and 6 in the horizontal one.
// CartwallButtonToSwitch is the inverse, so a layout must be changed in both.
std::int32_t THalveroRemote::SwitchToCartwallButton(std::int32_t iSignal)
{
    if (!fCartwallEnabled || iSignal < 1 || iSignal > HalveroLEDCount)
        return 0;
    const bool paired = iSignal <= 16;
    const bool a = paired && iSignal % 2 == 1;
    switch (fCartwallButtons) {
    case ccbAButtons:
        return a ? (iSignal + 1) / 2 : 0;
    case ccbBButtons:
        return paired && !a ? iSignal / 2 : 0;
    case ccbAandBButtonsVertical:
        return !paired ? iSignal : a ? (iSignal + 1) / 2 : iSignal / 2 + 8;
    case ccbAandBButtonsHorizontal:
        return iSignal;
    }
    return 0;
}

// The inverse of SwitchToCartwallButton, used to find the LED. In the vertical layout buttons 1 to
// 8 are the A row, 9 to 16 the B row and 17 to 24 map to themselves: button 3 gives 2 * 3 - 1 = 5,
// button 11 gives 2 * (11 - 8) = 6. Buttons beyond the configured cart players, or without a
// switch in the layout, give 0.
std::int32_t THalveroRemote::CartwallButtonToSwitch(std::int32_t iButton)
{
    if (!fCartwallEnabled || iButton < 1 || iButton > fPlayoutConfig.CartPlayerCount)
        return 0;
    switch (fCartwallButtons) {
    case ccbAButtons:
        return iButton <= 8 ? 2 * iButton - 1 : 0;
    case ccbBButtons:
        return iButton <= 8 ? 2 * iButton : 0;
    case ccbAandBButtonsVertical:
        return iButton <= 8 ? 2 * iButton - 1
            : iButton <= 16 ? 2 * (iButton - 8)
            : iButton <= 24 ? iButton
                            : 0;
    case ccbAandBButtonsHorizontal:
        return iButton <= HalveroLEDCount ? iButton : 0;
    }
    return 0;
}

Ref<IConfigValues> THalveroRemote::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseRemote::DoGetConfig();
    config->WriteOnOff(QStringLiteral("CartwallEnabled"), fCartwallEnabled);
    config->WriteString(
        QStringLiteral("CartwallButtons"), TEnum<TLumetraCartwallButtons>::ToKey(fCartwallButtons));
    config->WriteInteger(QStringLiteral("ReadMode"), fReadMode);
    config->WriteOnOff(QStringLiteral("EnableLogging"), fEnableLogging);
    // Only players present in the current playout configuration are written, with the options this
    // desk knows.
    consoleremote::WritePlayers(
        config, fPlayoutConfig, fConfigData.PlayerConfig, HalveroPlayerOptionCount);
    consoleremote::WriteLEDs(config, fConfigData.CartwallLEDConfig);
    // Signals count from 1 and the array from 0: signal 39 is stored under "Switch_39" from index
    // 38.
    for (int s = 1; s <= HalveroSignalCount; ++s)
        consoleremote::WriteCommandPair(
            config, SwitchKey(s), fConfigData.SwitchCommands[static_cast<std::size_t>(s - 1)]);
    return config;
}

// Reads the keys DoGetConfig writes; a new setting needs both. Missing keys have different
// effects: the four settings and the LED colours keep their present values, a player's channel
// becomes 0 and its options the initial ones, and commands become empty.
void THalveroRemote::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseRemote::DoSetConfig(iConfig);
    fCartwallEnabled = iConfig->ReadOnOff(QStringLiteral("CartwallEnabled"), fCartwallEnabled);
    fCartwallButtons = TEnum<TLumetraCartwallButtons>::FromKey(
        iConfig->ReadString(QStringLiteral("CartwallButtons"), QString()), fCartwallButtons);
    fReadMode = iConfig->ReadInteger(QStringLiteral("ReadMode"), fReadMode);
    fEnableLogging = iConfig->ReadOnOff(QStringLiteral("EnableLogging"), fEnableLogging);
    consoleremote::ReadPlayers(
        iConfig, fPlayoutConfig, fConfigData.PlayerConfig, HalveroPlayerOptionCount);
    consoleremote::ReadLEDs(iConfig, fConfigData.CartwallLEDConfig);
    for (int s = 1; s <= HalveroSignalCount; ++s)
        consoleremote::ReadCommandPair(
            iConfig, SwitchKey(s), fConfigData.SwitchCommands[static_cast<std::size_t>(s - 1)]);
}

void THalveroRemote::DoActivate()
{
    TBaseRemote::DoActivate();
    fLibrary = THalveroLibrary::Load();
    if (!fLibrary)
        throw Exception(
            _("Error loading %1: %2")
                .arg(QLatin1String(THalveroLibrary::FileName), THalveroLibrary::Error()));
    // A library without halveroOpen is treated like a failed open, with -1 as the error number.
    const std::int32_t result = fLibrary->Open ? fLibrary->Open() : -1;
    if (result != 0)
        throw Exception(
            QStringLiteral("%1: error %2").arg(QStringLiteral("halveroOpen")).arg(result));
    // Set only after a successful open, so that DoDeactivate does not close a desk that never
    // opened.
    fOpen = true;
    // Must be filled before the callbacks are registered, since the library may use it on its own
    // thread from then on. It is a member because the library keeps only its address.
    fCallbackInfo = { fInstance, GetMessageHandle(), fObjectID };
    THalveroLibrary::Call(fLibrary->EnableLogging, static_cast<std::uint8_t>(fEnableLogging));
    THalveroLibrary::Call(fLibrary->SetReadMode, fReadMode);
    THalveroLibrary::Call(fLibrary->SetControlSignalChangeCB, &ControlSignalCallback,
        static_cast<void*>(&fCallbackInfo));
    THalveroLibrary::Call(
        fLibrary->SetEncoderChangeCB, &EncoderCallback, static_cast<void*>(&fCallbackInfo));
    THalveroLibrary::Call(fLibrary->SetLed, HalveroAllLEDs, std::int32_t(hcNone));
}

void THalveroRemote::DoDeactivate()
{
    if (fOpen && fLibrary) {
        // Cleared first, so that the LED methods stop calling the library. The LEDs are switched
        // off while the desk is still open, and both callbacks are withdrawn before it closes.
        fOpen = false;
        THalveroLibrary::Call(fLibrary->SetLed, HalveroAllLEDs, std::int32_t(hcNone));
        THalveroLibrary::Call(fLibrary->ClearControlSignalChangeCB);
        THalveroLibrary::Call(fLibrary->ClearEncoderChangeCB);
        THalveroLibrary::Call(fLibrary->Close);
    }
    TBaseRemote::DoDeactivate();
}

// May run on a thread of the library, so it does not touch the remote: it posts the signal and
// whether it is pressed, and the work is done in HandleMessage.
void THalveroRemote::ControlSignalCallback(
    std::int32_t iSignal, std::uint8_t iPressed, void* iUserData)
{
    if (const auto* info = static_cast<const TRemoteCallbackInfo*>(iUserData))
        info->Post(kControlSignal, { iSignal, iPressed != 0 });
}

void THalveroRemote::EncoderCallback(std::int32_t iDirection, std::uint8_t iValue, void* iUserData)
{
    if (const auto* info = static_cast<const TRemoteCallbackInfo*>(iUserData))
        info->Post(kEncoder, { iDirection, static_cast<int>(iValue) });
}

void THalveroRemote::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseRemote::HandleMessage(iMessage);
    // A message may have been queued before the remote was switched off; it is dropped here. The
    // count check protects the two GetData calls below.
    if (IsDeleting() || !fEnabled || !fActive || iMessage->GetDataCount() < 2)
        return;
    const QString type = iMessage->GetMessageType();
    if (type == kControlSignal)
        ControlSignalChanged(iMessage->GetData(0).toInt(), iMessage->GetData(1).toBool());
    else if (type == kEncoder)
        EncoderChanged(iMessage->GetData(0).toInt(), iMessage->GetData(1).toInt());
}

void THalveroRemote::ControlSignalChanged(std::int32_t iSignal, bool iPressed)
{
    // The configured command of the signal runs first, index 1 for pressed and 0 for released,
    // before any fixed player or cartwall command.
    if (iSignal >= 1 && iSignal <= HalveroSignalCount)
        ExecuteCommand(
            fConfigData.SwitchCommands[static_cast<std::size_t>(iSignal - 1)][iPressed ? 1 : 0]);
    // 27 + 3 * 4 - 1 = 38, which leaves out the encoder's turn at 39.
    const std::int32_t last = HalveroFirstChannelSignal + 3 * HalveroUSBChannelCount - 1;
    if (iSignal >= HalveroFirstChannelSignal && iSignal <= last) {
        // Signal 31 gives channel (31 - 27) / 3 + 1 = 2 and part 4 % 3 = 1. Part 0 is the fader
        // start, 1 the on button and 2 the cue button.
        const std::int32_t channel = (iSignal - HalveroFirstChannelSignal) / 3 + 1;
        const std::int32_t part = (iSignal - HalveroFirstChannelSignal) % 3;
        auto& status = fFaderStatus[static_cast<std::size_t>(channel - 1)];
        // The state before and after the signal is compared, so that a repeated report of the same
        // level neither starts nor stops a player again.
        const bool wasStarted = status[0];
        status[static_cast<std::size_t>(part)] = iPressed;
        const bool started = status[0];
        for (int p = 0; p < fPlayoutConfig.PlaybackControlCount && p < MaxPlaybackControls; ++p)
            for (int q = 0; q < fPlayoutConfig.PlayerCount[static_cast<std::size_t>(p)]; ++q) {
                const THalveroPlayerConfig& player
                    = fConfigData
                          .PlayerConfig[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)];
                // Several players may share a channel, and each gets the command. Channels count
                // from 1, so a player with channel 0, the value read when the key is missing,
                // never matches.
                if (player.USBChannel != channel)
                    continue;
                // Commands number playlists and players from 1: p = 0 and q = 1 give "PLAYER 1-2
                // START".
                const QString prefix = QStringLiteral("PLAYER %1-%2 ").arg(p + 1).arg(q + 1);
                if (started && !wasStarted)
                    ExecuteCommand(prefix + QStringLiteral("START"));
                else if (wasStarted && !started)
                    ExecuteCommand(prefix
                        + (player.Options.Contains(cpoUsePause) ? QStringLiteral("PAUSE/STOP")
                                                                : QStringLiteral("STOP")));
                else if (part == 2 && player.Options.Contains(cpoPFL))
                    ExecuteCommand(
                        prefix + (iPressed ? QStringLiteral("PFL ON") : QStringLiteral("PFL OFF")));
            }
        return;
    }
    // Only the press clicks; the release has at most its configured command. A signal without a
    // cartwall button gives 0 and is passed over.
    if (iPressed)
        if (const std::int32_t button = SwitchToCartwallButton(iSignal); button >= 1)
            ExecuteCommand(QStringLiteral("CARTWALL %1 CLICK").arg(button));
}

void THalveroRemote::EncoderChanged(std::int32_t iDirection, std::int32_t iValue)
{
    if (iDirection != -1 && iDirection != 1)
        return;
    // A copy, because replace changes the text in place and the stored command must keep its
    // "$VALUE" for the next turn. With the value 3, "LEVEL $VALUE" is posted as "LEVEL 3".
    QString text
        = fConfigData.SwitchCommands[HalveroEncoderTurnSignal - 1][iDirection == 1 ? 1 : 0];
    PostCommand(text.replace(QLatin1String("$VALUE"), QString::number(iValue)));
}

void THalveroRemote::DoCartwallPlayerStateChange(
    std::int32_t iPlayer, TPlayerState iOldState, TPlayerState iNewState)
{
    TBaseRemote::DoCartwallPlayerStateChange(iPlayer, iOldState, iNewState);
    const std::int32_t number = CartwallButtonToSwitch(iPlayer);
    // Covers players without an LED, for which the mapping gives 0, as well as a closed desk. The
    // base class has been told of the change by then in either case.
    if (number < 1 || number > HalveroLEDCount || !fLibrary || !fOpen)
        return;
    // The new state alone selects the entry; the old one plays no part in the colour. A blinking
    // entry alternates between Color and BlinkColor, a steady one uses Color only.
    const THalveroColorConfig& led = fConfigData.CartwallLEDConfig[iNewState];
    if (led.Blink)
        THalveroLibrary::Call(fLibrary->SetLedBlink, number, std::int32_t(led.Color),
            std::int32_t(led.BlinkColor), std::int32_t(led.BlinkSpeed));
    else
        THalveroLibrary::Call(fLibrary->SetLed, number, std::int32_t(led.Color));
}
