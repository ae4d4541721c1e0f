/*
 * Checks the three kinds of message queue: the default one served by a shared worker, one with a
 * thread of its own, and one served by the main thread's event loop. Posts go through the
 * fixture's dispatcher to a queue's handle, and the queue calls its plain handler and then its
 * extended one. Where a test needs several messages waiting at once, a blocker queue holds the
 * shared worker inside a handler until a gate opens. The last test covers the thread that runs a
 * single procedure.
 */
#include "MessagingFixture.h"

#include "core/AsyncThread.h"
#include "core/BaseMessage.h"
#include "core/BugReport.h"
#include "core/DefaultMessageQueue.h"
#include "core/QuorvaneTypes.h"
#include "core/ThreadMessageQueue.h"
#include "core/ThreadNameRegistry.h"
#include "core/VCLMessageQueue.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <memory>
#include <stdexcept>
#include <thread>

#include <pthread.h>

using namespace messagingtest;
using testsupport::WaitFor;

namespace {

// One call of the extended handler: the message, how many still wait behind it, and whether it
// ends a batch.
struct TDelivery {
    QString info;
    std::int32_t remaining;
    bool isLast;
};

// Records what a queue hands on: the plain handler's messages and the extended handler's.
struct TSink {
    std::mutex fLock;
    QStringList fPlain;
    QList<TDelivery> fEx;
    QString fThreadName;
    QString fSystemName;
    std::thread::id fThreadID;

    // Sets both handlers. They run on the queue's thread and capture this sink, so it has to stay
    // in place while messages are being served.
    void Attach(TMessageQueue& iQueue)
    {
        iQueue.SetOnMessage([this](const Ref<IBaseMessage>& m) {
            std::lock_guard guard(fLock);
            fPlain.append(m->GetInfo());
            fThreadName = TThreadNameRegistry::Name(TThreadNameRegistry::CurrentThreadID());
            fThreadID = std::this_thread::get_id();
            // Linux names hold 15 characters and a closing zero, so this buffer is large enough
            // and the call does not fail for lack of room.
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            fSystemName = QString::fromUtf8(name);
        });
        iQueue.SetOnMessageEx([this](const Ref<IBaseMessage>& m, std::int32_t r, bool last) {
            std::lock_guard guard(fLock);
            fEx.append({ m->GetInfo(), r, last });
        });
    }
    // Counts the extended handler's calls. That handler runs after the plain one, so once this
    // reaches n, the plain handler's records of those n messages are there too.
    qsizetype Count()
    {
        std::lock_guard guard(fLock);
        return fEx.size();
    }
};

Ref<IBaseMessage> Msg(int iValue, const char* iType = "TEST")
{
    return TBaseMessage::New(1, iType, { QVariant(iValue) });
}

class MessageQueueTest : public ::testing::Test {
protected:
    // Keeps the shared worker inside a handler until the gate opens, so that messages
    // posted meanwhile all wait in their queues at once.
    void HoldWorker()
    {
        fBlocker = std::make_unique<TDefaultMessageQueue>(&fInstance, "TBlocker", false);
        fBlocker->SetOnMessage([this](const Ref<IBaseMessage>&) { fGate.Wait(); });
        fDispatcher().PostMessage(fBlocker->GetHandle(), Msg(0));
        // Waits until the worker is really inside the blocker's handler. Messages posted earlier
        // than that could be taken one by one, and the expected counts would not hold.
        ASSERT_TRUE(fGate.WaitEntered());
    }
    void ReleaseWorker() { fGate.Open(); }

    TMessageDispatcher& fDispatcher() { return fInstance.fDispatcher; }

