#pragma once

// TBaseNormalizeDSPPlugin: the base of the normalize plugins, which bring a whole file to
// a target level while it is rendered through a file plugin list: before the rendering
// the list lets the plugin analyse the decoded file (Preprocess, with the instance's
// loudness analyzer); the plugin then applies one constant gain with the layer's volume
// effect (channel selector first, then the factor). The one parameter "TargetLevel" (from
// -200 to 0) defaults to a setting of section "Normalization" in category "Quorvane",
// read when the plugin is made; a descendant names the key, its default and how the
// target and the measured levels give the gain (TargetGain).
//
// The gain is never applied on a level that is unknown or silent (-999 and below): the
// factor stays 1. It is capped at +40 dB. Until a preprocessing has run every level
// counts as 0.
//
// Threads: Preprocess runs on the rendering thread and holds the plugin's lock only to
// store the result.

#include "audio/BaseBassFXDSPPlugin.h"

#include "core/InstanceServicesIntf.h"

#include <optional>

class TBaseNormalizeDSPPlugin : public TBaseBassFXDSPPlugin, public virtual IBassFileDSPPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseBassFXDSPPlugin::TBaseBassFXDSPPlugin;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TBassDSPPluginCapabilities GetCapabilities() override;
    // Raises what the analyzer raises (fLoudnessInfo then keeps what it held), and
    // "No loudness analyzer is available" when the instance has none.
    void Preprocess(
        std::uint32_t iChannel, const Ref<IProgressIndicator>& iProgressIndicator) override;

    // The gain in dB above which no normalization goes.
    static constexpr double kMaxGain = 40;
    // Whether a measured level can be normalized on: neither unknown nor silence.
    static bool IsMeasured(double iLevel) { return iLevel > -999; }

protected:
    ~TBaseNormalizeDSPPlugin() override = default;

    // The configuration key of the default target and its default.
    virtual QString TargetSettingKey() const = 0;
    virtual double TargetSettingDefault() const = 0;
    virtual TDSPParameterType TargetType() const = 0;
    // The gain in dB that brings the measured levels to iTarget; none when a level it
    // needs is not measured.
    virtual std::optional<double> TargetGain(
        double iTarget, const TLevelsByType& iLevels) const = 0;

    void DefineParameters() override;
    void AdjustParameterValue(std::int32_t iIndex, QVariant& ioValue) override;

    TLoudnessInfo fLoudnessInfo;
};
