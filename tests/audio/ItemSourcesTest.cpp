// The sources the playable items build on a device: silence over synthesised file data,
// the record inputs and streams, alone or under a clock of the item's duration, the
// expanded stream address, the infinite silence and its fades, and the error check that
// builds the source on the no-audio device.

#include "SourceTestSupport.h"

#include "audio/SilenceAudioSource.h"
#include "playlist/FiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteSilencePlaylistItem.h"
#include "playlist/InfiniteStreamPlaylistItem.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"

#include <chrono>

namespace {

using namespace sourcetest;

// Lends the item tests three shorthands. Clock() answers whether an item put its source under a
// clock, and Run() drives that clock without waiting in real time.
class ItemSourcesTest : public SourceTest {
protected:
    // The cast settles on the IPlaylistItem interface before the Ref takes the pointer, so items
    // of different classes come back as one type and can stand in the same list.
    template <class T> Ref<IPlaylistItem> New()
    {
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(NewObject<T>(Instance())));
    }
    // Null for a source that is not the clock itself, which is how the tests tell an item of
    // limited time from an endless one. The pointer is borrowed and lives no longer than the Ref.
    static TSilenceAudioSource* Clock(const Ref<IAudioSource>& iSource)
    {
        return dynamic_cast<TSilenceAudioSource*>(iSource.get());
    }
    void Run(TSilenceAudioSource* iSource, std::int64_t iMilliseconds)
    {
        // The clock moves first and the cycle then sees the new time. A time that is not a
        // multiple of 5 is rounded up: 29995 ms takes 5999 steps, 7 ms would take two.
        for (std::int64_t t = 0; t < iMilliseconds; t += 5) {
            fClock->AdvanceMilliseconds(5);
            iSource->RunTimingCycle();
        }
    }
};

TEST_F(ItemSourcesTest, ASilenceItemPlaysSilenceDataOfItsDuration)
{
    Ref<IPlaylistItem> item = New<TSilencePlaylistItem>();
    item->SetDuration(5);
    Ref<IAudioSource> source = item->BuildSource(fDevices, apOnAir);
    EXPECT_EQ(fDevice->LastRequest().Kind, "FileData");
    EXPECT_EQ(fDevice->LastRequest().Address, "silence 5 s");
    ASSERT_TRUE(source->IsCueable());
    EXPECT_DOUBLE_EQ(source->GetDuration(), 5);
    // A default device set holds no device, and the item raises instead of returning a null
    // source.
    EXPECT_EQ(ExceptionText([&] { item->BuildSource(TPlaybackDeviceSet(), apOnAir); }),
        "No playback device");
}

TEST_F(ItemSourcesTest, TheErrorCheckBuildsTheSourceOnTheNoAudioDevice)
{
    // ErrorCheck() is handed no device set, so the device has to stand in the instance's own list
    // for the request to reach it.
    fInstance.fPlaybackDevices->Add(Ref<IInterface>(static_cast<IAudioDevice*>(fDevice.get())));
    Ref<IPlaylistItem> item = New<TSilencePlaylistItem>();
    item->SetDuration(5);
    EXPECT_EQ(item->ErrorCheck(), "");
    EXPECT_EQ(fDevice->LastRequest().Kind, "FileData");
    // Without its creator the item cannot build, and the check returns the reason as text instead
    // of letting an exception out.
    ItemAudioCreators().SilenceFileData = nullptr;
    EXPECT_EQ(item->ErrorCheck(), "TSilenceFileData is not available");

    // No record device index is set here, so the message also pins the default: input 1, for which
    // the routing has no node.
    Ref<IPlaylistItem> feed = New<TInfiniteLiveFeedPlaylistItem>();
    EXPECT_EQ(feed->ErrorCheck(), "Unknown audio routing node ID: LiveFeed_Input1");
}

TEST_F(ItemSourcesTest, LiveFeedsPlayTheirRecordInput)
{
    fInstance.fRecordDevices->Add(MakeDevice("BASS:3", "Line in 3"));
    // Index 3 is looked up as the node LiveFeed_Input3, and the node names the device by its ID.
    // Both entries are needed to get from the number to the device.
    fInstance.fRecordRouting->AddNode(
        QStringLiteral("LiveFeed_Input3"), QString(), QStringLiteral("BASS:3"), QString(), 0, {});
    Ref<IPlaylistItem> finite = New<TFiniteLiveFeedPlaylistItem>();
    Ref<ILiveFeedPlaylistItem> feed = Supports<ILiveFeedPlaylistItem>(finite);
    feed->SetRecordDeviceIndex(3);
    feed->SetDelay(2.5);
    feed->SetFadeIn(4);
    finite->SetDuration(60);
    Ref<IAudioSource> source = finite->BuildSource(fDevices, apOnAir);
    const TStandInPlaybackDevice::TRequest request = fDevice->LastRequest();
    EXPECT_EQ(request.Kind, "RecordDevice");
    EXPECT_EQ(request.Address, "BASS:3");
    EXPECT_DOUBLE_EQ(request.Delay, 2.5);
    EXPECT_DOUBLE_EQ(request.FadeIn, 4);
    // Nothing in the test sets a timeout; 10 is what the item passes by itself.
    EXPECT_EQ(request.Timeout, 10);
    // The finite kind keeps the item's time: the input stops after 60 s.
    ASSERT_TRUE(Clock(source));
    fMessages.Observe(source);
    source->Start();
    // 12001 steps of 5 ms, one past the 60 s, so a cycle has surely run at or after the end.
    Run(Clock(source), 60005);
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_EOF"), 1);

    Ref<IPlaylistItem> infinite = New<TInfiniteLiveFeedPlaylistItem>();
    Supports<ILiveFeedPlaylistItem>(infinite)->SetRecordDeviceIndex(3);
    Ref<IAudioSource> endless = infinite->BuildSource(fDevices, apOnAir);
    EXPECT_FALSE(endless->IsCueable());
    // With no duration to keep, the item hands out the device's source without a clock around it.
    EXPECT_FALSE(Clock(endless));
}

