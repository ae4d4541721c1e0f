/*
 * Turns a target level and the measured loudness of a file into one constant volume factor.
 * Preprocess stores the analyzer's result in fLoudnessInfo, and AdjustParameterValue reads it to
 * replace the target value with the factor. Descendants supply the setting, the parameter type and
 * the gain formula, while the fallback and the upper limit are applied here.
 */
#include "audio/BaseNormalizeDSPPlugin.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include "platform/i18n/Translate.h"

#include <algorithm>

const TClassInfo& TBaseNormalizeDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseNormalizeDSPPlugin, TBaseBassFXDSPPlugin>(
        "TBaseNormalizeDSPPlugin", Attributes());
    return sInfo;
}

HRESULT TBaseNormalizeDSPPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassFileDSPPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassFXDSPPlugin::QueryInterface(iIID, oObject);
}

TBassDSPPluginCapabilities TBaseNormalizeDSPPlugin::GetCapabilities()
{
    return { pcHandleFile, pcNeedsPreprocessing };
}

void TBaseNormalizeDSPPlugin::DefineParameters()
{
    // Before any analysis every level counts as 0.
    fLoudnessInfo.Levels.fill(0);
    fFXType = audiolib::fx::Volume;
    fChannelParamPos = 0;
    double target = TargetSettingDefault();
    // Without a configuration the descendant's default stands; with one, the same value serves as
    // the default of the read.
    if (Ref<IConfiguration> config = InstanceConfig(fInstance))
        target = config->ReadFloat(QStringLiteral("Quorvane"), QStringLiteral("Normalization"),
            TargetSettingKey(), target);
    fParameterList = {
        Parameter(
            QStringLiteral("TargetLevel"), _("Target level"), TargetType(), -200.0, 0.0, target),
    };
}

void TBaseNormalizeDSPPlugin::Preprocess(
    std::uint32_t iChannel, const Ref<IProgressIndicator>& iProgressIndicator)
{
    DoPreprocess(iChannel, iProgressIndicator);
    Ref<ILoudnessAnalyzer> analyzer;
    if (fInstance && InstanceFactory(fInstance))
        analyzer = Supports<ILoudnessAnalyzer>(
            InstanceFactory(fInstance)->TryCreateObject(ILoudnessAnalyzer::IID, 0));
    if (!analyzer)
        throw Exception(_("No loudness analyzer is available"));
    // The analysis fills a local variable outside the update scope, so the long work holds no lock
    // and an exception leaves the earlier result in place.
    TLoudnessInfo info;
    analyzer->AnalyzeChannel(iChannel, info, iProgressIndicator);
    TUpdateScope update(this);
    fLoudnessInfo = info;
    update.End();
}

void TBaseNormalizeDSPPlugin::AdjustParameterValue(std::int32_t iIndex, QVariant& ioValue)
{
    // Index 0 is the target level, the only parameter that needs converting.
    if (iIndex != 0)
        return;
    const std::optional<double> gain = TargetGain(ioValue.toDouble(), fLoudnessInfo.Levels);
    // The cap works upwards only: a gain of 55 dB is converted as 40, while -12 stays -12. Without
    // a usable gain the factor 1.0 leaves the volume unchanged.
    ioValue = QVariant(gain
            ? static_cast<double>(DBToFactor(static_cast<float>(std::min(*gain, kMaxGain))))
            : 1.0);
}
