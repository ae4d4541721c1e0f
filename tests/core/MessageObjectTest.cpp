// Program objects receiving messages through their queues.

#include "MessagingFixture.h"

#include "core/BaseMessage.h"
#include "core/DefaultMessageQueue.h"
#include "core/UpdateObject.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace messagingtest;
using testsupport::WaitFor;

namespace {

// An object with a default queue that records what it handles and how often it locks.
class TObserver : public TUpdateObject {
public:
    // The attribute gives objects of this class a default queue, the kind served by the shared
    // worker. The static is built once, on the first call, even if several threads call together.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TObserver, TUpdateObject>(
            "TObserver", Attributes(MessageQueueTypeAttribute(mqtDefault)));
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;

    // Written on the worker's thread and read by the test's, hence atomic.
    std::atomic<int> fLockAttempts { 0 };
    // Once true it stays true, so one handler that ran without the object's lock is enough to be
    // noticed at the end.
    std::atomic<bool> fLockedFromOutside { false };
    // Guards the two lists below. It is separate from the object's own update lock, which a test
    // may hold for a while.
    std::mutex fLock;
    QStringList fHandled;
    QList<bool> fLastFlags;

    QStringList Handled()
    {
        std::lock_guard guard(fLock);
        return fHandled;
    }
    void StartDeleting() { MarkDeleting(); }
    bool QueueMade() const { return HasMessageQueue(); }

protected:
    bool LockForMessage() override
    {
        // Counted before the attempt, so refused attempts count as well.
        ++fLockAttempts;
        return TUpdateObject::LockForMessage();
    }
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override
    {
        // While a handler runs, the object's lock is held: another thread cannot take it.
        bool taken = true;
        // The attempt has to come from another thread, because the thread that runs the handler is
        // the one holding the lock. A timeout of 0 makes it a single try, and the join keeps the
        // captured locals alive until the result is in.
        std::thread([&] {
            taken = BeginUpdateWithTimeout(0);
            if (taken)
                EndUpdate();
        }).join();
        fLockedFromOutside = fLockedFromOutside || taken;
        std::lock_guard guard(fLock);
        fHandled.append(iMessage->GetInfo());
    }
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override
    {
        TUpdateObject::HandleMessageEx(iMessage, iRemaining, iIsLast);
        std::lock_guard guard(fLock);
        fLastFlags.append(iIsLast);
    }
};

// Declares no queue type of its own; in these tests it just sends out its changes.
class TSubject : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TSubject, TUpdateObject>("TSubject");
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;
};

class MessageObjectTest : public ::testing::Test {
protected:
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    TMessageDispatcher& Dispatcher() { return fInstance.fDispatcher; }

    // Waits until the shared worker has served everything posted before this call.
    bool DrainWorker()
    {
        // The marker's queue is served by the same worker and gets its message last, so once its
        // handler has run, the worker is past everything posted earlier. The result is false if
        // that does not happen within the wait.
        TDefaultMessageQueue marker(Instance(), "TMarker", false);
        std::atomic<bool> seen { false };
        marker.SetOnMessage([&](const Ref<IBaseMessage>&) { seen = true; });
        Dispatcher().PostMessage(marker.GetHandle(), TBaseMessage::New(0, "MARK"));
        return WaitFor([&] { return seen.load(); });
    }

    TMessagingInstance fInstance;
};

TEST_F(MessageObjectTest, ObserverReceivesItsSubjectsChangeThroughItsQueue)
{
    Ref<TObserver> observer(NewObject<TObserver>(Instance()));
    Ref<TSubject> subject(NewObject<TSubject>(Instance()));
    subject->AddObserver(observer->GetMessageHandle());
    subject->Invalidate();
    ASSERT_TRUE(WaitFor([&] { return observer->Handled().size() == 1; }));
    // The message shows the object number as 16 upper-case hex digits: 26 would read
    // 000000000000001A.
    const QString id = QStringLiteral("%1")
                           .arg(static_cast<quint64>(subject->GetObjectID()), 16, 16, QChar('0'))
                           .toUpper();
    EXPECT_EQ(observer->Handled().front(), "CHANGE " + id + " 08000000");
    EXPECT_FALSE(observer->fLockedFromOutside.load());
    std::lock_guard guard(observer->fLock);
    // Nothing else waited in the queue, so the one message was also the last of its batch.
    EXPECT_EQ(observer->fLastFlags, QList<bool> { true });
}

