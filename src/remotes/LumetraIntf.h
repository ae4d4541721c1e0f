#pragma once

// The console remotes on the lumetra library (the UDP consoles Lumetra and Mirapostel):
// their enumerations, the model of a console, the settings record that the dialog edits,
// and ILumetraRemote, through which scripts and the dialog reach a remote.
//
// Keys in configuration files are the value names without their prefix; values go to the
// library as their ordinal, except "all" modules or cues, which become 255. Switch n
// (1-16) of the enumeration is control button n and LED n - 1 for the library.

#include "app/RemoteControllerIntf.h"
#include "core/EnumRoutines.h"
#include "playout/PlayerControlIntf.h"

#include <QString>

#include <array>
#include <cstdint>

enum TLumetraColor : std::uint8_t { lucNone, lucRed, lucGreen };
template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraColor>();

enum TLumetraBlinkSpeed : std::uint8_t { lubsSlow, lubsNormal, lubsFast };
template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraBlinkSpeed>();

enum TLumetraSwitch : std::uint8_t {
    lusButton1A,
    lusButton2A,
    lusButton3A,
    lusButton4A,
    lusButton5A,
    lusButton6A,
    lusButton7A,
    lusButton8A,
    lusButton1B,
    lusButton2B,
    lusButton3B,
    lusButton4B,
    lusButton5B,
    lusButton6B,
    lusButton7B,
    lusButton8B,
    lusNonStop,
    lusMicOn,
    lusSilenceDetection,
};
inline constexpr int LumetraSwitchCount = lusSilenceDetection + 1;
using TLumetraSwitches = TSet<TLumetraSwitch>;
template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraSwitch>();

enum TLumetraModuleType : std::uint8_t {
    lumModule1,
    lumModule2,
    lumModule3,
    lumModule4,
    lumModule5,
    lumModule6,
    lumModule7,
    lumModule8,
    lumModuleAll,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraModuleType>();

enum TLumetraCueType : std::uint8_t {
    luctModule1,
    luctModule2,
    luctModule3,
    luctModule4,
    luctModule5,
    luctModule6,
    luctModule7,
    luctModule8,
    luctAux,
    luctNonStop,
    luctAir,
    luctAll,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraCueType>();

enum TLumetraAction : std::uint8_t { luaDeactivate, luaActivate, luaToggle };
template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraAction>();

// What a player routed to a console module does; the desk remote knows the first two.
enum TLumetraPlayerOption : std::uint8_t {
    cpoPFL, // the module's cue switches the player's PFL
    cpoUsePause, // the module going off pauses (PAUSE/STOP) rather than stops
    cpoTrackState, // the player's state lights the module's lamp
    cpoDisableDuringVT, // the commands carry "NOVT " (none while voice tracking runs)
    cpoDisableLine, // nothing while the module's source is not its USB channel
};
inline constexpr int LumetraPlayerOptionCount = cpoDisableLine + 1;
using TLumetraPlayerOptions = TSet<TLumetraPlayerOption>;
template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraPlayerOption>();

// Which control buttons click the cartwall, and in what order.
enum TLumetraCartwallButtons : std::uint8_t {
    ccbAButtons,
    ccbBButtons,
    ccbAandBButtonsVertical, // top to bottom: the A row, then the B row
    ccbAandBButtonsHorizontal, // left to right: 1A, 1B, 2A, 2B ...
};
template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraCartwallButtons>();

enum TLumetraModuleCommand : std::uint8_t { lmcCue, lmcOn, lmcFader, lmcStart, lmcVT };
inline constexpr int LumetraModuleCommandCount = lmcVT + 1;
template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraModuleCommand>();

inline constexpr int LumetraMaxModules = 8;
inline constexpr int PlayerStateCount = psOffAir + 1;
// Player settings are kept for 9 playlists of 9 players, whatever the configuration.
inline constexpr int ConsolePlayerSlots = 9;

// A console model, fixed by the remote's class.
struct TLumetraModelConfig {
    std::int32_t ModuleCount = 0;
    std::int32_t USBModuleCount = 0;
    // Modules USBModuleOffset + 1 ... + USBModuleCount carry USB channels 1 ...
    std::int32_t USBModuleOffset = 0;
    std::int32_t ButtonRows = 0;
    TLumetraSwitches Switches;

    friend bool operator==(const TLumetraModelConfig&, const TLumetraModelConfig&) = default;
};

struct TLumetraPlayerConfig {
    // 0: none, else the USB channel whose module drives the player.
    std::int32_t USBChannel = 0;
    TLumetraPlayerOptions Options { cpoPFL, cpoUsePause };

