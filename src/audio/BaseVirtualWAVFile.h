#pragma once

// A WAV file that exists only in memory: an 84-byte RF64 header made when the object is
// created, followed by sample data that a descendant produces on demand. The header's
// sizes are those of the sample data at creation and never change; GetSize follows the
// sample data as it grows. The header is always the RF64 form (a "ds64" chunk of 32
// bytes, ending in a 4-byte table field of 0), whatever the size.
//
// Threads: any; reads are serialised on the object's lock.

#include "audio/SampleFormat.h"

#include "audio/intf/FileDataIntf.h"
#include "core/UpdateObject.h"

#include <array>
#include <cstdint>

class TBaseVirtualWAVFile : public TUpdateObject, public virtual IFileData {
public:
    static constexpr std::uint32_t HeaderSize = 84;

    static const TClassInfo& ClassInfo();

    // Raises EBassAudio for a channel count below 1, a negative sample rate, or a
    // block alignment or data rate that does not fit the header's fields.
    TBaseVirtualWAVFile(const Ref<IInstanceData>& iInstance, std::int32_t iSampleRate,
        std::int32_t iChannelCount, TSampleFormat iSampleFormat);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IFileData
    std::int64_t GetSize() override;
    std::int64_t GetDownloadPosition() override;
    void WaitForPosition(std::int64_t iPosition) override;
    std::int32_t Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount) override;
    bool IsIncomplete() override;
    QString GetSummary() override;

protected:
    // The bytes of sample data there are now.
    virtual std::int64_t GetSampleDataSize() = 0;
    // Copies up to iCount bytes of sample data from iOffset (counted from the first
    // sample byte); the count copied, 0 at or after the end.
    virtual std::int32_t ReadSampleData(void* iBuffer, std::int32_t iCount, std::int64_t iOffset)
        = 0;

    // Builds the header from the sample data's size once every constructor has run.
    void AfterConstruction() override;

    std::int32_t fSampleRate;
    std::int32_t fChannelCount;
    TSampleFormat fSampleFormat;
    std::uint32_t fHeaderSize = HeaderSize;
    std::array<std::uint8_t, HeaderSize> fHeaderData {};

private:
    void BuildHeader();
};
