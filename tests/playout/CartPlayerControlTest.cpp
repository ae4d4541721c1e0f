// The cart player on real file sources and the real playback routing, on a page of a real
// cartwall control (mode, options, end-of-file warning): the load onto three
// source controls and the mode that picks one; the cart commands and the VOLUME texts as
// tables; a reload that keeps the volume; a load error; two carts mixed on the
// manual-clock output from the sample the second was fired (measured by tone); and a
// player destroyed during a slow load by a thread that holds the cartwall's lock.

#include "CartwallTestSupport.h"
#include "ToneAnalysis.h"

#include "playout/AudioCartwallItem.h"
#include "playout/CartwallControl.h"
#include "playout/CartPlayerControl.h"
#include "playout/CartwallVTSourceControl.h"
#include "playout/PlayerCommands.h"
#include "playout/SourceControl.h"
#include "support/Gate.h"
#include "support/ReadAheadFill.h"

#include "core/Mutex.h"
#include "core/UpdateScope.h"

#include <cmath>
#include <thread>

namespace {

using namespace cartwalltest;

class CartPlayerControlTest : public CartwallFixture {
protected:
    CartPlayerControlTest() { MakeCartwall(); }
    // The routing nodes of cart n: on air on iOnAir, PFL on TEST:2.
    void AddNodes(int iCart, const QString& iOnAir = QStringLiteral("TEST:1"))
    {
        CartwallFixture::AddNodes(iCart, iCart, iOnAir);
    }
    // A cart with a number of its own, on no page.
    Ref<IAudioCartwallItem> NewCart(
        int iNumber, const QString& iPath = QString(), TCartwallItemOptions iOptions = {})
    {
        Ref<IAudioCartwallItem> cart
            = CartwallFixture::NewCart(QStringLiteral("Cart %1").arg(iNumber), iPath);
        cart->SetIndex(iNumber);
        cart->SetOptions(iOptions);
        return cart;
    }
    TOwned<TCartPlayerControl> NewCartPlayer(const Ref<IAudioCartwallItem>& iCart)
    {
        TOwned<TCartPlayerControl> player(
            NewObject<TCartPlayerControl>(Instance(), iCart, fCartwall->GetLock(), fPage.get()));
        fMessages.Observe(Ref<IObservable>(static_cast<ICartPlayerControl*>(player.get())));
        return player;
    }
    // A loaded player of cart 1.
    TOwned<TCartPlayerControl> LoadedPlayer(TCartwallItemOptions iOptions = {})
    {
        AddNodes(1);
        TOwned<TCartPlayerControl> player = NewCartPlayer(NewCart(1, QString(), iOptions));
        EXPECT_TRUE(WaitForLoad(*player)) << qPrintable(player->GetErrorMessage());
        return player;
    }
    static bool WaitForLoad(TCartPlayerControl& iPlayer)
    {
        return testsupport::WaitFor(
                   [&] { return !iPlayer.IsLoading() && iPlayer.GetState() != psLoading; },
                   std::chrono::seconds(20))
            && iPlayer.GetState() == psStopped;
    }
    // Waits until what was posted to the player so far has been handled: the audio
    // library's notifications, then the queues of the playing source and its control,
    // then the player's own queue.
    void SettleCart(TCartPlayerControl& iPlayer)
    {
        audiolib::TRegistry::Instance().DrainSyncs();
        const Ref<ISourceControl> control = iPlayer.GetCurrentSourceControl();
        EXPECT_TRUE(testsupport::PassQueues(fInstance.GetMessageDispatcher(),
            { Ref<IInterface>(control ? control->GetSource() : nullptr),
                Ref<IInterface>(control) }));
        const int before = CountOf("CARTPLAYERCONTROL_CHANGE");
        fInstance.GetMessageDispatcher()->PostMessage(
            iPlayer.GetMessageHandle(), NewMessage(0, QStringLiteral("PLAYLISTITEM_CHANGE")));
        EXPECT_TRUE(WaitForCount("CARTPLAYERCONTROL_CHANGE", before + 1));
    }
    std::vector<int> TriggerConditions()
    {
        std::vector<int> result;
        for (const TMessageLog::TEntry& entry : fMessages.Entries())
            if (entry.Type == "CARTPLAYERCONTROL_TRIGGERS")
                result.push_back(entry.Data.value(1).toInt());
        return result;
    }
};

TEST_F(CartPlayerControlTest, LoadsThreeSourceControlsAndTheModePicksOne)
{
    fCartwall->SetEOFWarning(1.5);
    TOwned<TCartPlayerControl> player = LoadedPlayer();
    Ref<ISourceControl> onAir = player->GetCurrentSourceControl();
    ASSERT_TRUE(onAir);
    EXPECT_TRUE(dynamic_cast<TOnAirSourceControl*>(onAir.get()));
    EXPECT_DOUBLE_EQ(onAir->GetEOFWarning(), 1.5);
    EXPECT_TRUE(onAir->GetOptions().Contains(scoLogging)); // the cartwall's Logging option
    fCartwall->SetOnAirModeEx(oamPFL, true);
    Ref<ISourceControl> pfl = player->GetCurrentSourceControl();
    EXPECT_TRUE(dynamic_cast<TPFLSourceControl*>(pfl.get()));
    EXPECT_FALSE(pfl->GetOptions().Contains(scoLogging));
    fCartwall->SetOnAirModeEx(oamVT, true);
    Ref<ISourceControl> vt = player->GetCurrentSourceControl();
    ASSERT_TRUE(dynamic_cast<TCartwallVTSourceControl*>(vt.get()));
    EXPECT_EQ(
        vt->GetOptions(), TSourceControlOptions({ scoAutoFadeOut, scoAutoCueOut, scoAutoRewind }));
    EXPECT_EQ(vt->GetItem(), onAir->GetItem()); // one playlist item for all three
    SettleCart(*player);

    // Each mode plays on its own devices; VT without its module plays on the on-air ones.
    struct TCase {
        TCartwallOnAirMode Mode;
        TManualFileDevice* Heard;
        TManualFileDevice* Quiet;
    };
    for (const TCase& c : { TCase { oamOnAir, fDevice1.get(), fDevice2.get() },
             TCase { oamPFL, fDevice2.get(), fDevice1.get() },
             TCase { oamVT, fDevice1.get(), fDevice2.get() } }) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        fCartwall->SetOnAirModeEx(c.Mode, true);
        SettleCart(*player);
        player->Play();
        EXPECT_EQ(player->GetState(), psPlaying);
        EXPECT_GT(c.Heard->PlaySeconds(0.1), 0u);
        EXPECT_EQ(c.Quiet->PlaySeconds(0.1), 0u);
        player->Stop();
    }
    // Leaving PFL stops a cart that plays there.
    fCartwall->SetOnAirModeEx(oamPFL, true);
    SettleCart(*player);
    player->Play();
    fCartwall->SetOnAirModeEx(oamOnAir, true);
    SettleCart(*player);
    EXPECT_EQ(player->GetState(), psStopped);
    // A cart pressed in the new mode before the player has heard of the change plays on.
    fCartwall->SetOnAirModeEx(oamPFL, true);
    player->Play();
    SettleCart(*player);
    EXPECT_EQ(player->GetState(), psPlaying);
    EXPECT_GT(fDevice2->PlaySeconds(0.1), 0u);
    player->Stop();
}