    friend bool operator==(const TLumetraPlayerConfig&, const TLumetraPlayerConfig&) = default;
};

// How a button's LED shows one state of its cart player.
template <class TColor, class TSpeed> struct TConsoleColorConfig {
    TColor Color {};
    bool Blink = false;
    TColor BlinkColor {};
    TSpeed BlinkSpeed = static_cast<TSpeed>(1); // Normal

    friend bool operator==(const TConsoleColorConfig&, const TConsoleColorConfig&) = default;
};
using TLumetraColorConfig = TConsoleColorConfig<TLumetraColor, TLumetraBlinkSpeed>;
using TLumetraLEDConfigArray = std::array<TLumetraColorConfig, PlayerStateCount>;

template <class TPlayer>
using TConsolePlayerConfigs
    = std::array<std::array<TPlayer, ConsolePlayerSlots>, ConsolePlayerSlots>;

struct TLumetraRemoteConfigData {
    TConsolePlayerConfigs<TLumetraPlayerConfig> PlayerConfig {};
    TLumetraLEDConfigArray CartwallLEDConfig;
    // Per switch: [0] released or off, [1] pressed or on.
    std::array<std::array<QString, 2>, LumetraSwitchCount> SwitchCommands;
    // Per module 1-8 (index 0-7) and command: [0] off, [1] on.
    std::array<std::array<std::array<QString, 2>, LumetraModuleCommandCount>, LumetraMaxModules>
        ModuleCommands;

    TLumetraRemoteConfigData();

    friend bool operator==(const TLumetraRemoteConfigData&, const TLumetraRemoteConfigData&)
        = default;
};

// The LED colours of the cart players' states before anything is configured.
TLumetraLEDConfigArray InitialLumetraLEDConfig();

class ILumetraRemote : public virtual IRemote {
public:
    static constexpr TGUID IID = TGUID::FromString("{5E1D7A39-2C84-4F6B-9A13-7D0E8B26C4F1}");

    virtual TLumetraModelConfig GetModelConfig() = 0;
    virtual TLumetraRemoteConfigData GetConfigData() = 0;
    // Marks the remote changed only when the record differs.
    virtual void SetConfigData(const TLumetraRemoteConfigData& iValue) = 0;
    // iNumber: the control button 1-16 (255: all).
    virtual void SetLED(std::int32_t iNumber, TLumetraColor iColor) = 0;
    virtual void SetLEDBlink(std::int32_t iNumber, TLumetraColor iOnColor, TLumetraColor iOffColor,
        TLumetraBlinkSpeed iSpeed)
        = 0;
    // The desk's remote switches: 0 sent, -1 not sent (also while the remote is off).
    virtual std::int32_t RemoteOn(TLumetraModuleType iModule, TLumetraAction iAction) = 0;
    virtual std::int32_t RemoteCue(TLumetraCueType iCueType, TLumetraAction iAction) = 0;
    virtual std::int32_t RemoteCueReset() = 0;
    virtual std::int32_t RemoteAutoCueAnnouncer(TLumetraAction iAction) = 0;
    virtual std::int32_t RemoteAutoCueCRM(TLumetraAction iAction) = 0;
    virtual std::int32_t RemoteNonStop(TLumetraAction iAction) = 0;
    virtual std::int32_t RemoteComm(TLumetraModuleType iModule, TLumetraAction iAction) = 0;
    virtual std::int32_t RemoteCough(TLumetraModuleType iModule, TLumetraAction iAction) = 0;
    virtual std::int32_t RemoteVT(TLumetraModuleType iModule, TLumetraAction iAction) = 0;

    // The settings the dialog edits beside the record ("Host", "SendPort",
    // "ReceivePort", "CartwallEnabled", "CartwallUSBChannel", "CartwallButtons"); a
    // change of host or ports restarts a running remote.
    virtual QString GetHost() = 0;
    virtual void SetHost(const QString& iValue) = 0;
    virtual std::int32_t GetSendPort() = 0;
    virtual void SetSendPort(std::int32_t iValue) = 0;
    virtual std::int32_t GetReceivePort() = 0;
    virtual void SetReceivePort(std::int32_t iValue) = 0;
    virtual bool GetCartwallEnabled() = 0;
    virtual void SetCartwallEnabled(bool iValue) = 0;
    virtual std::int32_t GetCartwallUSBChannel() = 0;
    virtual void SetCartwallUSBChannel(std::int32_t iValue) = 0;
    virtual TLumetraCartwallButtons GetCartwallButtons() = 0;
    virtual void SetCartwallButtons(TLumetraCartwallButtons iValue) = 0;
};
