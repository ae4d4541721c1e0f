#pragma once

// A system log for tests that keeps its entries in memory; safe to log to from any thread.
// Owned by the test (references never count).

#include "core/SemiInterfacedObject.h"
#include "core/SystemLogIntf.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

class TMemorySystemLog : public TSemiInterfacedObject, public ISystemLog {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<ISystemLog>(this, iIID, oObject);
    }

    void Log(TLogCategory iCategory, const QString& iMessage, const Ref<IInterface>&,
        bool iLocalOnly) override
    {
        std::lock_guard guard(fLock);
        fEntries.push_back({ iCategory, iMessage, iLocalOnly });
    }

    struct TEntry {
        TLogCategory Category;
        QString Message;
        bool LocalOnly = false;
    };
    std::vector<TEntry> Entries()
    {
        std::lock_guard guard(fLock);
        return fEntries;
    }
    void Clear()
    {
        std::lock_guard guard(fLock);
        fEntries.clear();
    }
    // The entries as "category text", the category as its number.
    QStringList Lines()
    {
        QStringList lines;
        for (const TEntry& entry : Entries())
            lines.append(QStringLiteral("%1 %2").arg(int(entry.Category)).arg(entry.Message));
        return lines;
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