TEST_F(MessageObjectTest, HandlerWaitsForTheObjectsLockRetryingEvery100ms)
{
    Ref<TObserver> observer(NewObject<TObserver>(Instance()));
    observer->BeginUpdate();
    Dispatcher().PostMessage(observer->GetMessageHandle(), TBaseMessage::New(1, "PING"));
    // the worker keeps trying while this thread holds the lock
    EXPECT_TRUE(WaitFor([&] { return observer->fLockAttempts.load() >= 3; }));
    EXPECT_TRUE(observer->Handled().isEmpty());
    observer->EndUpdate();
    ASSERT_TRUE(WaitFor([&] { return observer->Handled().size() == 1; }));
    EXPECT_EQ(observer->Handled().front(), "PING 0000000000000001");
}

TEST_F(MessageObjectTest, ObjectBeingDeletedTakesNoMessagesAndNeverLocksForThem)
{
    Ref<TObserver> observer(NewObject<TObserver>(Instance()));
    observer->StartDeleting();
    for (int i = 0; i < 3; ++i)
        Dispatcher().PostMessage(observer->GetMessageHandle(), TBaseMessage::New(1, "PING"));
    // That nothing was handled can be checked only after the worker has gone past the three
    // messages, so it is drained first.
    ASSERT_TRUE(DrainWorker());
    EXPECT_TRUE(observer->Handled().isEmpty());
    // The messages are dropped before any attempt to lock, so an object under deletion does not
    // hold up the shared worker.
    EXPECT_EQ(observer->fLockAttempts.load(), 0);
}

// Most objects never get a message: the queue is made when its handle is first asked for,
// on whichever thread asks, and serves the same handle from then on.
TEST_F(MessageObjectTest, TheQueueIsMadeWhenItsHandleIsFirstAskedFor)
{
    Ref<TObserver> observer(NewObject<TObserver>(Instance()));
    EXPECT_FALSE(observer->QueueMade());
    TMessageHandle handles[4] {};
    std::vector<std::thread> askers;
    // Each thread writes its own array element, so the array needs no lock; the joins below make
    // the values visible here.
    for (TMessageHandle& handle : handles)
        askers.emplace_back([&] { handle = observer->GetMessageHandle(); });
    for (std::thread& asker : askers)
        asker.join();
    EXPECT_TRUE(observer->QueueMade());
    for (TMessageHandle handle : handles)
        EXPECT_EQ(handle, handles[0]) << "one queue for all who asked";
    EXPECT_TRUE(Dispatcher().PostMessage(handles[0], TBaseMessage::New(1, "PING")));
    ASSERT_TRUE(WaitFor([&] { return observer->Handled().size() == 1; }));
}

TEST_F(MessageObjectTest, FreeingAnObjectUnregistersItsQueue)
{
    // Kept outside the block so that it can be tried after its object is gone.
    TMessageHandle handle;
    {
        Ref<TObserver> observer(NewObject<TObserver>(Instance()));
        handle = observer->GetMessageHandle();
        EXPECT_TRUE(Dispatcher().PostMessage(handle, TBaseMessage::New(1, "PING")));
    }
    // The queue went away with its object, so the handle is refused.
    EXPECT_FALSE(Dispatcher().PostMessage(handle, TBaseMessage::New(1, "PING")));
    // The first PING may or may not have been handled before the object went. Either way the
    // worker must still be running and serving other queues.
    EXPECT_TRUE(DrainWorker());
}

} // namespace
