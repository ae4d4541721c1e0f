// The voice-track recorder without widgets, on real players of a manual-clock output: where
// player A starts, windows with one item only, the volume commands and what they send, the
// envelope points collected while a take runs, and the tick times a take keeps.
#include "VTFixture.h"

#include "gui/editors/VTCartwallModule.h"
#include "gui/editors/VTModule.h"
#include "gui/editors/VTRecorderPresenter.h"

#include "app/RemoteController.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/intf/FileEncoderIntf.h"
#include "audio/ItemAudioServices.h"
#include "playlist/BreakPlaylistItem.h"
#include "playout/AudioCartwallItem.h"
#include "playout/CartwallIntf.h"
#include "playout/PlayoutEngine.h"
#include "support/PlayoutModuleStandIn.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceObject.h"
#include "core/QuorvaneTypes.h"
#include "core/UpdateScope.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

// Adds one waiting helper to the shared fixture. The tests build a presenter on generated tones,
// drive it by text command or by action, then read back positions, slot data and screen state.
// Since the output has a manual clock, a position moves on only when a test plays the device on.
class VTRecorderPresenterTest : public vttest::TVTFixture {
protected:
    // Plays the output on in small steps until the condition holds (a start reaches the
    // mixer on the players' own queue, so the first steps may pass before it).
    bool PlayUntil(const std::function<bool()>& iCondition)
    {
        return testsupport::WaitFor(
            [&] {
                // Each poll first plays 50 ms of output and then checks, so the condition is
                // tested on fresh positions. The 30 s limit is real waiting time, not the amount
                // of audio played.
                fDevice->PlaySeconds(0.05);
                return iCondition();
            },
            30s);
    }
};

