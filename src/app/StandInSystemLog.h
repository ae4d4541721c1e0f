#pragma once

// A system log that keeps its entries in memory and writes nothing; the instance's
// default until the system log unit is wired in, and a log for tests to read back.
//
// Threads: any thread; one small lock around the entry list.

#include "core/InterfacedObject.h"
#include "core/SystemLogIntf.h"

#include <QList>
#include <QString>

#include <mutex>

class TStandInSystemLog : public TInterfacedObject, public ISystemLog {
public:
    struct TEntry {
        TLogCategory Category;
        QString Message;
    };

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<ISystemLog>(this, iIID, oObject);
    }

    void Log(TLogCategory iCategory, const QString& iMessage, const Ref<IInterface>& iData,
        bool iLocalOnly) override;

    QList<TEntry> Entries();

private:
    std::mutex fLock;
    QList<TEntry> fEntries;
};
