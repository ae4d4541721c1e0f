#pragma once

// The default message queue, served by the one shared worker thread "DispatchThread".
//
// Objects that need no thread of their own cost none: every default queue puts itself on
// the worker's pending list once per Notify, and the worker hands on one message per entry,
// across all default queues in arrival order. The worker starts with the first default
// queue and ends when the program ends. Freeing a default queue waits while the worker is
// inside it; a queue must not be freed from its own handler.

#include "core/MessageQueue.h"

class TDefaultMessageQueue : public TMessageQueue {
public:
    TDefaultMessageQueue(
        const Ref<IInstanceData>& iInstance, const QString& iOwnerClassName, bool iCatchAll);
    ~TDefaultMessageQueue() override;

    // Whether the calling thread is the shared worker.
    static bool IsWorkerThread();

protected:
    void Notify() override;
    void Shutdown() override;
    QString QueueClassName() const override { return QStringLiteral("TDefaultMessageQueue"); }

private:
    friend struct TDispatchWorker;
};
