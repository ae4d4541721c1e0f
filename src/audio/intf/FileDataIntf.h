#pragma once

// File data: a random-access, read-only view of the bytes of one audio file, wherever they
// live (a local file, a copy in memory or in a cache file, a download in progress, data a
// recorder appends, bytes made on demand). Whatever plays, analyses, encodes or tags audio
// can be handed one. The streams are the views handed between threads; the audio layer's
// file callbacks read through one.
//
// Positions and sizes are byte counts from the first byte of the file; one read or write
// moves at most an int32 count. Threads: any; every implementation serialises itself.

#include "core/Interface.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <cstdint>

class IFileData : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{0E8C3B5A-7D21-4F96-A3B4-6C1D2E9F8A70}");

    // The total size the data will have.
    virtual std::int64_t GetSize() = 0;
    // The bytes available from the start; the size for complete data.
    virtual std::int64_t GetDownloadPosition() = 0;
    // Returns when the bytes up to iPosition are there, or raises the data's download
    // error; returns at once for complete data.
    virtual void WaitForPosition(std::int64_t iPosition) = 0;
    // Copies up to iCount bytes from iOffset; the count copied, 0 at or after the end.
    virtual std::int32_t Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount) = 0;
    // True while bytes are still arriving.
    virtual bool IsIncomplete() = 0;
    // One line for diagnostics.
    virtual QString GetSummary() = 0;
};

class IWritableFileData : public virtual IFileData {
public:
    static constexpr TGUID IID = TGUID::FromString("{5B7A9E21-4C38-4D0F-9E62-A1F3B8C4D905}");

    // Appends at the end; the count written.
    virtual std::int32_t Append(const void* iBuffer, std::int32_t iCount) = 0;
};

enum class TSeekOrigin : std::uint8_t { soBeginning, soCurrent, soEnd };

// Where a seek of a stream lands, by the rule of IStream::Seek: soEnd counts back from the
// end, and the result is clamped into 0 ... size.
inline std::int64_t SeekTarget(
    std::int64_t iOffset, TSeekOrigin iOrigin, std::int64_t iPosition, std::int64_t iSize)
{
    std::int64_t target = iOffset;
    if (iOrigin == TSeekOrigin::soCurrent)
        target = iPosition + iOffset;
    else if (iOrigin == TSeekOrigin::soEnd)
        target = iSize - iOffset;
    const std::int64_t size = iSize > 0 ? iSize : 0;
    return target < 0 ? 0 : target > size ? size : target;
}

class IStream : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{A4E1C7D3-92B6-4F58-8D0A-3E5F7B1C2D64}");

    // The stream's own re-entrant lock, for a caller that groups several calls.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // The new position, clamped into 0 ... size. soEnd counts back from the end: the
    // position is size - iOffset.
    virtual std::int64_t Seek(std::int64_t iOffset, TSeekOrigin iOrigin) = 0;
    // The count read; short at the end.
    virtual std::int32_t Read(void* iBuffer, std::int32_t iCount) = 0;
    virtual std::int64_t GetSize() = 0;
};

class IWritableStream : public virtual IStream {
public:
    static constexpr TGUID IID = TGUID::FromString("{C62F8A14-3B9D-4E07-B5C1-7A2D9E4F0B38}");

    virtual std::int32_t Write(const void* iBuffer, std::int32_t iCount) = 0;
    // Always at the end.
    virtual std::int32_t Append(const void* iBuffer, std::int32_t iCount) = 0;
    // Reads the source to its end in 32,768-byte pieces and writes what it read.
    virtual void CopyFrom(const Ref<IStream>& iSource) = 0;
};
