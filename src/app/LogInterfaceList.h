#pragma once

// The item logger's outputs, loaded from category "logging", sections "LogInterface0",
// "LogInterface1" ... The item logger owns it and lends it its lock.

#include "app/LogOutputList.h"

class TLogInterfaceList : public TLogOutputList<ILogInterface, ILogInterfaceList> {
public:
    // The list's node name in XML, its configuration sections' prefix and category.
    static inline const QString kNodeName = QStringLiteral("LogInterfaces");
    static inline const QString kSectionPrefix = QStringLiteral("LogInterface");
    static inline const QString kConfigCategory = QStringLiteral("logging");

    static const TClassInfo& ClassInfo();

    using TLogOutputList::TLogOutputList;

protected:
    ~TLogInterfaceList() override = default;
};
