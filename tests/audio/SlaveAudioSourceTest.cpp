// The slave source: the clock that plays other sources with itself and ends on its
// duration or on the end of every slave; what it passes on and what it keeps.

#include "SourceTestSupport.h"

#include "audio/InfiniteSilenceAudioSource.h"
#include "audio/SilenceAudioSource.h"
#include "audio/SlaveAudioSource.h"
#include "playlist/InfiniteStreamPlaylistItem.h"

namespace {

using namespace sourcetest;

// A slave with a changing title.
class TTitledSource : public TInfiniteSilenceAudioSource {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTitledSource, TInfiniteSilenceAudioSource>(
            "TTitledSource", Attributes());
        return sInfo;
    }
    using TInfiniteSilenceAudioSource::TInfiniteSilenceAudioSource;
    // Replaces the capabilities with the dynamic title alone. The source is not cueable, so a
    // clock that reports ascCueable while playing it has that from itself.
    TAudioSourceCapabilities GetCapabilities() override { return { ascDynamicTitle }; }

protected:
    QString DoGetDynamicTitle() override { return QStringLiteral("Now: the news"); }
};

class SlaveAudioSourceTest : public SourceTest {
protected:
    // The item is created from Instance(), which the base fixture supplies and which is ready
    // because bases are constructed first. The clock and all its slaves share this one item.
    SlaveAudioSourceTest()
        : fItem(static_cast<IPlaylistItem*>(NewObject<TInfiniteStreamPlaylistItem>(Instance())))
    {
        fItem->SetTitle(QStringLiteral("Clock"));
    }
    // Unlike NewClock, this does not observe the source; a test that needs the messages of a slave
    // has to call Observe itself.
    Ref<TSilenceAudioSource> NewSilence(double iDuration)
    {
        return Ref<TSilenceAudioSource>(NewObject<TSilenceAudioSource>(
            Instance(), fItem, QStringLiteral("NOAUDIO"), iDuration));
    }
    Ref<IAudioSource> NewEndless()
    {
        return Ref<IAudioSource>(
            NewObject<TInfiniteSilenceAudioSource>(Instance(), QStringLiteral("NOAUDIO"), fItem));
    }
    Ref<TSlaveAudioSource> NewClock(
        double iDuration, const QList<Ref<IAudioSource>>& iSlaves, bool iDisableChildLogging)
    {
        // The last argument decides whether asoLogging is kept from the slaves when options are
        // set on the clock.
        Ref<TSlaveAudioSource> clock(NewObject<TSlaveAudioSource>(Instance(), fItem,
            QStringLiteral("NOAUDIO"), iDuration, iSlaves, iDisableChildLogging));
        fMessages.Observe(Ref<IAudioSource>(clock.get()));
        return clock;
    }
    // The types of the messages the source sent.
    QStringList TypesFrom(const Ref<IAudioSource>& iSource)
    {
        QStringList result;
        // Messages of all observed sources share one log, so they are told apart by the sender's
        // object ID. CHANGE is left out, so that the tests can compare the remaining types
        // exactly.
        for (const TMessageLog::TEntry& entry : fMessages.Entries())
            if (entry.Sender == iSource->GetObjectID() && entry.Type != QLatin1String("CHANGE"))
                result << entry.Type;
        return result;
    }

    Ref<IPlaylistItem> fItem;
};

