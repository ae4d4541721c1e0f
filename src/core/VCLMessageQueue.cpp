#include "core/VCLMessageQueue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <utility>

namespace {
const QEvent::Type kWakeUpEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

QThread* MainThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->thread() : nullptr;
}
} // namespace

// Lives on the main thread and stands for the queue there. fGuard is held while the main
// thread serves the queue, so a queue freed on another thread waits until it has left.
class TMessageQueueReceiver : public QObject {
public:
    explicit TMessageQueueReceiver(TVCLMessageQueue* iQueue)
        : fQueue(iQueue)
    {
    }

    bool event(QEvent* iEvent) override
    {
        if (iEvent->type() == kWakeUpEvent) {
            fPendingWakeUps.fetch_sub(1, std::memory_order_acq_rel);
            Serve();
            return true;
        }
        return QObject::event(iEvent);
    }

    void Serve()
    {
        std::lock_guard guard(fGuard);
        if (!fQueue)
            return;
        ++fServing;
        fQueue->ProcessPending();
        --fServing;
    }

    // The queue is gone: no further serving. Returns whether the receiver can be deleted
    // now (on the main thread and not inside its own handler).
    bool Detach()
    {
        std::lock_guard guard(fGuard);
        fQueue = nullptr;
        if (fTimer)
            fTimer->stop();
        return fServing == 0 && QThread::currentThread() == thread();
    }

    bool WakeUpPending() const { return fPendingWakeUps.load(std::memory_order_acquire) > 0; }

    void PostWakeUp()
    {
        fPendingWakeUps.fetch_add(1, std::memory_order_acq_rel);
        QCoreApplication::postEvent(this, new QEvent(kWakeUpEvent));
    }

    // Main thread: starts the polling timer.
    void StartPolling()
    {
        std::lock_guard guard(fGuard);
        if (!fQueue || fTimer)
            return;
        fTimer = new QTimer(this);
        fTimer->setInterval(1000);
        QObject::connect(fTimer, &QTimer::timeout, this, [this] { Serve(); });
        fTimer->start();
    }

private:
    std::recursive_mutex fGuard;
    TVCLMessageQueue* fQueue;
    int fServing = 0;
    QTimer* fTimer = nullptr;
    std::atomic<int> fPendingWakeUps { 0 };
};

TVCLMessageQueue::TVCLMessageQueue(const Ref<IInstanceData>& iInstance,
    const QString& iOwnerClassName, bool iCatchAll, bool iPolling)
    : TMessageQueue(iInstance, iOwnerClassName, iCatchAll)
{
    fWND = new TMessageQueueReceiver(this);
    if (QThread* main = MainThread(); main && fWND->thread() != main)
        fWND->moveToThread(main);
    Open();
    if (iPolling) {
        TMessageQueueReceiver* receiver = fWND;
        QMetaObject::invokeMethod(
            receiver, [receiver] { receiver->StartPolling(); }, Qt::QueuedConnection);
    }
}

QEvent::Type TVCLMessageQueue::WakeUpEventType()
{
    return kWakeUpEvent;
}

TVCLMessageQueue::~TVCLMessageQueue()
{
    Close();
}

void TVCLMessageQueue::Notify()
{
    fWND->PostWakeUp();
}

void TVCLMessageQueue::Shutdown()
{
    TMessageQueueReceiver* receiver = std::exchange(fWND, nullptr);
    if (!receiver)
        return;
    if (receiver->Detach())
        delete receiver; // also drops its waiting wake-ups
    else if (MainThread())
        receiver->deleteLater();
    // without an application there is no event loop to hand the receiver to; it is left
}

void TVCLMessageQueue::ProcessPending()
{
    TMessageQueueReceiver* receiver = fWND;
    // One message per wake-up while wake-ups wait; the whole queue when none does.
    while (ProcessOne(false)) {
        if (receiver->WakeUpPending())
            break;
    }
}
