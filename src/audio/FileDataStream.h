#pragma once

// The stream view over a file data, through which the audio library's file callbacks
// read. Reads wait for the bytes they ask for (the data may still be downloading) and
// keep the stream's lock while they wait, so a second reader of the same view waits
// behind the first. Errors of the file data pass through unchanged. The view holds its
// file data as long as it lives.
//
// Threads: any; every operation runs under the view's own re-entrant lock.

#include "audio/intf/FileDataIntf.h"
#include "core/InterfacedObject.h"
#include "core/UpdateObjectIntf.h"

#include <cstdint>

class TFileDataStream : public TInterfacedObject, public IStream {
public:
    explicit TFileDataStream(const Ref<IFileData>& iFileData);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void Lock() override;
    void Unlock() override;
    // Never fails: the position is clamped into 0 ... size.
    std::int64_t Seek(std::int64_t iOffset, TSeekOrigin iOrigin) override;
    std::int32_t Read(void* iBuffer, std::int32_t iCount) override;
    std::int64_t GetSize() override;

private:
    Ref<IFileData> fFileData;
    Ref<IMutex> fMutex;
    std::int64_t fPosition = 0;
};
