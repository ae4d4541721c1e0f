#pragma once

// What the library's calls share to end: set the thread's error code with the result,
// and find a channel by its handle (Handle where there is none, or none of that type).

#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/Registry.h"

#include <memory>
#include <type_traits>

namespace audiolib::calls {

template <class T> T Fail(TErrorCode iCode, T iResult)
{
    TRegistry::SetError(iCode);
    return iResult;
}

template <class T> T Succeed(T iResult)
{
    TRegistry::SetError(TErrorCode::OK);
    return iResult;
}

// The channel iHandle as a T, nullptr with Handle.
template <class T = TChannel> std::shared_ptr<T> Find(THandle iHandle)
{
    std::shared_ptr<T> c;
    if constexpr (std::is_same_v<T, TChannel>)
        c = TRegistry::Instance().FindChannel(iHandle);
    else
        c = std::dynamic_pointer_cast<T>(TRegistry::Instance().FindChannel(iHandle));
    if (!c)
        TRegistry::SetError(TErrorCode::Handle);
    return c;
}

} // namespace audiolib::calls
