#include "TestInstance.h"

#include "core/Mutex.h"
#include "core/ObserveAdapter.h"
#include "core/UpdateObject.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t NAME_CHANGED = 0x1;
constexpr std::uint32_t LEVEL_CHANGED = 0x2;
constexpr std::uint32_t DEFERRED = 0x10;

class TItem : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TItem, TUpdateObject>("TItem");
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;

    QString GetName() { return ReadField(fName); }
    void SetName(const QString& iValue) { UpdateField(fName, iValue, NAME_CHANGED); }
    double GetLevel() { return ReadField(fLevel); }
    void SetLevel(double iValue) { UpdateFloatField(fLevel, iValue, 0.01, LEVEL_CHANGED); }
    void SetExactLevel(double iValue) { UpdateField(fLevel, iValue, LEVEL_CHANGED); }

    void SetChangeMessage(const QString& iValue) { fChangeMessage = iValue; }
    using TUpdateObject::MarkDeleting;

    int fHandled = 0;

protected:
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override
    {
        TUpdateObject::HandleMessageEx(iMessage, iRemaining, iIsLast);
        ++fHandled;
        fDeferChanged |= DEFERRED;
    }

private:
    QString fName;
    double fLevel = 0;
};

class UpdateObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        fItem = NewObject<TItem>(fInstanceRef);
        fRef = Ref<IUpdateObject>(fItem);
        fHandle = Dispatcher().CreateQueue({}, false);
        fItem->AddObserver(fHandle);
    }

    TTestDispatcher& Dispatcher() { return fInstance->fDispatcher; }
    std::vector<Ref<IBaseMessage>> Posted() { return Dispatcher().Posted(fHandle); }

    TTestInstance* fInstance = new TTestInstance;
    Ref<TTestInstance> fOwner { fInstance };
    const Ref<IInstanceData>& fInstanceRef = fInstance->Instance();
    TItem* fItem = nullptr;
    Ref<IUpdateObject> fRef;
    TMessageHandle fHandle = 0;
};

} // namespace

TEST_F(UpdateObject, NestedUpdatesSendOneChangeWithTheSettersFlag)
{
    int syncCalls = 0;
    std::uint32_t syncChanges = 0;
    fItem->SetOnSyncChange([&](TUpdateObject* iSender, TObjectID iID, const QString& iMessage,
                               std::uint32_t iChanges) {
        ++syncCalls;
        syncChanges = iChanges;
        EXPECT_EQ(iSender, fItem);
        EXPECT_EQ(iID, fItem->GetObjectID());
        EXPECT_EQ(iMessage, "CHANGE");
    });
    const int state = fItem->GetUpdateState();

    fItem->BeginUpdate();
    fItem->BeginUpdate();
    fItem->SetName("Jingle");
    fItem->EndUpdate();
    EXPECT_TRUE(Posted().empty());
    fItem->EndUpdate();

    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->GetMessageType(), "CHANGE");
    EXPECT_EQ(posted[0]->GetSender(), fItem->GetObjectID());
    ASSERT_EQ(posted[0]->GetDataCount(), 1);
    EXPECT_EQ(posted[0]->GetData(0).toInt(), static_cast<int>(NAME_CHANGED));
    EXPECT_EQ(Dispatcher().Broadcast().size(), 1u);
    EXPECT_EQ(syncCalls, 1);
    EXPECT_EQ(syncChanges, NAME_CHANGED);
    EXPECT_EQ(fItem->GetUpdateState(), state + 1);
    EXPECT_EQ(fItem->GetName(), "Jingle");
}

TEST_F(UpdateObject, SetterGivenItsCurrentValueChangesNothing)
{
    fItem->SetName("Jingle");
    fItem->SetLevel(0.5);
    const auto before = Posted().size();
    const int state = fItem->GetUpdateState();

    fItem->SetName("Jingle");
    fItem->SetLevel(0.505); // within the tolerance
    fItem->BeginUpdate();
    fItem->EndUpdate();
    EXPECT_EQ(Posted().size(), before);
    EXPECT_EQ(fItem->GetUpdateState(), state);
    EXPECT_EQ(fItem->GetLevel(), 0.5);

    fItem->SetName("JINGLE"); // letter case counts
    EXPECT_EQ(Posted().size(), before + 1);
}

