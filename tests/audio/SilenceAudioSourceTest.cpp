// The silence source on the manual clock, and through it the audio-source base: the end
// of the duration, fades, pause and resume, the positions and markers reported as they
// pass, the log entries of start, pause and stop, and the base's refusals.

#include "SourceTestSupport.h"

#include "audio/InfiniteSilenceAudioSource.h"
#include "audio/SilenceAudioSource.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/TrackCueDataItem.h"

namespace {

using namespace sourcetest;

// Makes the file items that track markers are logged as.
class TFileItemFactory : public TFactoryStub {
public:
    // The returned item is built on the instance fInstance points to, so that pointer must be set
    // before the source under test can ask for an item; while it is null this dereferences null.
    // The import tasks are ignored: the item gets its file name and nothing is read from a file.
    Ref<IFilePlaylistItem> CreateFilePlaylistItem(
        const QString& iFilename, TFileImportTasks) override
    {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(*fInstance)));
        item->SetFilename(iFilename);
        return item;
    }
    const Ref<IInstanceData>* fInstance = nullptr;
};

class SilenceAudioSourceTest : public SourceTest {
protected:
    Ref<IPlaylistItem> NewItem(double iDuration)
    {
        Ref<IPlaylistItem> item(
            static_cast<IPlaylistItem*>(NewObject<TSilencePlaylistItem>(Instance())));
        item->SetTitle(QStringLiteral("Pause"));
        item->SetDuration(iDuration);
        return item;
    }
    // Every source made here is observed from the start, so the message counts in the tests take
    // in whatever it sends, including messages from setters called before Start.
    Ref<TSilenceAudioSource> NewSource(const Ref<IPlaylistItem>& iItem, double iDuration)
    {
        // The source gets its duration as an argument of its own, separate from the one stored in
        // the item; the tests pass 10 to both so that the two agree.
        Ref<TSilenceAudioSource> source(NewObject<TSilenceAudioSource>(
            Instance(), iItem, QStringLiteral("NOAUDIO"), iDuration));
        fMessages.Observe(Ref<IAudioSource>(source.get()));
        return source;
    }
};

// The end needs a step beyond the duration: after exactly 10000 ms the source still plays, and the
// next 5 ms end it. The position then reads 10 and not 10.005, because the end of the duration
// caps it. The extra 100 ms show that a finished source sends no second end message.
TEST_F(SilenceAudioSourceTest, EndsOnceWhenItsDurationHasPassed)
{
    Ref<TSilenceAudioSource> source = NewSource(NewItem(10), 10);
    source->Start();
    Run(source, 10000);
    EXPECT_TRUE(source->GetIsPlaying());
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_EOF"), 0);
    Advance(source, 5);
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_EQ(source->GetPosition(), 10);
    Run(source, 100);
    EXPECT_EQ(fMessages.Types(), QStringList { "AUDIOSOURCE_EOF" });
}

// A fade begun at 3 s with length 2 is due at 5 s and, like the duration, ends the source on the
// step after that. The position is not capped here: it stays at 5.005, where the ending step found
// it.
TEST_F(SilenceAudioSourceTest, AFadeEndsTheSourceInsteadOfItsDuration)
{
    Ref<TSilenceAudioSource> source = NewSource(NewItem(10), 10);
    source->Start();
    Run(source, 3000);
    source->FadeOut(2);
    Run(source, 2000);
    EXPECT_TRUE(source->GetIsPlaying());
    Advance(source, 5);
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_NEAR(source->GetPosition(), 5.005, 1e-9);
    // Carries the time to about 13 s, past the duration of 10, to show that the faded source does
    // not send AUDIOSOURCE_EOF as well.
    Run(source, 8000);
    EXPECT_EQ(fMessages.Types(), QStringList { "AUDIOSOURCE_ENDOFFADE" });
}

