#pragma once

// TNormalizeTruePeakDSPPlugin: the file plugin "Normalize (True Peak)": one gain that brings the
// true peak to the target (dBTP).

#include "audio/BaseNormalizeDSPPlugin.h"

class TNormalizeTruePeakDSPPlugin : public TBaseNormalizeDSPPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseNormalizeDSPPlugin::TBaseNormalizeDSPPlugin;

protected:
    ~TNormalizeTruePeakDSPPlugin() override = default;

    QString TargetSettingKey() const override { return QStringLiteral("TruePeakTargetLevel"); }
    double TargetSettingDefault() const override { return -1.0; }
    TDSPParameterType TargetType() const override { return ptDB; }
    std::optional<double> TargetGain(double iTarget, const TLevelsByType& iLevels) const override;
};
