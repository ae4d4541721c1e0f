/*
 * Presents a Qt I/O device as a stream whose operations are serialized by one mutex. Reads, writes
 * and seeks share the device's single position, so a caller that needs a seek and a read to stay
 * together must hold Lock across both. Append and CopyFrom call Write while they hold the mutex,
 * which therefore has to be re-entrant.
 */
#include "audio/QuorvaneStreamAdapter.h"

#include "core/Mutex.h"
#include "core/MutexLock.h"

#include <QIODevice>

#include <algorithm>
#include <vector>

TQuorvaneStreamAdapter::TQuorvaneStreamAdapter(QIODevice* iStream, bool iOwned)
    : fStream(iStream)
    , fOwned(iOwned)
    , fMutex(new TMutex)
{
}

TQuorvaneStreamAdapter::~TQuorvaneStreamAdapter()
{
    if (fOwned)
        delete fStream;
}

HRESULT TQuorvaneStreamAdapter::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IWritableStream, IStream>(this, iIID, oObject);
}

void TQuorvaneStreamAdapter::Lock()
{
    fMutex->Lock();
}

void TQuorvaneStreamAdapter::Unlock()
{
    fMutex->Unlock();
}

std::int64_t TQuorvaneStreamAdapter::Seek(std::int64_t iOffset, TSeekOrigin iOrigin)
{
    TMutexLock lock(fMutex.get());
    fStream->seek(SeekTarget(iOffset, iOrigin, fStream->pos(), fStream->size()));
    // The position is read back, so a seek the device refuses returns where it really stands.
    return fStream->pos();
}

std::int32_t TQuorvaneStreamAdapter::Read(void* iBuffer, std::int32_t iCount)
{
    TMutexLock lock(fMutex.get());
    if (iCount <= 0)
        return 0;
    return std::int32_t(std::max<qint64>(fStream->read(static_cast<char*>(iBuffer), iCount), 0));
}

std::int64_t TQuorvaneStreamAdapter::GetSize()
{
    TMutexLock lock(fMutex.get());
    return fStream->size();
}

std::int32_t TQuorvaneStreamAdapter::Write(const void* iBuffer, std::int32_t iCount)
{
    TMutexLock lock(fMutex.get());
    if (iCount <= 0)
        return 0;
    return std::int32_t(
        std::max<qint64>(fStream->write(static_cast<const char*>(iBuffer), iCount), 0));
}

std::int32_t TQuorvaneStreamAdapter::Append(const void* iBuffer, std::int32_t iCount)
{
    TMutexLock lock(fMutex.get());
    // The old position is not restored; after a successful append the stream stands at its new
    // end.
    fStream->seek(fStream->size());
    return Write(iBuffer, iCount);
}

void TQuorvaneStreamAdapter::CopyFrom(const Ref<IStream>& iSource)
{
    TMutexLock lock(fMutex.get());
    std::vector<char> buffer(CopyBufferSize);
    for (;;) {
        const std::int32_t count = iSource->Read(buffer.data(), CopyBufferSize);
        if (count > 0)
            Write(buffer.data(), count);
        // A source of 70,000 bytes gives reads of 32,768, 32,768 and 4,464, and the last ends the
        // loop.
        if (count < CopyBufferSize)
            break;
    }
}
