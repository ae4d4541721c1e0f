/*
 * Switches a queue's observation of an object on or off, and quietly does nothing when the object
 * lacks IObservable.
 */
#include "gui/editors/QueueObserving.h"

#include "core/MessageQueue.h"
#include "core/UpdateObjectIntf.h"

void ObserveWithQueue(TMessageQueue* iQueue, const Ref<IInterface>& iObject, bool iOn)
{
    if (!iQueue || !iObject)
        return;
    const Ref<IObservable> observable = Supports<IObservable>(iObject);
    if (!observable)
        return;
    if (iOn)
        iQueue->BeginObserve(observable);
    else
        iQueue->EndObserve(observable);
}
