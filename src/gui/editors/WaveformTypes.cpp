#include "gui/editors/WaveformTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TWaveformOption>()
{
    static const TEnumTypeInfo kInfo {
        "TWaveformOption",
        "wo",
        { "woVisible", "woLiveUpdate", "woCurrentPositionLine", "woCurrentPositionColor",
            "woCueData", "woCueDataLabel", "woCueDataPosition", "woCueDataTest", "woFadeEnvelope",
            "woVolumeEnvelope", "woTimeline", "woTitles", "woScrollbar", "woMouseNavigation",
            "woSeeking", "woReadOnly" },
        { "Enable waveform display", "Live update", "Show current position as line",
            "Show segment before current position using a different color", "Show cue markers",
            "Show cue marker labels", "Show cue marker position",
            "Immediately test cue markers after modification", "Show fade envelope",
            "Show volume envelope", "Show timeline", "Show item titles", "Show scrollbar",
            "Mouse navigation", "Allow seek on mouse click", "Read only" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TWaveformColor>()
{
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
