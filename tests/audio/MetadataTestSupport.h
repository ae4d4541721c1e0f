#pragma once

// What the metadata handler tests and benchmark share: file data over a file's bytes, a
// stream over bytes, a file item that hands out that file data, and the outside tools
// that make and read files.

#include "audio/BassMetadataHandler.h"

#include "audio/intf/FileDataIntf.h"
#include "core/InterfacedObject.h"
#include "core/UpdateObject.h"
#include "playlist/FilePlaylistItem.h"
#include "support/FactoryStub.h"
#include "support/InstanceStub.h"
#include "support/ToolRunner.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

// File data over bytes held in memory: the file's as they were when it was read.
class TTestFileData : public TUpdateObject, public virtual IFileData {
public:
    TTestFileData(const Ref<IInstanceData>& iInstance, QByteArray iBytes)
        : TUpdateObject(iInstance)
        , fBytes(std::move(iBytes))
    {
    }
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestFileData, TUpdateObject>("TTestFileData", Attributes());
        return sInfo;
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IFileData>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TUpdateObject::QueryInterface(iIID, oObject);
    }
    std::int64_t GetSize() override { return fBytes.size(); }
    std::int64_t GetDownloadPosition() override { return fBytes.size(); }
    void WaitForPosition(std::int64_t) override { }
    std::int32_t Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount) override
    {
        if (iOffset < 0 || iOffset >= fBytes.size() || iCount <= 0)
            return 0;
        const auto count
            = static_cast<std::int32_t>(std::min<std::int64_t>(iCount, fBytes.size() - iOffset));
        std::memcpy(iBuffer, fBytes.constData() + iOffset, static_cast<std::size_t>(count));
        return count;
    }
    bool IsIncomplete() override { return false; }
    QString GetSummary() override { return QStringLiteral("test data"); }

private:
    QByteArray fBytes;
};

// A stream over bytes, for the block readers.
class TByteStream : public TInterfacedObject, public virtual IStream {
public:
    explicit TByteStream(QByteArray iBytes)
        : fBytes(std::move(iBytes))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IStream>(this, iIID, oObject);
    }
    void Lock() override { }
    void Unlock() override { }
    std::int64_t Seek(std::int64_t iOffset, TSeekOrigin iOrigin) override
    {
        std::int64_t target = iOffset;
        if (iOrigin == TSeekOrigin::soCurrent)
            target = fPosition + iOffset;
        else if (iOrigin == TSeekOrigin::soEnd)
            target = fBytes.size() - iOffset;
        fPosition = std::clamp<std::int64_t>(target, 0, fBytes.size());
        return fPosition;
    }
    std::int32_t Read(void* oBuffer, std::int32_t iCount) override
    {
        const auto count = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(fBytes.size() - fPosition, 0, std::max(iCount, 0)));
        std::memcpy(oBuffer, fBytes.constData() + fPosition, static_cast<std::size_t>(count));
        fPosition += count;
        return count;
    }
    std::int64_t GetSize() override { return fBytes.size(); }

private:
    QByteArray fBytes;
    std::int64_t fPosition = 0;
};

// A file item whose file data holds its file's bytes; none when the file is missing.
class TTestFileItem : public TFilePlaylistItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestFileItem, TFilePlaylistItem>("TTestFileItem",
                Attributes(ClassIDAttribute("File"), ClassDescriptionAttribute("File")));
        return sInfo;
    }
    using TFilePlaylistItem::TFilePlaylistItem;

    Ref<IFileData> CreateFileData(std::int32_t) override
    {
        QFile file(GetFilename());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return Ref<IFileData>(
            static_cast<IFileData*>(NewObject<::TTestFileData>(fInstance, file.readAll())));
    }
};

// A tone of iSeconds encoded by ffmpeg with the given output arguments.
inline bool MakeToneFile(const QString& iPath, double iSeconds, const QStringList& iCodec,
    const QStringList& iExtra = {})
{
    QStringList args { "-v", "error", "-y", "-f", "lavfi", "-i",
        QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(iSeconds), "-ac",
        "2" };
    args << iExtra << iCodec << iPath;
    return RunTool("ffmpeg", args).ExitCode == 0;
}

// Runs a Python snippet (with mutagen at hand) on the system interpreter.
inline TToolResult RunPython(const QString& iScript, const QStringList& iArguments = {})
{
    return RunTool("/usr/bin/python3", QStringList { "-c", iScript } + iArguments);
}

// Little-endian fields and zero-padded texts of the byte fixtures.
inline QByteArray LE32(std::uint32_t iValue)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((iValue >> (8 * i)) & 0xFF);
    return bytes;
}

inline QByteArray LE16(std::uint16_t iValue)
{
    return LE32(iValue).left(2);
}

inline QByteArray Field(const QByteArray& iText, int iSize)
{
    return (iText + QByteArray(iSize, '\0')).left(iSize);
}

// A DigAS header with its location header and cue list: cue records of frame, offset,
// type and name (by default an empty entry and an intro at frame 38).
struct TDigasCue {
    std::uint32_t Frame;
    std::uint16_t Offset;
    std::uint16_t Type;
    const char* Name;
};
inline QByteArray DigasHeader(const char* iVersion, std::uint16_t iFlags, std::uint32_t iFrames,
    const std::vector<TDigasCue>& iCues = { { 0x80000000, 0, 1, "empty" }, { 38, 5, 2, "Intro" } })
{
    QByteArray head = Field("MusiFile", 24) + LE32(iFrames) + QByteArray(8, '\0')
        + Field(iVersion, 16) + LE16(iFlags) + LE32(84);
    head = Field(head, 84);
    // Location header at 84, its cue list right after it.
    QByteArray location = Field(LE16(0), 58) + LE32(84 + 66);
    location = Field(location, 66);
    QByteArray cues = LE16(2) + LE16(0) + LE16(0) + QByteArray(520, '\0') + QByteArray(8, '\0')
        + LE16(static_cast<std::uint16_t>(iCues.size()));
    for (const TDigasCue& cue : iCues)
        cues += LE32(cue.Frame) + LE16(cue.Offset) + LE16(cue.Type) + LE32(0xFF)
            + Field(cue.Name, 32);
    return head + location + cues;
}
