#pragma once

// The system log of an instance: what happened, with a category. Its operations are
// declared by the system log unit.

#include "core/Interface.h"
#include "core/SystemLogEntry.h"

#include <QString>

#include <cstdint>

class ISystemLog : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{CD949C7F-81F0-491A-BA82-EFF97C53DFE2}");

    // Adds an entry; any thread, no file, database or network work on the caller's thread.
    // iData is optional structured data; iLocalOnly keeps the entry from the outputs.
    virtual void Log(TLogCategory iCategory, const QString& iMessage, const Ref<IInterface>& iData,
        bool iLocalOnly)
        = 0;
};
