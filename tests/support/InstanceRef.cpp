/*
 * Defines the wrapper's special members where IInstanceData is complete; defaulting them in the
 * class would force its users to include it.
 */
#include "support/InstanceRef.h"

#include "core/InstanceDataIntf.h"

TInstanceRef::TInstanceRef() = default;

TInstanceRef::TInstanceRef(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
}

TInstanceRef::TInstanceRef(const TInstanceRef& iOther) = default;

TInstanceRef& TInstanceRef::operator=(const TInstanceRef& iOther) = default;

TInstanceRef::~TInstanceRef() = default;
