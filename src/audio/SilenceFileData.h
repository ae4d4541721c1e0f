#pragma once

// A virtual WAV file of digital silence: 16-bit stereo at the instance's system sample
// rate, trunc(rate × 4 × duration) bytes of zeros (not always whole frames). Silence
// items play it, and file items in simulation mode play it in place of their file.

#include "audio/BaseVirtualWAVFile.h"

class TSilenceFileData : public TBaseVirtualWAVFile {
public:
    static const TClassInfo& ClassInfo();

    // A negative duration counts as 0 seconds.
    TSilenceFileData(const Ref<IInstanceData>& iInstance, double iDuration);

protected:
    std::int64_t GetSampleDataSize() override;
    std::int32_t ReadSampleData(void* iBuffer, std::int32_t iCount, std::int64_t iOffset) override;

    double fDuration;
    std::int64_t fSampleDataSize;
};
