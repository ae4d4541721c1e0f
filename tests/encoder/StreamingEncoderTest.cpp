// The streaming encoder on the real audio module, its graph pulled by the no-audio mixer
// on the audio layer's manual clock: defaults and region layout, mic ducking measured on
// the input mixers' volume, the high-priority fade, the local output kept off across a
// rebuild, the input meters, silence measured over 5 s of the clock, and the commands.

#include "EncoderTestSupport.h"

#include "encoder/EncoderConnectionList.h"

#include "audio/BassStreamAudioSource.h"
#include "audio/BassStreamDataIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassRecordDeviceIntf.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/AudioSourceIntf.h"

#include <cmath>

namespace {

using namespace encodertest;

// The mixer stages, from the players and line input to the finished master, that the layout tests
// walk to check that each has the same channel count.
constexpr TBassStreamingMixer kStages[]
    = { smPlayerLine, smPlayerLineMic, smMasterPreDSP, smMaster };
// The inputs that the mic ducks. The high-priority input is left out because ducking must not
// touch it.
constexpr TEncoderInput kPlayers[] = { eiPlayer, eiSecondary, eiPlayer3, eiPlayer4 };

// Tests write their settings and routing before calling NewEncoder, because the encoder takes them
// up while it is being constructed. Time then passes for the mixers through Run, given in
// milliseconds, while WaitFor is for effects that may arrive on their own.
class StreamingEncoderTest : public EncoderTest {
protected:
    // A sine source of the audio module's test signal playing into a mixer of the encoder.
    Ref<IAudioSource> PlaySine(const Ref<IBassMixer>& iMixer, const QString& iSignal)
    {
        // The signal text carries frequency and level, so "sine:1000,-20" is a 1000 Hz tone at -20
        // dB. The rate of 48000 matches the encoder's default sample rate.
        Ref<IBassStreamData> data = fModule->CreateStreamData(iSignal, 48000);
        Ref<IPlaylistItem> item = fInstance.fFactory.CreateDummyPlaylistItem();
        Ref<IAudioSource> source(static_cast<IAudioSource*>(NewObject<TBassStreamAudioSource>(
            Instance(), item, QStringLiteral("Encoder"), iMixer, data, 10, 0.0, 0.0)));
        // The caller has to keep the returned reference for as long as the tone should sound. The
        // silence test ends a tone just by setting its reference to nullptr.
        source->Start();
        return source;
    }
};

TEST_F(StreamingEncoderTest, DefaultsAndOneRegionOfTwoChannels)
{
    NewEncoder();
    EXPECT_EQ(fEncoder->GetChannelCount(), 2);
    EXPECT_EQ(fEncoder->GetRegionCount(), 0);
    // The configured count holds only the extra regions, so 0 configured still gives 1 effective
    // region, and with it the 2 channels checked below for each stage.
    EXPECT_EQ(fEncoder->GetEffectiveRegionCount(), 1);
    EXPECT_TRUE(fEncoder->GetOptions().IsEmpty());
    EXPECT_EQ(fEncoder->GetDuckLevel(), -12);
    EXPECT_EQ(fEncoder->GetDuckSpeed(), 200);
    EXPECT_EQ(fEncoder->GetSilenceLevel(), -12);
    EXPECT_EQ(fEncoder->GetHighPriorityFadeDuration(), 200);
    EXPECT_EQ(fEncoder->GetSamplerate(), 48000);
    EXPECT_EQ(fEncoder->GetState(), esDisconnected);
    EXPECT_TRUE(fEncoder->GetLocalOutputEnabled());
    for (TBassStreamingMixer stage : kStages)
        EXPECT_EQ(Channels(fEncoder->GetMixerChannel(stage)), 2u);
    // The mic has no mixer for sources to play into; its sound comes from a record device through
    // GetInputSource.
    EXPECT_EQ(fEncoder->GetInputMixer(eiMic), nullptr);
    // Connections encode the last stage, so whatever the master mixer carries is what goes out.
    EXPECT_EQ(
        fEncoder->GetConnections()->GetEncoderStream(), fEncoder->GetMixerInterface(smMaster));
    // Recording from a stage opens no device: acquiring it gives the handle of that stage's own
    // mixer.
    EXPECT_EQ(fEncoder->GetRecordDeviceAccess(smMasterPreDSP)->AcquireRecordDevice(),
        fEncoder->GetMixerChannel(smMasterPreDSP));
}

TEST_F(StreamingEncoderTest, TwoExtraRegionsGiveSixChannelsEverywhere)
{
    // Two extra regions and the first one make 3, and 3 regions of 2 channels give the 6 channels
    // expected at each stage and input.
    Config(QStringLiteral("General"), QStringLiteral("RegionCount"), QStringLiteral("2"));
    NewEncoder();
    EXPECT_EQ(fEncoder->GetEffectiveRegionCount(), 3);
    for (TBassStreamingMixer stage : kStages) {
        SCOPED_TRACE(int(stage));
        EXPECT_EQ(Channels(fEncoder->GetMixerChannel(stage)), 6u);
        EXPECT_EQ(fEncoder->GetMixerInterface(stage)->GetRegionCount(), 3);
    }
    // The loop counts through the enum's values, so an input added between these two is checked as
    // well and needs a channel of its own.
    for (int i = eiPlayer; i <= eiHighPriority; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Channels(fEncoder->GetInputChannel(static_cast<TEncoderInput>(i))), 6u);
    }
}