struct TCommandCase {
    const char* Name;
    TCartwallItemOptions CartOptions;
    bool AutoOnAir;
    TCartwallOnAirMode Mode;
    std::vector<const char*> Commands;
    TPlayerState State;
    TCartwallOnAirMode ModeAfter;
    int Starts;
    int Stops;
    std::vector<int> Triggers;
    bool Loops;
};

class CartCommandTest : public CartPlayerControlTest,
                        public ::testing::WithParamInterface<TCommandCase> { };

TEST_P(CartCommandTest, RunsTheCommandSequence)
{
    const TCommandCase& c = GetParam();
    TOwned<TCartPlayerControl> player = LoadedPlayer(c.CartOptions);
    TCartwallOptions options = fCartwall->GetOptions();
    if (c.AutoOnAir)
        options.Include(coAutoOnAir);
    fCartwall->SetOptions(options);
    fCartwall->SetOnAirModeEx(c.Mode, true);
    SettleCart(*player);
    for (const char* command : c.Commands) {
        if (QLatin1String(command) == QLatin1String("play"))
            EXPECT_GT(fDevice1->PlaySeconds(0.05), 0u);
        else if (QLatin1String(command) == QLatin1String("Click"))
            player->Click();
        else
            player->ExecuteCommand(QString::fromLatin1(command));
    }
    SettleCart(*player);
    EXPECT_EQ(player->GetState(), c.State);
    EXPECT_EQ(fCartwall->GetOnAirMode(), c.ModeAfter);
    EXPECT_EQ(CountOf("CARTPLAYERCONTROL_START"), c.Starts);
    EXPECT_EQ(CountOf("CARTPLAYERCONTROL_STOP"), c.Stops);
    EXPECT_EQ(TriggerConditions(), c.Triggers);
    if (Ref<ISourceControl> control = player->GetCurrentSourceControl()) {
        EXPECT_EQ(control->GetOptions().Contains(scoLoop), c.Loops);
    }
}

