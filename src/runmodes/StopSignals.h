#pragma once

// TStopSignals: while it lives, SIGTERM, SIGINT and SIGHUP run the handler in the event
// loop (the handler of a window closes it as its close button does, so that a stopped
// session still saves what it keeps). The signal only writes a byte to a socket pair, which
// the loop reads. One at a time per process. Main thread.

#include <functional>
#include <memory>

class QSocketNotifier;

class TStopSignals {
public:
    explicit TStopSignals(std::function<void()> iOnStop);
    ~TStopSignals();
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

private:
    std::function<void()> fOnStop;
    std::unique_ptr<QSocketNotifier> fNotifier;
};
