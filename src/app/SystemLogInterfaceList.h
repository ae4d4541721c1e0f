#pragma once

// The system log's outputs (file, event log, e-mail), loaded from category "systemlog",
// sections "SystemLogInterface0", "SystemLogInterface1" ... The system log owns it and
// lends it its lock.

#include "app/LogOutputList.h"

class TSystemLogInterfaceList
    : public TLogOutputList<ISystemLogInterface, ISystemLogInterfaceList> {
public:
    // The category of the list's configuration sections.
    static inline const QString kConfigCategory = QStringLiteral("systemlog");

    static const TClassInfo& ClassInfo();

    using TLogOutputList::TLogOutputList;

protected:
    ~TSystemLogInterfaceList() override = default;
};
