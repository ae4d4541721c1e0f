#pragma once

// The failures of one caller's background HTTP calls, reported once per outage: the first
// failure after a success (or the first call) writes "HTTP call to %s failed: %s" as an
// error; the failures after it are only counted; the first success after them writes
// "HTTP calls to %s work again; %d failed" as information. A service that is down thus
// leaves one line per outage, not one per call. Calls may end in any order, so an outage
// is what the calls' ends say, not their starts.
//
// Threads: any; the background calls report from their own threads.

#include "core/Interface.h"

#include <QString>

#include <mutex>

class IInstanceData;

class THTTPFailureLog {
public:
    // iURL is the address as it may be shown (without secrets).
    void Failed(const Ref<IInstanceData>& iInstance, const QString& iURL, const QString& iError);
    void Succeeded(const Ref<IInstanceData>& iInstance, const QString& iURL);
    // Failures since the last success.
    int FailureCount();

private:
    std::mutex fLock;
    int fFailures = 0;
};