const TCartwallItemOptions kNone;
const TCartwallItemOptions kFade { cioFadeOnStopCommand };
const TCartwallItemOptions kLoopExit { cioLoop, cioExitLoop };

INSTANTIATE_TEST_SUITE_P(Commands, CartCommandTest,
    ::testing::Values(TCommandCase { "OffAirStartDoesNothing", kNone, false, oamOffAir, { "START" },
                          psStopped, oamOffAir, 0, 0, {}, false },
        TCommandCase { "AutoOnAirSwitchesToOnAndPlays", kNone, true, oamOffAir, { "START" },
            psPlaying, oamOnAir, 1, 0, { tcOnStart }, false },
        TCommandCase { "StartStopFadesThenStops", kFade, false, oamOnAir,
            { "START/STOP", "play", "START/STOP" }, psFading, oamOnAir, 1, 0, { tcOnStart },
            false },
        TCommandCase { "SecondStartStopWhileFadingStops", kFade, false, oamOnAir,
            { "START/STOP", "play", "START/STOP", "START/STOP" }, psStopped, oamOnAir, 1, 1,
            { tcOnStart, tcOnStop }, false },
        TCommandCase { "StopWithoutFadeOption", kNone, false, oamOnAir, { "START", "STOP" },
            psStopped, oamOnAir, 1, 1, { tcOnStart, tcOnStop }, false },
        TCommandCase { "ClickOnALoopWithExitLoopEndsTheLoop", kLoopExit, false, oamOnAir,
            { "START", "play", "Click" }, psPlaying, oamOnAir, 1, 0, { tcOnStart }, false },
        TCommandCase { "SecondClickStops", kLoopExit, false, oamOnAir,
            { "START", "Click", "Click" }, psStopped, oamOnAir, 1, 1, { tcOnStart, tcOnStop },
            false },
        TCommandCase { "LoopOptionLoops", kLoopExit, false, oamOnAir, { "CLICK" }, psPlaying,
            oamOnAir, 1, 0, { tcOnStart }, true },
        TCommandCase { "PauseThenStopReportsOneStopAndTwoTriggers", kNone, false, oamOnAir,
            { "START", "PAUSE", "STOP" }, psStopped, oamOnAir, 1, 1,
            { tcOnStart, tcOnStop, tcOnStop }, false },
        TCommandCase { "StartPauseStopCycles", kNone, false, oamOnAir,
            { "START/PAUSE/STOP", "START/PAUSE/STOP", "START/PAUSE/STOP" }, psStopped, oamOnAir, 1,
            1, { tcOnStart, tcOnStop, tcOnStop }, false },
        TCommandCase { "ResetStopsAPausedCart", kNone, false, oamOnAir,
            { "START/PAUSE", "START/PAUSE", "RESET" }, psStopped, oamOnAir, 1, 1,
            { tcOnStart, tcOnStop, tcOnStop }, false },
        TCommandCase { "StartFadeOutFades", kNone, false, oamOnAir,
            { "START/FADEOUT", "play", "START/FADEOUT" }, psFading, oamOnAir, 1, 0, { tcOnStart },
            false },
        TCommandCase { "UnknownAndWrongCaseTextsDoNothing", kNone, false, oamOnAir,
            { "start", "CLOSE", "SELECT", "JUMP" }, psStopped, oamOnAir, 0, 0, {}, false }),
    [](const ::testing::TestParamInfo<TCommandCase>& iInfo) { return iInfo.param.Name; });

