#include "audio/CachedHTTPFileData.h"

#include "db/intf/DBClientRoutines.h"

#include "app/IdHTTPEx.h"
#include "audio/MemoryFileData.h"
#include "audio/StreamFileData.h"
#include "audio/TempFileStream.h"
#include "core/InstanceDataIntf.h"
#include "core/SimpleThread.h"
#include "core/UpdateScope.h"
#include "platform/net/NetRoutines.h"

#include <QThread>

const TClassInfo& TCachedHTTPFileData::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCachedHTTPFileData, TUpdateObject>("TCachedHTTPFileData");
    return sInfo;
}

TCachedHTTPFileData::TCachedHTTPFileData(
    const Ref<IInstanceData>& iInstance, const QString& iURL, std::int64_t iMemoryLimit)
    : TUpdateObject(iInstance)
    , fURL(iURL)
    , fMemoryLimit(iMemoryLimit)
{
    fDownloadThread = std::make_unique<TSimpleThread>(
        true, [this] { Download(); }, QStringLiteral("DownloadThread %1").arg(RedactURL(iURL)));
    fDownloadThread->Start();
    for (;;) {
        BeginRead();
        const std::int32_t state = fState;
        EndRead();
        if (state != 0)
            break;
        QThread::msleep(10);
    }
    if (GetState() == 3) {
        fDownloadThread.reset();
        RaiseError();
    }
}

TCachedHTTPFileData::~TCachedHTTPFileData()
{
    MarkDeleting();
    BeginRead();
    if (fHTTP)
        fHTTP->Disconnect();
    EndRead();
    fDownloadThread.reset();
    fData = nullptr;
}

HRESULT TCachedHTTPFileData::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TCachedHTTPFileData::Download()
{
    if (IsDeleting())
        return;
    try {
        TIdHTTPEx http(fInstance, true, TIdHTTPEx::DefaultReadTimeout);
        {
            TUpdateScope update(this);
            fHTTP = &http;
            fState = 1;
            update.End();
        }
        try {
            THTTPClientRequest request;
            request.URL = fURL;
            // A file of a database server: its credentials travel as a header only.
            AuthorizeDBRequest(fInstance, fURL, request);
            http.Request(request,
                [this](const char* iData, std::int64_t iCount, const THTTPResponseInfo& iInfo) {
                    DataReceived(iData, iCount, iInfo);
                });
        } catch (...) {
            TUpdateScope update(this);
            fHTTP = nullptr;
            update.End();
            throw;
        }
        TUpdateScope update(this);
        fHTTP = nullptr;
        if (!fData) {
            fData = Ref<IWritableFileData>(NewObject<TMemoryFileData>(fInstance));
            fStorageKind = QStringLiteral("memory");
        }
        fSize = fData->GetSize();
        fState = 2;
        update.End();
    } catch (const Exception& e) {
        TUpdateScope update(this);
        fErrorMessage = e.Message();
        // The bytes of a failed download are never served; a spool file goes with them.
        fData = nullptr;
        fState = 3;
        update.End();
    }
}

void TCachedHTTPFileData::DataReceived(
    const char* iData, std::int64_t iCount, const THTTPResponseInfo& iInfo)
{
    if (IsDeleting())
        throw EHTTPError(QStringLiteral("The download was cancelled."));
    TUpdateScope update(this);
    if (!fData) {
        if (!iInfo.Chunked && iInfo.ContentLength >= 0 && iInfo.ContentLength <= fMemoryLimit) {
            fData = Ref<IWritableFileData>(NewObject<TMemoryFileData>(fInstance));
            fStorageKind = QStringLiteral("memory");
        } else {
            auto* file = new TTempFileStream(fInstance->GetTempFilename(QStringLiteral(".tmp")));
            fData = Ref<IWritableFileData>(NewObject<TStreamFileData>(fInstance, file, true));
            fStorageKind = QStringLiteral("file");
        }
    }
    if (iInfo.ContentLength < 0 && fDownloadedSize + iCount > MaxUnannouncedSize)
        throw EHTTPError(
            QStringLiteral("The download is larger than %1 bytes and announced no length.")
                .arg(MaxUnannouncedSize));
    while (iCount > 0) {
        const auto piece = std::int32_t(std::min<std::int64_t>(iCount, 1 << 30));
        if (fData->Append(iData, piece) != piece)
            throw EHTTPError(QStringLiteral("The downloaded data could not be stored."));
        iData += piece;
        iCount -= piece;
        fDownloadedSize += piece;
    }
    update.End();
}

void TCachedHTTPFileData::RaiseError()
{
    throw EHTTPError(fErrorMessage);
}

std::int64_t TCachedHTTPFileData::GetSize()
{
    TReadScope read(this);
    if (fState == 3)
        RaiseError();
    return fState == 2 ? fSize : -1;
}

std::int64_t TCachedHTTPFileData::GetDownloadPosition()
{
    TReadScope read(this);
    return fDownloadedSize;
}

void TCachedHTTPFileData::WaitForPosition(std::int64_t iPosition)
{
    TReadScope read(this);
    while (fState == 1 && fDownloadedSize < iPosition) {
        EndRead();
        QThread::msleep(100);
        BeginRead();
    }
    if (fState == 3)
        RaiseError();
}

std::int32_t TCachedHTTPFileData::Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount)
{
    WaitForPosition(iOffset + iCount);
    TReadScope read(this);
    if (fState == 3)
        RaiseError();
    if (!fData)
        return 0;
    const std::int32_t count = fData->Read(iOffset, iBuffer, iCount);
    fCurrentPosition += count;
    return count;
}

bool TCachedHTTPFileData::IsIncomplete()
{
    TReadScope read(this);
    return fState < 2;
}

QString TCachedHTTPFileData::GetSummary()
{
    return QStringLiteral("CachedHTTPFileData for %1").arg(RedactURL(fURL));
}

QString TCachedHTTPFileData::GetStorageKind()
{
    TReadScope read(this);
    return fStorageKind;
}

std::int32_t TCachedHTTPFileData::GetState()
{
    TReadScope read(this);
    return fState;
}