TEST_F(VTRecorderPresenterTest, PlayerAStartsThePrerollBeforeItsEndButNeverBeforeItsCueIn)
{
    struct TCase {
        const char* Name;
        double Seconds;
        double CueIn;
        int Preroll; // 0: the default
        double Expected;
    };
    // The start is the item's end less the preroll, raised to the cue-in where that is later. 12 -
    // 10 gives 2; 4 - 10 gives -6, so the cue-in of 1 wins; 12 - 10 = 2 lies before the cue-in of
    // 3; 12 - 4 gives 8.
    const TCase cases[] = {
        { "ten seconds before the end", 12, 0, 0, 2 },
        { "an item shorter than the preroll starts at its cue-in", 4, 1, 0, 1 },
        { "cue-in later than the preroll point", 12, 3, 0, 3 },
        { "a preroll of its own", 12, 0, 4, 8 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Written in each pass and before the recorder is built, so the preroll of one case cannot
        // carry over into the next. A zero in the table is stored as 10 seconds.
        fInstance.fConfig->WriteInteger(QStringLiteral("VoiceTracking"), QStringLiteral("Recorder"),
            QStringLiteral("Preroll"), c.Preroll ? c.Preroll : 10);
        const Ref<IPlaylistItem> a = Tone(c.Seconds, c.CueIn);
        const Ref<IPlaylistItem> b = Tone(6);
        TVTRecorderPresenter recorder(Instance(), a, b);
        ASSERT_TRUE(recorder.HasPlayer(slotA) && recorder.HasPlayer(slotB))
            << recorder.Errors().join(u'\n').toStdString();
        EXPECT_NEAR(recorder.WaveformPosition(slotA), c.Expected, 1e-3);
        // B has no preroll: it waits at its beginning.
        EXPECT_NEAR(recorder.WaveformPosition(slotB), 0, 1e-3);
        // The players play copies: the caller's items are never touched.
        EXPECT_NE(recorder.Slot(slotA).ClonedItem.get(), a.get());
        EXPECT_EQ(recorder.Slot(slotA).OriginalItem.get(), a.get());
    }
}

TEST_F(VTRecorderPresenterTest, AnEmptySlotHasNoPlayerAndItsCommandsDoNothing)
{
    // A break item is there but cannot be cued, so the last case shows that a slot needs a cueable
    // item for a player, not just an item.
    const Ref<IPlaylistItem> pause(NewObject<TBreakPlaylistItem>(Instance()));
    struct TCase {
        const char* Name;
        Ref<IPlaylistItem> A;
        Ref<IPlaylistItem> B;
    };
    const TCase cases[] = {
        { "only A", Tone(6), nullptr },
        { "only B", nullptr, Tone(6) },
        { "B not cueable", Tone(6), pause },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVTRecorderPresenter recorder(Instance(), c.A, c.B);
        // B is the empty slot when A can be cued and B is missing or cannot be cued; otherwise it
        // is A. "only A" and "B not cueable" thus give B, and "only B" gives A. The null tests
        // must come before the IsCueable calls, because the table holds null items.
        const TVTSlot empty
            = c.A && c.A->IsCueable() && (!c.B || !c.B->IsCueable()) ? slotB : slotA;
        const TVTSlot full = empty == slotA ? slotB : slotA;
        EXPECT_FALSE(recorder.HasPlayer(empty));
        EXPECT_TRUE(recorder.HasPlayer(full));
        // -1 stands for "no player", which keeps it apart from 0, a valid position at the start of
        // an item.
        EXPECT_EQ(recorder.WaveformPosition(empty), -1);
        const TVTPlayerRowState row = recorder.Screen().Players[empty];
        EXPECT_FALSE(
            row.VolumeEnabled || row.StartEnabled || row.StopEnabled || row.FadeOutEnabled);
        EXPECT_TRUE(recorder.Screen().Players[full].StartEnabled);
        const QString letter = empty == slotA ? QStringLiteral("A") : QStringLiteral("B");
        // True means only that the command was understood. It is returned for the empty slot too,
        // where nothing starts.
        EXPECT_TRUE(recorder.Execute(QStringLiteral("VT PLAYER %1 START").arg(letter)));
        EXPECT_EQ(recorder.Screen().Players[empty].StartActive, false);
        // A take can still be recorded without either player.
        recorder.ExecuteAction(raRecordStart);
        EXPECT_TRUE(recorder.IsRecording());
        // The take notes where A stood when it began, or -1 without an A. Comparing with A's
        // present position works because the output has not been played on since the start.
        EXPECT_EQ(
            recorder.RecordStartPos(), empty == slotA ? -1 : recorder.WaveformPosition(slotA));
        recorder.ExecuteAction(raRecordStop);
        EXPECT_FALSE(recorder.IsRecording());
    }
}

TEST_F(VTRecorderPresenterTest, VolumeCommandsSetTheSlotAndARemoteValueMovesTheSliderOnce)
{
    TVTRecorderPresenter recorder(Instance(), Tone(6), Tone(6));
    // Collects the volume messages together with an end marker of the test's own, which tells when
    // the count can be read.
    TMessageRecorder messages(fInstance.GetMessageDispatcher().get());
    for (const char* type : { "VT_VOLUME", "TEST_END" })
        fInstance.GetMessageDispatcher()->SubscribeToMessage(
            messages.Handle(), QString::fromLatin1(type));
    // What the window does with a slider the presenter moves: the slider reports its new
    // position back at once.
    int sliderMoves = 0;
    int sliderPosition = -1;
    recorder.OnSliderPosition = [&](TVTSlot iSlot, int iPosition) {
        ++sliderMoves;
        sliderPosition = iPosition;
        // Reporting back from inside the callback is the point of the test: if the presenter took
        // this for a new movement, it would move the slider or send the message a second time, and
        // the counts below would be off.
        recorder.SliderMoved(iSlot, iPosition);
    };
    struct TCase {
        const char* Command;
        TVTSlot Slot;
        bool Handled;
        float Volume;
    };
    // A plain number is in dB and a fraction is a share of the fader's travel: 1/2 gives -20 dB,
    // 1/1 gives 0 dB. The cases build on each other: 1/0 is accepted but leaves B at the -20 of
    // the line before, and the decimal comma is refused, leaving A at -6.5.
    const TCase cases[] = {
        { "VT PLAYER A VOLUME -6.5", slotA, true, -6.5F },
        { "VT PLAYER B VOLUME 1/2", slotB, true, -20.0F },
        { "VT PLAYER B VOLUME 1/0", slotB, true, -20.0F },
        { "VT PLAYER A VOLUME -6,5", slotA, false, -6.5F },
        { "VT PLAYER A VOLUME 1/1", slotA, true, 0.0F },
    };
    int expectedMessages = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command);
        const int movesBefore = sliderMoves;
        // Only a command that is both understood and free of a zero divisor may move the slider
        // and send a message. That holds for three of the five cases.
        const bool changes
            = c.Handled && std::string_view(c.Command).find("/0") == std::string_view::npos;
        EXPECT_EQ(recorder.Execute(QString::fromLatin1(c.Command)), c.Handled);
        EXPECT_FLOAT_EQ(recorder.Slot(c.Slot).Volume, c.Volume);
        // The value has to reach the player as well as the slot's own record of it.
        EXPECT_NEAR(recorder.Slot(c.Slot).SourceControl->GetVolume(), c.Volume, 1e-4);
        EXPECT_EQ(sliderMoves - movesBefore, changes ? 1 : 0);
        expectedMessages += changes ? 1 : 0;
    }
    EXPECT_EQ(recorder.VolumeHint(slotB), QStringLiteral("-20.0 dB"));
    // 1/2 of the fader is -20 dB; the slider stands halfway down.
    recorder.Execute(QStringLiteral("VT PLAYER B VOLUME 1/2"));
    // B is already at -20 dB here, yet the repeated command still counts as one more message.
    EXPECT_EQ(sliderPosition, 50);
    ++expectedMessages;
    // A hand on the slider sends one message from the GUI.
    recorder.SliderMoved(slotA, 0);
    ++expectedMessages;
    // Messages are delivered later, not within the call that sends them. The marker is sent last,
    // so once it has arrived the volume messages before it are expected to be in as well: three
    // from the table, one from the repeated command and one from the slider, five in all.
    fInstance.GetMessageDispatcher()->BroadcastMessage(
        TBaseMessage::New(0, QStringLiteral("TEST_END")));
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return messages.Count(QStringLiteral("TEST_END")) == 1; }, 30s));
    EXPECT_EQ(messages.Count(QStringLiteral("VT_VOLUME")), expectedMessages);
}

