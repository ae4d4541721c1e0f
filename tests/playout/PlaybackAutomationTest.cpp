// The automation of a playback control on manual-clock outputs with real tone files: the
// next item starts at the Start Next point of the one before, single-player automation
// keeps the old item sounding in the background, fixed-time items wait or fill an
// underrun, an empty playlist is reported once, and a cycle that finds no player logs it
// and plays on.

#include "PlaybackControlTestSupport.h"
#include "ToneAnalysis.h"

#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackAutomation.h"
#include "playout/PlaybackControl.h"
#include "playout/PlayoutEngine.h"

#include "audio/ItemAudioServices.h"
#include "app/actions/ActionsIntf.h"
#include "support/RecordedAction.h"

#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include <QDir>

using namespace playertest;
using testsupport::TActionRecorder;
using testsupport::TRecordedAction;

namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr double kToneSeconds = 3.0;
constexpr double kStartNext = 1.5;
using tonetest::kToneAmplitude;

// Fixed times are times of the day.
TDateTime TimeOfDay(TDateTime iTime)
{
    return iTime - std::floor(iTime);
}

// The playback-control tests' instance, with the standard action lists in its folder.
class TAutomationInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
    QString ActionsFolder() { return fDir.File(QStringLiteral("config")); }
};

class PlaybackAutomationTest : public ::testing::Test {
protected:
    PlaybackAutomationTest()
    {
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = Ref<TManualFileDevice>(new TManualFileDevice(Instance(), "TEST:1"));
        fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(fDevice.get()));
        QDir().mkpath(fInstance.ActionsFolder());
        TRecordedAction::Register(*fInstance.fFactory.Get());
        TActionRecorder::Instance().Clear();
        for (int t = 0; t < 3; ++t) {
            fFiles << fInstance.fDir.File(QStringLiteral("tone%1.wav").arg(t));
            EXPECT_EQ(tonetest::MakeToneFile(
                          fFiles.back(), tonetest::ToneFrequency(t), kToneSeconds, kRate),
                QString());
        }
    }
    ~PlaybackAutomationTest() override
    {
        fControl = nullptr;
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // The playback control of playlist 0 with iPlayers players and the options given.
    void MakeControl(std::int32_t iPlayers, bool iSinglePlayer)
    {
        fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
            QStringLiteral("PlayerCount"), QString::number(iPlayers));
        fInstance.fConfig->WriteOnOff(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
            QStringLiteral("AutomationSinglePlayer"), iSinglePlayer);
        fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(Instance(), 0));
        fMessages.Observe(Ref<IObservable>(static_cast<IPlaylist*>(fControl.get())));
    }
    Ref<IPlaylistItem> AddTone(int iTone, const QString& iTitle)
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        TUpdateScope update(file.get());
        file->SetFilename(fFiles[iTone]);
        file->SetTitle(iTitle);
        file->SetDuration(kToneSeconds);
        file->SetCuePosition(ptStartNext, kStartNext);
        update.End();
        Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
        fControl->Add(Ref<IInterface>(item.get()));
        return item;
    }
    TPlaylistItemState StateOf(const Ref<IPlaylistItem>& iItem)
    {
        return fControl->GetMetadataOfItem(iItem)->GetState();
    }
    TPlayerState PlayerState(std::int32_t iPlayer)
    {
        return fControl->GetPlayer(iPlayer)->GetState();
    }
    // Plays the output on for iSeconds in steps of 10 ms: each step once the readers have
    // filled their rings, and the next once the notifications of the step have been handled.
    void Play(double iSeconds)
    {
        EXPECT_TRUE(playbacktest::PlayInSteps(*fDevice, iSeconds, [this] { Settle(); }));
    }
    // Waits until what was posted so far has been handled, the control's cycle included.
    void Settle()
    {
        EXPECT_TRUE(playbacktest::PassControlQueues(fInstance.GetMessageDispatcher(), *fControl));
    }
    // Lets the update thread go round twice, so that one whole turn began after the call.
    bool PassUpdateTurns()
    {
        const std::uint64_t turns = fControl->Automation().GetUpdateTurns();
        return WaitUntil([&] { return fControl->Automation().GetUpdateTurns() >= turns + 2; });
    }
    // Plays on in steps of 1 ms, each once the readers have filled their rings, until the
    // item player iPlayer holds reaches iPosition; then the output stands still while the
    // cycle reacts, so what starts next starts within the step, however slowly the
    // messages travel. A single player may take the next item over between two steps:
    // its position is then the new item's, and the item it holds says so.
    void PlayToPosition(std::int32_t iPlayer, double iPosition)
    {
        Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(iPlayer);
        const Ref<IPlaylistItem> item = player->GetItem();
        for (int guard = 0; guard < 100000; ++guard) {
            // The position first: one read after a hand-over is the new item's, and the
            // item read after it shows the hand-over.
            if (player->GetPosition() >= iPosition || player->GetItem() != item)
                break;
            ASSERT_TRUE(testsupport::ReadAheadFilled(0));
            fDevice->fOutput.PlayDevice(kRate / 1000);
        }
        audiolib::TRegistry::Instance().DrainSyncs();
    }
    bool WaitUntil(const std::function<bool()>& iCondition)
    {
        return testsupport::WaitFor(iCondition, std::chrono::seconds(20));
    }
    QStringList LogOf(TLogCategory iCategory)
    {
        QStringList result;
        for (const auto& entry : fInstance.fLog.Entries())
            if (entry.Category == iCategory)
                result << entry.Message;
        return result;
    }
    double LevelAtEnd(int iTone)
    {
        const std::vector<double> level
            = tonetest::ToneLevel(fDevice->fOutput.Output, tonetest::ToneFrequency(iTone), kRate);
        return level.empty() ? 0 : level.back();
    }

    TAutomationInstance fInstance;
    TMessageLog fMessages { fInstance.GetMessageDispatcher() };
    Ref<TManualFileDevice> fDevice;
    QStringList fFiles;
    Ref<TPlaybackControl> fControl;
};

} // namespace

