#pragma once

// Interfaces of every program object and of the adapters through which the class factory
// sees a class.

#include "core/Interface.h"

#include <QString>

#include <cstdint>

class IInstanceData;

class IDebugObject : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{D58AC980-0307-416D-9C61-EC416EE7B77B}");

    // A short description for diagnostics; the class name.
    virtual QString GetObjectInfo() = 0;
};

// A class as the factory sees it: its configuration and how to make objects of it.
class IFactoryClass : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6D74AE24-C027-4830-9BDE-B2988532E008}");

    virtual QString GetClassID() = 0;
    virtual QString GetClassDescription() = 0;
    virtual QString GetClassTypeDescription() = 0;
    virtual QString GetClassCategory() = 0;
    virtual std::int32_t GetClassPriority() = 0;
    virtual QString GetClassColor() = 0;
    // True when iID is the class ID exactly or one of its other IDs, compared without case.
    virtual bool SupportsClassID(const QString& iID) = 0;
    // Called once when the class is registered with the factory.
    virtual void InitializeClass(const Ref<IInstanceData>& iInstance) = 0;
    // A new object of the class.
    virtual Ref<IInterface> CreateInstance(const Ref<IInstanceData>& iInstance) = 0;
};
