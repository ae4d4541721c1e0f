#pragma once

// The class config of program objects: adds reference counting and the queue kind.

#include "core/CoreTypes.h"
#include "core/DefaultClassConfig.h"

class TInstanceObjectClassConfig : public TDefaultClassConfig {
public:
    explicit TInstanceObjectClassConfig(const TClassInfo& iClass);

    void ProcessAttribute(const TCustomAttribute& iAttribute) override;

    // False: objects are freed by their owner, never by their last reference.
    bool IsRefCounted = true;
    TMessageQueueType MessageQueueType = mqtNone;
};
