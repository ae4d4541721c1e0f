#include "core/InstanceAccess.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"

Ref<IFactory> InstanceFactory(const Ref<IInstanceData>& iInstance)
{
    return iInstance ? iInstance->GetFactory() : Ref<IFactory>();
}

Ref<IConfiguration> InstanceConfig(const Ref<IInstanceData>& iInstance)
{
    return iInstance ? iInstance->GetConfig() : Ref<IConfiguration>();
}

Ref<ISystemLog> InstanceSystemLog(const Ref<IInstanceData>& iInstance)
{
    return iInstance ? iInstance->GetSystemLog() : Ref<ISystemLog>();
}

Ref<IMessageDispatcher> InstanceMessageDispatcher(const Ref<IInstanceData>& iInstance)
{
    return iInstance ? iInstance->GetMessageDispatcher() : Ref<IMessageDispatcher>();
}

TGlobalOptions InstanceOptions(const Ref<IInstanceData>& iInstance)
{
    return iInstance ? iInstance->GetOptions() : TGlobalOptions();
}

void SetInstanceOptions(const Ref<IInstanceData>& iInstance, TGlobalOptions iValue)
{
    if (iInstance)
        iInstance->SetOptions(iValue);
}

TDateTime InstanceNow(const Ref<IInstanceData>& iInstance)
{
    return iInstance ? iInstance->FakeNow() : Now();
}
