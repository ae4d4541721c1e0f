/*
 * Registers the sample-peak normalizer's class info and computes its gain as the plain distance
 * from the measured peak to the target.
 */
#include "audio/NormalizePeakDSPPlugin.h"

#include "playlist/intf/PlaylistTypes.h"

#include "core/ClassAttributes.h"

const TClassInfo& TNormalizePeakDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TNormalizePeakDSPPlugin, TBaseNormalizeDSPPlugin>(
            "TNormalizePeakDSPPlugin",
            Attributes(ClassIDAttribute("NormalizePeak"), OtherClassIDAttribute("Normalize"),
                ClassDescriptionAttribute("Normalize (Peak)")));
    return sInfo;
}

std::optional<double> TNormalizePeakDSPPlugin::TargetGain(
    double iTarget, const TLevelsByType& iLevels) const
{
    if (!IsMeasured(iLevels[ltPeak]))
        return std::nullopt;
    // A peak of -6 with target 0 gives +6; a peak above the target gives a negative gain.
    return iTarget - iLevels[ltPeak];
}
