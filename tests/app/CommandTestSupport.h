#pragma once

// Stand-ins for the tests of commands, the remote controller and the configuration object
// lists: a central instance with a real message dispatcher, a system log that keeps its
// entries, and an observer on the shared worker that records what reaches it.

#include "core/InstanceDataStub.h"
#include "support/FactoryStub.h"
#include "core/BaseMessage.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/ListIntf.h"
#include "core/MessageDispatcher.h"
#include "core/SemiInterfacedObject.h"
#include "core/SystemLogIntf.h"
#include "core/UpdateObject.h"

#include <QStringList>

#include <chrono>
#include <mutex>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& iValue, std::ostream* oStream)
{
    *oStream << '"' << iValue.toStdString() << '"';
}

inline void PrintTo(const QStringList& iValue, std::ostream* oStream)
{
    *oStream << '{';
    for (qsizetype i = 0; i < iValue.size(); ++i)
        *oStream << (i ? ", \"" : "\"") << iValue[i].toStdString() << '"';
    *oStream << '}';
}

namespace apptest {

class TMemorySystemLog : public ISystemLog {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<ISystemLog>(this, iIID, oObject);
    }
    std::int32_t _AddRef() override { return 0; }
    std::int32_t _Release() override { return 0; }

    void Log(TLogCategory iCategory, const QString& iMessage, const Ref<IInterface>&, bool) override
    {
        std::lock_guard guard(fLock);
        fEntries.push_back({ iCategory, iMessage });
    }
    struct TEntry {
        TLogCategory Category;
        QString Message;
    };
    std::vector<TEntry> Entries()
    {
        std::lock_guard guard(fLock);
        return fEntries;
    }
    // The messages of one category that contain iText.
    int Count(TLogCategory iCategory, const QString& iText)
    {
        int n = 0;
        for (const TEntry& entry : Entries())
            n += entry.Category == iCategory && entry.Message.contains(iText);
        return n;
    }

private:
    std::mutex fLock;
    std::vector<TEntry> fEntries;
};

using TTestFactory = TFactoryStub;

class TTestInstance : public TInstanceDataStub {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IInstanceData>(this, iIID, oObject);
    }
    std::int32_t _AddRef() override { return 0; }
    std::int32_t _Release() override { return 0; }

    Ref<IConfiguration> GetConfig() override { return fConfig; }
    Ref<IFactory> GetFactory() override { return Ref<IFactory>(&fFactory); }
    Ref<ISystemLog> GetSystemLog() override { return Ref<ISystemLog>(&fLog); }
    Ref<IMessageDispatcher> GetMessageDispatcher() override
    {
        return Ref<IMessageDispatcher>(&fDispatcher);
    }

    TMessageDispatcher fDispatcher;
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
