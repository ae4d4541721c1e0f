#pragma once

// The file data the file manager hands to each caller: a wrapper over the shared data of
// one cache key, which it reads through unchanged. Freeing the wrapper releases its
// reference in the file manager's table.
//
// Threads: any; the reads go straight to the shared data, which serialises itself.

#include "core/DateTimeRoutines.h"
#include "audio/intf/FileDataIntf.h"
#include "core/UpdateObject.h"

class TFileManager;

class TFileManagerFileData : public TUpdateObject, public virtual IFileData {
public:
    static const TClassInfo& ClassInfo();

    // iChildFileData is the shared data of iCacheID, one reference of which the wrapper
    // owns in the table.
    TFileManagerFileData(const Ref<IInstanceData>& iInstance, TFileManager* iFileManager,
        const QString& iCacheID, const QString& iFilename, std::int64_t iOriginalSize,
        TDateTime iOriginalDate, const Ref<IFileData>& iChildFileData);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IFileData
    std::int64_t GetSize() override { return fChildFileData->GetSize(); }
    std::int64_t GetDownloadPosition() override { return fChildFileData->GetDownloadPosition(); }
    void WaitForPosition(std::int64_t iPosition) override
    {
        fChildFileData->WaitForPosition(iPosition);
    }
    std::int32_t Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount) override
    {
        return fChildFileData->Read(iOffset, iBuffer, iCount);
    }
    bool IsIncomplete() override { return fChildFileData->IsIncomplete(); }
    // The shared data's summary followed by " (cached)".
    QString GetSummary() override;

    const QString& GetCacheID() const { return fCacheID; }
    // The shared data.
    Ref<IFileData> GetChildFileData() const { return fChildFileData; }

protected:
    ~TFileManagerFileData() override;

    Ref<IInterface> fFileManagerRef;
    TFileManager* fFileManager;
    const QString fCacheID;
    const QString fFilename;
    const std::int64_t fOriginalSize;
    const TDateTime fOriginalDate;
    Ref<IFileData> fChildFileData;
};
