#include "core/InstanceObjectClassConfig.h"

#include "core/InstanceObject.h"

TInstanceObjectClassConfig::TInstanceObjectClassConfig(const TClassInfo& iClass)
    : TDefaultClassConfig(iClass)
{
}

void TInstanceObjectClassConfig::ProcessAttribute(const TCustomAttribute& iAttribute)
{
    TDefaultClassConfig::ProcessAttribute(iAttribute);
    if (auto a = dynamic_cast<const MessageQueueTypeAttribute*>(&iAttribute))
        MessageQueueType = a->fValue;
    else if (auto a = dynamic_cast<const IsRefCountedAttribute*>(&iAttribute))
        IsRefCounted = a->fValue;
}
