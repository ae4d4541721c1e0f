#pragma once

// A stand-in for the central instance for message tests: a real message dispatcher and a
// system log that keeps its entries in memory.

#include "support/Gate.h"
#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"

namespace messagingtest {

using ::TGate;
using ::TMemorySystemLog;

class TMessagingInstance : public TInstanceStub<> {
public:
    TMessagingInstance() { UseSystemLog(&fLog); }
    TGlobalOptions GetOptions() override { return fOptions; }

    TMemorySystemLog fLog;
    TGlobalOptions fOptions;
};

} // namespace messagingtest
