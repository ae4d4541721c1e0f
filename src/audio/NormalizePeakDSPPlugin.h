#pragma once

// TNormalizePeakDSPPlugin: the file plugin "Normalize (Peak)": one gain that brings the sample peak
// to the target (dBFS).

#include "audio/BaseNormalizeDSPPlugin.h"

class TNormalizePeakDSPPlugin : public TBaseNormalizeDSPPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseNormalizeDSPPlugin::TBaseNormalizeDSPPlugin;

protected:
    ~TNormalizePeakDSPPlugin() override = default;

    QString TargetSettingKey() const override { return QStringLiteral("PeakTargetLevel"); }
    double TargetSettingDefault() const override { return 0.0; }
    TDSPParameterType TargetType() const override { return ptDB; }
    std::optional<double> TargetGain(double iTarget, const TLevelsByType& iLevels) const override;
};