TEST_F(PlaybackAutomationTest, TheNextItemStartsAtStartNextInTheOtherPlayer)
{
    MakeControl(2, false);
    Ref<IPlaylistItem> a = AddTone(0, QStringLiteral("A"));
    Ref<IPlaylistItem> b = AddTone(1, QStringLiteral("B"));
    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    ASSERT_TRUE(WaitUntil([&] { return PlayerState(0) == psPlaying; }));
    EXPECT_EQ(StateOf(a), pisPlaying);
    ASSERT_TRUE(WaitUntil([&] { return PlayerState(1) == psLoaded; })) << "B waits loaded";

    Play(kStartNext - 0.1);
    EXPECT_EQ(PlayerState(1), psLoaded);
    PlayToPosition(0, kStartNext);
    ASSERT_TRUE(WaitUntil([&] { return PlayerState(1) == psPlaying; }));
    EXPECT_EQ(StateOf(b), pisPlaying);
    EXPECT_EQ(PlayerState(0), psPlaying) << "A plays on to its end";
    auto& registry = audiolib::TRegistry::Instance();
    const std::size_t channels = registry.ChannelCount();

    // B entered one Start Next after A.
    Play(0.2);
    const std::vector<float>& out = fDevice->fOutput.Output;
    const std::int64_t onsetA = tonetest::ToneOnset(
        tonetest::ToneLevel(out, tonetest::ToneFrequency(0), kRate), kToneAmplitude, kRate);
    const std::int64_t onsetB = tonetest::ToneOnset(
        tonetest::ToneLevel(out, tonetest::ToneFrequency(1), kRate), kToneAmplitude, kRate);
    ASSERT_GE(onsetA, 0);
    ASSERT_GE(onsetB, 0);
    // The mixer renders in blocks of its update period (10 ms): a start lands at the next
    // block after the cycle has started it.
    EXPECT_NEAR(double(onsetB - onsetA), kStartNext * kRate, kRate * 0.015);

    Play(kToneSeconds - kStartNext);
    ASSERT_TRUE(WaitUntil([&] { return StateOf(a) == pisPlayed; }));
    EXPECT_TRUE(WaitUntil([&] { return PlayerState(0) == psEmpty; })) << "A's player is closed";
    EXPECT_EQ(StateOf(b), pisPlaying);
    // A's source gave its channel back once the cycle that closed its player let the
    // list's lock go.
    EXPECT_TRUE(WaitUntil([&] { return registry.ChannelCount() < channels; }))
        << registry.ChannelCount() << " channels of " << channels;
}