    // Members are destroyed in reverse order, so the blocker queue goes first, while the gate its
    // handler uses and the instance it is registered with still exist.
    TMessagingInstance fInstance;
    TGate fGate;
    std::unique_ptr<TDefaultMessageQueue> fBlocker;
};

TEST_F(MessageQueueTest, DefaultQueueHandsOnInOrderWithRemainingCounts)
{
    TDefaultMessageQueue queue(&fInstance, "TOwner", false);
    TSink sink;
    sink.Attach(queue);
    // With the worker held, all three messages wait together, which makes the counts certain: 2, 1
    // and 0 remain behind them. Without it the worker could serve the first before the second is
    // posted.
    HoldWorker();
    for (int i = 1; i <= 3; ++i)
        fDispatcher().PostMessage(queue.GetHandle(), Msg(i));
    ReleaseWorker();
    ASSERT_TRUE(WaitFor([&] { return sink.Count() == 3; }));
    std::lock_guard guard(sink.fLock);
    EXPECT_EQ(sink.fPlain,
        (QStringList { "TEST 0000000000000001 00000001", "TEST 0000000000000001 00000002",
            "TEST 0000000000000001 00000003" }));
    EXPECT_EQ(sink.fEx[0].remaining, 2);
    EXPECT_EQ(sink.fEx[1].remaining, 1);
    EXPECT_EQ(sink.fEx[2].remaining, 0);
    EXPECT_FALSE(sink.fEx[0].isLast);
    EXPECT_FALSE(sink.fEx[1].isLast);
    EXPECT_TRUE(sink.fEx[2].isLast);
    EXPECT_EQ(sink.fThreadName, "DispatchThread");
}

TEST_F(MessageQueueTest, ALongBurstEndsABatchAfterAThousandMessages)
{
    TDefaultMessageQueue queue(&fInstance, "TOwner", false);
    TSink sink;
    sink.Attach(queue);
    HoldWorker();
    for (int i = 0; i < 1500; ++i)
        fDispatcher().PostMessage(queue.GetHandle(), Msg(i));
    ReleaseWorker();
    ASSERT_TRUE(WaitFor([&] { return sink.Count() == 1500; }));
    std::lock_guard guard(sink.fLock);
    QList<int> lastOnes;
    for (int i = 0; i < 1500; ++i)
        if (sink.fEx[i].isLast)
            lastOnes.append(i);
    // The first batch ends at its thousandth message, index 999, although 500 still wait; the
    // second ends with the queue empty at index 1499. The remaining count runs on across the
    // break, from 500 to 499.
    EXPECT_EQ(lastOnes, (QList<int> { 999, 1499 }));
    EXPECT_EQ(sink.fEx[999].remaining, 500);
    EXPECT_EQ(sink.fEx[1000].remaining, 499);
}

// The hook is a plain function and cannot capture a test's locals, so its records go into this
// global, which the test clears before use.
QStringList gBugReports;

// Stands in for saving a report: the file name given back and the true result lead to the log line
// that names bugreport.txt.
bool RecordBugReport(const QString& iReason, QString& oFileName)
{
    gBugReports.append(iReason);
    oFileName = QStringLiteral("bugreport.txt");
    return true;
}

TEST_F(MessageQueueTest, HandlerExceptionsAreReportedAndTheQueueGoesOn)
{
    // In debug mode a fault saves a bug report; a message meant for the user does not.
    gBugReports.clear();
    SetBugReportHook(&RecordBugReport);
    fInstance.fOptions = { goDebugMode };
    TDefaultMessageQueue queue(&fInstance, "TOwner", false);
    TSink sink;
    sink.Attach(queue);
    // Replaces the plain handler that Attach has set, so the sink's plain list stays empty here.
    // The extended handler remains the sink's.
    queue.SetOnMessage([](const Ref<IBaseMessage>& m) {
        const int v = m->GetData(0).toInt();
        if (v == 1)
            throw std::runtime_error("boom");
        if (v == 2)
            throw EMessage("Playlist not found");
    });
    for (int i = 1; i <= 3; ++i)
        fDispatcher().PostMessage(queue.GetHandle(), Msg(i));
    // A message whose plain handler throws does not go on to the extended handler, so of the three
    // messages one is counted.
    ASSERT_TRUE(
        WaitFor([&] { return sink.Count() == 1; })); // only the third reaches the second handler
    // The fault gives two lines, the exception with its message and queue owner and then the saved
    // report. EMessage gives one line with just its own text. The order follows the order of
    // posting.
    EXPECT_TRUE(WaitFor([&] { return fInstance.fLog.Entries().size() == 3; }));
    EXPECT_EQ(fInstance.fLog.Lines(),
        (QStringList { "1 Exception in passing TEST 0000000000000001 00000001 to TOwner: boom",
            "1 Bug report saved as bugreport.txt", "1 Playlist not found" }));
    std::lock_guard guard(sink.fLock);
    EXPECT_EQ(sink.fEx[0].info, "TEST 0000000000000001 00000003");
    // The hook is set for the whole process and would otherwise stay in force for later tests.
    SetBugReportHook(nullptr);
    EXPECT_EQ(gBugReports,
        QStringList { "Exception in passing TEST 0000000000000001 00000001 to TOwner: boom" });
}

TEST_F(MessageQueueTest, FreeingAQueueReleasesWaitingMessagesWithoutHandlingThem)
{
    // Counts destroyed messages. The counter is atomic because the last reference may be dropped
    // on the worker's thread.
    struct TCounted : TBaseMessage {
        std::atomic<int>* fFreed;
        TCounted(std::atomic<int>* iFreed)
            : TBaseMessage(1, "X")
            , fFreed(iFreed)
        {
        }
        ~TCounted() override { ++*fFreed; }
    };
    std::atomic<int> freed { 0 };
    std::atomic<int> handled { 0 };
    auto queue = std::make_unique<TDefaultMessageQueue>(&fInstance, "TOwner", false);
    queue->SetOnMessage([&](const Ref<IBaseMessage>&) { ++handled; });
    // Taken now, because the queue can no longer be asked for it after the reset.
    const TMessageHandle handle = queue->GetHandle();
    HoldWorker();
    for (int i = 0; i < 3; ++i)
        fDispatcher().PostMessage(handle, Ref<IBaseMessage>(new TCounted(&freed)));
    // The worker is still held in the blocker, so the three messages are certainly waiting.
    // Freeing the queue must release them on this thread, before the worker moves again.
    queue.reset();
    EXPECT_EQ(freed.load(), 3);
    EXPECT_FALSE(fDispatcher().PostMessage(handle, Msg(1)));
    ReleaseWorker();
    // the worker finds nothing of the freed queue; another queue still works afterwards
    TDefaultMessageQueue other(&fInstance, "TOther", false);
    TSink sink;
    sink.Attach(other);
    fDispatcher().PostMessage(other.GetHandle(), Msg(1));
    ASSERT_TRUE(WaitFor([&] { return sink.Count() == 1; }));
    // Checked after the other queue was served, so the worker had its chance to run something of
    // the freed queue and did not.
    EXPECT_EQ(handled.load(), 0);
}

TEST_F(MessageQueueTest, ThreadQueueRunsOnItsOwnNamedThread)
{
    // Declared outside the block so that it outlives the queue and its thread.
    TSink sink;
    {
        TThreadMessageQueue queue(&fInstance, "TPlaybackControl", false, tpLower);
        sink.Attach(queue);
        for (int i = 0; i < 3; ++i)
            fDispatcher().PostMessage(queue.GetHandle(), Msg(i));
        ASSERT_TRUE(WaitFor([&] { return sink.Count() == 3; }));
        // the system keeps 15 characters of the name; our registry keeps all of it
        std::lock_guard guard(sink.fLock);
        // The full name has the owner behind it. The system's name is that text cut at 15
        // characters: "MessageThread" has 13, the space is one more, and the T of the owner is the
        // fifteenth.
        EXPECT_EQ(sink.fThreadName, "MessageThread TPlaybackControl");
        EXPECT_EQ(sink.fSystemName, "MessageThread T");
    }
    std::lock_guard guard(sink.fLock);
    EXPECT_NE(sink.fThreadID, std::this_thread::get_id());
}

TEST_F(MessageQueueTest, QueueFreedFromItsOwnHandlerStopsSafely)
{
    // A bare pointer, because the handler itself deletes the queue and no owner may do it a second
    // time.
    auto* queue = new TThreadMessageQueue(&fInstance, "TSelfFreeing", false);
    std::atomic<bool> done { false };
    queue->SetOnMessage([&](const Ref<IBaseMessage>&) {
        // This runs on the queue's own thread, and a thread cannot wait for itself to end, so the
        // destructor has to finish without joining it.
        delete queue;
        done = true;
    });
    fDispatcher().PostMessage(queue->GetHandle(), Msg(1));
    EXPECT_TRUE(WaitFor([&] { return done.load(); }));
}

TEST_F(MessageQueueTest, CatchAllQueueReceivesEveryBroadcast)
{
    TDefaultMessageQueue all(&fInstance, "TAll", true);
    TDefaultMessageQueue subscriber(&fInstance, "TSub", false);
    TDefaultMessageQueue bystander(&fInstance, "TBy", false);
    TSink sAll, sSub, sBy;
    sAll.Attach(all);
    sSub.Attach(subscriber);
    sBy.Attach(bystander);
    subscriber.SubscribeToMessage("INSTANCE_CHANGE");
    fDispatcher().BroadcastMessage(Msg(1, "INSTANCE_CHANGE"));
    fDispatcher().BroadcastMessage(Msg(2, "OTHER"));
    // The catch-all queue gets both broadcasts without subscribing; the subscriber gets the one
    // type it asked for.
    ASSERT_TRUE(WaitFor([&] { return sAll.Count() == 2 && sSub.Count() == 1; }));
    // the bystander's queue would have been served by now, after the others on the same worker
    TSink sAfter;
    TDefaultMessageQueue after(&fInstance, "TAfter", false);
    sAfter.Attach(after);
    // Posted after the broadcasts and served by the same worker, so its arrival marks the point
    // from which a count of zero for the bystander means something.
    fDispatcher().PostMessage(after.GetHandle(), Msg(3));
    ASSERT_TRUE(WaitFor([&] { return sAfter.Count() == 1; }));
    EXPECT_EQ(sBy.Count(), 0);
    EXPECT_EQ(sSub.Count(), 1);
}

QCoreApplication& App()
{
    return testsupport::Application();
}

TEST_F(MessageQueueTest, MainThreadQueueDeliversOnTheMainThread)
{
    // The queue is served through Qt's event loop, so an application object has to exist before
    // the queue is made.
    App();
    TVCLMessageQueue queue(&fInstance, "TMainForm", false);
    TSink sink;
    sink.Attach(queue);
    std::thread poster([&] {
        for (int i = 1; i <= 3; ++i)
            fDispatcher().PostMessage(queue.GetHandle(), Msg(i));
    });
    // After the join all three messages are posted, but this thread has not processed events yet,
    // so the count must still be zero.
    poster.join();
    EXPECT_EQ(sink.Count(), 0); // nothing runs before the main loop does
    ASSERT_TRUE(WaitFor([&] {
        // The wait itself runs the event loop. Without this call nothing would be delivered, since
        // the thread that waits is the one that has to serve the queue.
        QCoreApplication::processEvents();
        return sink.Count() == 3;
    }));
    std::lock_guard guard(sink.fLock);
    EXPECT_EQ(sink.fThreadID, std::this_thread::get_id());
    EXPECT_TRUE(sink.fEx[2].isLast);
    EXPECT_EQ(sink.fPlain.first(), "TEST 0000000000000001 00000001");
}

TEST_F(MessageQueueTest, PollingServesAMainThreadQueueWhoseWakeUpWasLost)
{
    App();
    // The last argument turns polling on, which lets the queue be served without a wake-up event.
    TVCLMessageQueue queue(&fInstance, "TMainForm", false, true);
    TSink sink;
    sink.Attach(queue);
    fDispatcher().PostMessage(queue.GetHandle(), Msg(1));
    // Removes the pending wake-up events of all receivers, as the null receiver asks for. The
    // message stays in the queue, and polling alone can now find it.
    QCoreApplication::removePostedEvents(nullptr, TVCLMessageQueue::WakeUpEventType());
    EXPECT_TRUE(WaitFor(
        [&] {
            QCoreApplication::processEvents();
            return sink.Count() == 1;
        },
        std::chrono::seconds(5)));
}

TEST_F(MessageQueueTest, MainThreadQueueFreedOnAnotherThreadStopsServing)
{
    App();
    std::atomic<int> handled { 0 };
    auto queue = std::make_unique<TVCLMessageQueue>(&fInstance, "TMainForm", false, true);
    queue->SetOnMessage([&](const Ref<IBaseMessage>&) { ++handled; });
    fDispatcher().PostMessage(queue->GetHandle(), Msg(1));
    // The queue goes away on another thread while its message waits and the main loop has not run
    // since the post. The join makes sure it is gone before events are processed.
    std::thread([&] { queue.reset(); }).join();
    // Several rounds give a leftover wake-up or polling timer the chance to run the handler, which
    // must not happen.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(handled.load(), 0);
}

TEST(AsyncThreadTest, RunsTheProcedureOnANamedThreadThatGoesAway)
{
    // Zero means that the procedure has not got this far. The name is stored before the id, so a
    // non-zero id also tells that the name is ready.
    std::atomic<std::int64_t> id { 0 };
    std::atomic<bool> release { false };
    QString name;
    std::mutex lock;
    TAsyncThread::Run(
        [&] {
            {
                std::lock_guard guard(lock);
                name = TThreadNameRegistry::Name(TThreadNameRegistry::CurrentThreadID());
            }
            id = TThreadNameRegistry::CurrentThreadID();
            // Keeps the thread alive until the test has looked its name up from outside; the ten
            // seconds end it even if the release does not come.
            WaitFor([&] { return release.load(); }, std::chrono::seconds(10));
        },
        "ActionList ExecuteAsync");
    ASSERT_TRUE(WaitFor([&] { return id.load() != 0; }));
    {
        std::lock_guard guard(lock);
        EXPECT_EQ(name, "ActionList ExecuteAsync");
    }
    EXPECT_EQ(TThreadNameRegistry::Name(id.load()), "ActionList ExecuteAsync");
    release = true;
    // The end of the thread must take its entry out of the registry, after which the lookup of the
    // same id gives an empty name.
    EXPECT_TRUE(WaitFor([&] { return TThreadNameRegistry::Name(id.load()).isEmpty(); }));
}

} // namespace
