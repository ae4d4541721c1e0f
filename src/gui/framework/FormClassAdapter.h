#pragma once

// The base of factory adapters for window classes with more to say than a TFormClass
// (configuration pages, configuration forms): the factory-class answers come from the
// plain window adapter of the class; the type description is the nearest one in the
// class's ancestry. Main thread only.

#include "gui/framework/BaseInstanceForm.h"

#include "core/InterfacedObject.h"

class TFormClassAdapter : public TInterfacedObject, public virtual IInstanceFormAdapter {
public:
    explicit TFormClassAdapter(const TFormClass& iClass)
        : fClass(iClass)
        , fBase(CreateFormAdapter(iClass))
    {
    }

    QString GetClassID() override { return fBase->GetClassID(); }
    QString GetClassDescription() override { return fBase->GetClassDescription(); }
    QString GetClassTypeDescription() override
    {
        for (const TFormClass* c = &fClass; c; c = c->Parent)
            if (!c->TypeDescription.isEmpty())
                return c->TypeDescription;
        return {};
    }
    QString GetClassCategory() override { return fBase->GetClassCategory(); }
    std::int32_t GetClassPriority() override { return fBase->GetClassPriority(); }
    QString GetClassColor() override { return fBase->GetClassColor(); }
    bool SupportsClassID(const QString& iID) override { return fBase->SupportsClassID(iID); }
    void InitializeClass(const Ref<IInstanceData>& iInstance) override
    {
        fBase->InitializeClass(iInstance);
    }
    Ref<IInterface> CreateInstance(const Ref<IInstanceData>& iInstance) override
    {
        return fBase->CreateInstance(iInstance);
    }

protected:
    const TFormClass& fClass;
    Ref<IInstanceFormAdapter> fBase;
};