TEST_F(StreamingEncoderTest, AMixerThatCannotBeMadeFailsTheConstruction)
{
    // A zero in either setting makes BASS refuse the mixer, and the constructor passes this on as
    // an exception whose text starts with the name of the failed call.
    for (const char* key : { "SampleRate", "ChannelCount" }) {
        SCOPED_TRACE(key);
        Config(QStringLiteral("General"), QString::fromLatin1(key), QStringLiteral("0"));
        try {
            NewEncoder();
            ADD_FAILURE() << "the encoder was made";
        } catch (const EBassAudio& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("BASS_MixerStreamCreate: ")))
                << e.Message().toStdString();
        }
        // The key is cleared before the next pass, so that each pass fails through its own setting
        // alone and the last construction below runs on defaults.
        Config(QStringLiteral("General"), QString::fromLatin1(key), QString());
    }
    // Two failed constructions must leave nothing behind that stops a normal one in the same
    // instance.
    NewEncoder();
    EXPECT_EQ(fEncoder->GetChannelCount(), 2);
}

TEST_F(StreamingEncoderTest, TheMicDucksThePlayersOnTheMixersTimeline)
{
    NewEncoder();
    // The option comes before the mic is switched on, so that switching it on is what starts the
    // ducking.
    fEncoder->SetOptions({ eoDuckPlayerVolumeMic });
    fEncoder->SetInputEnabled(eiMic, true);
    EXPECT_FLOAT_EQ(Volume(fEncoder->GetInputChannel(eiPlayer)), 1.0f) << "a slide, no jump";
    // This is exactly the default duck speed of 200 ms, so the slide has just ended. That is why
    // the loop below can demand both the final volume and that no slide is running.
    Run(200);
    // The duck level is in dB and the volume is linear: 10^(-12/20) is about 0.251.
    const float ducked = std::pow(10.0f, -12.0f / 20.0f);
    for (TEncoderInput player : kPlayers) {
        SCOPED_TRACE(int(player));
        EXPECT_NEAR(Volume(fEncoder->GetInputChannel(player)), ducked, 1e-4);
        EXPECT_FALSE(
            audiolib::IsSliding(fEncoder->GetInputChannel(player), audiolib::TAttribute::Volume));
    }
    EXPECT_FLOAT_EQ(Volume(fEncoder->GetInputChannel(eiHighPriority)), 1.0f);

    // A new level while the mic is on applies at once.
    fEncoder->SetDuckLevel(-20);
    // The clock has not moved since the call, so a slide would still show about 0.251 here; -20 dB
    // gives 10^(-1) = 0.1.
    EXPECT_NEAR(Volume(fEncoder->GetInputChannel(eiPlayer)), 0.1f, 1e-4);
    // Ducking switched off and on while the mic is on: set, not slid.
    fEncoder->SetOptions({});
    EXPECT_FLOAT_EQ(Volume(fEncoder->GetInputChannel(eiPlayer4)), 1.0f);
    fEncoder->SetOptions({ eoDuckPlayerVolumeMic });
    // The level of -20 dB set earlier outlives the time the option was off, so the volume is 0.1
    // again and not the default's 0.251.
    EXPECT_NEAR(Volume(fEncoder->GetInputChannel(eiPlayer4)), 0.1f, 1e-4);

    fEncoder->SetInputEnabled(eiMic, false);
    // Releasing the players is a slide too and takes the same 200 ms back to full volume.
    Run(200);
    for (TEncoderInput player : kPlayers)
        EXPECT_FLOAT_EQ(Volume(fEncoder->GetInputChannel(player)), 1.0f);
}