TEST_F(VTRecorderPresenterTest, EnvelopePointsFollowTheVolumeWhileTheTakeRuns)
{
    TVTRecorderPresenter recorder(Instance(), Tone(12), Tone(6));
    recorder.Execute(QStringLiteral("VT PLAYER A VOLUME -3"));
    recorder.Execute(QStringLiteral("VT PLAYER B VOLUME -10"));
    // Nothing is collected outside a take.
    recorder.ExecuteAction(raPlayerAStart);
    // A really plays during this half second, so the empty envelope below is due to the missing
    // take and not to a player standing still.
    fDevice->PlaySeconds(0.5);
    recorder.RideEnvelope();
    EXPECT_EQ(recorder.Slot(slotA).VolumeEnvelope->GetCount(), 0);
    recorder.ExecuteAction(raPlayerAStop);
    // 12 seconds less the default preroll of 10 gives 2; the envelope positions below are measured
    // from here.
    const double start = recorder.WaveformPosition(slotA);
    EXPECT_NEAR(start, 2, 1e-3) << "a stop goes back to where A was started";

    recorder.ExecuteAction(raRecordStart);
    ASSERT_TRUE(recorder.Screen().RecordActive);
    EXPECT_EQ(recorder.RecordStartPos(), start);
    const Ref<IEnvelope>& envelopeA = recorder.Slot(slotA).VolumeEnvelope;
    const Ref<IEnvelope>& envelopeB = recorder.Slot(slotB).VolumeEnvelope;
    // Starting the take sets A's first points at once, before any call to RideEnvelope. The second
    // lies 10 ms after the start, at 2.01, and holds the volume set beforehand. B gets a single
    // point with its own volume.
    ASSERT_EQ(envelopeA->GetCount(), 2);
    EXPECT_NEAR(envelopeA->GetPosition(1), start + 0.01, 1e-6);
    EXPECT_EQ(envelopeA->GetValue(1), -3);
    ASSERT_EQ(envelopeB->GetCount(), 1);
    EXPECT_EQ(envelopeB->GetValue(0), -10);

    // Starting the take also started A, so playing the output on moves it without a separate start
    // command.
    fDevice->PlaySeconds(1);
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return recorder.WaveformPosition(slotA) > start + 0.5; }, 30s));
    // This call has to come before the volume command: it records -3 at the present position, so
    // that the change to -6 shows up as a later point of its own.
    recorder.RideEnvelope();
    recorder.Execute(QStringLiteral("VT PLAYER A VOLUME -6"));
    recorder.ExecuteAction(raPlayerBStart);
    ASSERT_TRUE(PlayUntil([&] { return recorder.WaveformPosition(slotB) > 0.5; }));
    recorder.RideEnvelope();
    // Two points from the start of the take, then -3 from the first ride and -6 after the volume
    // change. Their positions must rise, since the envelope follows A's playback.
    ASSERT_EQ(envelopeA->GetCount(), 4);
    EXPECT_GT(envelopeA->GetPosition(2), start + 0.5);
    EXPECT_EQ(envelopeA->GetValue(2), -3);
    EXPECT_GT(envelopeA->GetPosition(3), envelopeA->GetPosition(2));
    EXPECT_EQ(envelopeA->GetValue(3), -6);
    // The tag tells which side of the voice track a point belongs to: VT_END for the item that
    // leads into it, VT_BEGIN for the item that follows. A later recorder finds the points to drop
    // by these tags.
    for (int n = 0; n < envelopeA->GetCount(); ++n)
        EXPECT_EQ(envelopeA->GetItem(n)->GetTag(), QStringLiteral("VT_END"));
    ASSERT_EQ(envelopeB->GetCount(), 2);
    EXPECT_EQ(envelopeB->GetItem(1)->GetTag(), QStringLiteral("VT_BEGIN"));

    // Read before the stop, since stopping moves players: A goes back to its start below, and a
    // position read afterwards would not tell where the take ended.
    const double stoppedB = recorder.WaveformPosition(slotB);
    recorder.ExecuteAction(raRecordStop);
    // A keeps its last volume to its end; B comes back to full level where it stood.
    ASSERT_EQ(envelopeA->GetCount(), 5);
    EXPECT_NEAR(envelopeA->GetPosition(4), 12, 0.05);
    EXPECT_EQ(envelopeA->GetValue(4), -6);
    ASSERT_EQ(envelopeB->GetCount(), 3);
    EXPECT_NEAR(envelopeB->GetPosition(2), stoppedB, 0.05);
    EXPECT_EQ(envelopeB->GetValue(2), 0);
    EXPECT_NEAR(recorder.WaveformPosition(slotA), start, 1e-3);
    EXPECT_FALSE(recorder.Screen().Players[slotA].StartActive);
}