TEST_F(ItemSourcesTest, AFiniteStreamStopsAfterItsDurationWhileTheStreamGoesOn)
{
    Ref<IPlaylistItem> item = New<TStreamPlaylistItem>();
    Supports<IStreamPlaylistItem>(item)->SetURL(QStringLiteral("http://radio.example/live"));
    Supports<IStreamPlaylistItem>(item)->SetFadeIn(3);
    item->SetDuration(30);
    Ref<IAudioSource> source = item->BuildSource(fDevices, apOnAir);
    EXPECT_EQ(fDevice->LastRequest().Kind, "NetworkStream");
    EXPECT_DOUBLE_EQ(fDevice->LastRequest().FadeIn, 3);
    EXPECT_EQ(fDevice->LastRequest().Timeout, 10);
    ASSERT_TRUE(Clock(source));
    fMessages.Observe(source);
    source->Start();
    // Stops one step short of 30 s, where the source must still play. The next two steps reach
    // 30000 and 30005 ms, and the end may be reported once only.
    Run(Clock(source), 29995);
    EXPECT_TRUE(source->GetIsPlaying());
    Run(Clock(source), 10);
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_EOF"), 1);
}

TEST_F(ItemSourcesTest, TheStreamAddressIsExpandedOnlyWithItsOption)
{
    fInstance.fNow = DateTimeFromQDateTime(QDateTime(QDate(2026, 12, 17), QTime(7, 30)));
    for (const Ref<IPlaylistItem>& item :
        { New<TStreamPlaylistItem>(), New<TInfiniteStreamPlaylistItem>() }) {
        SCOPED_TRACE(item->GetObjectClassID().toStdString());
        Supports<IStreamPlaylistItem>(item)->SetURL(QStringLiteral("http://radio.example/%h.mp3"));
        item->SetDuration(30);
        item->BuildSource(fDevices, apOnAir);
        EXPECT_EQ(fDevice->LastRequest().Address, "http://radio.example/%h.mp3");
        // The same item is built a second time, so the option has to be read at each build. At
        // 7:30 the hour becomes the two digits 07.
        item->SetOptions({ pioExpandVariables });
        item->BuildSource(fDevices, apOnAir);
        EXPECT_EQ(fDevice->LastRequest().Address, "http://radio.example/07.mp3");
    }
}

// The end of a fade arrives after the fade's time on the source's own queue; a second
// fade replaces the first, whose end then counts for nothing.
TEST_F(ItemSourcesTest, ASecondInfiniteSilenceFadeSupersedesTheFirst)
{
    using namespace std::chrono;
    Ref<IPlaylistItem> item = New<TInfiniteSilencePlaylistItem>();
    Ref<IAudioSource> source = item->BuildSource(fDevices, apOnAir);
    EXPECT_FALSE(source->IsCueable());
    fMessages.Observe(source);
    // A fade asked for before Start() must leave no message either: the list at the end has room
    // for one.
    source->FadeOut(0.05);
    source->Start();
    source->FadeOut(0.1);
    // Taken before the 0.4 s fade is asked for, so the measured time can only be longer than the
    // wait itself. This test waits in real time, not on the manual clock.
    const auto second = steady_clock::now();
    source->FadeOut(0.4);
    ASSERT_TRUE(fMessages.WaitFor(QStringLiteral("AUDIOSOURCE_ENDOFFADE")));
    // Well past the superseded 0.1 s fade; the delay thread may fire a little before 0.4 s
    // by the test's clock.
    EXPECT_GE(steady_clock::now() - second, milliseconds(300));
    EXPECT_FALSE(source->GetIsPlaying());
    // The 0.1 s fade was due before the one that arrived, so an end it had sent would already be
    // in this list.
    EXPECT_EQ(fMessages.Types(), QStringList { "AUDIOSOURCE_ENDOFFADE" });
}

} // namespace