TEST_F(UpdateObject, FloatFieldsStoreRoundedValuesExactFieldsDoNot)
{
    fItem->SetLevel(1.23456);
    EXPECT_DOUBLE_EQ(fItem->GetLevel(), 1.235);
    fItem->SetLevel(2.0625); // halves go to the even neighbour
    EXPECT_DOUBLE_EQ(fItem->GetLevel(), 2.062);
    fItem->SetExactLevel(1.23456);
    EXPECT_EQ(fItem->GetLevel(), 1.23456);
}

TEST_F(UpdateObject, InvalidateAndOwnerUseTheReservedFlags)
{
    const int state = fItem->GetUpdateState();
    fItem->Invalidate();
    Ref<IDebugObject> owner(NewObject<TItem>(fInstanceRef));
    fItem->SetOwner(owner.get());
    fItem->SetOwner(owner.get());

    auto posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(
        static_cast<std::uint32_t>(posted[0]->GetData(0).toInt()), TUpdateObject::FORCED_CHANGE);
    EXPECT_EQ(
        static_cast<std::uint32_t>(posted[1]->GetData(0).toInt()), TUpdateObject::OWNER_CHANGED);
    EXPECT_EQ(fItem->GetUpdateState(), state + 2);
    EXPECT_EQ(fItem->GetOwner().get(), static_cast<IInterface*>(owner.get()));
}

TEST_F(UpdateObject, SilentCasesPostNothing)
{
    // No change message type: the state still moves, nothing is posted.
    fItem->SetChangeMessage("");
    const int state = fItem->GetUpdateState();
    fItem->SetName("a");
    EXPECT_EQ(fItem->GetUpdateState(), state + 1);
    EXPECT_TRUE(Posted().empty());

    // Being torn down: updates post nothing.
    fItem->SetChangeMessage("CHANGE");
    fItem->MarkDeleting();
    fItem->SetName("b");
    EXPECT_TRUE(Posted().empty());
}

TEST_F(UpdateObject, TempDataIsMadeOnceAndChangesNothing)
{
    const int state = fItem->GetUpdateState();
    Ref<IStrings> data = fRef->GetTempData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetCount(), 0);
    data->Add("scratch");
    EXPECT_EQ(fRef->GetTempData().get(), data.get());
    EXPECT_EQ(fRef->GetTempData()->GetItem(0), "scratch");
    EXPECT_EQ(fItem->GetUpdateState(), state);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(UpdateObject, ObserversAreKeptOnceAndDroppedWhenTheirQueueIsGone)
{
    fItem->AddObserver(fHandle);
    TMessageHandle gone = Dispatcher().CreateQueue({}, false);
    fItem->AddObserver(gone);
    Dispatcher().DeleteQueue(gone);

    fItem->SetName("a");
    fItem->SetName("b");
    EXPECT_EQ(Posted().size(), 2u);
    EXPECT_EQ(Dispatcher().PostAttempts(gone), 1);

    fItem->RemoveObserver(fHandle);
    fItem->RemoveObserver(12345);
    fItem->SetName("c");
    EXPECT_EQ(Posted().size(), 2u);
}

TEST_F(UpdateObject, TimedUpdateAgainstAnotherThreadsLockFails)
{
    std::atomic<bool> held { false }, release { false };
    std::thread other([&] {
        fItem->BeginUpdate();
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fItem->EndUpdate();
    });
    ASSERT_TRUE(testsupport::WaitFor([&] { return held.load(); }));

    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fItem->BeginUpdateWithTimeout(100));
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(90));

    release = true;
    other.join();
    // The failed attempt left the nesting count alone: the next update is outermost again.
    EXPECT_TRUE(fItem->BeginUpdateWithTimeout(100));
    fItem->SetName("x");
    fItem->EndUpdate();
    EXPECT_EQ(Posted().size(), 1u);
}

// Takes nested inside an update only count: the lock stays held until the outermost
// release, and is free for another thread right after it.
TEST_F(UpdateObject, NestedTakesHoldTheLockUntilTheOutermostRelease)
{
    auto otherGets = [this] {
        bool got = false;
        std::thread other([&] {
            got = fItem->BeginUpdateWithTimeout(0);
            if (got)
                fItem->EndUpdate();
        });
        other.join();
        return got;
    };
    fItem->BeginUpdate();
    fItem->BeginUpdate();
    fItem->BeginRead();
    fItem->EndRead();
    fItem->EndUpdate();
    EXPECT_FALSE(otherGets());
    fItem->BeginRead();
    fItem->EndUpdate(); // the outer update closes under a read that is still open
    EXPECT_FALSE(otherGets());
    fItem->EndRead();
    EXPECT_TRUE(otherGets());
    // A release with nothing taken is still reported.
    EXPECT_THROW(fItem->EndRead(), ESyncObjectException);
}

