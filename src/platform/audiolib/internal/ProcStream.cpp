/*
 * Turns each pull into one call of the user's procedure, which writes straight into the pull's
 * buffer and answers with a byte count that may carry the StreamEnd flag.
 */
#include "platform/audiolib/internal/ProcStream.h"

namespace audiolib {

TProcStream::TProcStream(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags,
    TStreamProc* iProc, void* iUser)
    : TChannel(iRate, iChannels, iFlags)
    , fProc(iProc)
    , fUser(iUser)
{
}

int TProcStream::ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled)
{
    const std::uint32_t asked = static_cast<std::uint32_t>(iFrames) * FrameBytes();
    std::uint32_t result = 0;
    try {
        result = fProc(Handle(), oBuffer, asked, fUser);
    } catch (...) {
        // A throwing procedure ends the stream with no frames; its exception doesn't reach the
        // pulling thread.
        result = StreamEnd;
    }
    const bool end = (result & StreamEnd) != 0;
    // The flag is masked out before clamping, so an excessive answer still yields at most iFrames.
    const std::uint32_t bytes = std::min(result & ~StreamEnd, asked);
    const int frames = static_cast<int>(bytes / FrameBytes());
    if (end)
        oEnded = true;
    else if (frames < iFrames)
        oStalled = true;
    return frames;
}

} // namespace audiolib