// A cancel with no take running leaves what plays, where A stands and the envelopes.
TEST_F(VTRecorderPresenterTest, ACancelWhileNothingRecordsChangesNothing)
{
    TVTRecorderPresenter recorder(Instance(), Tone(12), Tone(6));
    int stops = 0;
    // Counts how often a take is reported as ended, whatever the flag says.
    recorder.OnStopRecording = [&](bool) { ++stops; };
    recorder.Execute(QStringLiteral("VT PLAYER A VOLUME -3"));
    recorder.ExecuteAction(raPlayerAStart);
    recorder.ExecuteAction(raPlayerBStart);
    // B must be heard playing first; otherwise a cancel that stopped it could not be told from a
    // start that had not yet reached the mixer.
    ASSERT_TRUE(PlayUntil([&] { return recorder.WaveformPosition(slotB) > 0.5; }));
    const double a = recorder.WaveformPosition(slotA);
    EXPECT_TRUE(recorder.Execute(QStringLiteral("VT RECORD CANCEL")));
    EXPECT_EQ(recorder.Slot(slotA).SourceControl->GetState(), scsPlaying);
    EXPECT_EQ(recorder.Slot(slotB).SourceControl->GetState(), scsPlaying);
    // A stop would put A back to its start at 2 seconds, below the position just read.
    EXPECT_GE(recorder.WaveformPosition(slotA), a);
    EXPECT_EQ(recorder.Slot(slotA).VolumeEnvelope->GetCount(), 0);
    EXPECT_EQ(recorder.Slot(slotB).VolumeEnvelope->GetCount(), 0);
    EXPECT_EQ(stops, 0);

    // During a take it ends the take without keeping it.
    recorder.ExecuteAction(raRecordStart);
    EXPECT_TRUE(recorder.Execute(QStringLiteral("VT RECORD CANCEL")));
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(stops, 1);
}

