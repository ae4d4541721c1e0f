/*
 * Describes the echo effect to its base class through an effect type and a parameter list.
 */
#include "audio/EchoDelayDSPPlugin.h"

#include "platform/i18n/Translate.h"

const TClassInfo& TEchoDelayDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEchoDelayDSPPlugin, TBaseBassFXDSPPlugin>("TEchoDelayDSPPlugin",
            Attributes(ClassIDAttribute("EchoDelay"), ClassDescriptionAttribute("Echo/Delay")));
    return sInfo;
}

void TEchoDelayDSPPlugin::DefineParameters()
{
    fFXType = audiolib::fx::Echo4;
    // The labels are fixed text that is not passed through _(). "Stereo" is a switch, so its range
    // is left empty and only its starting value is given.
    fParameterList = {
        Parameter("DryMix", QStringLiteral("Dry Mix"), ptLinear, -2.0, 2.0, 0.0),
        Parameter("WetMix", QStringLiteral("Wet Mix"), ptLinear, -2.0, 2.0, 1.0),
        Parameter("Feedback", QStringLiteral("Feedback"), ptLinear, -1.0, 1.0, 0.0),
        Parameter("Delay", QStringLiteral("Delay"), ptLinear, 0.0, 60.0, 2.0),
        Parameter("Stereo", QStringLiteral("Stereo link"), ptBool, QVariant(), QVariant(), false),
    };
    // Five parameters fill positions 0 to 4.
    fChannelParamPos = 5;
}
