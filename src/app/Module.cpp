#include "app/Module.h"

#include "app/ModuleAttributes.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/StringsIntf.h"
#include "core/InstanceDataIntf.h"

const TClassInfo& TModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TModule, TUpdateObject>("TModule");
    return sInfo;
}

TModule::TModule(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
}

HRESULT TModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

Ref<IStrings> TModule::GetCommandList()
{
    return CreateStrings();
}

namespace {

Ref<IFactoryClass> AdapterOf(const TClassInfo& iClass)
{
    if (auto create = iClass.Operations().CreateAdapter)
        return create(iClass);
    return TInstanceObject::CreateAdapter(iClass);
}

} // namespace

void TModule::InitializeClasses()
{
    Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : Ref<IFactory>();
    if (!factory)
        return;
    for (const auto& attribute : ClassType().Attributes()) {
        if (auto provides = dynamic_cast<const ProvidesClassAttribute*>(attribute.get()))
            factory->RegisterClass(
                provides->fGUID, AdapterOf(*provides->fFactoryClassType), provides->fPriority);
        else if (auto form = dynamic_cast<const ProvidesFormAttribute*>(attribute.get()))
            factory->RegisterClass(
                form->fGUID, AdapterOf(*form->fFactoryClassType), form->fPriority);
    }
}

void TModule::Initialize() { }

void TModule::Finalize()
{
    // A module with a queue of its own hears no message once it lets go of the instance:
    // the queue's thread ends (finishing the message in hand) before the instance goes.
    FreeMessageQueue();
    fInstance = nullptr;
}
