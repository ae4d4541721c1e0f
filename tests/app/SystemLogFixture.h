#pragma once

// A central instance for system-log tests: a real message dispatcher, a subscriber that
// records every "SYSTEMLOG_LOG" broadcast, and system-log outputs that record what
// reaches them (optionally held at a gate or failing), made by the factory as "Recording"
// and "Mirror".

#include "app/BaseSystemLogInterface.h"
#include "app/SystemLogIntf.h"
#include "core/ClassAttributes.h"
#include "core/InterfacedObject.h"
#include "support/Gate.h"
#include "support/InstanceStub.h"

#include <QStringList>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace systemlogtest {

using ::TGate;

// Counted: hand a new one to a Ref at once. The configuration is the one the test sets in
// fConfig (none unless set).
class TLogTestInstance : public TInstanceStub<TMessageDispatcher, TInterfacedObject> {
public:
    TLogTestInstance()
    {
        fSubscriber = fDispatcher.CreateQueue(
            [this](const Ref<IBaseMessage>& iMessage) {
                std::lock_guard guard(fLock);
                fAnnounced.push_back(iMessage);
            },
            false);
        fDispatcher.SubscribeToMessage(fSubscriber, kSystemLogMessage);
    }
    ~TLogTestInstance() override { fDispatcher.DeleteQueue(fSubscriber); }

    Ref<IConfiguration> GetConfig() override { return fConfig; }

    Ref<IConfiguration> fConfig;

    std::vector<Ref<IBaseMessage>> Announced()
    {
        std::lock_guard guard(fLock);
        return fAnnounced;
    }

private:
    TMessageHandle fSubscriber = 0;
    std::mutex fLock;
    std::vector<Ref<IBaseMessage>> fAnnounced;
};

// How a recording output behaves in DoLog.
enum class TOutputMode { Record, Throw, Hold };

class TRecordingOutput : public TBaseSystemLogInterface {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TRecordingOutput, TBaseSystemLogInterface>("TRecordingOutput",
                Attributes(
                    ClassIDAttribute("Recording"), ClassDescriptionAttribute("Recording Output")));
        return sInfo;
    }

    TRecordingOutput(const Ref<IInstanceData>& iInstance, TOutputMode iMode = TOutputMode::Record)
        : TBaseSystemLogInterface(iInstance)
        , fMode(iMode)
    {
    }

    QStringList Messages()
    {
        std::lock_guard guard(fLock);
        return fMessages;
    }
    TGate& Gate() { return fGate; }

protected:
    ~TRecordingOutput() override { StopWorker(); }

    void DoLog(const TSystemLogEntry& iEntry) override
    {
        if (fMode == TOutputMode::Throw)
            throw std::runtime_error("destination unreachable");
        if (fMode == TOutputMode::Hold)
            fGate.Wait();
        std::lock_guard guard(fLock);
        fMessages.append(iEntry.LogMessage);
    }

private:
    TOutputMode fMode;
    TGate fGate;
    std::mutex fLock;
    QStringList fMessages;
};

// A second class of output, to tell the classes of a configured list apart.
class TMirrorOutput : public TRecordingOutput {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TMirrorOutput, TRecordingOutput>("TMirrorOutput",
                Attributes(ClassIDAttribute("Mirror"), ClassDescriptionAttribute("Mirror Output")));
        return sInfo;
    }
    using TRecordingOutput::TRecordingOutput;
};

} // namespace systemlogtest