TEST_F(StreamingEncoderTest, AHighPrioritySourceFadesTheSubmixAndMutesTheInputsBelowIt)
{
    NewEncoder();
    // The fade is applied to the channel through which this submix is pulled on, not to the single
    // inputs, so this is the handle whose volume is measured.
    const audiolib::THandle submix = fEncoder->GetPullChannel(smPlayerLineMic);
    Ref<IAudioSource> source
        = PlaySine(fEncoder->GetInputMixer(eiHighPriority), QStringLiteral("sine:1000,-6"));
    // The mute may come after Start has returned, so the test waits for it instead of checking
    // once. The other inputs are checked directly afterwards and must have been muted along with
    // the player.
    ASSERT_TRUE(WaitFor([&] { return fEncoder->IsInputMuted(eiPlayer); }));
    for (TEncoderInput input : { eiSecondary, eiPlayer3, eiPlayer4, eiMic, eiLine, eiAux })
        EXPECT_TRUE(fEncoder->IsInputMuted(input)) << int(input);
    // The input that triggers the fade has to stay open, or its own source would be lost with the
    // rest.
    EXPECT_FALSE(fEncoder->IsInputMuted(eiHighPriority));
    EXPECT_TRUE(fEncoder->GetInputMixerProvider(eiPlayer)->IsMixerMuted());
    // The fade lasts 200 ms by default; 300 ms leaves room for it to begin a little late.
    Run(300);
    EXPECT_FLOAT_EQ(Volume(submix), 0.0f);

    source->Stop();
    source = nullptr;
    // The mutes are lifted once the source has ended, and the submix then fades back up over
    // another 200 ms.
    ASSERT_TRUE(WaitFor([&] { return !fEncoder->IsInputMuted(eiPlayer); }));
    Run(300);
    EXPECT_FLOAT_EQ(Volume(submix), 1.0f);
}

TEST_F(StreamingEncoderTest, ARebuiltLocalOutputStaysOffAndTapsTheChosenStage)
{
    NewEncoder();
    // The local output is a split of one stage's mixer, so the source of the split tells which
    // stage is being heard.
    EXPECT_EQ(audiolib::SplitStreamGetSource(fEncoder->GetPlaybackChannel()),
        fEncoder->GetMixerChannel(smMaster));
    fEncoder->SetLocalOutputEnabled(false);
    const audiolib::THandle before = fEncoder->GetPlaybackChannel();
    EXPECT_FLOAT_EQ(Volume(before), 0.0f);

    // Both options name a stage to listen to, and eoNoMicPlayback wins: the tap goes to
    // smPlayerLine, which lies before the mic is mixed in. A new tap means a new channel, and that
    // channel must take over the volume of 0.
    fEncoder->SetOptions({ eoNoMicPlayback, eoPreDSPPlayback });
    const audiolib::THandle rebuilt = fEncoder->GetPlaybackChannel();
    ASSERT_NE(rebuilt, 0u);
    EXPECT_EQ(audiolib::SplitStreamGetSource(rebuilt), fEncoder->GetMixerChannel(smPlayerLine));
    EXPECT_FLOAT_EQ(Volume(rebuilt), 0.0f) << "the switched-off output stays off";
    // Without eoNoMicPlayback the other option decides, and the tap moves to smMasterPreDSP.
    // eoPFLMute is set here so that the PFL messages below act on the output.
    fEncoder->SetOptions({ eoPreDSPPlayback, eoPFLMute });
    EXPECT_EQ(audiolib::SplitStreamGetSource(fEncoder->GetPlaybackChannel()),
        fEncoder->GetMixerChannel(smMasterPreDSP));

    // PFL mutes the local output; a rebuild during PFL keeps it muted.
    Send(QStringLiteral("INSTANCE_PFLOFF"));
    // PFLOFF switches the output on although SetLocalOutputEnabled(false) had switched it off
    // earlier; no state from before PFL is brought back.
    EXPECT_FLOAT_EQ(Volume(fEncoder->GetPlaybackChannel()), 1.0f);
    Send(QStringLiteral("INSTANCE_PFLON"));
    EXPECT_FALSE(fEncoder->GetLocalOutputEnabled());
    // Dropping eoPreDSPPlayback moves the tap back to the master while PFL is on, so the new
    // channel has to start at volume 0.
    fEncoder->SetOptions({ eoPFLMute });
    EXPECT_FLOAT_EQ(Volume(fEncoder->GetPlaybackChannel()), 0.0f);
    Send(QStringLiteral("INSTANCE_PFLOFF"));
    EXPECT_FLOAT_EQ(Volume(fEncoder->GetPlaybackChannel()), 1.0f);
}

