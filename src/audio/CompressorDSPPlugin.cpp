/*
 * Describes the compressor effect to its base class, which works from the effect type and the
 * parameter list set here.
 */
#include "audio/CompressorDSPPlugin.h"

#include "platform/i18n/Translate.h"

const TClassInfo& TCompressorDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCompressorDSPPlugin, TBaseBassFXDSPPlugin>("TCompressorDSPPlugin",
            Attributes(ClassIDAttribute("Compressor"), ClassDescriptionAttribute("Compressor")));
    return sInfo;
}

void TCompressorDSPPlugin::DefineParameters()
{
    // Each entry ends with its lowest, highest and starting value.
    fFXType = audiolib::fx::Compressor;
    fParameterList = {
        Parameter("Threshold", _("Threshold"), ptDBAsLinear, -200.0, 0.0, -15.0),
        Parameter("Attack", _("Attack"), ptLinear, 0.0, 1000.0, 10.0),
        Parameter("Release", _("Release"), ptLinear, 0.0, 5000.0, 50.0),
    };
    // The parameters take positions 0 to 2, so 3 is the first one after them.
    fChannelParamPos = 3;
}
