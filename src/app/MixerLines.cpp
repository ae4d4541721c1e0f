#include "app/MixerLines.h"

#include "platform/mixer/AlsaMixer.h"

#include <mutex>

namespace {

std::mutex gLock;
TMixerMuteHandler gHandler;

} // namespace

TMixerMuteHandler SetMixerMuteHandler(TMixerMuteHandler iHandler)
{
    std::lock_guard guard(gLock);
    std::swap(gHandler, iHandler);
    return iHandler;
}

bool SetMixerLineMute(
    std::int32_t iDevice, std::int32_t iDestination, std::int32_t iSource, bool iMute)
{
    TMixerMuteHandler handler;
    {
        std::lock_guard guard(gLock);
        handler = gHandler;
    }
    if (handler)
        return handler(iDevice, iDestination, iSource, iMute);
    return alsamixer::SetMute(iDevice, iDestination, iSource, iMute);
}