TEST_F(StreamingEncoderTest, TheLocalOutputMovesWithItsRoutingAndFallsBackToNoAudio)
{
    Ref<IPlaybackAudioRouting> routing = fInstance.GetPlaybackRouting();
    // The node exists before the encoder is made, so the output starts in the no-audio mixer. Its
    // handle is the reference for the moves below.
    routing->AddNode(QStringLiteral("Encoder"), QString(), QStringLiteral("NOAUDIO"),
        QStringLiteral("Encoder"), 0, ncOther, {});
    NewEncoder();
    const audiolib::THandle noAudio = fModule->GetNoPlaybackDevice()->GetMixer()->GetChannel();
    EXPECT_EQ(fEncoder->GetPlaybackMixer()->GetChannel(), noAudio);
    // Switched off once here and not touched during both moves, so that the last checks can show
    // that the state travels with the output.
    fEncoder->SetLocalOutputEnabled(false);

    // A card that cannot open: logged, and the output plays into the no-audio mixer.
    fInstance.fLog.Clear();
    routing->SetSingleAssignment(QStringLiteral("Encoder"), QStringLiteral("BASS:2"));
    // The encoder follows a new assignment when this message tells it of the change.
    Send(QStringLiteral("AUDIOROUTING_CHANGE"));
    // The log was cleared just before, so exactly one entry means that the failure is reported
    // once and that nothing else went wrong.
    ASSERT_EQ(fInstance.fLog.Entries().size(), 1u);
    EXPECT_TRUE(fInstance.fLog.Entries()[0].Message.startsWith(
        QStringLiteral("Error starting encoder output on BASS:2: ")))
        << fInstance.fLog.Entries()[0].Message.toStdString();
    EXPECT_EQ(fEncoder->GetPlaybackMixer()->GetChannel(), noAudio);

    // A working card takes the output over, still switched off.
    routing->SetSingleAssignment(QStringLiteral("Encoder"), QStringLiteral("BASS:1"));
    Send(QStringLiteral("AUDIOROUTING_CHANGE"));
    EXPECT_NE(fEncoder->GetPlaybackMixer()->GetChannel(), noAudio);
    // The playback channel itself must have moved into the new card's mixer; otherwise the
    // no-audio mixer would go on pulling it.
    EXPECT_EQ(audiolib::MixerChannelGetMixer(fEncoder->GetPlaybackChannel()),
        fEncoder->GetPlaybackMixer()->GetChannel());
    EXPECT_FLOAT_EQ(Volume(fEncoder->GetPlaybackChannel()), 0.0f);
    fEncoder->SetLocalOutputEnabled(true);
    EXPECT_FLOAT_EQ(Volume(fEncoder->GetPlaybackChannel()), 1.0f);
}

