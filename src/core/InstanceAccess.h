#pragma once

// The instance's most used getters, for the units that need nothing else of it. Each
// answers what the instance's operation of the same name answers, and an empty result when
// there is no instance (InstanceNow: the local clock). A unit that calls these alone does
// not include core/InstanceDataIntf.h, so a change of the instance's interface does not
// recompile it; a unit that needs more of the instance includes that header.

#include "core/DateTimeRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Interface.h"

class IConfiguration;
class IFactory;
class IInstanceData;
class IMessageDispatcher;
class ISystemLog;

Ref<IFactory> InstanceFactory(const Ref<IInstanceData>& iInstance);
Ref<IConfiguration> InstanceConfig(const Ref<IInstanceData>& iInstance);
Ref<ISystemLog> InstanceSystemLog(const Ref<IInstanceData>& iInstance);
Ref<IMessageDispatcher> InstanceMessageDispatcher(const Ref<IInstanceData>& iInstance);
TGlobalOptions InstanceOptions(const Ref<IInstanceData>& iInstance);
// Does nothing without an instance.
void SetInstanceOptions(const Ref<IInstanceData>& iInstance, TGlobalOptions iValue);
// The instance's FakeNow: the local clock plus the time correction.
TDateTime InstanceNow(const Ref<IInstanceData>& iInstance);
