#include "core/ThreadMessageQueue.h"

#include <QDebug>

TThreadMessageQueue::TThreadMessageQueue(const Ref<IInstanceData>& iInstance,
    const QString& iOwnerClassName, bool iCatchAll, TThreadPriority iPriority)
    : TMessageQueue(iInstance, iOwnerClassName, iCatchAll)
{
    // The body holds its thread, not the queue's field: a queue freed from its own handler
    // leaves the thread able to see that it was told to end.
    TMessageQueue* queue = this;
    fThread = std::make_unique<TSimpleThread>(
        true,
        [queue] {
            TSimpleThread* thread = TSimpleThread::Current();
            while (!thread->Terminated()) {
                while (!thread->Terminated() && queue->ProcessOne(true)) { }
                thread->WaitForEvent(10000);
            }
        },
        QStringLiteral("MessageThread %1").arg(iOwnerClassName));
    fThread->SetPriority(iPriority);
    Open();
    fThread->Start();
}

TThreadMessageQueue::~TThreadMessageQueue()
{
    Close();
}

void TThreadMessageQueue::Notify()
{
    fThread->SignalEvent();
}

void TThreadMessageQueue::Shutdown()
{
    if (!fThread)
        return;
    if (fThread->IsCurrentThread()) {
        qWarning().noquote() << "The message thread of" << OwnerClassName()
                             << "freed its own queue";
        fThread.release()->FreeOnExit(); // it ends and frees itself after the handler returns
        return;
    }
    fThread.reset(); // tells the thread to end, wakes it and waits for it
}