TEST_F(StreamingEncoderTest, RecordInputsPlayTheirDeviceAndAreMetered)
{
    Ref<IRecordAudioRouting> routing = fInstance.GetRecordRouting();
    for (const char* node : { "Encoder_Mic", "Encoder_Line", "Encoder_Aux" })
        routing->AddNode(
            QString::fromLatin1(node), QString(), QString(), QString::fromLatin1(node), 0, {});
    const QString micCard = QStringLiteral("BASS:0");
    // Only the mic gets a real device; line and aux are set to no audio, so that the two kinds of
    // input can be compared side by side.
    routing->SetSingleAssignment(QStringLiteral("Encoder_Mic"), micCard);
    routing->SetSingleAssignment(QStringLiteral("Encoder_Line"), QStringLiteral("NOAUDIO"));
    routing->SetSingleAssignment(QStringLiteral("Encoder_Aux"), QStringLiteral("NOAUDIO"));
    // Checked before the encoder is made, so that a missing record device is not mistaken for a
    // fault in the encoder.
    ASSERT_TRUE(routing->GetRecordDevice(QStringLiteral("Encoder_Mic")));
    NewEncoder();
    ASSERT_TRUE(fEncoder->GetInputSource(eiMic)) << fInstance.fLog.Lines().join('\n').toStdString();
    EXPECT_FALSE(fEncoder->GetInputSource(eiLine));
    fEncoder->SetInputEnabled(eiMic, true);
    EXPECT_TRUE(fEncoder->GetInputSource(eiMic)->GetIsPlaying());

    // An input with a source is metered on the source; one without shows silence.
    Ref<ILevelInfo> mic = fEncoder->GetInputLevelInfo(eiMic);
    Ref<ILevelInfo> line = fEncoder->GetInputLevelInfo(eiLine);
    ASSERT_TRUE(mic);
    ASSERT_TRUE(line);
    // One zero for each of the two channels, so a meter on an input without a source still has the
    // usual width.
    EXPECT_EQ(line->GetLevels(), std::vector<float>(2, 0.0f));
    Run(100);
    // Only the number of channels is checked, not the levels.
    EXPECT_EQ(mic->GetLevels().size(), 2u);
    EXPECT_TRUE(fEncoder->GetInputLevelInfo(eiPlayer));

    // No audio for the mic: no source, no error.
    fInstance.fLog.Clear();
    routing->SetSingleAssignment(QStringLiteral("Encoder_Mic"), QStringLiteral("NOAUDIO"));
    Send(QStringLiteral("AUDIOROUTING_CHANGE"));
    // Going to NOAUDIO drops the source the input had. It counts as a choice and not as a failure,
    // so the log stays empty.
    EXPECT_FALSE(fEncoder->GetInputSource(eiMic));
    EXPECT_TRUE(fInstance.fLog.Lines().isEmpty())
        << fInstance.fLog.Lines().join('\n').toStdString();
}

TEST_F(StreamingEncoderTest, ARecordDeviceThatFailsIsTriedAgainOnlyWhenTheRoutingChanges)
{
    Ref<IRecordAudioRouting> routing = fInstance.GetRecordRouting();
    for (const char* node : { "Encoder_Mic", "Encoder_Line", "Encoder_Aux" }) {
        routing->AddNode(
            QString::fromLatin1(node), QString(), QString(), QString::fromLatin1(node), 0, {});
        routing->SetSingleAssignment(QString::fromLatin1(node), QStringLiteral("NOAUDIO"));
    }
    // BASS:1 is the device that fails to record here. The other two inputs are on NOAUDIO, so the
    // line input alone can cause the error.
    routing->SetSingleAssignment(QStringLiteral("Encoder_Line"), QStringLiteral("BASS:1"));
    fInstance.fLog.Clear();
    NewEncoder();
    // Counts only errors about this device. The log is not cleared again, so the count is a
    // running total over the whole test.
    auto failures = [&] {
        int count = 0;
        for (const auto& entry : fInstance.fLog.Entries())
            count += entry.Category == lcError
                && entry.Message.startsWith(
                    QStringLiteral("Unable to start recording on BASS:1: "));
        return count;
    };
    EXPECT_EQ(failures(), 1) << fInstance.fLog.Lines().join('\n').toStdString();
    EXPECT_FALSE(fEncoder->GetInputSource(eiLine));
    Send(QStringLiteral("AUDIOROUTING_CHANGE"));
    // The total stays at 1 because the assignment has not changed; otherwise each routing message,
    // for whatever node, would log the same error again.
    EXPECT_EQ(failures(), 1) << "not tried again while the routing names it";

    routing->SetSingleAssignment(QStringLiteral("Encoder_Line"), QStringLiteral("BASS:0"));
    Send(QStringLiteral("AUDIOROUTING_CHANGE"));
    // A device that works clears the memory of the failure, so going back to BASS:1 below is a new
    // attempt and raises the total to 2.
    EXPECT_TRUE(fEncoder->GetInputSource(eiLine));
    routing->SetSingleAssignment(QStringLiteral("Encoder_Line"), QStringLiteral("BASS:1"));
    Send(QStringLiteral("AUDIOROUTING_CHANGE"));
    EXPECT_EQ(failures(), 2);
    EXPECT_FALSE(fEncoder->GetInputSource(eiLine));
}

