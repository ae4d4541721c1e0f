/*
 * Keeps a peak-measuring DSP on one channel for as long as the object lives: the constructor
 * attaches it, the DSP fills fLevelData, and GetLevels copies the values out.
 */
#include "audio/BassLevelInfo.h"

const TClassInfo& TBassLevelInfo::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassLevelInfo, TUpdateObject>("TBassLevelInfo", Attributes());
    return sInfo;
}

TBassLevelInfo::TBassLevelInfo(
    const Ref<IInstanceData>& iInstance, audiolib::THandle iChannel, std::int32_t iPriority)
    : TUpdateObject(iInstance)
    , fChannel(iChannel)
{
    AttachLevelData(fChannel, fLevelData, iPriority);
}

TBassLevelInfo::~TBassLevelInfo()
{
    // The DSP writes into fLevelData, so it must be off the channel before that member is
    // destroyed.
    if (fLevelData.DSP != 0)
        audiolib::RemoveDSP(fChannel, fLevelData.DSP);
}

HRESULT TBassLevelInfo::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ILevelInfo>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

std::vector<float> TBassLevelInfo::GetLevels()
{
    // A channel count of 0 or less gives an empty list.
    std::vector<float> levels(static_cast<std::size_t>(std::max(0, fLevelData.ChannelCount)));
    for (std::size_t c = 0; c < levels.size(); ++c)
        levels[c] = fLevelData.Levels[c].load(std::memory_order_relaxed);
    return levels;
}
