#pragma once

// Appendable file data over an ordinary seekable stream object (a file, a temporary file,
// a buffer in memory). An owned device is freed with the data (a temporary file stream
// deletes its file then).
//
// Threads: any; reads and appends run under the data's own re-entrant lock, so a
// recorder may append on one thread while the audio library reads on another.

#include "audio/intf/FileDataIntf.h"
#include "core/UpdateObject.h"

class QIODevice;

class TStreamFileData : public TUpdateObject, public virtual IWritableFileData {
public:
    static const TClassInfo& ClassInfo();

    // The device is open for reading (and for writing, to append).
    TStreamFileData(const Ref<IInstanceData>& iInstance, QIODevice* iStream, bool iOwned);
    ~TStreamFileData() override;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IFileData
    std::int64_t GetSize() override;
    std::int64_t GetDownloadPosition() override;
    void WaitForPosition(std::int64_t iPosition) override;
    std::int32_t Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount) override;
    bool IsIncomplete() override;
    QString GetSummary() override;
    // IWritableFileData
    std::int32_t Append(const void* iBuffer, std::int32_t iCount) override;

protected:
    QIODevice* fStream;
    bool fOwned;
    Ref<IMutex> fStreamMutex;
};
