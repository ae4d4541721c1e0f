/*
 * Maps offset-based reads and appends onto one stream, whose single position both of them move.
 * For that reason each operation seeks first and holds the lock until its transfer is done.
 */
#include "audio/StreamFileData.h"

#include "core/Mutex.h"
#include "core/MutexLock.h"

#include <QIODevice>

#include <algorithm>

const TClassInfo& TStreamFileData::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TStreamFileData, TUpdateObject>("TStreamFileData");
    return sInfo;
}

TStreamFileData::TStreamFileData(
    const Ref<IInstanceData>& iInstance, QIODevice* iStream, bool iOwned)
    : TUpdateObject(iInstance)
    , fStream(iStream)
    , fOwned(iOwned)
    , fStreamMutex(new TMutex)
{
}

TStreamFileData::~TStreamFileData()
{
    // A stream that is not owned must outlive this object.
    if (fOwned)
        delete fStream;
}

HRESULT TStreamFileData::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IWritableFileData, IFileData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

std::int64_t TStreamFileData::GetSize()
{
    TMutexLock lock(fStreamMutex.get());
    return fStream->size();
}

std::int64_t TStreamFileData::GetDownloadPosition()
{
    // Everything in the stream counts as downloaded, so WaitForPosition has nothing to wait for
    // and IsIncomplete is false.
    return GetSize();
}

void TStreamFileData::WaitForPosition(std::int64_t) { }

std::int32_t TStreamFileData::Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount)
{
    TMutexLock lock(fStreamMutex.get());
    // Seek and read stay under one lock; an append between them would move the position.
    if (iCount <= 0 || iOffset < 0 || !fStream->seek(iOffset))
        return 0;
    // A read error, reported by QIODevice as -1, becomes 0 bytes.
    return std::int32_t(std::max<qint64>(fStream->read(static_cast<char*>(iBuffer), iCount), 0));
}

bool TStreamFileData::IsIncomplete()
{
    return false;
}

QString TStreamFileData::GetSummary()
{
    return QStringLiteral("StreamFileData");
}

std::int32_t TStreamFileData::Append(const void* iBuffer, std::int32_t iCount)
{
    TMutexLock lock(fStreamMutex.get());
    // Seeks to the end each time, since a read may have left the position anywhere.
    if (iCount <= 0 || !fStream->seek(fStream->size()))
        return 0;
    return std::int32_t(
        std::max<qint64>(fStream->write(static_cast<const char*>(iBuffer), iCount), 0));
}
