#pragma once

// TStopSignals: while it lives, SIGTERM, SIGINT and SIGHUP call its handler (which closes
// the run mode's window as its close button does) once the event loop runs: the signal
// handler only writes a byte to a socket pair that the event loop reads. One object at a
// time per process. Main thread.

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