TEST_F(StreamingEncoderTest, SilenceIsMeasuredOnTheMastersTimeline)
{
    NewEncoder();
    EXPECT_NEAR(fEncoder->GetSilenceDuration(), 0.0, 0.11) << "counts from the creation";
    Run(5000);
    // Nothing has played, so 5000 ms on the clock count as 5 s of silence.
    EXPECT_NEAR(fEncoder->GetSilenceDuration(), 5.0, 0.11);

    // A quiet tone stays below -12 dB; a loud one resets the count.
    Ref<IAudioSource> quiet
        = PlaySine(fEncoder->GetInputMixer(eiPlayer), QStringLiteral("sine:1000,-20"));
    Run(500);
    // The tone at -20 dB lies under the default silence level of -12 dB, so its 0.5 s is added to
    // the 5 s before it.
    EXPECT_NEAR(fEncoder->GetSilenceDuration(), 5.5, 0.11);
    quiet = nullptr;
    Ref<IAudioSource> loud
        = PlaySine(fEncoder->GetInputMixer(eiPlayer), QStringLiteral("sine:1000,-3"));
    Run(500);
    // At -3 dB the tone is above the level and keeps the count near zero; without a reset it would
    // have reached about 6 s.
    EXPECT_LT(fEncoder->GetSilenceDuration(), 0.15);
    loud = nullptr;
    Run(1000);
    // The count starts again where the loud tone ended, so 1000 ms later it is at 1 s.
    EXPECT_NEAR(fEncoder->GetSilenceDuration(), 1.0, 0.15);
}

TEST_F(StreamingEncoderTest, Commands)
{
    NewEncoder();
    Ref<TTestConnection> first = AddConnection();
    Ref<TTestConnection> second = AddConnection();
    sourcetest::TMessageLog messages(fInstance.GetMessageDispatcher());
    // Observed before the first command, so that the number of toggle messages checked below is
    // complete.
    messages.Observe(Ref<IObservable>(static_cast<IBassStreamingEncoder*>(fEncoder.get())));

    // The cases run in order on one encoder, and each builds on the state the ones before it left.
    // Moving or removing a case changes what the later ones must find.
    struct TCase {
        const char* Command;
        std::function<bool()> Holds;
    };
    const TCase cases[] = {
        { "ENCODER CONNECT", [&] { return fEncoder->GetState() == esConnected; } },
        { "ENCODER CONNECT/DISCONNECT", [&] { return fEncoder->GetState() == esDisconnected; } },
        { "ENCODER CONNECT/DISCONNECT",
            [&] {
                // The toggle starts from disconnected, so it connects, and it takes both
                // connections along.
                return fEncoder->GetState() == esConnected && first->GetState() == ecsConnected
                    && second->GetState() == ecsConnected;
            } },
        { "ENCODER CONNECTION 2 OFF",
            [&] { return !second->GetEnabled() && second->GetState() == ecsDisconnected; } },
        { "ENCODER CONNECTION 2 ON/OFF",
            [&] { return second->GetEnabled() && second->GetState() == ecsConnected; } },
        { "ENCODER DISCONNECT",
            [&] {
                return fEncoder->GetState() == esDisconnected
                    && first->GetState() == ecsDisconnected;
            } },
        { "ENCODER LOCALOUTPUT OFF", [&] { return !fEncoder->GetLocalOutputEnabled(); } },
        { "ENCODER LOCALOUTPUT ON/OFF", [&] { return fEncoder->GetLocalOutputEnabled(); } },
        { "ENCODER LOCALOUTPUT ON", [&] { return fEncoder->GetLocalOutputEnabled(); } },
        { "ENCODER INPUT MIC ON", [&] { return fEncoder->GetInputEnabled(eiMic); } },
        { "ENCODER INPUT HIGHPRIORITY ON/OFF",
            [&] { return fEncoder->GetInputEnabled(eiHighPriority); } },
        { "ENCODER INPUT MIC OFF", [&] { return !fEncoder->GetInputEnabled(eiMic); } },
        { "ENCODER INPUT PLAYER3 ON/OFF", [&] { return fEncoder->GetInputEnabled(eiPlayer3); } },
        { "ENCODER INPUT PLAYER3 ON/OFF", [&] { return !fEncoder->GetInputEnabled(eiPlayer3); } },
        { "ENCODER INPUT STUDIO ON", [&] { return !fEncoder->GetInputEnabled(eiPlayer); } },
        { "encoder connect", [&] { return fEncoder->GetState() == esDisconnected; } },
    };
    // The condition is checked straight after Send, so a command must have taken effect by the
    // time Send returns. The last two cases must change nothing: STUDIO is no known input, and
    // commands in lower case are not recognized.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command);
        Send(QStringLiteral("EXECUTE"), { QString::fromLatin1(c.Command) });
        EXPECT_TRUE(c.Holds());
    }
    // Mic on, high priority toggled, mic off and player 3 toggled twice make 5; the unknown input
    // adds none. The messages may arrive late, hence the wait.
    EXPECT_TRUE(
        WaitFor([&] { return messages.CountOf(TBassStreamingEncoder::kInputToggleMessage) == 5; }));

    // A connection number outside the list changes nothing.
    EXPECT_THROW(
        Send(QStringLiteral("EXECUTE"), { QStringLiteral("ENCODER CONNECTION 3 OFF") }), Exception);
    EXPECT_TRUE(first->GetEnabled());
    EXPECT_TRUE(second->GetEnabled());
}

