#pragma once

// A thread-safe writable stream over an ordinary seekable stream object (a file, a
// temporary file, a buffer in memory): every operation runs the device's own under the
// adapter's re-entrant lock. An owned device is freed with the adapter.
//
// Positions follow the stream interface: soEnd counts back from the end, and seeks are
// clamped into 0 ... size. Devices that fail to read or write count as having moved no
// bytes.

#include "audio/intf/FileDataIntf.h"
#include "core/InterfacedObject.h"
#include "core/UpdateObjectIntf.h"

#include <cstdint>

class QIODevice;

class TQuorvaneStreamAdapter : public TInterfacedObject, public IWritableStream {
public:
    // The device is opened already; iOwned hands it to the adapter.
    TQuorvaneStreamAdapter(QIODevice* iStream, bool iOwned);
    ~TQuorvaneStreamAdapter() override;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void Lock() override;
    void Unlock() override;
    std::int64_t Seek(std::int64_t iOffset, TSeekOrigin iOrigin) override;
    std::int32_t Read(void* iBuffer, std::int32_t iCount) override;
    std::int64_t GetSize() override;
    std::int32_t Write(const void* iBuffer, std::int32_t iCount) override;
    std::int32_t Append(const void* iBuffer, std::int32_t iCount) override;
    // Copies with one 32,768-byte buffer until a read of the source comes back short.
    void CopyFrom(const Ref<IStream>& iSource) override;

    static constexpr std::int32_t CopyBufferSize = 32768;

protected:
    QIODevice* fStream;
    bool fOwned;
    Ref<IMutex> fMutex;
};
