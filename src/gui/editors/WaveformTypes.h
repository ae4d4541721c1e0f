#pragma once

// The vocabulary of the waveform controls: their options, the colours, fonts and line
// widths of their skin, and what a point of the control hits. Plain types; any thread.

#include "gui/widgets/PanelOptionTypes.h"

#include "core/EnumSet.h"
#include "core/Interface.h"
#include "core/QuorvaneTypes.h"

enum TWaveformColor {
    wcInactive,
    wcInactiveBorder,
    wcBackground,
    wcNormal,
    wcFocused,
    wcCue,
    wcPlayed,
    wcCueData,
    wcPosition,
    wcEnvelope,
    wcEnvelopeLine,
    wcEnvelopeBox,
    wcTimeline,
    wcTimelineBackground,
    wcTitleBackground,
    wcEmptySpace,
    wcTitleDivider,
    wcTimelineDivider,
    wcWaveformDivider,
};
inline constexpr int kWaveformColorCount = 19;
template <> const TEnumTypeInfo& EnumTypeInfo<TWaveformColor>();

enum TWaveformFont { wfCuePosition, wfTimeline, wfTitle, wfPadding };
inline constexpr int kWaveformFontCount = 4;
template <> const TEnumTypeInfo& EnumTypeInfo<TWaveformFont>();

enum TWaveformDimension {
    wdEnvelopeLineWidth,
    wdPositionLineWidth,
    wdCueMarkerLineWidth,
    wdFadeLineWidth,
};
inline constexpr int kWaveformDimensionCount = 4;
template <> const TEnumTypeInfo& EnumTypeInfo<TWaveformDimension>();

enum TWaveformHitType {
    htNone,
    htWaveform,
    htCuePosition,
    htCueData,
    htEnvelope,
    htEnvelopePoint,
    htTimeline,
};
