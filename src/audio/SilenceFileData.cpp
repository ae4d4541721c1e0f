/*
 * Supplies zero bytes as the sample data of a virtual WAV file, with the size fixed once in the
 * constructor and used as the limit for every read.
 */
#include "audio/SilenceFileData.h"
#include "core/InstanceDataIntf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

const TClassInfo& TSilenceFileData::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSilenceFileData, TBaseVirtualWAVFile>("TSilenceFileData");
    return sInfo;
}

TSilenceFileData::TSilenceFileData(const Ref<IInstanceData>& iInstance, double iDuration)
    : TBaseVirtualWAVFile(iInstance, iInstance->GetSystemSampleRate(), 2, TSampleFormat::sf16bit)
    , fDuration(iDuration)
    , fSampleDataSize(0)
{
    // At 44100 Hz, 1.5 seconds give 44100 × 4 × 1.5 = 264600 bytes.
    const double bytes = std::trunc(double(fSampleRate) * 4 * iDuration);
    // NaN and negative durations give no sample data; a size that no file can have stops
    // at 2^62 bytes.
    if (bytes > 0)
        fSampleDataSize = bytes < 0x1p62 ? std::int64_t(bytes) : std::int64_t(1) << 62;
}

std::int64_t TSilenceFileData::GetSampleDataSize()
{
    return fSampleDataSize;
}

std::int32_t TSilenceFileData::ReadSampleData(
    void* iBuffer, std::int32_t iCount, std::int64_t iOffset)
{
    // A read across the end is cut short: of 264600 bytes, 1000 asked at offset 264000 give 600.
    // At or past the end the result is 0.
    const std::int64_t n = std::min<std::int64_t>(iCount, fSampleDataSize - iOffset);
    if (n <= 0)
        return 0;
    std::memset(iBuffer, 0, size_t(n));
    return std::int32_t(n);
}