TEST_F(VTRecorderPresenterTest, ATakeKeepsBsFirstStartAndAsFadeOutInTicks)
{
    TVTRecorderPresenter recorder(Instance(), Tone(12), Tone(6));
    std::int64_t now = 1000;
    // Replaces the recorder's clock, so the times below are exact and do not depend on how fast
    // the test runs.
    recorder.Tick = [&] { return now; };
    recorder.ExecuteAction(raRecordStart);
    EXPECT_EQ(recorder.RecordStartTime(), 1000);
    now = 3000;
    recorder.ExecuteAction(raPlayerBStart);
    now = 4000;
    // The second start comes at 4000 but must not replace the 3000 of the first, as the take keeps
    // the moment B first came in.
    recorder.ExecuteAction(raPlayerBStart);
    recorder.ExecuteAction(raPlayerBStop);
    recorder.ExecuteAction(raPlayerBFadeOut);
    EXPECT_EQ(recorder.PlayerBStartTime(), 3000);
    EXPECT_EQ(recorder.Slot(slotB).SourceControl->GetState(), scsPlaying)
        << "B cannot be stopped or faded while a take runs";
    EXPECT_FALSE(recorder.Screen().Players[slotA].StartEnabled);
    // This flag is off during a take although the command VT RECORD CANCEL does end one, as the
    // test above shows.
    EXPECT_FALSE(recorder.Screen().CancelEnabled);
    recorder.SetWaveformPosition(slotA, 0.5);
    EXPECT_NE(recorder.WaveformPosition(slotA), 0.5) << "positions stay while recording";
    now = 5000;
    // A may be faded during a take, unlike B, and the tick of the fade is kept.
    recorder.ExecuteAction(raPlayerAFadeOut);
    EXPECT_EQ(recorder.FadeOutTime(), 5000);
    // The clock stands at 5000 and the take began at 1000: 4000 ms are shown as 0:04.0.
    EXPECT_EQ(recorder.Times().Mic, QStringLiteral("0:04.0"));
    recorder.ExecuteAction(raRecordStop);
    EXPECT_EQ(recorder.Times().Mic, QStringLiteral("--"));
    // What the stop command could not do to B during the take, the end of the take does.
    EXPECT_EQ(recorder.Slot(slotB).SourceControl->GetState(), scsStopped);
}

TEST_F(VTRecorderPresenterTest, OneRecorderAtATimeAndTheModuleCountsIt)
{
    {
        TVTRecorderPresenter recorder(Instance(), Tone(6), nullptr);
        EXPECT_TRUE(fModule->IsStarted());
        int owner = 0;
        int other = 0;
        // The address serves as the owner's identity. Building a presenter does not claim anything
        // by itself, so this first claim succeeds although a recorder already exists.
        TVTRecorderPresenter::Claim(&owner);
        try {
            TVTRecorderPresenter::Claim(&other);
            ADD_FAILURE() << "a second recorder was admitted";
        } catch (const EMessage& e) {
            EXPECT_STREQ(
                e.what(), "Voice tracking is already active, please close all dialogs first.");
        }
        // Giving up a claim that one does not hold has no effect; only the owner's address frees
        // it. The claim is shared by all recorders, so it must be free again when the test ends.
        TVTRecorderPresenter::Unclaim(&other);
        EXPECT_TRUE(TVTRecorderPresenter::Claimed());
        TVTRecorderPresenter::Unclaim(&owner);
        EXPECT_FALSE(TVTRecorderPresenter::Claimed());
    }
    EXPECT_FALSE(fModule->IsStarted());
}

TEST_F(VTRecorderPresenterTest, EarlierVoiceTrackPointsOfThePairAreDroppedFromTheCopies)
{
    const Ref<IPlaylistItem> a = Tone(12);
    const Ref<IPlaylistItem> b = Tone(6);
    // An item can carry points from two voice tracks, one at each end. In slot A only VT_END
    // belongs to the pair being recorded, so the VT_BEGIN point with -5 stays.
    a->GetVolumeEnvelope()->AddPoint(1, -4, QStringLiteral("VT_END"));
    a->GetVolumeEnvelope()->AddPoint(2, -5, QStringLiteral("VT_BEGIN"));
    b->GetVolumeEnvelope()->AddPoint(1, -4, QStringLiteral("VT_BEGIN"));
    // In slot B it is the other way round: VT_BEGIN goes, and this point without a tag stays
    // because no voice track set it.
    b->GetVolumeEnvelope()->AddPoint(2, -5);
    TVTRecorderPresenter recorder(Instance(), a, b);
    const Ref<IEnvelope> copyA = recorder.Slot(slotA).ClonedItem->GetVolumeEnvelope();
    const Ref<IEnvelope> copyB = recorder.Slot(slotB).ClonedItem->GetVolumeEnvelope();
    ASSERT_EQ(copyA->GetCount(), 1);
    EXPECT_EQ(copyA->GetValue(0), -5);
    ASSERT_EQ(copyB->GetCount(), 1);
    EXPECT_EQ(copyB->GetValue(0), -5);
    // The cleaning is done on the copy; the caller's item keeps both points.
    EXPECT_EQ(a->GetVolumeEnvelope()->GetCount(), 2);
}