TEST_F(SilenceAudioSourceTest, PauseKeepsThePositionAndStartContinuesFromIt)
{
    Ref<TSilenceAudioSource> source = NewSource(NewItem(10), 10);
    source->Start();
    Run(source, 4000);
    source->Pause();
    // The clock moves on by 3 s during the pause. If the source counted from its first start, the
    // position would now read 7 instead of 4.
    Advance(source, 3000);
    EXPECT_DOUBLE_EQ(source->GetPosition(), 4);
    source->Start();
    Advance(source, 5);
    EXPECT_NEAR(source->GetPosition(), 4.005, 1e-9);
    // 4.005 + 5.995 is exactly 10, the last moment at which the source still plays; the following
    // 5 ms end it. The 3 s of pause are not part of the sum.
    Run(source, 5995);
    EXPECT_TRUE(source->GetIsPlaying());
    Advance(source, 5);
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_EOF"), 1);

    // A position set while stopped is where the next start begins.
    source->SetPosition(7.5);
    source->Start();
    Advance(source, 5);
    EXPECT_NEAR(source->GetPosition(), 7.505, 1e-9);
    // Reset takes the position back to 0 at once, without a further step of the clock.
    source->Reset();
    EXPECT_DOUBLE_EQ(source->GetPosition(), 0);
}

TEST_F(SilenceAudioSourceTest, CuePositionsAndMarkersAreReportedOnceAsTheyPass)
{
    TFileItemFactory factory;
    factory.fInstance = &Instance();
    // The instance is given the address of a local object, while the fixture that holds the
    // instance outlives the test body. The factory therefore has to be taken out again before the
    // test ends.
    fInstance.UseFactory(&factory);
    Ref<IPlaylistItem> item = NewItem(10);
    item->SetCuePosition(ptFadeIn, 1);
    // A negative value counts back from the end: 10 - 2 = 8. Both cue positions, 1 and 8, thus
    // pass within the 9000 ms run below.
    item->SetCuePosition(ptStartNext, -2);
    Ref<TSilenceAudioSource> source = NewSource(item, 10);
    source->SetOptions({ asoLogging });
    Ref<ICueData> markers = item->GetCueData();
    Ref<TTrackCueDataItem> track(NewObject<TTrackCueDataItem>(Instance(), 3.0));
    track->SetTitle(QStringLiteral("Second song"));
    markers->Add(Ref<IInterface>(static_cast<ICueDataItem*>(track.get())));
    // The source gets the list with the track already in it, and before Start, so the track at 3 s
    // is known when playback reaches it.
    source->SetCueData(markers);

    source->Start();
    Run(source, 9000);
    // Collects the cue type, the first data value of each marker message, in the order of arrival.
    // The track at 3 s must not add a value here: passing it shows in the log only.
    QList<int> reported;
    for (const TMessageLog::TEntry& entry : fMessages.Entries())
        if (entry.Type == QLatin1String("AUDIOSOURCE_MARKER"))
            reported << entry.Data.value(0).toInt();
    // The cue-in at 0 is never reported at a start from 0.
    EXPECT_EQ(reported, (QList<int> { ptFadeIn, ptStartNext }));
    // The track is logged as an item of its own, of the played item's type.
    std::vector<TRecordingLogger::TEntry> log = fInstance.fLogger->Entries();
    // An assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Title, "Pause");
    EXPECT_EQ(log[1].Title, "Second song");
    EXPECT_EQ(log[1].Type, pitSilence);
    EXPECT_FALSE(log[1].Ended);
    // 9000 + 1005 ms passes the duration of 10 s, and the end of the source closes its own entry
    // and that of the track together.
    Run(source, 1005);
    // The earlier list is a copy taken at 9 s, so the entries have to be fetched again to see them
    // ended.
    log = fInstance.fLogger->Entries();
    EXPECT_TRUE(log[0].Ended && log[1].Ended);
    // The source is released first, while the factory is still in place, and only then is the
    // factory taken out of the instance.
    source = nullptr;
    fInstance.UseFactory(nullptr);
}

