/*
 * Registers the plugin's class identifier and description; the downmix itself comes from the base
 * template, fixed to pfBoth.
 */
#include "audio/StereoToMonoDSPPlugin.h"

const TClassInfo& TStereoToMonoDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TStereoToMonoDSPPlugin, TBaseDownmixDSPPlugin>("TStereoToMonoDSPPlugin",
            Attributes(ClassIDAttribute("StereoToMono"),
                ClassDescriptionAttribute("Stereo to mono (left + right)")));
    return sInfo;
}
