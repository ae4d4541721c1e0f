#pragma once

// Stand-ins for the tests of commands, the remote controller and the configuration object
// lists: a central instance with a real message dispatcher, a system log that keeps its
// entries, and an observer on the shared worker that records what reaches it.

#include "core/BaseMessage.h"
#include "support/QtPrinters.h"
#include "core/InstanceObjectIntf.h"
#include "core/ListIntf.h"
#include "core/UpdateObject.h"
#include "support/FactoryStub.h"
#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"

#include <QStringList>

#include <chrono>
#include <mutex>
#include <ostream>
#include <vector>

namespace apptest {

using ::TMemorySystemLog;
using TTestFactory = TFactoryStub;

// A central instance with a real message dispatcher, a factory stub and a memory log; the
// configuration is the one the test sets in fConfig (none unless set).
class TTestInstance : public TInstanceStub<> {
public:
    TTestInstance()
    {
        UseFactory(&fFactory);
        UseSystemLog(&fLog);
    }

    Ref<IConfiguration> GetConfig() override { return fConfig; }

    TMemorySystemLog fLog;
    Ref<IConfiguration> fConfig;
    TTestFactory fFactory;
};

// Records every message that reaches its queue on the shared worker, with the time.
class TRecorder : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TRecorder, TUpdateObject>(
            "TRecorder", Attributes(MessageQueueTypeAttribute(mqtDefault)));
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;

    struct TReceived {
        QString Type;
        QString Text;
        std::chrono::steady_clock::time_point At;
    };
    std::vector<TReceived> Received()
    {
        std::lock_guard guard(fLock);
        return fReceived;
    }
    // The first data values of the messages of one type, in arrival order.
    QStringList Texts(const QString& iType)
    {
        QStringList texts;
        for (const TReceived& r : Received())
            if (r.Type == iType)
                texts.append(r.Text);
        return texts;
    }

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override
    {
        std::lock_guard guard(fLock);
        fReceived.push_back({ iMessage->GetMessageType(),
            iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toString() : QString(),
            std::chrono::steady_clock::now() });
    }

private:
    std::mutex fLock;
    std::vector<TReceived> fReceived;
};

} // namespace apptest
