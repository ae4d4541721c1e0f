// The Playback page's presenter without widgets: the fixed time as a time of day in
// milliseconds (the fraction of the day only, held below midnight), the hourly flag shown
// apart from the options and put back among them, no time frame below 1 second, the fade
// in milliseconds, and tempo and pitch only for items that can be cued.

#include "gui/editors/PlaybackPagePresenter.h"

#include "playlist/DummyPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "support/InstanceStub.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh fixture and so a fresh fInstance, against which its items are created. As
// a member it outlives every item a test body holds in a local reference.
class PlaybackPagePresenterTest : public ::testing::Test {
protected:
    Ref<IPlaylistItem> File()
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(fInstance.Instance()));
        file->SetFilename(QStringLiteral("/music/song.wav"));
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    TInstanceStub<> fInstance;
};

TEST_F(PlaybackPagePresenterTest, TheItemShowsAsThePageShowsIt)
{
    struct TCase {
        const char* Name;
        double FixTime;
        int FixTimeMs;
        int Frame;
        const char* FrameText;
    };
    // The time is the day's fraction times 86400000: 0.5 gives 43200000, and 45000.75 loses its
    // 45000 whole days and gives 64800000. The third value comes to 86399999.999, which rounding
    // would carry to 86400000, a time of the next day, so it is held at 86399999. A frame of 0 or
    // -5 shows as empty text.
    for (const TCase& c : { TCase { "noon", 0.5, 43200000, 30, "30" },
             TCase { "the date is dropped", 45000.75, 64800000, 0, "" },
             TCase { "held below midnight", 0.99999999999, 86399999, -5, "" } }) {
        SCOPED_TRACE(c.Name);
        const Ref<IPlaylistItem> item = File();
        item->SetTiming(timSoft);
        item->SetFixTime(c.FixTime);
        item->SetFixTimeFrame(c.Frame);
        // The hourly flag goes in among the options, so that Load has to take it out of the list
        // and report it in Hourly alone.
        item->SetOptions({ pioHourlyFixTime, pioNoLogging });
        item->SetFadeDuration(1.25);
        item->SetTempo(4.5);
        const TPlaybackPageValues values = TPlaybackPagePresenter::Load(item);
        EXPECT_EQ(values.Timing, timSoft);
        EXPECT_EQ(values.FixTimeMs, c.FixTimeMs);
        EXPECT_EQ(values.FixTimeFrame, QString::fromLatin1(c.FrameText));
        EXPECT_TRUE(values.Hourly);
        EXPECT_EQ(values.Options, TPlaylistItemOptions { pioNoLogging }) << "hourly shown apart";
        EXPECT_TRUE(values.Playable && values.Cueable);
        EXPECT_EQ(values.FadeDurationMs, 1250);
        EXPECT_DOUBLE_EQ(values.Tempo, 4.5);
    }
}

TEST_F(PlaybackPagePresenterTest, ThePageGoesBackIntoTheItem)
{
    const Ref<IPlaylistItem> item = File();
    TPlaybackPageValues values;
    values.Timing = timHard;
    // 3723500 ms is 1 hour, 2 minutes and 3.5 seconds.
    values.FixTimeMs = 3723500;
    values.Hourly = true;
    // The empty text means no time frame and has to arrive in the item as 0.
    values.FixTimeFrame = QString();
    values.Options = { pioNoLogging };
    values.FadeDurationMs = 800;
    values.Tempo = -2;
    values.Pitch = 3;
    TPlaybackPagePresenter::Save(values, item);
    EXPECT_EQ(item->GetTiming(), timHard);
    // The item holds a fraction of a day, which cannot carry 3723.5 seconds exactly, hence a
    // tolerance of a microsecond instead of equality.
    EXPECT_NEAR(item->GetFixTime() * 86400.0, 3723.5, 1e-6);
    EXPECT_EQ(item->GetFixTimeFrame(), 0);
    EXPECT_EQ(item->GetOptions(), (TPlaylistItemOptions { pioNoLogging, pioHourlyFixTime }));
    EXPECT_DOUBLE_EQ(item->GetFadeDuration(), 0.8);
    EXPECT_DOUBLE_EQ(item->GetTempo(), -2);
    EXPECT_DOUBLE_EQ(item->GetPitch(), 3);

    // The flag and the list now contradict each other. The item still has the option from the
    // first Save, so Save must also remove it.
    values.Hourly = false;
    values.Options = { pioHourlyFixTime };
    TPlaybackPagePresenter::Save(values, item);
    EXPECT_FALSE(item->GetOptions().Contains(pioHourlyFixTime)) << "the flag decides, not the list";
}

TEST_F(PlaybackPagePresenterTest, AnItemThatCannotBeCuedKeepsNoTempoOrPitch)
{
    const Ref<IPlaylistItem> dummy(NewObject<TDummyPlaylistItem>(fInstance.Instance()));
    // The rest of the test means something only for an item that cannot be cued, so it stops here
    // otherwise.
    ASSERT_FALSE(dummy->IsCueable());
    const TPlaybackPageValues shown = TPlaybackPagePresenter::Load(dummy);
    EXPECT_FALSE(shown.Cueable);
    TPlaybackPageValues values = shown;
    // Save must pass over tempo and pitch without throwing and still write the timing and the
    // frame given in the same call.
    values.Tempo = 12;
    values.Pitch = 7;
    values.Timing = timSoft;
    values.FixTimeFrame = QStringLiteral("45");
    EXPECT_NO_THROW(TPlaybackPagePresenter::Save(values, dummy));
    EXPECT_EQ(dummy->GetTiming(), timSoft);
    EXPECT_EQ(dummy->GetFixTimeFrame(), 45);

    struct TRule {
        TTiming Timing;
        bool FixTime;
        bool Frame;
    };
    // A hard time uses the fixed time without a frame, a soft time uses both, and the other two
    // timings use neither.
    for (const TRule& rule : { TRule { timNormal, false, false }, TRule { timHard, true, false },
             TRule { timSoft, true, true }, TRule { timBacktimed, false, false } }) {
        EXPECT_EQ(TPlaybackPagePresenter::FixTimeApplies(rule.Timing), rule.FixTime) << rule.Timing;
        EXPECT_EQ(TPlaybackPagePresenter::TimeFrameApplies(rule.Timing), rule.Frame) << rule.Timing;
    }
}

} // namespace
