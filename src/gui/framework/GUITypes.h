#pragma once

// Value types of the GUI framework that windows and the skin manager share: the skin mode,
// the skin colours, the palette colours and the system colour names, each with its key
// (the value's name without the type's prefix). Keys are matched without regard to the
// case of ASCII letters when read.

#include "core/TextRoutines.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

enum TSkinMode : std::uint8_t { smLight = 0, smDark = 1 };
inline constexpr int kSkinModeCount = 2;
QString SkinModeKey(TSkinMode iMode);

// The 60 colours the skin manager resolves per mode (prefix "sc").
enum TSkinColor : std::uint8_t {
    scButtonInactiveBackground,
    scButtonInactiveText,
    scButtonActiveBackground,
    scButtonActiveText,
    scButtonDisabledInactiveBackground,
    scButtonDisabledInactiveText,
    scButtonDisabledActiveBackground,
    scButtonDisabledActiveText,
    scButtonBorder,
    scButtonBorderHover,
    scWaveformInactive,
    scWaveformInactiveBorder,
    scWaveformBackground,
    scWaveformNormal,
    scWaveformFocused,
    scWaveformCue,
    scWaveformPlayed,
    scWaveformCueData,
    scWaveformPosition,
    scWaveformEnvelope,
    scWaveformEnvelopeLine,
    scWaveformEnvelopeBox,
    scWaveformTimeline,
    scWaveformTimelineBackground,
    scWaveformTitleBackground,
    scWaveformEmptySpace,
    scWaveformTimelineDivider,
    scWaveformTitleDivider,
    scWaveformWaveformDivider,
    scPeakmeterEmptyBackground,
    scPeakmeterBackground,
    scPeakmeterInactive,
    scPeakmeterActive,
    scPeakmeterHeadroom,
    scPeakmeterOverload,
    scPeakmeterClip,
    scProgressBarIdle,
    scProgressBarBorder,
    scProgressBarIdleBorder,
    scProgressBarElapsed,
    scProgressBarRemain,
    scProgressBarOutro,
    scProgressBarRamp1,
    scProgressBarRamp2,
    scProgressBarRamp3,
    scProgressBarElapsedRamp,
    scCartwallPlayerActive,
    scCartwallPlayerInactive,
    scCartwallPlayerPFL,
    scCartwallPlayerDisabled,
    scCartwallPlayerSelected,
    scCartwallBackground,
    scCartwallGrid,
    scTemplateItemRandom,
    scTemplateItemFixed,
    scTemplateItemMusic,
    scTemplateItemMarker,
    scTemplateItemAdvertising,
    scSelectPlaylistOK,
    scSelectPlaylistError,
};
inline constexpr int kSkinColorCount = 60;
using TSkinColorTable = std::array<TColor, kSkinColorCount>;

QString SkinColorKey(TSkinColor iColor);
std::optional<TSkinColor> SkinColorFromKey(const QString& iKey);
// The built-in colour of each skin colour in the mode.
const TSkinColorTable& DefaultSkinColors(TSkinMode iMode);

// The 22 palette colours (prefix "pc").
enum TPredefinedColor : std::uint8_t {
    pcRed,
    pcDarkRed,
    pcOrange,
    pcDarkOrange,
    pcYellow,
    pcDarkYellow,
    pcGreen,
    pcDarkGreen,
    pcCyan,
    pcDarkCyan,
    pcBlue,
    pcDarkBlue,
    pcPurple,
    pcDarkPurple,
    pcWhite,
    pcGray1,
    pcGray2,
    pcGray3,
    pcGray4,
    pcGray5,
    pcGray6,
    pcBlack,
};
inline constexpr int kPredefinedColorCount = 22;
QString PredefinedColorKey(TPredefinedColor iColor);
std::optional<TPredefinedColor> PredefinedColorFromKey(const QString& iKey);
TColor PredefinedColorValue(TPredefinedColor iColor);

// The 30 system colour names (prefix "syscol"); the value is the system colour number.
// Their names live in the style colour table (StyleColors.cpp).
inline constexpr int kSystemColorCount = 31;
QString SystemColorKey(std::uint8_t iNumber);
std::optional<std::uint8_t> SystemColorFromKey(const QString& iKey);
// The colour word of system colour number iNumber ($FF0000nn).
inline constexpr TColor SystemColorWord(std::uint8_t iNumber)
{
    return static_cast<TColor>(0xFF000000u | iNumber);
}
inline constexpr bool IsSystemColorWord(TColor iColor)
{
    return (static_cast<std::uint32_t>(iColor) & 0xFF000000u) == 0xFF000000u;
}
