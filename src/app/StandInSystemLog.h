#pragma once

// A system log that keeps its entries in memory and writes nothing: for tools and tests
// that want to read back what was logged.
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
