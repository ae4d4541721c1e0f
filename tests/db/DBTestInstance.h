#pragma once

// A central instance for the database tests: the stand-in with the real dispatcher,
// freed with its last reference.

#include "core/InterfacedObject.h"
#include "support/InstanceStub.h"

using TDBTestInstance = TInstanceStub<TMessageDispatcher, TInterfacedObject>;

inline Ref<IInstanceData> NewDBTestInstance()
{
    return Ref<IInstanceData>(new TDBTestInstance);
}
