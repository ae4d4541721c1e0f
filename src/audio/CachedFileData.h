#pragma once

// A local or network file copied in the background into memory or into a cache file, and
// read from the source file until the copy is complete. A copy whose length differs from
// the source's length at creation (the file grew or shrank meanwhile) is dropped and
// reads stay on the source file; a failed copy writes the warning "Error caching %s: %s"
// and leaves reads where they were. The cache file is deleted with the object.
//
// Threads: any; reads run under the object's lock, so the switch to the copy never falls
// in the middle of one. The copy runs on the thread "CacheThread <file name>" without it.

#include "audio/intf/FileDataIntf.h"
#include "core/UpdateObject.h"

#include <atomic>
#include <memory>

class QFile;
class QIODevice;
class TSimpleThread;

class TCachedFileData : public TUpdateObject, public virtual IFileData {
public:
    static constexpr std::int32_t CopyBlockSize = 16384;

    static const TClassInfo& ClassInfo();

    // Raises EBassAudio with the file system's reason when the source cannot be opened.
    // iCache starts the copy: into memory with iMemory, else into a cache file named by
    // the instance. iLockStream keeps the source file open for the object's whole life.
    TCachedFileData(const Ref<IInstanceData>& iInstance, const QString& iFilename, bool iCache,
        bool iMemory, bool iLockStream);
    ~TCachedFileData() override;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IFileData
    std::int64_t GetSize() override;
    std::int64_t GetDownloadPosition() override;
    void WaitForPosition(std::int64_t iPosition) override;
    std::int32_t Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount) override;
    bool IsIncomplete() override;
    QString GetSummary() override;

    // True once reads are served from the copy.
    bool IsCopyInUse();
    // True once the copy has ended, used or not (at once without caching).
    bool IsCacheFinished() const { return fCacheFinished.load(); }

private:
    void CacheFile();
    void CopyToCache();
    void LogCacheError(const QString& iMessage);

    QString fFilename;
    bool fLockStream;
    std::unique_ptr<QFile> fOrigStream;
    std::int64_t fOrigStreamSize = 0;
    std::unique_ptr<QIODevice> fCacheStream;
    QString fTempFilename;
    std::unique_ptr<TSimpleThread> fCacheThread;
    Ref<IFileData> fCurrentStream;
    bool fCopyInUse = false;
    std::atomic<bool> fCacheFinished { false };
};
