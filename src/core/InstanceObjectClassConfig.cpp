/*
 * Picks the queue kind and the reference-counting switch out of the attributes handed to it, after
 * the base config has seen each one; other attributes leave both fields as they are.
 */
#include "core/InstanceObjectClassConfig.h"

#include "core/InstanceObject.h"

TInstanceObjectClassConfig::TInstanceObjectClassConfig(const TClassInfo& iClass)
    : TDefaultClassConfig(iClass)
{
}

void TInstanceObjectClassConfig::ProcessAttribute(const TCustomAttribute& iAttribute)
{
    TDefaultClassConfig::ProcessAttribute(iAttribute);
    if (auto queueType = dynamic_cast<const MessageQueueTypeAttribute*>(&iAttribute))
        MessageQueueType = queueType->fValue;
    else if (auto refCounted = dynamic_cast<const IsRefCountedAttribute*>(&iAttribute))
        IsRefCounted = refCounted->fValue;
}
