#pragma once

// Stops scripts that run too long. While a watch lives, a thread of its own stops the
// watched script once the time is up (TQuorvaneScript::Stop: the script ends with a
// run-time error at its next statement, and a Sleep ends at once) and calls the watch's
// report first, so that the log says which script ran away. A script caught in a loop
// thus never holds the thread of its background script, and with it every later event,
// for longer than the limit.
//
// Threads: watches are made and ended on any thread; reports run on the watchdog's.

#include <chrono>
#include <cstdint>
#include <functional>

class TQuorvaneScript;

class TScriptWatch {
public:
    // iLimit 0 or less watches nothing.
    TScriptWatch(
        TQuorvaneScript& iScript, std::chrono::milliseconds iLimit, std::function<void()> iReport);
    ~TScriptWatch();
    TScriptWatch(const TScriptWatch&) = delete;
    TScriptWatch& operator=(const TScriptWatch&) = delete;

private:
    std::uint64_t fID = 0;
};