TEST_F(UpdateObject, DeferredChangesWaitForTheEndOfTheBatch)
{
    Ref<IBaseMessage> message = NewMessage(1, "PING");
    fItem->ProcessMessageEx(message, 2, false);
    EXPECT_TRUE(Posted().empty());
    fItem->ProcessMessageEx(message, 0, true);
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(static_cast<std::uint32_t>(posted[0]->GetData(0).toInt()), DEFERRED);
    EXPECT_EQ(fItem->fHandled, 2);

    fItem->MarkDeleting();
    fItem->ProcessMessageEx(message, 0, true);
    EXPECT_EQ(fItem->fHandled, 2);
}

TEST_F(UpdateObject, SharedLockIsOneLockForBoth)
{
    Ref<IUpdateObject> other(NewObject<TItem>(fInstanceRef));
    Ref<IMutex> shared(new TMutex);
    fItem->SetSharedLock(shared);
    other->SetSharedLock(shared);

    std::atomic<bool> held { false }, release { false };
    std::thread holder([&] {
        other->BeginRead();
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        other->EndRead();
    });
    ASSERT_TRUE(testsupport::WaitFor([&] { return held.load(); }));
    EXPECT_FALSE(fItem->BeginUpdateWithTimeout(0));
    release = true;
    holder.join();
    EXPECT_TRUE(fItem->BeginUpdateWithTimeout(0));
    fItem->EndUpdate();
}

namespace {

// An object lock that counts the threads inside its calls. One freed while a thread is
// still inside says so and waits (up to a few seconds) for them to leave, so that the fault
// shows as a failed expectation rather than as a use after free.
class TProbeLock : public TMutex {
public:
    struct TState {
        std::atomic<int> fInside { 0 };
        std::atomic<bool> fFreed { false }, fFreedInUse { false };
    };
    explicit TProbeLock(TState& ioState)
        : fState(ioState)
    {
    }
    ~TProbeLock() override
    {
        fState.fFreedInUse = fState.fInside.load() != 0;
        testsupport::WaitFor([this] { return fState.fInside.load() == 0; });
        fState.fFreed = true;
    }
    bool LockWithTimeout(std::uint32_t iTimeout) override
    {
        ++fState.fInside;
        const bool taken = TMutex::LockWithTimeout(iTimeout);
        --fState.fInside;
        return taken;
    }
    void Unlock() override
    {
        ++fState.fInside;
        TMutex::Unlock();
        --fState.fInside;
    }

private:
    TState& fState;
};

// Holds the swap half-way until told to go on, as a list taking the object over would hold
// it while another thread waits for the object's lock.
class TSwapItem : public TItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TSwapItem, TItem>("TSwapItem");
        return sInfo;
    }
    using TItem::TItem;

    std::function<void()> fInSwap;

protected:
    void SetMutex(const Ref<IMutex>& iValue) override
    {
        if (fInSwap)
            fInSwap();
        TItem::SetMutex(iValue);
    }
};

} // namespace

// A thread waits for the object's own lock, as the message thread does, while another swaps
// the object onto a shared lock. The waiter must end up holding the shared lock, and the
// object's former lock must outlive the threads in it.
TEST_F(UpdateObject, WaiterOnTheFormerLockTakesTheSharedOne)
{
    TProbeLock::TState former;
    auto* item = NewObject<TSwapItem>(fInstanceRef, Ref<IMutex>(new TProbeLock(former)));
    Ref<IUpdateObject> ref(item);
    Ref<IMutex> shared(new TMutex);

    std::atomic<bool> waiterIn { false }, release { false }, waiterFault { false };
    std::thread waiter;
    item->fInSwap = [&] {
        // The swapping thread holds the former lock: the waiter blocks in it.
        waiter = std::thread([&] {
            try {
                while (!item->BeginUpdateWithTimeout(100)) { }
                waiterIn = true;
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                item->SetName("waiter");
                item->EndUpdate();
            } catch (const std::exception&) {
                waiterFault = true;
                waiterIn = true;
            }
        });
        ASSERT_TRUE(testsupport::WaitFor([&] { return former.fInside.load() > 0; }));
    };
    std::thread swapper([&] { item->SetSharedLock(shared); });
    swapper.join();
    item->fInSwap = nullptr;

    ASSERT_TRUE(testsupport::WaitFor([&] { return waiterIn.load(); }));
    EXPECT_FALSE(former.fFreed);
    EXPECT_FALSE(waiterFault);
    // The waiter holds the shared lock, not the former one.
    const bool sharedFree = shared->TryLock();
    if (sharedFree)
        shared->Unlock();
    EXPECT_FALSE(sharedFree);
    release = true;
    waiter.join();
    EXPECT_FALSE(waiterFault);
    EXPECT_EQ(item->GetName(), "waiter");

    // The object and the shared lock are one lock now, as before.
    EXPECT_TRUE(shared->TryLock());
    std::thread([&] { EXPECT_FALSE(item->BeginUpdateWithTimeout(0)); }).join();
    shared->Unlock();
    ref.reset();
    EXPECT_TRUE(former.fFreed);
    EXPECT_FALSE(former.fFreedInUse);
}