TEST_F(CartPlayerControlTest, VolumeTextsSetTheVolumeWithinRange)
{
    TOwned<TCartPlayerControl> player = LoadedPlayer();
    struct TCase {
        const char* Text;
        float From;
        double Expected;
        bool Clamped;
    };
    const double silence = -999;
    for (const TCase& c : {
             TCase { "VOLUME 50%", 0, 20 * std::log10(0.5), false },
             TCase { "VOLUME -60%", 0, 20 * std::log10(0.4), false }, // about -7.96 dB
             TCase { "VOLUME -150%", 0, silence, false },
             TCase { "VOLUME +10%", 0, 20 * std::log10(1.1), false },
             TCase { "VOLUME -6.5", 0, -6.5, false },
             TCase { "VOLUME 1/0", -3, -3, false },
             TCase { "VOLUME 1/2/dB", 0, -30, false },
             TCase { "VOLUME 1/2/%/0/50", 0, 20 * std::log10(0.25), false },
             TCase { "VOLUME 1/2", 0, -20, false },
             TCase { "VOLUME 50", 0, PLAYER_MAX_GAIN_DB, true }, // not +50 dB
             TCase { "VOLUME 3/2/dB/0/60", 0, PLAYER_MAX_GAIN_DB, true },
             TCase { "VOLUME -6,5", -1, -1, false },
         }) {
        SCOPED_TRACE(c.Text);
        player->SetVolume(c.From);
        const int warnings = fInstance.fLog.Count(lcWarning, QString());
        player->ExecuteCommand(QString::fromLatin1(c.Text));
        EXPECT_NEAR(player->GetVolume(), c.Expected, 0.01);
        EXPECT_EQ(fInstance.fLog.Count(lcWarning, QString()) - warnings, c.Clamped ? 1 : 0);
        for (TCartwallOnAirMode mode : { oamOnAir, oamPFL, oamVT }) {
            fCartwall->SetOnAirModeEx(mode, true);
            EXPECT_NEAR(player->GetCurrentSourceControl()->GetVolume(), c.Expected, 0.01);
        }
        fCartwall->SetOnAirModeEx(oamOnAir, true);
    }
}

TEST_F(CartPlayerControlTest, ReloadKeepsTheStoredVolume)
{
    TOwned<TCartPlayerControl> player = LoadedPlayer();
    player->ExecuteCommand(QStringLiteral("VOLUME -12"));
    Ref<ISourceControl> before = player->GetCurrentSourceControl();
    fInstance.GetMessageDispatcher()->PostMessage(player->GetMessageHandle(),
        NewMessage(before->GetObjectID(), QStringLiteral("SOURCECONTROL_CONTENTCHANGE")));
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return player->GetCurrentSourceControl() != before; }, std::chrono::seconds(20)));
    ASSERT_TRUE(WaitForLoad(*player));
    EXPECT_FLOAT_EQ(player->GetVolume(), -12);
    for (TCartwallOnAirMode mode : { oamOnAir, oamPFL, oamVT }) {
        fCartwall->SetOnAirModeEx(mode, true);
        EXPECT_FLOAT_EQ(player->GetCurrentSourceControl()->GetVolume(), -12);
    }
    // And the cart sounds 12 dB down: compare its level with a cart at unity.
    fCartwall->SetOnAirModeEx(oamOnAir, true);
    SettleCart(*player);
    player->Play();
    EXPECT_GT(fDevice1->PlaySeconds(0.2), 0u);
    player->Stop();
    double peak = 0;
    for (float sample : fDevice1->fOutput.Sounding())
        peak = std::max(peak, std::abs(double(sample)));
    // The test tone peaks at 0.55; 12 dB down is about 0.138.
    EXPECT_NEAR(peak, 0.55 * std::pow(10.0, -12 / 20.0), 0.02);
}

TEST_F(CartPlayerControlTest, LoadErrorLeavesAnErrorStateAndALogEntry)
{
    AddNodes(4);
    TOwned<TCartPlayerControl> player
        = NewCartPlayer(NewCart(4, fDir.File(QStringLiteral("missing.wav"))));
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return !player->IsLoading(); }, std::chrono::seconds(20)));
    EXPECT_EQ(player->GetState(), psError);
    EXPECT_FALSE(player->GetErrorMessage().isEmpty());
    EXPECT_FALSE(player->GetCurrentSourceControl());
    bool logged = false;
    for (const auto& entry : fInstance.fLog.Entries())
        logged |= entry.Category == lcError
            && entry.Message.startsWith(QStringLiteral("Error loading cart player 4: "));
    EXPECT_TRUE(logged);
    player->ExecuteCommand(QStringLiteral("START"));
    player->Click();
    EXPECT_EQ(player->GetState(), psError);
}

