#pragma once

// TNormalizeLoudnessDSPPlugin: the file plugin "Normalize (R128 Loudness)": one gain that brings
// the integrated loudness to the target (LUFS), with the true peak kept at or below -1 dBTP (a
// fixed ceiling, whatever the true-peak target setting says).

#include "audio/BaseNormalizeDSPPlugin.h"

class TNormalizeLoudnessDSPPlugin : public TBaseNormalizeDSPPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseNormalizeDSPPlugin::TBaseNormalizeDSPPlugin;

    static constexpr double kTruePeakCeiling = -1;

protected:
    ~TNormalizeLoudnessDSPPlugin() override = default;

    QString TargetSettingKey() const override { return QStringLiteral("LoudnessTargetLevel"); }
    double TargetSettingDefault() const override { return -23.0; }
    TDSPParameterType TargetType() const override { return ptLUFS; }
    std::optional<double> TargetGain(double iTarget, const TLevelsByType& iLevels) const override;
};