// Slaves of 1 s and 2 s play under a clock of 10 s. The end of the first leaves the clock running;
// the end of the last one ends it, although its own duration is far from over.
TEST_F(SlaveAudioSourceTest, EndsWhenTheSecondSlaveEnds)
{
    Ref<TSilenceAudioSource> first = NewSilence(1);
    Ref<TSilenceAudioSource> second = NewSilence(2);
    fMessages.Observe(Ref<IAudioSource>(first.get()));
    fMessages.Observe(Ref<IAudioSource>(second.get()));
    Ref<TSlaveAudioSource> clock
        = NewClock(10, { Ref<IAudioSource>(first.get()), Ref<IAudioSource>(second.get()) }, true);
    clock->Start();
    EXPECT_TRUE(first->GetIsPlaying() && second->GetIsPlaying());
    // 1005 ms takes the first slave past its end. The second slave and the clock then get a timing
    // cycle by hand, so that they too act on the new time before their state is checked.
    Run(first, 1005);
    second->RunTimingCycle();
    clock->RunTimingCycle();
    EXPECT_FALSE(first->GetIsPlaying());
    EXPECT_TRUE(clock->GetIsPlaying());
    // The time is now 2005 ms, past the 2 s of the second slave. The clock gets no timing cycle
    // after this, so its end has to come from the message of the slave.
    Run(second, 1000);
    ASSERT_TRUE(fMessages.WaitFor(QStringLiteral("AUDIOSOURCE_EOF")));
    ASSERT_EQ(TypesFrom(second), QStringList { "AUDIOSOURCE_EOF" });
    // The clock's end follows the second slave's, long before its duration.
    for (int wait = 0; wait < 2000; ++wait) {
        if (TypesFrom(Ref<IAudioSource>(clock.get())).size() == 1)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(TypesFrom(Ref<IAudioSource>(clock.get())), QStringList { "AUDIOSOURCE_EOF" });
    EXPECT_FALSE(clock->GetIsPlaying());
    // A position below 10 proves that the slaves ended the clock and not its duration.
    EXPECT_LT(clock->GetPosition(), 10);
    // Reads the ends of all three sources in the order they were logged; the clock must come last,
    // after both slaves.
    QStringList order;
    for (const TMessageLog::TEntry& entry : fMessages.Entries())
        if (entry.Type == QLatin1String("AUDIOSOURCE_EOF"))
            order << (entry.Sender == clock->GetObjectID() ? "clock" : "slave");
    EXPECT_EQ(order, (QStringList { "slave", "slave", "clock" }));
}

// Neither slave ends by itself, so only the clock's duration of 1 s can end the playback. The
// clock then has to stop both, or they would play on without end. The further 100 ms check that
// its end is sent once.
TEST_F(SlaveAudioSourceTest, TheDurationPassingFirstStopsEverySlave)
{
    Ref<IAudioSource> a = NewEndless();
    Ref<IAudioSource> b = NewEndless();
    Ref<TSlaveAudioSource> clock = NewClock(1, { a, b }, true);
    clock->Start();
    Run(clock, 1005);
    EXPECT_FALSE(clock->GetIsPlaying());
    EXPECT_FALSE(a->GetIsPlaying());
    EXPECT_FALSE(b->GetIsPlaying());
    Run(clock, 100);
    EXPECT_EQ(TypesFrom(Ref<IAudioSource>(clock.get())), QStringList { "AUDIOSOURCE_EOF" });
}

// The clock keeps the full set it was given and hands on a reduced one. From logging and loop, a
// slave gets nothing when child logging is disabled and logging alone when it is not; loop is
// never passed on in either case.
TEST_F(SlaveAudioSourceTest, OptionsReachTheSlavesWithoutLoopAndWithoutLoggingWhenDisabled)
{
    Ref<IAudioSource> slave = NewEndless();
    Ref<TSlaveAudioSource> quiet = NewClock(5, { slave }, true);
    quiet->SetOptions({ asoLogging, asoLoop });
    EXPECT_TRUE(slave->GetOptions() == TAudioSourceOptions());
    EXPECT_TRUE(quiet->GetOptions() == (TAudioSourceOptions { asoLogging, asoLoop }));

    Ref<IAudioSource> other = NewEndless();
    Ref<TSlaveAudioSource> logging = NewClock(5, { other }, false);
    logging->SetOptions({ asoLogging, asoLoop });
    EXPECT_TRUE(other->GetOptions() == TAudioSourceOptions { asoLogging });
}

TEST_F(SlaveAudioSourceTest, TheClockLogsOnceAndItsSlavesNotAtAll)
{
    Ref<IAudioSource> slave = NewEndless();
    Ref<TSlaveAudioSource> clock = NewClock(5, { slave }, true);
    clock->SetOptions({ asoLogging });
    clock->Start();
    clock->Start();
    // One entry covers two checks: the second Start adds none, and the playing slave adds none of
    // its own.
    EXPECT_EQ(fInstance.fLogger->Entries().size(), 1u);
    // Pause reaches the slave too and ends the entry of the clock; the next Start sets the slave
    // playing again and opens a second entry.
    clock->Pause();
    EXPECT_FALSE(slave->GetIsPlaying());
    clock->Start();
    const std::vector<TRecordingLogger::TEntry> log = fInstance.fLogger->Entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].Ended);
    EXPECT_FALSE(log[1].Ended);
    EXPECT_TRUE(slave->GetIsPlaying());
}

TEST_F(SlaveAudioSourceTest, TheFirstSlaveGivesTheDynamicTitle)
{
    Ref<IAudioSource> titled(
        NewObject<TTitledSource>(Instance(), QStringLiteral("NOAUDIO"), fItem));
    // The titled source has to come first in the list, since the title is taken from the first
    // slave; the endless one behind it offers none.
    Ref<TSlaveAudioSource> clock = NewClock(5, { titled, NewEndless() }, true);
    EXPECT_TRUE(
        clock->GetCapabilities() == (TAudioSourceCapabilities { ascCueable, ascDynamicTitle }));
    EXPECT_EQ(clock->GetDynamicTitle(), "Now: the news");

    Ref<TSlaveAudioSource> plain = NewClock(5, { NewEndless() }, true);
    EXPECT_TRUE(plain->GetCapabilities() == TAudioSourceCapabilities { ascCueable });
    // With no slaves there is nobody to ask for a title: the capability is absent and the call
    // throws.
    Ref<TSlaveAudioSource> empty = NewClock(5, {}, true);
    EXPECT_FALSE(empty->GetCapabilities().Contains(ascDynamicTitle));
    EXPECT_FALSE(ExceptionText([&] { empty->GetDynamicTitle(); }).isEmpty());
    // Changing devices depends on the slaves. An empty list has none that could refuse, whereas
    // the endless silence sources in the other clock do not support it, so that clock refuses too.
    EXPECT_TRUE(empty->CanChangeDevices(fDevices));
    EXPECT_FALSE(clock->CanChangeDevices(fDevices));
    // Levels: the slaves' joined; these slaves have none.
    EXPECT_EQ(clock->GetLevelInfo().get(), static_cast<ILevelInfo*>(clock.get()));
    EXPECT_TRUE(clock->GetLevels().empty());
}

} // namespace
