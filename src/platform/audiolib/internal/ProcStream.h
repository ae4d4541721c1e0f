#pragma once

// TProcStream: a channel whose procedure fills each pull (on the pulling thread).

#include "platform/audiolib/internal/Channel.h"

namespace audiolib {

class TProcStream : public TChannel {
public:
    TProcStream(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags,
        TStreamProc* iProc, void* iUser);

protected:
    int ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled) override;

private:
    TStreamProc* fProc;
    void* fUser;
};

} // namespace audiolib
