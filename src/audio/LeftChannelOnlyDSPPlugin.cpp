/*
 * Supplies the runtime class record of the left-channel downmix plugin, with its class ID and
 * description as attributes.
 */
#include "audio/LeftChannelOnlyDSPPlugin.h"

const TClassInfo& TLeftChannelOnlyDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TLeftChannelOnlyDSPPlugin, TBaseDownmixDSPPlugin>(
            "TLeftChannelOnlyDSPPlugin",
            Attributes(ClassIDAttribute("LeftChannelOnly"),
                ClassDescriptionAttribute("Stereo to mono (left channel only)")));
    return sInfo;
}