TEST_F(UpdateObject, AReplacedObserverHearsNoMoreAndItsSuccessorIsKeptOnce)
{
    const TMessageHandle other = Dispatcher().CreateQueue({}, false);
    const TMessageHandle next = Dispatcher().CreateQueue({}, false);
    fItem->AddObserver(other);
    fItem->ReplaceObserver(fHandle, next);
    // An absent former observer and a successor already present change nothing.
    fItem->ReplaceObserver(12345, next);
    fItem->SetName("a");
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(Dispatcher().Posted(other).size(), 1u);
    EXPECT_EQ(Dispatcher().Posted(next).size(), 1u);

    // Replacing an observer by itself keeps it.
    fItem->ReplaceObserver(next, next);
    fItem->RemoveObserver(other);
    fItem->SetName("b");
    EXPECT_EQ(Dispatcher().Posted(next).size(), 2u);
    EXPECT_EQ(Dispatcher().Posted(other).size(), 1u);
}

TEST_F(UpdateObject, ObserveAdapterPostsAndBroadcasts)
{
    Ref<IObserveAdapter> adapter(NewObject<TObserveAdapter>(fInstanceRef));
    adapter->AddObserver(fHandle);
    adapter->BroadcastMessage(NewMessage(adapter->GetObjectID(), "INSTANCE_CHANGE"));
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0]->GetMessageType(), "INSTANCE_CHANGE");
    EXPECT_EQ(Dispatcher().Broadcast().size(), 1u);
    EXPECT_TRUE(Supports<IObservable>(adapter));
}

// With the real dispatcher: a change that no observer and no queue would receive is still
// handed to the synchronous handler; once a queue subscribes to the type, it arrives.
TEST(UpdateObjectReceivers, ChangesReachSubscribersAndTheSyncHandlerOnly)
{
    TInstanceStub<> instance;
    TItem* item = NewObject<TItem>(&instance);
    Ref<IUpdateObject> ref(item);
    int syncCalls = 0;
    item->SetOnSyncChange(
        [&](TUpdateObject*, TObjectID, const QString&, std::uint32_t) { ++syncCalls; });
    std::atomic<int> arrived { 0 };
    const TMessageHandle other
        = instance.fDispatcher.CreateQueue([&](const Ref<IBaseMessage>&) { ++arrived; }, false);
    instance.fDispatcher.SubscribeToMessage(other, "OTHER");
    item->SetName("a");
    EXPECT_EQ(syncCalls, 1);
    EXPECT_EQ(arrived, 0);

    const TMessageHandle subscriber = instance.fDispatcher.CreateQueue(
        [&](const Ref<IBaseMessage>& iMessage) {
            EXPECT_EQ(iMessage->GetMessageType(), "CHANGE");
            EXPECT_EQ(iMessage->GetData(0).toInt(), static_cast<int>(NAME_CHANGED));
            ++arrived;
        },
        false);
    instance.fDispatcher.SubscribeToMessage(subscriber, "CHANGE");
    item->SetName("b");
    EXPECT_EQ(syncCalls, 2);
    EXPECT_EQ(arrived, 1);
    ref.reset();
    instance.fDispatcher.DeleteQueue(subscriber);
    instance.fDispatcher.DeleteQueue(other);
}

