#pragma once

// A file downloaded over HTTP on the thread "DownloadThread <address>"; readers wait
// until the bytes they need have arrived. A body whose announced length fits the memory
// limit is kept in memory; every other body (longer, chunked, or without a length) goes
// to a temporary file that is deleted with the data. A body without an announced length
// may grow to MaxUnannouncedSize at most. The download counts only when the whole body
// arrived: a failed one (connection, status, time-out, a body cut short, the cap) makes
// GetSize, WaitForPosition and Read raise its error, and its bytes are dropped.
//
// States: 0 starting, 1 downloading, 2 complete, 3 failed. Creation waits until the
// download has started (or failed: then it raises).
//
// Threads: any; the object's lock guards the state and the data; waiting readers poll
// every 100 ms without it.

#include "audio/intf/FileDataIntf.h"
#include "core/UpdateObject.h"

#include <memory>

class TIdHTTPEx;
class TSimpleThread;
struct THTTPResponseInfo;

class TCachedHTTPFileData : public TUpdateObject, public virtual IFileData {
public:
    static constexpr std::int64_t MaxUnannouncedSize = std::int64_t(2) << 30;

    static const TClassInfo& ClassInfo();

    // iMemoryLimit: the largest announced length kept in memory.
    TCachedHTTPFileData(
        const Ref<IInstanceData>& iInstance, const QString& iURL, std::int64_t iMemoryLimit);
    ~TCachedHTTPFileData() override;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IFileData
    std::int64_t GetSize() override;
    std::int64_t GetDownloadPosition() override;
    void WaitForPosition(std::int64_t iPosition) override;
    std::int32_t Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount) override;
    bool IsIncomplete() override;
    // "CachedHTTPFileData for <address>", the address without its credentials.
    QString GetSummary() override;

    // Where the bytes went: "memory", "file" or "" before the first block.
    QString GetStorageKind();
    std::int32_t GetState();

private:
    void Download();
    void DataReceived(const char* iData, std::int64_t iCount, const THTTPResponseInfo& iInfo);
    [[noreturn]] void RaiseError();

    QString fURL;
    std::int64_t fMemoryLimit;
    std::int32_t fState = 0;
    std::int64_t fSize = -1;
    std::int64_t fDownloadedSize = 0;
    QString fErrorMessage;
    Ref<IWritableFileData> fData;
    QString fStorageKind;
    std::int64_t fCurrentPosition = 0;
    TIdHTTPEx* fHTTP = nullptr;
    std::unique_ptr<TSimpleThread> fDownloadThread;
};
