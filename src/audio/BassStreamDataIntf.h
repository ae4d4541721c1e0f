#pragma once

// A live input shared by the sources that play it: an internet stream, a record input or
// a test signal. It produces the signal once and hands out any number of client streams,
// one per playing source, each a decoding channel of the audio library layer.
//
// Messages to the observers (the live sources): "STREAMDATA_SONGTITLE" (the new stream
// title), "STREAMDATA_CONNECTIONLOST" (the milliseconds without connection so far: 0 when
// the connection is lost, then the time of each failed attempt to reconnect) and
// "CONNECTION_ESTABLISHED".
//
// Threads: any thread; the client list under the object's update lock.

#include "core/UpdateObjectIntf.h"

#include <QString>

#include <cstdint>

class IBassStreamData : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{E3B57A0C-94D2-4C16-A8F1-2D6C9E7B0A35}");

    virtual QString GetDescription() = 0;
    // A new decoding stream of the live signal; the caller gives it back with
    // FreeClientStream.
    virtual std::uint32_t CreateClientStream() = 0;
    virtual void FreeClientStream(std::uint32_t iHandle) = 0;
    virtual bool HasDynamicTitle() = 0;
    virtual QString GetDynamicTitle() = 0;
};

class IBassHTTPStreamData : public virtual IBassStreamData {
public:
    static constexpr TGUID IID = TGUID::FromString("{5A9C2E71-0B4D-4F83-96E2-7D1C3B8A4F05}");

    virtual QString GetURL() = 0;
    // The byte of a client stream from which it carries the download: before it the client
    // played silence, the download having nothing for it yet (a stream still connecting);
    // -1 while it has carried nothing.
    virtual std::int64_t GetFirstDataByte(std::uint32_t iClientStream) = 0;
};
