#pragma once

// Appendable file data in memory, kept in chunks of 1 MiB so that growing it never moves
// what is already there: chunk k holds the bytes k × 1 MiB ... (k + 1) × 1 MiB − 1, and
// each chunk is allocated once, whole. Sizes are 64-bit: the data may hold more than
// 2 GiB. Recorded and processed audio and small downloads live in it.
//
// Threads: any; reads and appends run under the data's own re-entrant lock.

#include "audio/intf/FileDataIntf.h"
#include "core/UpdateObject.h"

#include <memory>
#include <vector>

class TMemoryFileData : public TUpdateObject, public virtual IWritableFileData {
public:
    static constexpr std::int64_t ChunkSize = 1048576;

    static const TClassInfo& ClassInfo();

    explicit TMemoryFileData(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IFileData
    std::int64_t GetSize() override;
    std::int64_t GetDownloadPosition() override;
    void WaitForPosition(std::int64_t iPosition) override;
    std::int32_t Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount) override;
    bool IsIncomplete() override;
    QString GetSummary() override;
    // IWritableFileData; raises EBassAudio when no chunk can be had.
    std::int32_t Append(const void* iBuffer, std::int32_t iCount) override;

    // The number of chunks allocated so far.
    std::int64_t GetChunkCount();

protected:
    std::vector<std::unique_ptr<char[]>> fChunks;
    std::int64_t fSize = 0;
    Ref<IMutex> fDataMutex;
};
