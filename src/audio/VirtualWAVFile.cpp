/*
 * Serves the sample part of a virtual WAV file by passing size and read requests straight to the
 * file data it holds.
 */
#include "audio/VirtualWAVFile.h"

#include "audio/AudioLibTypes.h"

const TClassInfo& TVirtualWAVFile::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TVirtualWAVFile, TBaseVirtualWAVFile>("TVirtualWAVFile");
    return sInfo;
}

TVirtualWAVFile::TVirtualWAVFile(const Ref<IInstanceData>& iInstance, std::int32_t iSampleRate,
    std::int32_t iChannelCount, TSampleFormat iSampleFormat, const Ref<IFileData>& iSampleData)
    : TBaseVirtualWAVFile(iInstance, iSampleRate, iChannelCount, iSampleFormat)
    , fSampleData(iSampleData)
{
    // The methods below use fSampleData without a null test, so null is refused here.
    if (!fSampleData)
        throw EBassAudio(QStringLiteral("A virtual WAV file needs its sample data"));
}

std::int64_t TVirtualWAVFile::GetSampleDataSize()
{
    return fSampleData->GetSize();
}

std::int32_t TVirtualWAVFile::ReadSampleData(
    void* iBuffer, std::int32_t iCount, std::int64_t iOffset)
{
    // Offset 0 is the first sample byte; Read takes the offset before the buffer.
    return fSampleData->Read(iOffset, iBuffer, iCount);
}
