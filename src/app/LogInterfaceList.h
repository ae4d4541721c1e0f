#pragma once

// The item logger's outputs, loaded from category "logging", sections "LogInterface0",
// "LogInterface1" ... The item logger owns it and lends it its lock.

#include "app/LogOutputList.h"

class TLogInterfaceList : public TLogOutputList<ILogInterface, ILogInterfaceList> {
public:
    // The category of the list's configuration sections.
    static inline const QString kConfigCategory = QStringLiteral("logging");

    static const TClassInfo& ClassInfo();

    using TLogOutputList::TLogOutputList;

protected:
    ~TLogInterfaceList() override = default;
};
