/*
 * Gives the colour, font and line width enums their type name, prefix and member names for
 * conversion code. Each table is built on the first call and shared by reference afterwards.
 */
#include "gui/editors/WaveformTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TWaveformColor>()
{
    // The names follow the declaration order of the enum. A new colour needs its name at the same
    // place here and a higher kWaveformColorCount, which sizes the skin's array.
    static const TEnumTypeInfo kInfo {
        "TWaveformColor",
        "wc",
        { "wcInactive", "wcInactiveBorder", "wcBackground", "wcNormal", "wcFocused", "wcCue",
            "wcPlayed", "wcCueData", "wcPosition", "wcEnvelope", "wcEnvelopeLine", "wcEnvelopeBox",
            "wcTimeline", "wcTimelineBackground", "wcTitleBackground", "wcEmptySpace",
            "wcTitleDivider", "wcTimelineDivider", "wcWaveformDivider" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TWaveformFont>()
{
    static const TEnumTypeInfo kInfo {
        "TWaveformFont",
        "wf",
        { "wfCuePosition", "wfTimeline", "wfTitle", "wfPadding" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TWaveformDimension>()
{
    static const TEnumTypeInfo kInfo {
        "TWaveformDimension",
        "wd",
        { "wdEnvelopeLineWidth", "wdPositionLineWidth", "wdCueMarkerLineWidth", "wdFadeLineWidth" },
        {},
        {},
    };
    return kInfo;
}
