/*
 * Answers a zero level for each channel, with a negative channel count taken as none.
 */
#include "encoder/SilentLevelInfo.h"

#include <algorithm>

// A negative count would turn into a huge size in GetLevels' cast.
TSilentLevelInfo::TSilentLevelInfo(std::int32_t iChannelCount)
    : fChannelCount(std::max(iChannelCount, 0))
{
}

HRESULT TSilentLevelInfo::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<ILevelInfo>(this, iIID, oObject);
}

std::vector<float> TSilentLevelInfo::GetLevels()
{
    return std::vector<float>(static_cast<std::size_t>(fChannelCount), 0.0f);
}
