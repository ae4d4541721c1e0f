#pragma once

// A message queue served on the main thread by the Qt event loop, for owners that touch
// windows. Notify posts a wake-up event to a small receiver object that lives on the main
// thread; the receiver hands messages on one at a time and returns to the event loop
// whenever a further wake-up is waiting, so other window work takes turns with a long
// queue. With polling on, a one-second timer also serves the queue, covering wake-ups that
// got lost. The queue may be created and freed on any thread; freeing it from another
// thread waits while the main thread is inside it.

#include "core/MessageQueue.h"

#include <QEvent>

class TMessageQueueReceiver;

class TVCLMessageQueue : public TMessageQueue {
public:
    // iPolling: the instance option "MessageQueuePolling" (section "Options" of category
    // "Quorvane"), read by the caller from the configuration store.
    TVCLMessageQueue(const Ref<IInstanceData>& iInstance, const QString& iOwnerClassName,
        bool iCatchAll, bool iPolling = false);
    ~TVCLMessageQueue() override;

    // The type of the wake-up events posted to the main thread.
    static QEvent::Type WakeUpEventType();

protected:
    void Notify() override;
    void Shutdown() override;
    QString QueueClassName() const override { return QStringLiteral("TVCLMessageQueue"); }

private:
    friend class TMessageQueueReceiver;
    // Main thread: the receiver's handler for wake-ups and timer ticks.
    void ProcessPending();

    TMessageQueueReceiver* fWND = nullptr;
};
