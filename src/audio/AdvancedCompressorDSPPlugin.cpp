/*
 * Describes the compressor effect to the shared plugin base as data: its class identity, the
 * effect type and five parameters with their ranges.
 */
#include "audio/AdvancedCompressorDSPPlugin.h"

#include "platform/i18n/Translate.h"

const TClassInfo& TAdvancedCompressorDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAdvancedCompressorDSPPlugin, TBaseBassFXDSPPlugin>(
            "TAdvancedCompressorDSPPlugin",
            Attributes(ClassIDAttribute("AdvancedCompressor"),
                ClassDescriptionAttribute("Advanced Compressor")));
    return sInfo;
}

void TAdvancedCompressorDSPPlugin::DefineParameters()
{
    fFXType = audiolib::fx::Compressor2;
    // The numbers are minimum, maximum and default: Threshold runs from -200 to 0 and starts at
    // -15. The first text is the fixed name, the second the translated one.
    fParameterList = {
        Parameter("Gain", _("Gain"), ptDB, -60.0, 60.0, 0.0),
        Parameter("Threshold", _("Threshold"), ptDB, -200.0, 0.0, -15.0),
        Parameter("Ratio", _("Ratio"), ptLinear, 1.0, 100.0, 3.0),
        Parameter("Attack", _("Attack"), ptLinear, 0.01, 1000.0, 10.0),
        Parameter("Release", _("Release"), ptLinear, 0.01, 5000.0, 50.0),
    };
    // The position right after the five parameters, which take 0 to 4.
    fChannelParamPos = 5;
}