// With the playout engine, the cartwall module and the option on, the recorder takes the
// cartwall over (mode VT, its own mode given back when the recorder goes) and hears the
// carts that start, fade and stop during a take through the broadcasts; with the option
// off it leaves the cartwall alone.
TEST_F(VTRecorderPresenterTest, TheRecorderTakesTheCartwallOverAndHearsItsCarts)
{
    Ref<TPlayoutEngine> engine(NewObject<TPlayoutEngine>(Instance()));
    const Ref<IModule> playout(
        NewObject<TPlayoutModuleStandIn>(Instance(), Ref<IPlayoutEngine>(engine.get())));
    const Ref<IModule> carts(NewObject<TVTCartwallModule>(Instance()));
    fInstance.fModules->Add(playout);
    fInstance.fModules->Add(carts);
    const Ref<ICartwallControl> cartwall = engine->GetCartwallControl();
    ASSERT_TRUE(cartwall);
    // A mode other than VT is set first, so that both the takeover and the return can be seen.
    cartwall->SetOnAirMode(oamPFL);
    const Ref<IAudioCartwallItem> cart(
        static_cast<IAudioCartwallItem*>(NewObject<TAudioCartwallItem>(Instance(), Tone(3))));
    const TVTOptions options = fModule->GetOptions();
    for (const bool on : { true, false }) {
        SCOPED_TRACE(on);
        TVTOptions chosen = options;
        if (!on)
            chosen.Exclude(vtoCartwall);
        // Set before the recorder is built, since the takeover is already expected once it exists.
        fModule->SetOptions(chosen);
        {
            TVTRecorderPresenter recorder(Instance(), Tone(6), nullptr);
            std::vector<TVTCartEvent> events;
            recorder.OnCart
                = [&](TVTCartEvent iEvent, const Ref<IAudioCartwallItem>& iCart, std::int64_t) {
                      EXPECT_EQ(iCart.get(), cart.get());
                      events.push_back(iEvent);
                  };
            EXPECT_EQ(bool(recorder.CartwallControl()), on);
            EXPECT_EQ(cartwall->GetOnAirMode(), on ? oamVT : oamPFL);
            // The broadcasts below must fall within a take for the carts to be heard.
            recorder.ExecuteAction(raRecordStart);
            // Each message carries the cart itself as its parameter, which is how the recorder can
            // hand the same object to OnCart.
            for (const char* type : { "CARTPLAYERCONTROL_START", "CARTPLAYERCONTROL_FADEOUT",
                     "CARTPLAYERCONTROL_STOP" })
                fInstance.GetMessageDispatcher()->BroadcastMessage(TBaseMessage::New(
                    0, QLatin1String(type), { QVariant::fromValue(Ref<IInterface>(cart.get())) }));
            if (on) {
                // The broadcasts reach the recorder through the event loop, so events must be
                // served before the list is compared; the order has to be that of sending.
                EXPECT_TRUE(ServeEventsUntil([&] { return events.size() == 3; }));
                EXPECT_EQ(events, std::vector<TVTCartEvent>({ vceStart, vceFadeOut, vceStop }));
            }
            recorder.ExecuteAction(raRecordCancel);
        }
        // The recorder is gone at this point, and with it its hold on the cartwall.
        EXPECT_EQ(cartwall->GetOnAirMode(), oamPFL) << "given back";
    }
    fModule->SetOptions(options);
    // The engine goes before the instance's services: the list keeps the module alone.
    fInstance.fModules->Clear();
    fInstance.fModules->Add(Ref<IModule>(fModule.get()));
}

} // namespace