TEST_F(PlaybackAutomationTest, OneSinglePlayerKeepsTheOldItemSoundingInTheBackground)
{
    MakeControl(2, true);
    Ref<IPlaylistItem> a = AddTone(0, QStringLiteral("A"));
    Ref<IPlaylistItem> b = AddTone(1, QStringLiteral("B"));
    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    ASSERT_TRUE(WaitUntil([&] { return PlayerState(0) == psPlaying; }));
    EXPECT_EQ(PlayerState(1), psEmpty) << "single-player automation loads no other player";

    Play(kStartNext - 0.1);
    PlayToPosition(0, kStartNext);
    // The player takes B over first and reports it playing a moment later, from its queue.
    ASSERT_TRUE(WaitUntil([&] {
        return fControl->GetPlayer(0)->GetItem() == b && PlayerState(0) == psPlaying;
    })) << "player 0 state "
        << PlayerState(0);
    EXPECT_EQ(StateOf(a), pisPlayed);
    ASSERT_EQ(fControl->GetBackgroundSources().size(), 1u);
    Play(0.2);
    EXPECT_NEAR(LevelAtEnd(0), kToneAmplitude, 0.01) << "A sounds on without a player";
    EXPECT_NEAR(LevelAtEnd(1), kToneAmplitude, 0.01);

    Play(kToneSeconds - kStartNext);
    EXPECT_TRUE(WaitUntil([&] { return fControl->GetBackgroundSources().empty(); }))
        << "A is dropped once it has ended";
}

TEST_F(PlaybackAutomationTest, AFixedTimeFarAheadFillsTheUnderrunAndIsJumpedToOnTime)
{
    {
        Ref<IActionList> list = fInstance.fFactory.Get()->CreateActionList();
        list->Add(TRecordedAction::New(Instance(), QStringLiteral("underrun")));
        list->SaveToFile(fInstance.ActionsFolder() + "/PlaylistEmptyActions.qva");
    }
    MakeControl(2, true);
    fInstance.fNow = Now();
    Ref<IPlaylistItem> f = AddTone(2, QStringLiteral("F"));
    f->SetTiming(timHard);
    f->SetFixTime(TimeOfDay(fInstance.fNow + 10 * kSecond));
    fControl->SetAutomation(true);
    fControl->AutomationPlay();

    // The underrun action list, then an infinite silence before F, which plays.
    ASSERT_TRUE(WaitUntil([] { return TActionRecorder::Instance().Names().contains("underrun"); }));
    ASSERT_TRUE(
        WaitUntil([&] { return fControl->GetCount() == 2 && PlayerState(0) == psPlaying; }));
    EXPECT_TRUE(Supports<IInfiniteSilencePlaylistItem>(fControl->GetItem(0)));
    EXPECT_EQ(fControl->GetItem(1), f);
    EXPECT_EQ(StateOf(f), pisNormal);
    EXPECT_TRUE(LogOf(lcDebug).contains(QStringLiteral("Infinite wait")));
    Play(0.5);
    ASSERT_TRUE(PassUpdateTurns());
    EXPECT_EQ(StateOf(f), pisNormal);

    // Its time comes: the update thread jumps to it.
    fInstance.fNow = fInstance.fNow + 10.01 * kSecond;
    ASSERT_TRUE(WaitUntil([&] {
        Play(0.02);
        return StateOf(f) == pisPlaying;
    }));
    EXPECT_EQ(StateOf(fControl->GetItem(0)), pisPlayed) << "the silence gave way";
}

TEST_F(PlaybackAutomationTest, AFixedTimeJustAheadWaitsForItsTime)
{
    MakeControl(2, true);
    fInstance.fNow = Now();
    Ref<IPlaylistItem> f = AddTone(2, QStringLiteral("F"));
    f->SetTiming(timHard);
    f->SetFixTime(TimeOfDay(fInstance.fNow + 0.3 * kSecond));
    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    // The cycles and the update thread see the time short of F's.
    ASSERT_TRUE(PassUpdateTurns());
    Settle();
    EXPECT_EQ(StateOf(f), pisNormal) << "it waits";
    EXPECT_EQ(fControl->GetCount(), 1) << "a short wait is no underrun";
    EXPECT_TRUE(TActionRecorder::Instance().Names().isEmpty());

    fInstance.fNow = fInstance.fNow + 0.3 * kSecond;
    ASSERT_TRUE(WaitUntil([&] { return StateOf(f) == pisPlaying; }));
    EXPECT_GE(fControl->GetMetadataOfItem(f)->GetStartTime(sttStarted), fInstance.fNow);
}

