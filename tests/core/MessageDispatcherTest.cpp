/*
 * Checks how the dispatcher routes messages to queue procedures by handle, by broadcast and after
 * a delay. A direct post or a broadcast runs the procedure before the call returns, so those tests
 * check the result at once. Delayed messages are handed on by the dispatcher's own thread, so
 * those tests wait for the recorder to fill. The recorder guards its list with a lock because both
 * threads use it.
 */
#include "core/BaseMessage.h"
#include "core/MessageDispatcher.h"
#include "core/ThreadNameRegistry.h"
#include "core/TickClock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <mutex>

using testsupport::WaitFor;

namespace {

// A queue procedure that records what reaches it, with the tick and the thread.
struct TDispatchRecorder {
    struct TArrival {
        QString info;
        std::int64_t tick;
        QString thread;
    };
    std::mutex fLock;
    QList<TArrival> fArrivals;

    TMessageProc Proc()
    {
        // The procedure holds a pointer to the recorder, which must therefore stay in place for as
        // long as messages can arrive.
        return [this](const Ref<IBaseMessage>& iMessage) {
            std::lock_guard guard(fLock);
            fArrivals.append({ iMessage->GetInfo(), TickCount64(),
                TThreadNameRegistry::Name(TThreadNameRegistry::CurrentThreadID()) });
        };
    }
    qsizetype Count()
    {
        std::lock_guard guard(fLock);
        return fArrivals.size();
    }
    QStringList Infos()
    {
        std::lock_guard guard(fLock);
        QStringList result;
        for (const auto& a : fArrivals)
            result.append(a.info);
        return result;
    }
    // Returns a copy made under the lock, so the caller can go through it while further messages
    // arrive.
    QList<TArrival> Arrivals()
    {
        std::lock_guard guard(fLock);
        return fArrivals;
    }
};

Ref<IBaseMessage> Msg(const char* iType, int iValue = 0)
{
    return TBaseMessage::New(1, iType, { QVariant(iValue) });
}

TEST(MessageDispatcherTest, PostsToLiveHandlesOnly)
{
    TMessageDispatcher dispatcher;
    TDispatchRecorder a;
    const TMessageHandle h = dispatcher.CreateQueue(a.Proc(), false);
    EXPECT_LE(h, 2147483646u);
    EXPECT_TRUE(dispatcher.PostMessage(h, Msg("A", 1)));
    // The text gives the type, the object number in 16 digits and the data value in 8. No wait is
    // needed, as the post itself has run the procedure.
    EXPECT_EQ(a.Infos(), QStringList { "A 0000000000000001 00000001" });
    dispatcher.DeleteQueue(h);
    // A handle whose queue is gone is refused with false, and the message reaches nobody.
    EXPECT_FALSE(dispatcher.PostMessage(h, Msg("A", 2)));
    EXPECT_EQ(a.Count(), 1);
}

TEST(MessageDispatcherTest, BroadcastReachesSubscribersAndCatchAllQueuesOnly)
{
    TMessageDispatcher dispatcher;
    TDispatchRecorder subscribed, other, catchAll, both;
    const TMessageHandle hs = dispatcher.CreateQueue(subscribed.Proc(), false);
    const TMessageHandle ho = dispatcher.CreateQueue(other.Proc(), false);
    dispatcher.CreateQueue(catchAll.Proc(), true);
    // The second argument makes a queue a catch-all. This one subscribes as well, so the two ways
    // of being reached add up.
    const TMessageHandle hb = dispatcher.CreateQueue(both.Proc(), true);
    dispatcher.SubscribeToMessage(hs, "PING");
    dispatcher.SubscribeToMessage(hs, "PING"); // once only
    dispatcher.SubscribeToMessage(ho, "PONG");
    dispatcher.SubscribeToMessage(hb, "PING");

    dispatcher.BroadcastMessage(Msg("PING"));
    dispatcher.BroadcastMessage(Msg("ping")); // types compare exactly
    EXPECT_EQ(subscribed.Count(), 1);
    EXPECT_EQ(other.Count(), 0);
    EXPECT_EQ(catchAll.Count(), 2);
    EXPECT_EQ(both.Count(), 3); // subscribed and catch-all: twice for PING

    // A deleted subscriber is skipped and the others still get theirs.
    dispatcher.DeleteQueue(hs);
    dispatcher.BroadcastMessage(Msg("PING"));
    EXPECT_EQ(subscribed.Count(), 1);
    // Three from before plus two for this PING, one as a subscriber and one as a catch-all.
    EXPECT_EQ(both.Count(), 5);
}

TEST(MessageDispatcherTest, TellsWhetherABroadcastOfATypeWouldReachAQueue)
{
    TMessageDispatcher dispatcher;
    TDispatchRecorder subscribed, catchAll;
    EXPECT_FALSE(dispatcher.HasBroadcastReceivers("PING"));
    const TMessageHandle hs = dispatcher.CreateQueue(subscribed.Proc(), false);
    // An ordinary queue without a subscription can be reached by its handle alone, so it does not
    // count as a receiver of broadcasts.
    EXPECT_FALSE(dispatcher.HasBroadcastReceivers("PING")); // a queue of its own only
    dispatcher.SubscribeToMessage(hs, "PING");
    EXPECT_TRUE(dispatcher.HasBroadcastReceivers("PING"));
    EXPECT_FALSE(dispatcher.HasBroadcastReceivers("ping"));
    EXPECT_FALSE(dispatcher.HasBroadcastReceivers("PONG"));
    dispatcher.CreateQueue(catchAll.Proc(), true);
    EXPECT_TRUE(dispatcher.HasBroadcastReceivers("PONG"));
}

TEST(MessageDispatcherTest, DelayedMessageArrivesOnTheDelayThreadAfterItsDelay)
{
    TMessageDispatcher dispatcher;
    TDispatchRecorder r;
    const TMessageHandle h = dispatcher.CreateQueue(r.Proc(), false);
    // The tick is taken before posting, so the measured time includes the whole delay and cannot
    // fall below 300 for a message that is on time. The upper bound leaves room for a busy
    // machine.
    const std::int64_t posted = TickCount64();
    dispatcher.PostMessageDelayed(h, 300, Msg("LATER"));
    ASSERT_TRUE(WaitFor([&] { return r.Count() == 1; }, std::chrono::seconds(5)));
    const auto arrival = r.Arrivals().front();
    EXPECT_GE(arrival.tick - posted, 300);
    EXPECT_LT(arrival.tick - posted, 2000);
    EXPECT_EQ(arrival.thread, "DelayThread");
}

TEST(MessageDispatcherTest, EverythingDueAtOneMomentArrivesTogetherInPostingOrder)
{
    TMessageDispatcher dispatcher;
    TDispatchRecorder r;
    const TMessageHandle h = dispatcher.CreateQueue(r.Proc(), false);
    for (int i = 0; i < 5; ++i)
        dispatcher.PostMessageDelayed(h, 300, Msg("DUE", i));
    // These two are posted last but are due first: a delay of zero or below is due at once, while
    // the five before them still wait out their 300 ms.
    dispatcher.PostMessageDelayed(h, 0, Msg("NOW", 0));
    dispatcher.PostMessageDelayed(h, -50, Msg("PAST", 0));
    ASSERT_TRUE(WaitFor([&] { return r.Count() == 7; }, std::chrono::seconds(10)));
    const auto arrivals = r.Arrivals();
    // the past-due entries come first, then the five in posting order
    EXPECT_TRUE(arrivals[0].info.startsWith("PAST") || arrivals[0].info.startsWith("NOW"));
    EXPECT_TRUE(arrivals[1].info.startsWith("PAST") || arrivals[1].info.startsWith("NOW"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(arrivals[2 + i].info,
            QStringLiteral("DUE 0000000000000001 %1").arg(i, 8, 10, QChar('0')));
    // One pass hands on all five; one per pass would space them by the whole delay.
    EXPECT_LT(arrivals[6].tick - arrivals[2].tick, 150);
}

TEST(MessageDispatcherTest, FreeingReleasesWaitingDelayedMessages)
{
    // Sets the flag when the message is destroyed, which shows that its last reference was
    // dropped.
    struct TCounted : TBaseMessage {
        bool* fFreed;
        TCounted(bool* iFreed)
            : TBaseMessage(1, "X")
            , fFreed(iFreed)
        {
        }
        ~TCounted() override { *fFreed = true; }
    };
    bool freed = false;
    TDispatchRecorder r;
    {
        TMessageDispatcher dispatcher;
        const TMessageHandle h = dispatcher.CreateQueue(r.Proc(), false);
        // The message is due in a minute, and no reference to it stays here. Leaving the block
        // frees the dispatcher long before that, which must drop the waiting message without
        // handing it on.
        dispatcher.PostMessageDelayed(h, 60000, Ref<IBaseMessage>(new TCounted(&freed)));
    }
    EXPECT_TRUE(freed);
    EXPECT_EQ(r.Count(), 0);
}

} // namespace
