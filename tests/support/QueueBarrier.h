#pragma once

// Waits until objects' message queues have handled every message posted to them before.
// A message whose data is a token goes through each queue in turn; a queue lets a message
// go once its handler returned, and the token ends with the message. Passing the queues
// along a chain of notifications (an audio source, its source control, the player) in
// that order leaves every notification of the chain delivered, however slowly the
// queues' threads run.

#include "support/Gate.h"

#include "core/InterfacedObject.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateObjectIntf.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace testsupport {

class TQueueBarrierToken : public TInterfacedObject {
public:
    explicit TQueueBarrierToken(std::shared_ptr<::TGate> iPassed)
        : fPassed(std::move(iPassed))
    {
    }
    ~TQueueBarrierToken() override { fPassed->Open(); }

private:
    std::shared_ptr<::TGate> fPassed;
};

// Whether the queue of iHandle handled what was posted to it before this call, within 20 s.
inline bool PassQueue(const Ref<IMessageDispatcher>& iDispatcher, TMessageHandle iHandle)
{
    auto passed = std::make_shared<::TGate>();
    {
        Ref<IInterface> token(static_cast<IInterface*>(new TQueueBarrierToken(passed)));
        if (!iDispatcher->PostMessage(
                iHandle, NewMessage(0, QStringLiteral("QUEUE_BARRIER"), {}, token)))
            return false;
    }
    return passed->Wait();
}

// PassQueue for the queue of each object, in order; null objects are skipped, and one
// without a queue of its own fails.
inline bool PassQueues(
    const Ref<IMessageDispatcher>& iDispatcher, std::initializer_list<Ref<IInterface>> iObjects)
{
    for (const Ref<IInterface>& object : iObjects) {
        if (!object)
            continue;
        const Ref<IUpdateObject> updatable = Supports<IUpdateObject>(object);
        if (!updatable || !PassQueue(iDispatcher, updatable->GetMessageHandle()))
            return false;
    }
    return true;
}

} // namespace testsupport
