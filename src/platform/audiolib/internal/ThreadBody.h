#pragma once

// RunThreadBody: the body of a thread of the layer (the sync thread, a stream's reader, the
// silent clock, the endpoint watcher). A failure that escapes the body would end the
// process; it is logged with the thread's name instead, and the thread ends.

#include <QtGlobal>

#include <exception>
#include <utility>

namespace audiolib {

template <class TBody> void RunThreadBody(const char* iName, TBody&& iBody) noexcept
{
    try {
        std::forward<TBody>(iBody)();
    } catch (const std::exception& e) {
        qCritical("audio layer: the %s thread ended on a failure: %s", iName, e.what());
    } catch (...) {
        qCritical("audio layer: the %s thread ended on an unknown failure", iName);
    }
}

} // namespace audiolib
