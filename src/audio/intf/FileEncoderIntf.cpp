/*
 * Supplies the name and caption tables of two encoder enums, each built on first call and then
 * shared by reference.
 */
#include "audio/intf/FileEncoderIntf.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderStereoMode>()
{
    // Both lists follow the enum's declaration order: esmLRStereo, value 2, pairs with "LR
    // stereo".
    static const TEnumTypeInfo kInfo { "TEncoderStereoMode", "esm",
        { "esmMono", "esmStereo", "esmLRStereo", "esmMSStereo", "esmDualMono" },
        { "mono", "joint stereo", "LR stereo", "MS stereo", "dual mono" }, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TTranscodeCondition>()
{
    static const TEnumTypeInfo kInfo { "TTranscodeCondition", "tc",
        { "tcNever", "tcOtherFormat", "tcAlways" },
        { "Never transcode (keep original format)", "Transcode if file has a different format",
            "Always transcode or reencode" },
        {} };
    return kInfo;
}
