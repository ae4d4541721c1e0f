#pragma once

// A message queue with a thread of its own, named "MessageThread " and the owner's class
// name. The thread hands on every waiting message, then sleeps until the next Notify (or
// at most ten seconds). Freeing the queue ends the thread and waits for it; a queue must
// not be freed from its own thread.

#include "core/MessageQueue.h"
#include "core/SimpleThread.h"

#include <memory>

class TThreadMessageQueue : public TMessageQueue {
public:
    TThreadMessageQueue(const Ref<IInstanceData>& iInstance, const QString& iOwnerClassName,
        bool iCatchAll, TThreadPriority iPriority = tpNormal);
    ~TThreadMessageQueue() override;

    const TSimpleThread* Thread() const { return fThread.get(); }

protected:
    void Notify() override;
    void Shutdown() override;
    QString QueueClassName() const override { return QStringLiteral("TThreadMessageQueue"); }

private:
    std::unique_ptr<TSimpleThread> fThread;
};
