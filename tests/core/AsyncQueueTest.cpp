/*
 * Runs an asynchronous queue against a recording handler and checks what its worker thread
 * delivers: order, re-offers, wake-ups, the end of the thread and its name. Test and worker share
 * one recorder guarded by its mutex. The test holds or refuses a handler call, enqueues, then
 * waits for the record to reach the expected size before comparing.
 */
#include "core/AsyncQueue.h"

#include "core/ThreadNameRegistry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

using testsupport::WaitFor;

namespace {

// Records what the handler sees; the handler can be held at a gate and can refuse values.
struct TRecorder {
    std::mutex Lock;
    std::condition_variable Condition;
    std::vector<int> Seen;
    bool Held = false;
    bool Entered = false;
    int RefuseFirst = 0; // how many offers of the head value to refuse

    void Handle(const int& iItem, bool& ioProcessed)
    {
        std::unique_lock lock(Lock);
        // Recorded before the gate and before any refusal, so Seen counts offers: a held value is
        // already in it and a refused one appears again.
        Seen.push_back(iItem);
        Entered = true;
        Condition.notify_all();
        // The wait gives up the lock, so Snapshot and Release work while the handler is held; the
        // time limit keeps a failed test from hanging the worker for good.
        Condition.wait_for(lock, std::chrono::seconds(20), [this] { return !Held; });
        if (RefuseFirst > 0) {
            --RefuseFirst;
            ioProcessed = false;
        }
    }
    std::vector<int> Snapshot()
    {
        std::lock_guard guard(Lock);
        return Seen;
    }
    void Release()
    {
        {
            std::lock_guard guard(Lock);
            Held = false;
        }
        Condition.notify_all();
    }
    bool WaitEntered()
    {
        std::unique_lock lock(Lock);
        // Entered is never cleared, so this tells only that a first handler call has begun.
        return Condition.wait_for(lock, std::chrono::seconds(10), [this] { return Entered; });
    }
};

// The handler is set before the thread starts and refers to the recorder, which must outlive the
// queue; the tests declare the recorder first, so it is destroyed last.
std::unique_ptr<TAsyncQueue<int>> MakeQueue(
    TRecorder& iRecorder, const QString& iName = QStringLiteral("Test Queue"))
{
    auto queue = std::make_unique<TAsyncQueue<int>>(true, iName);
    queue->SetOnProcessItem([&iRecorder](TAsyncQueue<int>*, const int& iItem, bool& ioProcessed) {
        iRecorder.Handle(iItem, ioProcessed);
    });
    queue->Thread().Start();
    return queue;
}

} // namespace

TEST(AsyncQueueTest, ValuesEnqueuedWhileTheHandlerIsBusyFollowInTheirOrder)
{
    TRecorder recorder;
    recorder.Held = true;
    auto queue = MakeQueue(recorder);
    queue->Enqueue(0);
    // From here the worker is stuck with 0, so 1 to 500 all arrive while it is busy.
    ASSERT_TRUE(recorder.WaitEntered());
    for (int i = 1; i <= 500; ++i)
        queue->Enqueue(i);
    recorder.Release();
    ASSERT_TRUE(WaitFor([&] { return recorder.Snapshot().size() == 501; }));
    std::vector<int> expected(501);
    for (int i = 0; i <= 500; ++i)
        expected[i] = i;
    EXPECT_EQ(recorder.Snapshot(), expected);
    // The last value is recorded inside its handler call, before the worker is done with it, so
    // the count may drop a little later.
    EXPECT_TRUE(WaitFor([&] { return queue->Count() == 0; }));
}

TEST(AsyncQueueTest, ARefusedValueIsOfferedAgainBeforeAnyLaterValue)
{
    TRecorder recorder;
    recorder.RefuseFirst = 1;
    auto queue = MakeQueue(recorder);
    queue->Enqueue(7);
    queue->Enqueue(8);
    // Three offers for two values: 7 is refused, which brings RefuseFirst to 0, then 7 is taken,
    // then 8.
    ASSERT_TRUE(WaitFor([&] { return recorder.Snapshot().size() == 3; }));
    EXPECT_EQ(recorder.Snapshot(), (std::vector<int> { 7, 7, 8 }));
}

TEST(AsyncQueueTest, AnEnqueueWakesAnIdleWorkerAtOnce)
{
    // The idle wait lasts 10 s; a wake-up that was lost would leave the value waiting
    // that long, past WaitFor's limit.
    TRecorder recorder;
    auto queue = MakeQueue(recorder);
    for (int round = 0; round < 20; ++round) {
        queue->Enqueue(round);
        ASSERT_TRUE(WaitFor([&] { return recorder.Snapshot().size() == std::size_t(round + 1); },
            std::chrono::seconds(5)));
    }
}

TEST(AsyncQueueTest, FreeingTheQueueDiscardsWaitingValuesAfterTheCurrentHandlerCall)
{
    TRecorder recorder;
    recorder.Held = true;
    auto queue = MakeQueue(recorder);
    queue->Enqueue(1);
    ASSERT_TRUE(recorder.WaitEntered());
    queue->Enqueue(2);
    queue->Enqueue(3);
    // Freeing tells the thread to end first; the handler call in progress completes.
    queue->Thread().Terminate();
    // Only now, after Terminate: released earlier, the worker could go on to 2 before it was told
    // to end.
    recorder.Release();
    queue.reset();
    EXPECT_EQ(recorder.Snapshot(), (std::vector<int> { 1 }));
}

TEST(AsyncQueueTest, TheWorkerCarriesTheQueueName)
{
    TRecorder recorder;
    auto queue = MakeQueue(recorder, QStringLiteral("Named Test Worker"));
    EXPECT_EQ(queue->Thread().Name(), QStringLiteral("Named Test Worker"));
    std::atomic<std::int64_t> workerID { 0 };
    auto named = std::make_unique<TAsyncQueue<int>>(true, QStringLiteral("Registry Test Worker"));
    named->SetOnProcessItem([&](TAsyncQueue<int>*, const int&, bool&) {
        workerID = TThreadNameRegistry::CurrentThreadID();
    });
    named->Thread().Start();
    named->Enqueue(1);
    // Zero means that the handler has not run yet.
    ASSERT_TRUE(WaitFor([&] { return workerID.load() != 0; }));
    EXPECT_EQ(TThreadNameRegistry::Name(workerID.load()), QStringLiteral("Registry Test Worker"));
}
