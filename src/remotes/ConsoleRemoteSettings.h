#pragma once

// What the console remotes store alike: the USB channel and options of each player
// ("Player_<playlist>_<player>_USBChannel" and an on/off key per option), and the LED
// colours of the cart players' states ("Cartwall<state>Color", "...Blink",
// "...BlinkSpeed", "...BlinkColor") for the states a user may set; a missing key keeps the
// value the record has. The LED colours of every other state are fixed.

#include "remotes/LumetraIntf.h"

#include "core/ConfigIntf.h"
#include "core/InstanceTypes.h"
#include "playout/PlayoutTypes.h"

namespace consoleremote {

// The states whose LED colours are stored and shown in the dialogs, in this order.
inline constexpr TPlayerState kStoredLEDStates[]
    = { psEmpty, psLoading, psPlaying, psFading, psError, psPaused, psStopped };

inline bool IsStoredLEDState(int iState)
{
    for (TPlayerState state : kStoredLEDStates)
        if (state == iState)
            return true;
    return false;
}

// Off everywhere; loaded and EOF green, playing and fading red, paused and stopped green,
// an error red blinking fast, the EOF warning red blinking. Colour 1 is red, 2 green.
template <class TColorConfig> std::array<TColorConfig, PlayerStateCount> InitialLEDConfig()
{
    using TColorType = decltype(TColorConfig::Color);
    using TSpeedType = decltype(TColorConfig::BlinkSpeed);
    const auto red = static_cast<TColorType>(1);
    const auto green = static_cast<TColorType>(2);
    std::array<TColorConfig, PlayerStateCount> result {};
    for (TPlayerState state : { psLoaded, psEOF, psPaused, psStopped })
        result[state].Color = green;
    for (TPlayerState state : { psPlaying, psFading, psError, psFlashEOF })
        result[state].Color = red;
    result[psError].Blink = true;
    result[psError].BlinkSpeed = static_cast<TSpeedType>(2); // Fast
    result[psFlashEOF].Blink = true;
    return result;
}

inline QString PlayerPrefix(int iPlaylist, int iPlayer)
{
    return QStringLiteral("Player_%1_%2_").arg(iPlaylist).arg(iPlayer);
}

// The players of the playout configuration with the first iOptionCount options.
template <class TPlayers>
void WritePlayers(const Ref<IConfigValues>& iConfig, const TPlayoutConfig& iPlayout,
    const TPlayers& iPlayers, int iOptionCount)
{
    const auto& options = EnumTypeInfo<TLumetraPlayerOption>();
    for (int p = 0; p < iPlayout.PlaybackControlCount && p < MaxPlaybackControls; ++p)
        for (int q = 0; q < iPlayout.PlayerCount[static_cast<std::size_t>(p)]; ++q) {
            const auto& player = iPlayers[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)];
            const QString prefix = PlayerPrefix(p, q);
            iConfig->WriteInteger(prefix + QStringLiteral("USBChannel"), player.USBChannel);
            for (int o = 0; o < iOptionCount; ++o)
                iConfig->WriteOnOff(prefix + EnumValueToKey(&options, o),
                    player.Options.Contains(static_cast<TLumetraPlayerOption>(o)));
        }
}

template <class TPlayers>
void ReadPlayers(const Ref<IConfigValues>& iConfig, const TPlayoutConfig& iPlayout,
    TPlayers& ioPlayers, int iOptionCount)
{
    const auto& options = EnumTypeInfo<TLumetraPlayerOption>();
    const TLumetraPlayerConfig initial;
    for (int p = 0; p < iPlayout.PlaybackControlCount && p < MaxPlaybackControls; ++p)
        for (int q = 0; q < iPlayout.PlayerCount[static_cast<std::size_t>(p)]; ++q) {
            auto& player = ioPlayers[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)];
            const QString prefix = PlayerPrefix(p, q);
            player.USBChannel = iConfig->ReadInteger(prefix + QStringLiteral("USBChannel"), 0);
            player.Options = {};
            for (int o = 0; o < iOptionCount; ++o) {
                const auto option = static_cast<TLumetraPlayerOption>(o);
                if (iConfig->ReadOnOff(
                        prefix + EnumValueToKey(&options, o), initial.Options.Contains(option)))
                    player.Options.Include(option);
            }
        }
}

template <class TLEDs> void WriteLEDs(const Ref<IConfigValues>& iConfig, const TLEDs& iLEDs)
{
    using TColorType = decltype(iLEDs[0].Color);
    using TSpeedType = decltype(iLEDs[0].BlinkSpeed);
    for (TPlayerState state : kStoredLEDStates) {
        const auto& led = iLEDs[state];
        const QString prefix = QStringLiteral("Cartwall") + TEnum<TPlayerState>::ToKey(state);
        iConfig->WriteString(prefix + QStringLiteral("Color"), TEnum<TColorType>::ToKey(led.Color));
        iConfig->WriteOnOff(prefix + QStringLiteral("Blink"), led.Blink);
        iConfig->WriteString(
            prefix + QStringLiteral("BlinkSpeed"), TEnum<TSpeedType>::ToKey(led.BlinkSpeed));
        iConfig->WriteString(
            prefix + QStringLiteral("BlinkColor"), TEnum<TColorType>::ToKey(led.BlinkColor));
    }
}

template <class TLEDs> void ReadLEDs(const Ref<IConfigValues>& iConfig, TLEDs& ioLEDs)
{
    using TColorType = decltype(ioLEDs[0].Color);
    using TSpeedType = decltype(ioLEDs[0].BlinkSpeed);
    for (TPlayerState state : kStoredLEDStates) {
        auto& led = ioLEDs[state];
        const QString prefix = QStringLiteral("Cartwall") + TEnum<TPlayerState>::ToKey(state);
        led.Color = TEnum<TColorType>::FromKey(
            iConfig->ReadString(prefix + QStringLiteral("Color"), QString()), led.Color);
        led.Blink = iConfig->ReadOnOff(prefix + QStringLiteral("Blink"), led.Blink);
        led.BlinkSpeed = TEnum<TSpeedType>::FromKey(
            iConfig->ReadString(prefix + QStringLiteral("BlinkSpeed"), QString()), led.BlinkSpeed);
        led.BlinkColor = TEnum<TColorType>::FromKey(
            iConfig->ReadString(prefix + QStringLiteral("BlinkColor"), QString()), led.BlinkColor);
    }
}

// "<key>_On" and "<key>_Off" of a command pair ([0] off, [1] on): written only when set,
// read always (missing: empty).
inline void WriteCommandPair(
    const Ref<IConfigValues>& iConfig, const QString& iKey, const std::array<QString, 2>& iPair)
{
    if (!iPair[1].isEmpty())
        iConfig->WriteString(iKey + QStringLiteral("_On"), iPair[1]);
    if (!iPair[0].isEmpty())
        iConfig->WriteString(iKey + QStringLiteral("_Off"), iPair[0]);
}

inline void ReadCommandPair(
    const Ref<IConfigValues>& iConfig, const QString& iKey, std::array<QString, 2>& oPair)
{
    oPair[1] = iConfig->ReadString(iKey + QStringLiteral("_On"), QString());
    oPair[0] = iConfig->ReadString(iKey + QStringLiteral("_Off"), QString());
}

} // namespace consoleremote