TEST_F(PlaybackAutomationTest, AnEmptyPlaylistIsReportedOnceUntilAnItemIsAdded)
{
    MakeControl(1, true);
    Ref<IPlaylistItem> a = AddTone(0, QStringLiteral("A"));
    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    ASSERT_TRUE(WaitUntil([&] { return StateOf(a) == pisPlaying; }));
    // A reader held up on a busy machine leaves a gap: the output plays on until the end.
    Play(kToneSeconds + 0.1);
    ASSERT_TRUE(WaitUntil([&] {
        Play(0.02);
        return StateOf(a) == pisPlayed;
    }));
    for (int i = 0; i < 5; ++i)
        fControl->Invalidate();
    ASSERT_TRUE(WaitUntil([&] { return fMessages.CountOf("PLAYBACKCONTROL_PLAYLISTEMPTY") == 1; }));
    // Once the control's queue has handled what the invalidations brought, a second
    // report would be in.
    EXPECT_TRUE(testsupport::PassQueues(fInstance.GetMessageDispatcher(),
        { Ref<IInterface>(static_cast<IPlaylist*>(fControl.get())) }));
    EXPECT_EQ(fMessages.CountOf("PLAYBACKCONTROL_PLAYLISTEMPTY"), 1);
    EXPECT_EQ(LogOf(lcWarning).count(QStringLiteral("Playlist 0 ran empty.")), 1);

    Ref<IPlaylistItem> b = AddTone(1, QStringLiteral("B"));
    ASSERT_TRUE(WaitUntil([&] { return StateOf(b) == pisPlaying; }));
    Play(kToneSeconds + 0.1);
    ASSERT_TRUE(WaitUntil([&] {
        Play(0.02);
        return fMessages.CountOf("PLAYBACKCONTROL_PLAYLISTEMPTY") == 2;
    }));
    EXPECT_EQ(LogOf(lcWarning).count(QStringLiteral("Playlist 0 ran empty.")), 2);
}

TEST_F(PlaybackAutomationTest, NoPlayerToBeFoundIsLoggedAndPlayingGoesOn)
{
    // The automation's one player holds an item from outside the list, and the other is
    // not used in automation: there is no player for A.
    fInstance.fConfig->WriteOnOff(QStringLiteral("Quorvane"), QStringLiteral("Player0_1"),
        QStringLiteral("UseInAutomation"), false);
    MakeControl(2, false);
    Ref<IPlaylistItem> a = AddTone(0, QStringLiteral("A"));
    fControl->SetAutomation(true);
    Ref<TFilePlaylistItem> outside(NewObject<TFilePlaylistItem>(Instance()));
    outside->SetFilename(fFiles[2]);
    {
        // In place of A, which automation has loaded there (automation refuses the
        // player's own requests, so the test goes round them).
        TUpdateScope update(static_cast<IPlaylist*>(fControl.get()));
        fControl->DoGetPlayer(0).DoClose();
        fControl->DoGetPlayer(0).DoOpen(
            Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(outside.get())), {}, false, {});
        update.End();
    }
    ASSERT_EQ(PlayerState(0), psLoaded);
    ASSERT_EQ(fControl->GetPlayerOfItem(a), -1);
    fControl->AutomationPlay();
    ASSERT_TRUE(WaitUntil([&] {
        return LogOf(lcError).contains(QStringLiteral("Fatal error: Did not find a player!"));
    }));
    EXPECT_EQ(StateOf(a), pisNormal);
    // The control is not left locked: it still answers and takes changes, and once the
    // player is free automation goes on with A.
    fControl->SetMaxHistoryCount(4);
    EXPECT_EQ(fControl->GetMaxHistoryCount(), 4);
    {
        TUpdateScope update(static_cast<IPlaylist*>(fControl.get()));
        fControl->DoGetPlayer(0).DoClose();
        update.End();
    }
    EXPECT_TRUE(WaitUntil([&] { return StateOf(a) == pisPlaying; }));
}

