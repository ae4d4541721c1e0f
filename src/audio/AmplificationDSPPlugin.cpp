/*
 * Describes the volume effect to the shared plugin base through one decibel parameter, and adds
 * that parameter's current value to the plugin's description.
 */
#include "audio/AmplificationDSPPlugin.h"

#include "platform/i18n/Translate.h"

const TClassInfo& TAmplificationDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TAmplificationDSPPlugin, TBaseBassFXDSPPlugin>(
        "TAmplificationDSPPlugin",
        Attributes(ClassIDAttribute("Amplification"), ClassDescriptionAttribute("Amplification")));
    return sInfo;
}

void TAmplificationDSPPlugin::DefineParameters()
{
    fFXType = audiolib::fx::Volume;
    fParameterList = {
        Parameter("Volume", _("Volume"), ptDBAsLinear, -200.0, 60.0, 0.0),
    };
    // Set per effect and not derived from the list's length: 0 here, 5 for the compressor.
    fChannelParamPos = 0;
}

QString TAmplificationDSPPlugin::GetDescription()
{
    // Index 0 is Volume, so it must stay first in the list. Before any values exist the text shows
    // 0.00, the default; a value of -3.5 reads "-3.50 dB".
    return QStringLiteral("%1 - %2 dB")
        .arg(TBaseBassFXDSPPlugin::GetDescription())
        .arg(fParameters.empty() ? 0.0 : fParameters[0].toDouble(), 0, 'f', 2);
}
