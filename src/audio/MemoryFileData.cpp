/*
 * Keeps a growing file in memory as a list of blocks of ChunkSize bytes. Append fills the last
 * block and adds new ones, so stored bytes are never moved, and Read copies out across block
 * borders. Every block but the last is full, which lets an offset be turned into a block by
 * division alone. fDataMutex guards the blocks and fSize together.
 */
#include "audio/MemoryFileData.h"

#include "audio/AudioLibTypes.h"
#include "core/Mutex.h"
#include "core/MutexLock.h"

#include <algorithm>
#include <cstring>
#include <new>

const TClassInfo& TMemoryFileData::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMemoryFileData, TUpdateObject>("TMemoryFileData");
    return sInfo;
}

TMemoryFileData::TMemoryFileData(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
    , fDataMutex(new TMutex)
{
}

HRESULT TMemoryFileData::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IWritableFileData, IFileData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

std::int64_t TMemoryFileData::GetSize()
{
    TMutexLock lock(fDataMutex.get());
    return fSize;
}

std::int64_t TMemoryFileData::GetDownloadPosition()
{
    // Takes no lock of its own, since GetSize does.
    return GetSize();
}

// Returns at once: whatever has been appended can already be read, and later data is not waited
// for.
void TMemoryFileData::WaitForPosition(std::int64_t) { }

std::int32_t TMemoryFileData::Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount)
{
    TMutexLock lock(fDataMutex.get());
    // Reading at or past the end gives 0 bytes and is no error.
    if (iOffset < 0 || iCount <= 0 || iOffset >= fSize)
        return 0;
    auto* buffer = static_cast<char*>(iBuffer);
    // Shortened to what is there: with 100 bytes stored, 50 asked for at offset 90 give 10.
    std::int64_t count = std::min<std::int64_t>(iCount, fSize - iOffset);
    std::int32_t result = 0;
    while (count > 0) {
        const std::int64_t chunk = iOffset / ChunkSize;
        const std::int64_t inner = iOffset % ChunkSize;
        // At most up to the end of this block. After the first round inner is 0, so the copy goes
        // on at the start of the next block.
        const std::int64_t n = std::min(count, ChunkSize - inner);
        std::memcpy(buffer, fChunks[size_t(chunk)].get() + inner, size_t(n));
        buffer += n;
        iOffset += n;
        count -= n;
        result += std::int32_t(n);
    }
    return result;
}

bool TMemoryFileData::IsIncomplete()
{
    return false;
}

QString TMemoryFileData::GetSummary()
{
    return QStringLiteral("MemoryFileData");
}

std::int32_t TMemoryFileData::Append(const void* iBuffer, std::int32_t iCount)
{
    TMutexLock lock(fDataMutex.get());
    const auto* buffer = static_cast<const char*>(iBuffer);
    std::int32_t written = 0;
    while (iCount > 0) {
        // The room left in the last block. It is 0 both before the first block exists and when the
        // last one is exactly full.
        std::int64_t free = std::int64_t(fChunks.size()) * ChunkSize - fSize;
        if (free == 0) {
            std::unique_ptr<char[]> chunk(new (std::nothrow) char[size_t(ChunkSize)]);
            // Blocks filled earlier in the same call stay stored and counted in fSize when this is
            // thrown, so the caller gets no count but the data remains consistent.
            if (!chunk)
                throw EBassAudio(QStringLiteral("Out of memory"));
            fChunks.push_back(std::move(chunk));
            free = ChunkSize;
        }
        const auto n = std::int32_t(std::min<std::int64_t>(iCount, free));
        // ChunkSize - free is the number of bytes already used in the last block, so new data
        // follows directly on the old.
        std::memcpy(fChunks.back().get() + (ChunkSize - free), buffer, size_t(n));
        buffer += n;
        fSize += n;
        iCount -= n;
        written += n;
    }
    return written;
}

std::int64_t TMemoryFileData::GetChunkCount()
{
    TMutexLock lock(fDataMutex.get());
    // Counts allocated blocks, including a last one that is only partly filled.
    return std::int64_t(fChunks.size());
}
