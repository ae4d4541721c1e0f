/*
 * Registers the loudness normalizer's class info and turns measured levels into one gain: the
 * distance from the integrated loudness to the target, lowered where the true peak would otherwise
 * pass its ceiling.
 */
#include "audio/NormalizeLoudnessDSPPlugin.h"

#include "playlist/intf/PlaylistTypes.h"

#include "core/ClassAttributes.h"

const TClassInfo& TNormalizeLoudnessDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TNormalizeLoudnessDSPPlugin, TBaseNormalizeDSPPlugin>(
            "TNormalizeLoudnessDSPPlugin",
            Attributes(ClassIDAttribute("NormalizeLoudness"),
                ClassDescriptionAttribute("Normalize (R128 Loudness)")));
    return sInfo;
}

std::optional<double> TNormalizeLoudnessDSPPlugin::TargetGain(
    double iTarget, const TLevelsByType& iLevels) const
{
    // Without a loudness there is no gain; a missing true peak merely leaves the gain unlimited.
    if (!IsMeasured(iLevels[ltLoudness]))
        return std::nullopt;
    double gain = iTarget - iLevels[ltLoudness];
    if (IsMeasured(iLevels[ltTruePeak])) {
        // Target -23, loudness -30 and true peak -5 ask for +7, but the ceiling allows -1 - (-5) =
        // +4, so 4 is returned.
        const double ceiling = kTruePeakCeiling - iLevels[ltTruePeak];
        if (ceiling <= gain)
            gain = ceiling;
    }
    return gain;
}
