#pragma once

// The USB desk remote (the Halvero, reached through its maker's library): its colours and
// blink speeds, the settings record the dialog edits, and IHalveroRemote. The desk reports
// 39 control signals: 1-24 the buttons with LEDs, 25 the encoder's push, 26 non-stop,
// 27-38 fader start, on and cue of USB channels 1-4 (three each), 39 the encoder's turn.
// Players and cartwall layouts are those of the UDP consoles; the desk knows the first
// two player options.

#include "remotes/LumetraIntf.h"

enum THalveroColor : std::uint8_t { hcNone, hcRed, hcGreen, hcYellow };
template <> const TEnumTypeInfo& EnumTypeInfo<THalveroColor>();

enum THalveroBlinkSpeed : std::uint8_t { hbsSlow, hbsNormal, hbsFast };
template <> const TEnumTypeInfo& EnumTypeInfo<THalveroBlinkSpeed>();

using THalveroPlayerOption = TLumetraPlayerOption;
using THalveroPlayerOptions = TLumetraPlayerOptions;
using THalveroPlayerConfig = TLumetraPlayerConfig;
using THalveroCartwallButtons = TLumetraCartwallButtons;

inline constexpr int HalveroPlayerOptionCount = cpoUsePause + 1;
inline constexpr int HalveroSignalCount = 39;
inline constexpr int HalveroLEDCount = 24;
inline constexpr int HalveroUSBChannelCount = 4;
inline constexpr int HalveroFirstChannelSignal = 27;
inline constexpr int HalveroEncoderTurnSignal = 39;
inline constexpr int HalveroAllLEDs = 255;

using THalveroColorConfig = TConsoleColorConfig<THalveroColor, THalveroBlinkSpeed>;
using THalveroLEDConfigArray = std::array<THalveroColorConfig, PlayerStateCount>;

struct THalveroRemoteConfigData {
    TConsolePlayerConfigs<THalveroPlayerConfig> PlayerConfig {};
    THalveroLEDConfigArray CartwallLEDConfig;
    // Per signal 1-39 (index 0-38): [0] released, [1] pressed; the encoder's turn takes
    // [0] for the left and [1] for the right, with "$VALUE" replaced by the value.
    std::array<std::array<QString, 2>, HalveroSignalCount> SwitchCommands;

    THalveroRemoteConfigData();

    friend bool operator==(const THalveroRemoteConfigData&, const THalveroRemoteConfigData&)
        = default;
};

class IHalveroRemote : public virtual IRemote {
public:
    static constexpr TGUID IID = TGUID::FromString("{A4C3B9E2-6D15-4B8F-8E27-1F9D5C0A7B36}");

    virtual THalveroRemoteConfigData GetConfigData() = 0;
    // Marks the remote changed only when the record differs.
    virtual void SetConfigData(const THalveroRemoteConfigData& iValue) = 0;
    // iNumber: the LED 1-24 (255: all), passed on unchanged.
    virtual void SetLED(std::int32_t iNumber, THalveroColor iColor) = 0;
    virtual void SetLEDBlink(std::int32_t iNumber, THalveroColor iOnColor, THalveroColor iOffColor,
        THalveroBlinkSpeed iSpeed)
        = 0;

    // The settings the dialog edits beside the record ("CartwallEnabled",
    // "CartwallButtons", "ReadMode": the library's read time-out in ms, "EnableLogging":
    // the library's debug log file); a change of the last two restarts a running remote.
    virtual bool GetCartwallEnabled() = 0;
    virtual void SetCartwallEnabled(bool iValue) = 0;
    virtual THalveroCartwallButtons GetCartwallButtons() = 0;
    virtual void SetCartwallButtons(THalveroCartwallButtons iValue) = 0;
    virtual std::int32_t GetReadMode() = 0;
    virtual void SetReadMode(std::int32_t iValue) = 0;
    virtual bool GetEnableLogging() = 0;
    virtual void SetEnableLogging(bool iValue) = 0;
};
