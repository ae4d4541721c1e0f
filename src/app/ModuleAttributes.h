#pragma once

// The class attributes of module classes. A module class may carry any number of each, in
// any order; their declaration order is the order of registration.

#include "app/MainWindowIntf.h"

#include "core/ClassAttributes.h"
#include "core/ClassInfo.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>

// What the two registering attributes below share: the kind (an interface GUID), the class
// and its priority.
class BaseProvidesAttribute : public TCustomAttribute {
public:
    BaseProvidesAttribute(TGUID iGUID, const TClassInfo& iFactoryClassType, std::int32_t iPriority)
        : fGUID(iGUID)
        , fFactoryClassType(&iFactoryClassType)
        , fPriority(iPriority)
    {
    }
    const TGUID fGUID;
    const TClassInfo* const fFactoryClassType;
    const std::int32_t fPriority;
};

// Registers a program class with the class factory under a kind (an interface GUID).
class ProvidesClassAttribute : public BaseProvidesAttribute {
public:
    using BaseProvidesAttribute::BaseProvidesAttribute;
};

// Registers a window class with the class factory under a kind and priority.
class ProvidesFormAttribute : public BaseProvidesAttribute {
public:
    using BaseProvidesAttribute::BaseProvidesAttribute;
};

// Offers a run mode; read only by the run-mode selection.
class ProvidesMainWindowAttribute : public TCustomAttribute {
public:
    ProvidesMainWindowAttribute(
        QString iID, TMainWindowClass iWindowClassType, std::int32_t iPriority)
        : fID(std::move(iID))
        , fWindowClassType(iWindowClassType)
        , fPriority(iPriority)
    {
    }
    const QString fID;
    const TMainWindowClass fWindowClassType;
    const std::int32_t fPriority;
};
