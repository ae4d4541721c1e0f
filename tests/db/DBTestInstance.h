#pragma once

// A central instance for the database tests: the stand-in with the real dispatcher,
// freed with its last reference.

#include "core/InstanceDataIntf.h"
#include "core/InterfacedObject.h"
#include "support/InstanceStub.h"

using TDBTestInstance = TInstanceStub<TMessageDispatcher, TInterfacedObject>;

// The password the tests give the administrator of a new database.
inline const QString kAdminPassword = QStringLiteral("s3cret-Admin");

inline Ref<IInstanceData> NewDBTestInstance()
{
    return (new TDBTestInstance)->Instance();
}
