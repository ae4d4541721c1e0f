// The player countdown and the fixed-time countdown on real playlists: the players of a
// playback control playing tone files through a manual-clock output, and playlists of
// the factory whose times the playlist model calculates.

#include "playout/PlaybackControlTestSupport.h"
#include "playout/ToneAnalysis.h"

#include "gui/toolwindows/Countdowns.h"
#include "gui/toolwindows/PlayerCountdown.h"

#include "playout/PlaybackControl.h"
#include "playout/PlayerControlIntf.h"

#include "audio/ItemAudioServices.h"
#include "playlist/FilePlaylistItem.h"

#include "core/InstanceAccess.h"
#include "core/UpdateScope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PlayerCountdownTest : public ::testing::Test {
protected:
    PlayerCountdownTest()
    {
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(Instance(), 0));
    }
    ~PlayerCountdownTest() override
    {
        fControl = nullptr;
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    void AddTone(const char* iName, double iSeconds)
    {
        const QString path = fInstance.fDir.File(QString::fromLatin1(iName));
        ASSERT_EQ(tonetest::MakeToneFile(path, 440, iSeconds, playertest::kRate), QString());
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(path);
        file->SetDuration(iSeconds);
        fControl->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(file.get())));
    }
    Ref<IPlayerControl> Player(int iIndex)
    {
        return Ref<IPlayerControl>(fControl->GetPlayer(iIndex).get());
    }
    // Both players play: the first the short item, the second the long one, 4 s in.
    void PlayBoth()
    {
        AddTone("short.wav", 10);
        AddTone("long.wav", 20);
        for (int i = 0; i < 2; ++i) {
            fControl->GetPlayer(i)->OpenSync(fControl->GetItem(i), fControl->GetMetadata(i), {});
            fControl->GetPlayer(i)->Start();
        }
        // Four seconds of the output in steps the readers keep ahead of, so that neither
        // item stalls behind the other.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            return Player(0)->GetState() == psPlaying && Player(1)->GetState() == psPlaying;
        }));
        ASSERT_TRUE(playbacktest::PlayInSteps(*fDevice, 4, [] {}));
        ASSERT_EQ(Player(0)->GetState(), psPlaying);
        ASSERT_EQ(Player(1)->GetState(), psPlaying);
    }
    QString Text(TPlayerCountdownType iType, TPlayerCountdownOptions iOptions,
        const std::vector<Ref<IPlayerControl>>& iPlayers)
    {
        TPlayerCountdown countdown;
        countdown.Type = iType;
        countdown.Options = iOptions;
        return countdown.Text(iPlayers);
    }

    playbacktest::TPlaybackTestInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TPlaybackControl> fControl;
};

TEST_F(PlayerCountdownTest, TimesOfThePlayingItems)
{
    PlayBoth();
    // Most recently started first, as the engine lists them.
    const std::vector<Ref<IPlayerControl>> players { Player(1), Player(0) };
    const TPlayerCountdownOptions none;
    struct TCase {
        TPlayerCountdownType Type;
        TPlayerCountdownOptions Options;
        const char* Shown;
    };
    const TCase cases[] = {
        { pctRemain, none, "0:16" }, // the larger of 6 and 16
        { pctRemain, { pcoOnlyMostRecentPlayer }, "0:16" }, { pctElapsed, none, "0:04" },
        { pctDuration, none, "0:20" },
        { pctOutro, none, "0:00" }, // no outro cue: the formatted zero
        { pctEOF, none, "" }, // no EOF warning set
        { pctRamp, none, "" }, // no ramp
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Text(c.Type, c.Options, players), QString::fromLatin1(c.Shown))
            << TEnum<TPlayerCountdownType>::ToKey(c.Type).toStdString();
    // Only the first listed counts with OnlyMostRecentPlayer.
    EXPECT_EQ(Text(pctRemain, { pcoOnlyMostRecentPlayer }, { Player(0), Player(1) }),
        QStringLiteral("0:06"));
    EXPECT_EQ(Text(pctRemain, none, {}), QString()); // no player active
}

TEST_F(PlayerCountdownTest, EOFWarningFromItsTimeToTheEnd)
{
    PlayBoth();
    Player(0)->SetEOFWarning(10);
    Player(1)->SetEOFWarning(10);
    const std::vector<Ref<IPlayerControl>> players { Player(1), Player(0) };
    // The short item has 6 s left, inside its warning; the long one 16 s, outside.
    EXPECT_EQ(Text(pctEOF, {}, players), QStringLiteral("0:06"));
    EXPECT_EQ(Text(pctEOF, {}, { Player(1) }), QString());
}

class FixedTimeTest : public playbacktest::PlaybackFixture { };

// The earliest next fixed time among the playlists, as the playlist model computes it.
TEST_F(FixedTimeTest, CountsToTheEarliestFixedTime)
{
    // The list places its base and fixed times of day on the day nearest to the instance's
    // clock: times a quarter and half an hour after a base at this minute are the ones
    // of this run, at any hour of any day.
    const TDateTime base = std::floor(InstanceNow(Instance()) * 1440.0) / 1440.0;
    auto fixedAt = [&](TDateTime iFixed) {
        Ref<IPlaylist> playlist = NewPlaylist({ "Before" });
        Ref<IPlaylistItem> fixed = NewItem("Fixed");
        fixed->SetDuration(60);
        fixed->SetTiming(timHard);
        fixed->SetFixTime(iFixed);
        playlist->GetItem(0)->SetDuration(60);
        playlist->Add(fixed);
        playlist->SetBaseTime(base);
        playlist->Invalidate();
        return playlist;
    };
    const TDateTime in30 = base + 30.0 / 1440.0;
    const TDateTime in15 = base + 15.0 / 1440.0;
    const std::vector<Ref<IPlaylist>> playlists { fixedAt(in30), fixedAt(in15),
        NewPlaylist({ "No fixed time" }) };
    ASSERT_TRUE(NextFixedTime(playlists).has_value());
    EXPECT_NEAR(*NextFixedTime(playlists), in15, 1e-9);
    EXPECT_FALSE(NextFixedTime({ NewPlaylist({ "Plain" }) }).has_value());
    EXPECT_FALSE(NextFixedTime({}).has_value());
}

} // namespace
