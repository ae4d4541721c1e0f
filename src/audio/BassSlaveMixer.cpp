/*
 * Passes the parent's own channel and region count to the base, so both mixers name one stream;
 * the lock holder is initialized before the mixer part.
 */
#include "audio/BassSlaveMixer.h"

const TClassInfo& TBassSlaveMixer::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassSlaveMixer, TBassMixerWithParent>("TBassSlaveMixer", Attributes());
    return sInfo;
}

TBassSlaveMixer::TBassSlaveMixer(const Ref<IInstanceData>& iInstance,
    const Ref<IBassMixer>& iParentMixer, const Ref<IInterface>& iLocker)
    : bassmixer::TLockerHolder { iLocker }
    , TBassMixerWithParent(
          iInstance, iParentMixer, iParentMixer->GetChannel(), iParentMixer->GetRegionCount())
{
}
