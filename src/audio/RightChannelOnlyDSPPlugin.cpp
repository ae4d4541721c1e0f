/*
 * Gives the right-channel downmix its class ID and description; the mixing itself is inherited
 * from the base template.
 */
#include "audio/RightChannelOnlyDSPPlugin.h"

const TClassInfo& TRightChannelOnlyDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRightChannelOnlyDSPPlugin, TBaseDownmixDSPPlugin>(
            "TRightChannelOnlyDSPPlugin",
            Attributes(ClassIDAttribute("RightChannelOnly"),
                ClassDescriptionAttribute("Stereo to mono (right channel only)")));
    return sInfo;
}