TEST_F(StreamingEncoderTest, OnAirLinksAndItemEvents)
{
    NewEncoder();
    // This connection takes events for number 1 only; the events sent further down for 0 and 2
    // test that filter.
    Ref<TTestConnection> connection = AddConnection(TSetOfByte().set(1));
    Send(QStringLiteral("INSTANCE_ONAIRCHANGE"), { true, QString() });
    EXPECT_EQ(fEncoder->GetState(), esDisconnected) << "not linked";

    // One option connects the encoder when the instance goes on air, the reverse one sets the
    // instance's on-air state from the encoder. The same message as before now has an effect.
    fEncoder->SetOptions({ eoLinkOnAir, eoLinkOnAirReverse });
    Send(QStringLiteral("INSTANCE_ONAIRCHANGE"), { true, QString() });
    EXPECT_EQ(fEncoder->GetState(), esConnected);
    EXPECT_TRUE(fInstance.fOnAir);
    // Called directly and not by a message, so only the reverse link can take the instance off
    // air.
    fEncoder->Disconnect();
    EXPECT_FALSE(fInstance.fOnAir);
    // Connected again so that the shutdown message has something to disconnect.
    fEncoder->Connect(true);
    Send(QStringLiteral("INSTANCE_SHUTDOWN"));
    EXPECT_EQ(fEncoder->GetState(), esDisconnected);

    Ref<IPlaylistItem> item = fInstance.fFactory.CreateDummyPlaylistItem();
    const QVariant value = QVariant::fromValue(Ref<IInterface>(item));
    Send(QStringLiteral("ITEM_START"), { value, 0 });
    Send(QStringLiteral("ITEM_START"), { value, 1 });
    Send(QStringLiteral("ITEM_CURRENTTITLE"), { value, 1, QStringLiteral("Now") });
    Send(QStringLiteral("ITEM_CURRENTTITLE"), { value, 2, QStringLiteral("Other") });
    // Of the four messages two pass the filter: the start for number 1 is recorded as 1, its title
    // as 1001.
    EXPECT_EQ(connection->Events(), (std::vector<int> { 1, 1001 }));

    connection->Report(10);
    connection->SetListenersOffset(-3);
    // The offset is added to what the connection reports: 10 - 3 = 7.
    EXPECT_EQ(fEncoder->GetListeners(), 7);
}

} // namespace