TEST_F(PlaybackAutomationTest, TheEngineListsThePlayingPlayersNewestFirst)
{
    // The players are loaded by hand, not by the assist mode's auto-load, and a paused
    // player keeps its item.
    for (const char* section : { "Player0_0", "Player0_1" })
        for (const char* option : { "AutoLoad", "AutoReleasePause" })
            fInstance.fConfig->WriteOnOff(
                QStringLiteral("Quorvane"), QLatin1String(section), QLatin1String(option), false);
    MakeControl(2, false);
    Ref<TPlayoutEngine> engine(
        NewObject<TPlayoutEngine>(Instance(), [this](const Ref<IInstanceData>&, std::int32_t) {
            return Ref<IPlaybackControl>(static_cast<IPlaybackControl*>(fControl.get()));
        }));
    Ref<IPlayerControl> first(fControl->GetPlayer(0).get());
    Ref<IPlayerControl> second(fControl->GetPlayer(1).get());
    first->OpenSync(AddTone(0, QStringLiteral("A")), {}, {});
    second->OpenSync(AddTone(1, QStringLiteral("B")), {}, {});
    using TPlayers = std::vector<Ref<IPlayerControl>>;
    first->Start();
    EXPECT_TRUE(WaitUntil([&] { return engine->GetActivePlayers() == TPlayers { first }; }));
    second->Start();
    EXPECT_TRUE(WaitUntil([&] {
        return engine->GetActivePlayers() == TPlayers { second, first };
    }));
    second->Pause();
    EXPECT_TRUE(WaitUntil([&] { return engine->GetActivePlayers() == TPlayers { first }; }))
        << "pausing the newer one leaves the older one";
    second->Start();
    EXPECT_TRUE(WaitUntil([&] {
        return engine->GetActivePlayers() == TPlayers { second, first };
    })) << "started again, it is the newest";
}

TEST_F(PlaybackAutomationTest, SinglePlayerCrossfadesOfShortItemsNeverStall)
{
    // Items of 0.3 s that fade out from their Start Next at 0.2 s, in one player. The
    // output runs in blocks of 0.6 s, so that the next item, armed to enter at Start Next,
    // mostly plays to its end before the cycle takes its start over (as on a busy
    // machine): that item's end must still end it, or the automation stalls on it.
    MakeControl(1, true);
    constexpr int kItems = 30;
    constexpr double kShort = 0.3;
    QStringList files;
    for (int t = 0; t < 3; ++t) {
        files << fInstance.fDir.File(QStringLiteral("short%1.wav").arg(t));
        ASSERT_EQ(tonetest::MakeToneFile(files.back(), tonetest::ToneFrequency(t), kShort, kRate),
            QString());
    }
    std::vector<Ref<IPlaylistItem>> items;
    for (int i = 0; i < kItems; ++i) {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        TUpdateScope update(file.get());
        file->SetFilename(files[i % 3]);
        file->SetTitle(QStringLiteral("S%1").arg(i));
        file->SetDuration(kShort);
        file->SetCuePosition(ptStartNext, 0.2);
        file->SetCuePosition(ptFadeOut, 0.2);
        update.End();
        items.emplace_back(static_cast<IPlaylistItem*>(file.get()));
        fControl->Add(Ref<IInterface>(items.back().get()));
    }
    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    // Played items may leave the list.
    const auto done = [&] {
        return std::count_if(items.begin(), items.end(), [&](const Ref<IPlaylistItem>& iItem) {
            Ref<IPlaylistItemMetadata> metadata = fControl->GetMetadataOfItem(iItem);
            return !metadata || metadata->GetState() == pisPlayed;
        });
    };
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            fDevice->fOutput.PlayDevice(static_cast<std::uint64_t>(2 * kShort * kRate));
            audiolib::TRegistry::Instance().DrainSyncs();
            return done() == kItems;
        },
        std::chrono::minutes(1)))
        << done() << " of " << kItems << " played; the player is in state " << int(PlayerState(0))
        << " at " << fControl->GetPlayer(0)->GetPosition() << " s";
}
