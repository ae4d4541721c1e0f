/*
 * Presents sample data as one readable WAV file: a header kept in memory, followed by the bytes
 * that ReadSampleData delivers. The constructor rejects formats whose derived values would not fit
 * the header fields, and AfterConstruction then builds the header. Read maps a single offset range
 * onto both parts, and GetSampleDataSize supplies the length for the header and for GetSize.
 */
#include "audio/BaseVirtualWAVFile.h"

#include "audio/AudioLibTypes.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Writes little-endian fields one after another.
class THeaderWriter {
public:
    explicit THeaderWriter(std::uint8_t* iData)
        : fData(iData)
    {
    }
    // The parameter type accepts only arrays of five characters, that is four letters and the
    // terminating zero, which is not copied.
    void Text(const char (&iID)[5])
    {
        std::memcpy(fData, iID, 4);
        fData += 4;
    }
    void U16(std::uint32_t iValue) { Bytes(iValue, 2); }
    void U32(std::uint32_t iValue) { Bytes(iValue, 4); }
    void U64(std::uint64_t iValue) { Bytes(iValue, 8); }

private:
    void Bytes(std::uint64_t iValue, int iCount)
    {
        // Shifting puts the low byte first whatever the byte order of the machine: 0x1234 written
        // as two bytes gives 0x34, 0x12.
        for (int i = 0; i < iCount; ++i)
            *fData++ = std::uint8_t(iValue >> (8 * i));
    }
    std::uint8_t* fData;
};

std::int64_t BytesPerSample(TSampleFormat iFormat)
{
    return iFormat == TSampleFormat::sfFloat ? 4 : 2;
}

} // namespace

const TClassInfo& TBaseVirtualWAVFile::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseVirtualWAVFile, TUpdateObject>("TBaseVirtualWAVFile");
    return sInfo;
}

TBaseVirtualWAVFile::TBaseVirtualWAVFile(const Ref<IInstanceData>& iInstance,
    std::int32_t iSampleRate, std::int32_t iChannelCount, TSampleFormat iSampleFormat)
    : TUpdateObject(iInstance)
    , fSampleRate(iSampleRate)
    , fChannelCount(iChannelCount)
    , fSampleFormat(iSampleFormat)
{
    const std::int64_t blockAlignment = std::int64_t(iChannelCount) * BytesPerSample(iSampleFormat);
    // Channel count and block alignment go into 16-bit fields. In float format 16383 channels give
    // 65532 bytes and pass, while 16384 give 65536 and are refused.
    if (iChannelCount < 1 || iChannelCount > 65535 || blockAlignment > 65535)
        throw EBassAudio(
            QStringLiteral("Invalid channel count for a virtual WAV file: %1").arg(iChannelCount));
    // The byte rate has to fit a 32-bit field; the product is formed in 64 bits so that the
    // comparison sees its true value. Stereo 16-bit at 44100 gives 4 * 44100 = 176400. A rate of 0
    // is accepted.
    if (iSampleRate < 0
        || blockAlignment * iSampleRate > std::int64_t(std::numeric_limits<std::uint32_t>::max()))
        throw EBassAudio(
            QStringLiteral("Invalid sample rate for a virtual WAV file: %1").arg(iSampleRate));
}

HRESULT TBaseVirtualWAVFile::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TBaseVirtualWAVFile::AfterConstruction()
{
    BuildHeader();
    TUpdateObject::AfterConstruction();
}

void TBaseVirtualWAVFile::BuildHeader()
{
    TUpdateScope update(this);
    // A negative size is raised to 0 first, because the unsigned conversion would turn it into an
    // enormous length.
    const auto sampleDataSize = std::uint64_t(std::max<std::int64_t>(GetSampleDataSize(), 0));
    const std::uint32_t blockAlignment
        = std::uint32_t(fChannelCount * BytesPerSample(fSampleFormat));
    // The writes below add up to 12 + 40 + 24 + 8 = 84 bytes, and HeaderSize and fHeaderData must
    // agree with that, as the writer does not check bounds.
    THeaderWriter header(fHeaderData.data());
    header.Text("RF64");
    // In RF64 this value in a 32-bit size field refers the reader to the 64-bit sizes in the ds64
    // chunk, which lets the data exceed 4 GB. The data chunk's size below works the same way.
    header.U32(0xFFFFFFFFu);
    header.Text("WAVE");
    header.Text("ds64");
    // The chunk's length covers the five fields that follow: 8 + 8 + 8 + 4 + 4 = 32.
    header.U32(32);
    header.U64(sampleDataSize + HeaderSize - 8); // the RIFF size
    header.U64(sampleDataSize);
    header.U64(0); // the sample count
    header.U32(0); // the table's length
    header.U32(0); // the table
    header.Text("fmt ");
    header.U32(16);
    // WAV format code 3 stands for floating-point samples, 1 for integer PCM.
    header.U16(fSampleFormat == TSampleFormat::sfFloat ? 3 : 1);
    header.U16(std::uint32_t(fChannelCount));
    header.U32(std::uint32_t(fSampleRate));
    header.U32(blockAlignment * std::uint32_t(fSampleRate));
    header.U16(blockAlignment);
    header.U16(std::uint32_t(BytesPerSample(fSampleFormat) * 8));
    header.Text("data");
    header.U32(0xFFFFFFFFu);
    update.End();
}

std::int64_t TBaseVirtualWAVFile::GetSize()
{
    TReadScope read(this);
    return HeaderSize + GetSampleDataSize();
}

std::int64_t TBaseVirtualWAVFile::GetDownloadPosition()
{
    // The whole file counts as already available, which is why WaitForPosition can return at once.
    return GetSize();
}

void TBaseVirtualWAVFile::WaitForPosition(std::int64_t) { }

std::int32_t TBaseVirtualWAVFile::Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount)
{
    if (iOffset < 0 || iCount <= 0)
        return 0;
    TReadScope read(this);
    auto* buffer = static_cast<std::uint8_t*>(iBuffer);
    std::int32_t result = 0;
    // A read may cross the border: 100 bytes requested 4 bytes before the header's end take 4 from
    // the header, then 96 from sample offset 0. Advancing buffer, offset and count together makes
    // the second part continue exactly there.
    if (iOffset < HeaderSize) {
        const auto n = std::int32_t(std::min<std::int64_t>(iCount, HeaderSize - iOffset));
        std::memcpy(buffer, fHeaderData.data() + iOffset, size_t(n));
        buffer += n;
        iOffset += n;
        result += n;
        iCount -= n;
    }
    // Skipped when the header alone satisfied the request, so ReadSampleData is never asked for
    // zero bytes.
    if (iCount > 0)
        result += ReadSampleData(buffer, iCount, iOffset - HeaderSize);
    return result;
}

bool TBaseVirtualWAVFile::IsIncomplete()
{
    return false;
}

QString TBaseVirtualWAVFile::GetSummary()
{
    return QStringLiteral("Virtual WAV file");
}
