#pragma once

// Starts or ends a queue's observation of an object when the object is observable;
// nothing without a queue or an object. Main thread.

#include "core/Interface.h"

class TMessageQueue;

void ObserveWithQueue(TMessageQueue* iQueue, const Ref<IInterface>& iObject, bool iOn);
