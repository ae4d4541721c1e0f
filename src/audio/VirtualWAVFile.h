#pragma once

// A virtual WAV file over raw sample data held in another file data (recorded takes,
// processed audio): the header, then the sample data's bytes as they are. Errors of the
// sample data pass through unchanged.

#include "audio/BaseVirtualWAVFile.h"

class TVirtualWAVFile : public TBaseVirtualWAVFile {
public:
    static const TClassInfo& ClassInfo();

    TVirtualWAVFile(const Ref<IInstanceData>& iInstance, std::int32_t iSampleRate,
        std::int32_t iChannelCount, TSampleFormat iSampleFormat, const Ref<IFileData>& iSampleData);

protected:
    std::int64_t GetSampleDataSize() override;
    std::int32_t ReadSampleData(void* iBuffer, std::int32_t iCount, std::int64_t iOffset) override;

    Ref<IFileData> fSampleData;
};
