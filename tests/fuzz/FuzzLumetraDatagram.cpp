// The console's datagrams as the library's reader thread decodes them. The decoder is
// internal to the library, so its source is compiled into this target; a datagram the
// reader accepts (ten payload bytes behind the two header bytes) goes straight to it.

#include "../../lumetra/src/lumetra.cpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void ReadEverything(lumetra_callback_data* iData, void*)
{
    volatile std::uint32_t sink = iData->id + iData->type;
    (void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static lumetra_session* sSession = [] {
        auto* session = new lumetra_session;
        session->fCallback = &ReadEverything;
        return session;
    }();
    std::memset(sSession->fReceiveBuffer, 0, sizeof(sSession->fReceiveBuffer));
    sSession->fReceiveBuffer[0] = sSession->fReceiveBuffer[1] = kHeaderByte;
    std::memcpy(sSession->fReceiveBuffer + 2, iData, std::min(iSize, kMessageSize));
    std::lock_guard lock(sSession->fMutex);
    lumetra_message_handler(sSession);
    return 0;
}
