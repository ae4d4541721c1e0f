/*
 * Registers the true-peak normalizer's class info and computes its gain from the true peak alone,
 * with neither loudness nor sample peak consulted.
 */
#include "audio/NormalizeTruePeakDSPPlugin.h"

#include "playlist/intf/PlaylistTypes.h"

#include "core/ClassAttributes.h"

const TClassInfo& TNormalizeTruePeakDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TNormalizeTruePeakDSPPlugin, TBaseNormalizeDSPPlugin>(
            "TNormalizeTruePeakDSPPlugin",
            Attributes(ClassIDAttribute("NormalizeTruePeak"), OtherClassIDAttribute("Normalize"),
                ClassDescriptionAttribute("Normalize (True Peak)")));
    return sInfo;
}

std::optional<double> TNormalizeTruePeakDSPPlugin::TargetGain(
    double iTarget, const TLevelsByType& iLevels) const
{
    if (!IsMeasured(iLevels[ltTruePeak]))
        return std::nullopt;
    // A true peak of +0.5 with target -1 gives -1.5, so the file is turned down.
    return iTarget - iLevels[ltTruePeak];
}
