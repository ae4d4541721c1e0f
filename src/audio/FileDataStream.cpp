/*
 * Adds a read position and a lock to file data that is itself addressed by offset. Lock and Unlock
 * let a caller keep a Seek and the Read after it together.
 */
#include "audio/FileDataStream.h"

#include "core/Mutex.h"
#include "core/MutexLock.h"

TFileDataStream::TFileDataStream(const Ref<IFileData>& iFileData)
    : fFileData(iFileData)
    , fMutex(new TMutex)
{
}

HRESULT TFileDataStream::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IStream>(this, iIID, oObject);
}

void TFileDataStream::Lock()
{
    fMutex->Lock();
}

void TFileDataStream::Unlock()
{
    fMutex->Unlock();
}

std::int64_t TFileDataStream::Seek(std::int64_t iOffset, TSeekOrigin iOrigin)
{
    TMutexLock lock(fMutex.get());
    fPosition = SeekTarget(iOffset, iOrigin, fPosition, fFileData->GetSize());
    return fPosition;
}

std::int32_t TFileDataStream::Read(void* iBuffer, std::int32_t iCount)
{
    TMutexLock lock(fMutex.get());
    if (iCount <= 0)
        return 0;
    // At position 1000 a read of 4096 bytes waits for position 5096.
    fFileData->WaitForPosition(fPosition + iCount);
    const std::int32_t count = fFileData->Read(fPosition, iBuffer, iCount);
    // Advances by what was delivered, which may be less than iCount.
    fPosition += count;
    return count;
}

std::int64_t TFileDataStream::GetSize()
{
    return fFileData->GetSize();
}
