/*
 * Describes the automatic gain effect to its base class through an effect type and a parameter
 * list, and declares what the plugin can be applied to.
 */
#include "audio/DynamicAmplificationDSPPlugin.h"

#include "platform/i18n/Translate.h"

const TClassInfo& TDynamicAmplificationDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDynamicAmplificationDSPPlugin, TBaseBassFXDSPPlugin>(
            "TDynamicAmplificationDSPPlugin",
            Attributes(ClassIDAttribute("DynamicAmplification"),
                ClassDescriptionAttribute("Dynamic amplification (AGC)")));
    return sInfo;
}

void TDynamicAmplificationDSPPlugin::DefineParameters()
{
    fFXType = audiolib::fx::DynamicAmp;
    // Each entry ends with its lowest, highest and starting value; "Gain" alone among the levels
    // may go above 0.
    fParameterList = {
        Parameter("Target", _("Target level"), ptDBAsLinear, -200.0, 0.0, -0.5),
        Parameter("Quiet", _("Quiet level"), ptDBAsLinear, -200.0, 0.0, -30.0),
        Parameter("Rate", _("Adjustment rate"), ptLinear, 0.0, 1.0, 0.01),
        Parameter("Gain", _("Amplification level"), ptDBAsLinear, -200.0, 60.0, 0.0),
        Parameter("Delay", _("Delay"), ptLinear, 0.0, 10.0, 0.35),
    };
    // Five parameters fill positions 0 to 4.
    fChannelParamPos = 5;
}

// Names stream handling as the sole capability, in line with the stream-only template the class
// derives from.
TBassDSPPluginCapabilities TDynamicAmplificationDSPPlugin::GetCapabilities()
{
    return { pcHandleStream };
}
