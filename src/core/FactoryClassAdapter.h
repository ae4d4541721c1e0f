#pragma once

// How the class factory sees a program class: its class config and its class operations.
// Descendants add operations for their kinds of class.

#include "core/ClassInfo.h"
#include "core/InstanceObjectIntf.h"
#include "core/InterfacedObject.h"

class TInstanceObjectClassConfig;

class TFactoryClassAdapter : public TInterfacedObject, public IFactoryClass {
public:
    explicit TFactoryClassAdapter(const TClassInfo& iClass)
        : fClass(&iClass)
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IFactoryClass>(this, iIID, oObject);
    }

    QString GetClassID() override;
    QString GetClassDescription() override;
    QString GetClassTypeDescription() override;
    QString GetClassCategory() override;
    std::int32_t GetClassPriority() override;
    QString GetClassColor() override;
    bool SupportsClassID(const QString& iID) override;
    void InitializeClass(const Ref<IInstanceData>& iInstance) override;
    Ref<IInterface> CreateInstance(const Ref<IInstanceData>& iInstance) override;

    const TClassInfo& Class() const { return *fClass; }

protected:
    const TInstanceObjectClassConfig& Config() const;

    const TClassInfo* fClass;
};