// Objects share the monitors of their observer lists. While two threads keep changing a
// set of objects (posting to their observers), a third adds its queue to one of them,
// changes it, and takes the queue away again: its own change always arrives, and after
// the removal no change of that object does, whatever the others post meanwhile.
TEST(UpdateObjectObservers, ComeAndGoSafelyWhileOtherThreadsNotify)
{
    TInstanceStub<> instance;
    constexpr int kObjects = 32, kRounds = 3000;
    std::vector<Ref<IUpdateObject>> refs;
    std::vector<TItem*> items;
    for (int i = 0; i < kObjects; ++i) {
        items.push_back(NewObject<TItem>(&instance));
        refs.emplace_back(items.back());
    }
    // Every object has a queue of the notifiers' own as well, so that posts happen on
    // every change.
    const TMessageHandle busy
        = instance.fDispatcher.CreateQueue([](const Ref<IBaseMessage>&) {}, false);
    for (TItem* item : items)
        item->AddObserver(busy);
    std::atomic<TObjectID> watched { 0 };
    std::atomic<int> arrived { 0 };
    const TMessageHandle watcher = instance.fDispatcher.CreateQueue(
        [&](const Ref<IBaseMessage>& iMessage) {
            if (iMessage->GetSender() == watched.load())
                ++arrived;
        },
        false);

    std::atomic<bool> stop { false };
    auto notify = [&](int iFirst) {
        for (int n = 0; !stop.load(); ++n)
            items[(iFirst + n) % kObjects]->SetName(QString::number(n % 2));
    };
    std::thread first(notify, 0), second(notify, kObjects / 2);
    int lostOwn = 0, afterRemoval = 0;
    for (int round = 0; round < kRounds; ++round) {
        TItem* item = items[round % kObjects];
        watched = item->GetObjectID();
        arrived = 0;
        item->AddObserver(watcher);
        item->SetName(QStringLiteral("own %1").arg(round));
        if (arrived.load() == 0)
            ++lostOwn;
        item->RemoveObserver(watcher);
        const int seen = arrived.load();
        item->SetName(QStringLiteral("after %1").arg(round));
        if (arrived.load() != seen)
            ++afterRemoval;
    }
    stop = true;
    first.join();
    second.join();
    EXPECT_EQ(lostOwn, 0);
    EXPECT_EQ(afterRemoval, 0);
    refs.clear();
    instance.fDispatcher.DeleteQueue(watcher);
    instance.fDispatcher.DeleteQueue(busy);
}

// Threads that take the lock, take it again and release both: the counter it guards
// loses no increment, and waiters are woken whether they wait with or without a limit.
TEST(Mutex, ExcludesOtherThreadsUnderContention)
{
    Ref<IMutex> mutex(new TMutex);
    constexpr int kThreads = 4, kRounds = 20000;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                if (t % 2 == 0)
                    mutex->Lock();
                else
                    while (!mutex->LockWithTimeout(50)) { }
                mutex->Lock();
                const long seen = counter;
                counter = seen + 1;
                mutex->Unlock();
                mutex->Unlock();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, long { kThreads } * kRounds);
    EXPECT_TRUE(mutex->TryLock());
    mutex->Unlock();
}

// A waiter with a limit gives up while the lock is held and others wait for it: the release
// still reaches a waiter without a limit, and one that comes back after the release finds
// the lock free.
TEST(Mutex, WaiterThatGivesUpLeavesTheOthersToBeWoken)
{
    Ref<IMutex> mutex(new TMutex);
    mutex->Lock();
    std::atomic<int> gaveUp { 0 };
    std::atomic<bool> taken { false };
    std::thread patient([&] {
        mutex->Lock();
        taken = true;
        mutex->Unlock();
    });
    std::vector<std::thread> hasty;
    for (int i = 0; i < 3; ++i)
        hasty.emplace_back([&] {
            if (!mutex->LockWithTimeout(20))
                ++gaveUp;
            else
                mutex->Unlock();
        });
    for (std::thread& thread : hasty)
        thread.join();
    EXPECT_EQ(gaveUp.load(), 3);
    EXPECT_FALSE(taken.load());
    mutex->Unlock();
    EXPECT_TRUE(testsupport::WaitFor([&] { return taken.load(); }));
    patient.join();
    bool otherGot = false;
    std::thread([&] {
        otherGot = mutex->LockWithTimeout(1000);
        if (otherGot)
            mutex->Unlock();
    }).join();
    EXPECT_TRUE(otherGot);
}

TEST(Mutex, ReentrantAndReportsForeignRelease)
{
    Ref<IMutex> mutex(new TMutex);
    mutex->Lock();
    EXPECT_TRUE(mutex->TryLock());
    mutex->Unlock();
    bool otherGot = true;
    std::thread([&] { otherGot = mutex->TryLock(); }).join();
    EXPECT_FALSE(otherGot);
    bool reported = false;
    std::thread([&] {
        try {
            mutex->Unlock();
        } catch (const ESyncObjectException&) {
            reported = true;
        }
    }).join();
    EXPECT_TRUE(reported);
    mutex->Unlock();
}