TEST_F(SilenceAudioSourceTest, AStartLogsOnceAndAPauseEndsTheEntry)
{
    Ref<TSilenceAudioSource> source = NewSource(NewItem(10), 10);
    // Stopping a source that was never started must be harmless and leave the later start
    // unaffected.
    source->Stop();
    source->SetOptions({ asoLogging });
    source->Start();
    // A start while already playing opens no second entry.
    source->Start();
    ASSERT_EQ(fInstance.fLogger->Entries().size(), 1u);
    source->Pause();
    EXPECT_TRUE(fInstance.fLogger->Entries()[0].Ended);
    // Continuing after a pause does not reopen the ended entry but adds a new one, so a single
    // pause leaves two entries for one source.
    source->Start();
    ASSERT_EQ(fInstance.fLogger->Entries().size(), 2u);
    EXPECT_FALSE(fInstance.fLogger->Entries()[1].Ended);
    source->Stop();
    source->Stop();
    EXPECT_TRUE(fInstance.fLogger->Entries()[1].Ended);
    EXPECT_EQ(fInstance.fLogger->Entries().size(), 2u);

    Ref<IPlaylistItem> quiet = NewItem(10);
    // The option on the item wins over asoLogging on the source: the count stays at the 2 entries
    // of the first source.
    quiet->SetOptions({ pioNoLogging });
    Ref<TSilenceAudioSource> unlogged = NewSource(quiet, 10);
    unlogged->SetOptions({ asoLogging });
    unlogged->Start();
    EXPECT_EQ(fInstance.fLogger->Entries().size(), 2u);
}

TEST_F(SilenceAudioSourceTest, SettersReportOnlyChanges)
{
    Ref<TSilenceAudioSource> source = NewSource(NewItem(10), 10);
    // Region 0 and volume 0 are the values a new source already has, so setting them sends no
    // message.
    source->SetRegion(0);
    source->SetVolume(0);
    EXPECT_TRUE(fMessages.Entries().empty());
    source->SetRegion(3);
    EXPECT_EQ(source->GetRegion(), 3);
    ASSERT_EQ(fMessages.Entries().size(), 1u);
    EXPECT_EQ(fMessages.Entries()[0].Type, "CHANGE");
    source->SetVolume(-6);
    source->SetTempo(2);
    EXPECT_FLOAT_EQ(source->GetVolume(), -6);
    EXPECT_FLOAT_EQ(source->GetTempo(), 2);
    EXPECT_TRUE(source->IsCueable());
    EXPECT_EQ(source->GetLevelInfo().get(), nullptr);
    // Without level info the source still returns one level of 0, not an empty list.
    EXPECT_EQ(source->GetLevels(), std::vector<float> { 0.0f });
}

// The endless source has no duration, so reading or setting a position and asking for the duration
// all throw with the same text. Callers can ask IsCueable and CanChangeDevices first, which answer
// false without throwing.
TEST_F(SilenceAudioSourceTest, ASourceWithoutTimelineRefusesPositions)
{
    Ref<IAudioSource> source(
        NewObject<TInfiniteSilenceAudioSource>(Instance(), QStringLiteral("NOAUDIO"), NewItem(0)));
    EXPECT_FALSE(source->IsCueable());
    EXPECT_EQ(ExceptionText([&] { source->GetPosition(); }), "Source is not cueable");
    EXPECT_EQ(ExceptionText([&] { source->SetPosition(1); }), "Source is not cueable");
    EXPECT_EQ(ExceptionText([&] { source->GetDuration(); }), "Source is not cueable");
    EXPECT_EQ(ExceptionText([&] { source->GetDynamicTitle(); }),
        "Source does not support dynamic titles.");
    EXPECT_FALSE(source->CanChangeDevices(fDevices));
    EXPECT_EQ(
        ExceptionText([&] { source->ChangeDevices(fDevices); }), "ChangeDevices: not supported");
}

} // namespace