TEST_F(CartPlayerControlTest, CartFiredWhilePlayingMixesFromTheSampleItWasFired)
{
    const double low = tonetest::ToneFrequency(1); // 1000 Hz
    const double high = tonetest::ToneFrequency(3); // 2000 Hz
    const QString lowPath = fDir.File(QStringLiteral("low.wav"));
    const QString highPath = fDir.File(QStringLiteral("high.wav"));
    ASSERT_EQ(tonetest::MakeToneFile(lowPath, low, 2, kRate), QString());
    ASSERT_EQ(tonetest::MakeToneFile(highPath, high, 2, kRate), QString());
    AddNodes(1);
    AddNodes(2);
    TOwned<TCartPlayerControl> first = NewCartPlayer(NewCart(1, lowPath));
    TOwned<TCartPlayerControl> second = NewCartPlayer(NewCart(2, highPath));
    ASSERT_TRUE(WaitForLoad(*first));
    ASSERT_TRUE(WaitForLoad(*second));
    SettleCart(*second);

    constexpr std::int64_t kFired = kRate / 2 + 137; // not on a block edge
    // The output stands still after each start, and before each block, until the sources'
    // readers are ahead, so the frames the test plays are the frames the carts were fired
    // at, and neither stalls.
    first->Play();
    for (std::int64_t played = 0; played < kFired;) {
        ASSERT_TRUE(testsupport::ReadAheadFilled(1));
        const std::int64_t n = std::min<std::int64_t>(kRate / 100, kFired - played);
        fDevice1->fOutput.PlayDevice(static_cast<std::uint64_t>(n));
        played += n;
    }
    second->Play();
    for (int block = 0; block < 50; ++block) {
        ASSERT_TRUE(testsupport::ReadAheadFilled(2));
        fDevice1->fOutput.PlayDevice(kRate / 100);
    }
    const std::vector<float>& out = fDevice1->fOutput.Output;
    const std::vector<double> lowLevel = tonetest::ToneLevel(out, low, kRate);
    const std::vector<double> highLevel = tonetest::ToneLevel(out, high, kRate);
    // The onset measure reads a tone that starts at frame 0 a few frames late; the second
    // cart reads the same few frames after the frame it was fired at.
    const std::int64_t lowOnset = tonetest::ToneOnset(lowLevel, tonetest::kToneAmplitude, kRate);
    EXPECT_GE(lowOnset, 0);
    EXPECT_LE(lowOnset, 4);
    EXPECT_EQ(tonetest::ToneOnset(highLevel, tonetest::kToneAmplitude, kRate), kFired + lowOnset);
    // Both sound together at full level once the second is in.
    const std::size_t after = static_cast<std::size_t>(kFired + kRate / 10);
    EXPECT_NEAR(lowLevel[after], tonetest::kToneAmplitude, 0.01);
    EXPECT_NEAR(highLevel[after], tonetest::kToneAmplitude, 0.01);
}

TEST_F(CartPlayerControlTest, DestroyedDuringASlowLoadUnderTheCartwallLock)
{
    Ref<TGatedFileDevice> slow(new TGatedFileDevice(Instance(), "TEST:SLOW"));
    fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(slow.get()));
    AddNodes(1, QStringLiteral("TEST:SLOW"));
    TOwned<TCartPlayerControl> player = NewCartPlayer(NewCart(1));
    ASSERT_TRUE(slow->fGate.WaitEntered());
    // The destroying thread holds the cartwall's lock (as the page list does when it
    // removes a cart) while the load, once it has built, wants the same lock.
    TCartPlayerControl* going = player.get(); // alive until the load has ended
    std::atomic<bool> destroyed { false };
    std::thread destroyer([&] {
        fCartwall->BeginUpdate();
        player.reset();
        fCartwall->EndUpdate();
        destroyed.store(true);
    });
    // The build goes on once the player, under the lock, has begun to go.
    EXPECT_TRUE(testsupport::WaitFor([&] { return going->IsLoadCancelled(); }));
    slow->fGate.Open();
    EXPECT_TRUE(testsupport::WaitFor([&] { return destroyed.load(); }, std::chrono::seconds(10)));
    destroyer.join();
}

} // namespace
