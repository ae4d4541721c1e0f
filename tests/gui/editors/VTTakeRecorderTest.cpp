// The recording side of the voice-track recorder on real players of a manual-clock output:
// a record device that delivers three seconds of a tone from a thread of its own makes a
// three-second voice take held in memory, A's cue points follow the take, a cancelled
// recording makes none, and the mic waveform keeps the newest columns.
#include "../../audio/MetadataTestSupport.h"
#include "VTFixture.h"

#include "ToneRecorder.h"
#include "gui/editors/VTGUITools.h"
#include "gui/editors/VTModule.h"
#include "gui/editors/VTRecorderPresenter.h"
#include "gui/editors/VTTakeRecorder.h"

#include "app/RemoteController.h"
#include "audio/AmplificationDSPPlugin.h"
#include "audio/BassDSPPluginIntf.h"
#include "audio/BassFileEncoder.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/BassRecordDeviceIntf.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/intf/FileEncoderIntf.h"
#include "audio/ItemAudioServices.h"

#include "playout/AudioCartwallItem.h"

#include "core/BaseMessage.h"
#include "core/Exception.h"
#include "core/InstanceObject.h"
#include "support/ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using vttest::kToneRate;
using vttest::TToneRecorder;

// A test that records puts a TVTTakeRecorder on top of a TVTRecorderPresenter, names the tone with
// UseTone, sends raRecordStart to the presenter, waits in AllWritten for the recording thread and
// then sends stop or cancel. Actions go in through the presenter and the results are read from the
// take recorder's Takes(). Where cue times matter, the test drives them through recorder.Tick, so
// they don't depend on how long the wait took.
class VTTakeRecorderTest : public vttest::TVTFixture {
protected:
    // A tone with a fade of its own.
    Ref<IPlaylistItem> Tone(double iSeconds)
    {
        // The base class is named because this method hides its Tone; an unqualified call would
        // recurse. Tone(6) gets its Fade Out at 5 and its Fade End at 5.5, Tone(12) at 11 and
        // 11.5, and the tests check whether a take keeps or clears these values.
        Ref<IPlaylistItem> item = TVTFixture::Tone(iSeconds);
        item->SetCuePosition(ptFadeOut, iSeconds - 1);
        item->SetCuePosition(ptFadeEnd, iSeconds - 0.5);
        return item;
    }
    // The recorder records iSeconds of the tone per take.
    void UseTone(TVTTakeRecorder& ioTakes, double iSeconds)
    {
        // Two channels of 16 bits make 4 bytes a frame, the factor AllWritten and the WAV size
        // check multiply by. A change of format here has to be made there too.
        ioTakes.SetRecordDevice({ kToneRate, 2, TSampleFormat::sf16bit },
            [this, iSeconds](const Ref<IWritableFileData>& iData) {
                auto* recorder = new TToneRecorder(iData, iSeconds);
                // The raw pointer serves to poll the byte count; the returned Ref carries the
                // ownership. A new recorder replaces it, so AllWritten looks at the latest
                // recording.
                fRecorder = recorder;
                return Ref<IFileDataRecorder>(recorder);
            });
    }
    bool AllWritten(double iSeconds)
    {
        // Whole frames times 4 bytes: 0.5 s is half of kToneRate in frames, times 4. The
        // comparison is for equality, so the wait ends on exactly the announced length. It is
        // false as long as no recorder was made, so call it after raRecordStart; it gives up after
        // 30 seconds.
        return testsupport::WaitFor(
            [&] {
                return fRecorder
                    && fRecorder->GetBytesWritten() == std::llround(iSeconds * kToneRate) * 4;
            },
            30s);
    }

    // Null until a device was made through the maker in UseTone.
    TToneRecorder* fRecorder = nullptr;
};

TEST_F(VTTakeRecorderTest, ThreeSecondsFromTheRecordingThreadMakeAThreeSecondVoiceTake)
{
    TVTRecorderPresenter recorder(Instance(), Tone(12), Tone(6));
    TVTTakeRecorder takes(Instance(), recorder);
    takes.ResizeMicWaveform(200);
    UseTone(takes, 3);
    // A clock in milliseconds that moves when the test adds to it. The presenter reads it by
    // reference through Tick, so cue times come out exact: 1500 later is 1.5 s into the take.
    std::int64_t now = 10000;
    recorder.Tick = [&] { return now; };
    // Read before the recording starts, as A's cue points are checked against where it stood at
    // that moment.
    const double start = recorder.WaveformPosition(slotA);

    recorder.ExecuteAction(raRecordStart);
    // The length of the take comes from the samples delivered, not from the clock, so the tone has
    // to be complete before the stop. Here both come to 3 s: 1500 + 1000 + 500 ms on the clock.
    ASSERT_TRUE(AllWritten(3));
    // Half a second of audio is played while the clock goes on by 1.5 s. The Fade Out expected at
    // start + 1.5 thus shows that the cue point follows Tick and not the audio played.
    fDevice->PlaySeconds(0.5);
    now += 1500;
    recorder.ExecuteAction(raPlayerAFadeOut);
    now += 1000;
    recorder.ExecuteAction(raPlayerBStart);
    now += 500;
    recorder.ExecuteAction(raRecordStop);

    ASSERT_EQ(takes.Takes().size(), 1U);
    const TVTTake& take = *takes.Takes().front();
    EXPECT_EQ(take.TakeNo, 1);
    const Ref<IFilePlaylistItem>& mic = take.ItemMic;
    // The name has a fixed prefix and a GUID in braces with upper-case digits. The encoding test
    // cuts the GUID out by position, so a change of this shape breaks it as well.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ram:VoiceTrack-\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-"
                                                  "9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}\\.wav$"))
                    .match(mic->GetFilename())
                    .hasMatch())
        << mic->GetFilename().toStdString();
    EXPECT_DOUBLE_EQ(mic->GetDuration(), 3);
    EXPECT_EQ(mic->GetItemType(), pitVoice);
    const Ref<IFileData> wav = mic->GetRAMFileData();
    ASSERT_TRUE(wav);
    EXPECT_GT(wav->GetSize(), 3 * kToneRate * 4) << "a WAV header before the samples";
    char riff[4] = {};
    // Both WAV forms are accepted: RF64 is the variant of RIFF with 64-bit sizes.
    wav->Read(0, riff, 4);
    EXPECT_TRUE(std::string(riff, 4) == "RIFF" || std::string(riff, 4) == "RF64");

    // A's next starts where the recording began; its fade where it was faded in the take.
    ASSERT_TRUE(take.ItemA);
    EXPECT_NEAR(take.ItemA->GetCuePosition(ptStartNext), start, 1e-6);
    EXPECT_NEAR(take.ItemA->GetCuePosition(ptFadeOut), start + 1.5, 1e-6);
    // Tone gave A a Fade End at 11.5. With the Fade Out moved into the take it is cleared; 0
    // stands for no cue point.
    EXPECT_EQ(take.ItemA->GetCuePosition(ptFadeEnd), 0);
    EXPECT_NEAR(take.ItemVT->GetCuePosition(ptStartNext), 2.5, 1e-6) << "B was started 2.5 s in";
    // Without carts the voice-track item is the mic item itself and no container. The cast brings
    // both pointers to the same interface, so that identity is compared and not content.
    EXPECT_EQ(take.ItemVT.get(), static_cast<IPlaylistItem*>(mic.get()));
    ASSERT_TRUE(take.ItemB);
    EXPECT_EQ(take.ItemB->GetCuePosition(ptFadeOut), 5) << "B's cue points stay";
    // The presenter's own copies are left as they were.
    EXPECT_EQ(recorder.Slot(slotA).ClonedItem->GetCuePosition(ptStartNext), 0);

    // The mic waveform: 10 s across 200 columns, so 3 s filled 60 of them, half level.
    const std::vector<float> peaks = takes.MicPeaks();
    // Asserted before peaks[30] is read. Index 30 lies in the middle of the tone, away from
    // columns that may be filled in part.
    ASSERT_EQ(peaks.size(), 60U);
    EXPECT_NEAR(peaks[30], 0.5, 0.01);

    // Save makes this take the final one: the title goes to the mic item, and the final A is the
    // take's own object, not a copy.
    takes.Save(take, QStringLiteral("Link into the news"));
    EXPECT_EQ(takes.FinalItemMic()->GetTitle(), QStringLiteral("Link into the news"));
    EXPECT_EQ(takes.FinalItemA().get(), take.ItemA.get());
}

TEST_F(VTTakeRecorderTest, TakeEdgeCases)
{
    struct TCase {
        const char* Name;
        bool WithA;
        double PositionA; // -1: where the preroll put it
        bool FadeOut;
        bool Cancel;
    };
    const TCase cases[] = {
        { "no player A: no A, the voice item all the same", false, -1, false, false },
        { "A standing at 0 starts the next at 0.001", true, 0, false, false },
        { "no fade-out in the take clears A's Fade Out", true, -1, false, false },
        { "a cancel makes no take", true, -1, false, true },
    };
    // Each case has a presenter and a take recorder of its own, so the list of takes starts out
    // empty.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVTRecorderPresenter recorder(Instance(), c.WithA ? Tone(12) : nullptr, Tone(6));
        TVTTakeRecorder takes(Instance(), recorder);
        UseTone(takes, 0.5);
        // Has to come before the record start, because A's Start Next is taken from where A stands
        // then.
        if (c.PositionA >= 0)
            recorder.SetWaveformPosition(slotA, c.PositionA);
        recorder.ExecuteAction(raRecordStart);
        ASSERT_TRUE(AllWritten(0.5));
        recorder.ExecuteAction(c.Cancel ? raRecordCancel : raRecordStop);
        // The tone was delivered in full, and still the cancel leaves no take. The case ends here,
        // since front() on an empty list is undefined.
        if (c.Cancel) {
            EXPECT_TRUE(takes.Takes().empty());
            EXPECT_FALSE(recorder.HasTakes());
            continue;
        }
        ASSERT_EQ(takes.Takes().size(), 1U);
        const TVTTake& take = *takes.Takes().front();
        EXPECT_DOUBLE_EQ(take.ItemMic->GetDuration(), 0.5);
        // Without A there is no position to record from, which RecordStartPos reports as -1.
        if (!c.WithA) {
            EXPECT_FALSE(take.ItemA);
            EXPECT_EQ(recorder.RecordStartPos(), -1);
            continue;
        }
        // A Start Next of 0 would read as none set, so a take that begins at 0 gets one a
        // millisecond in.
        if (c.PositionA == 0) {
            EXPECT_DOUBLE_EQ(take.ItemA->GetCuePosition(ptStartNext), 0.001);
        }
        // Tone set this to 11. Neither remaining case faded A during the take, so the old value
        // must not survive.
        EXPECT_EQ(take.ItemA->GetCuePosition(ptFadeOut), 0);
    }
}

TEST_F(VTTakeRecorderTest, EnvelopePointsThatChangeNothingAreThinnedOut)
{
    TVTRecorderPresenter recorder(Instance(), Tone(12), nullptr);
    TVTTakeRecorder takes(Instance(), recorder);
    UseTone(takes, 0.2);
    // Sent before the recording starts, so that the take opens with A already at -6 instead of
    // seeing a change on the way.
    recorder.Execute(QStringLiteral("VT PLAYER A VOLUME -6"));
    recorder.ExecuteAction(raRecordStart);
    ASSERT_TRUE(AllWritten(0.2));
    // Three rides at the same volume: only the outer ones of the run stay.
    for (int n = 0; n < 3; ++n) {
        // Playing on between the rides puts each one at a later position of A; the values are
        // equal, the times are not.
        fDevice->PlaySeconds(0.2);
        recorder.RideEnvelope();
    }
    recorder.ExecuteAction(raRecordStop);
    // A point whose neighbours on both sides have its own value changes nothing on the line
    // between them. Dropping the inner ones of the -6 run leaves its first and its last, which
    // with the opening 0 makes three.
    const Ref<IEnvelope>& collected = recorder.Slot(slotA).VolumeEnvelope;
    // start 0, start + 0.01 at -6, then the run of -6 down to the end point.
    ASSERT_EQ(collected->GetCount(), 3);
    EXPECT_EQ(collected->GetItem(0)->GetValue(), 0);
    EXPECT_EQ(collected->GetItem(1)->GetValue(), -6);
    EXPECT_EQ(collected->GetItem(2)->GetValue(), -6);
    // The take's A carries the collected envelope, with the points already thinned out.
    const Ref<IEnvelope> merged = takes.Takes().front()->ItemA->GetVolumeEnvelope();
    EXPECT_EQ(merged->GetCount(), 3);
}

TEST_F(VTTakeRecorderTest, AMicBlockWiderThanThePanelKeepsTheNewestColumns)
{
    TVTRecorderPresenter recorder(Instance(), nullptr, nullptr);
    TVTTakeRecorder takes(Instance(), recorder);
    // No recording is started here. UseTone supplies the sample format by which a column's share
    // of the samples is worked out, and the test calls HandleStreamData itself.
    UseTone(takes, 0);
    // 10 s over 10 columns: one column per second of stereo samples.
    takes.ResizeMicWaveform(10);
    // Twelve seconds of interleaved stereo: kToneRate frames a second, two samples a frame.
    std::vector<std::int16_t> block(static_cast<std::size_t>(kToneRate) * 2 * 12);
    // Each sample holds the number of its second times 1000, from 0 to 11000, so a column's peak
    // tells which second it was made from.
    for (std::size_t n = 0; n < block.size(); ++n)
        block[n] = static_cast<std::int16_t>((n / (kToneRate * 2)) * 1000);
    // The length is given in bytes, two for each 16-bit sample.
    takes.HandleStreamData(block.data(), static_cast<std::int32_t>(block.size() * 2));
    const std::vector<float> peaks = takes.MicPeaks();
    ASSERT_EQ(peaks.size(), 10U);
    // Twelve columns go into ten, so seconds 0 and 1 drop out and second 2, with its 2000, is now
    // the first.
    EXPECT_NEAR(peaks.front(), 2000 / 32768.0, 1e-6) << "the two oldest seconds went";
    EXPECT_NEAR(peaks.back(), 11000 / 32768.0, 1e-6);
    // A small block after it shifts the columns on.
    std::vector<std::int16_t> one(static_cast<std::size_t>(kToneRate) * 2, 100);
    // One second more is one column more: the 2000 leaves at the front, 3000 moves up and the new
    // 100 stands at the end.
    takes.HandleStreamData(one.data(), static_cast<std::int32_t>(one.size() * 2));
    const std::vector<float> shifted = takes.MicPeaks();
    ASSERT_EQ(shifted.size(), 10U);
    EXPECT_NEAR(shifted.front(), 3000 / 32768.0, 1e-6);
    EXPECT_NEAR(shifted.back(), 100 / 32768.0, 1e-6);
    // Audio of negative polarity shows its level, not silence.
    std::vector<std::int16_t> negative(static_cast<std::size_t>(kToneRate) * 2, -20000);
    // The peak is taken from the absolute value, so -20000 shows as 20000 / 32768, about 0.61.
    takes.HandleStreamData(negative.data(), static_cast<std::int32_t>(negative.size() * 2));
    EXPECT_NEAR(takes.MicPeaks().back(), 20000 / 32768.0, 1e-6);
}

TEST_F(VTTakeRecorderTest, CartsFiredDuringATakeMakeAContainerWithTheVoiceAndTheCarts)
{
    TVTRecorderPresenter recorder(Instance(), Tone(12), nullptr);
    TVTTakeRecorder takes(Instance(), recorder);
    UseTone(takes, 0.2);
    std::int64_t now = 50000;
    recorder.Tick = [&] { return now; };
    // Carts of 4.5 s from a cue-in of 0.5 s, with a Start Next of their own.
    const auto cart = [&](const QString& iTitle) {
        // The base Tone takes a cue-in as its second argument and doesn't add the fade cue points
        // of this fixture's own. A Fade Out found in a track later can therefore come from the
        // take alone.
        Ref<IPlaylistItem> item = TVTFixture::Tone(5, 0.5);
        item->SetTitle(iTitle);
        item->SetCuePosition(ptStartNext, 4);
        return Ref<IAudioCartwallItem>(
            static_cast<IAudioCartwallItem*>(NewObject<TAudioCartwallItem>(Instance(), item)));
    };
    const Ref<IAudioCartwallItem> faded = cart(QStringLiteral("faded"));
    const Ref<IAudioCartwallItem> stopped = cart(QStringLiteral("stopped"));
    const Ref<IAudioCartwallItem> ended = cart(QStringLiteral("ended"));
    const Ref<IAudioCartwallItem> running = cart(QStringLiteral("running"));
    // Passes the cart inside the message as a Ref<IInterface>, the way a player control message
    // reaches the presenter.
    const auto send = [&](const char* iType, const Ref<IAudioCartwallItem>& iCart) {
        recorder.HandleMessage(TBaseMessage::New(
            0, QLatin1String(iType), { QVariant::fromValue(Ref<IInterface>(iCart.get())), 1.0 }));
    };

    send("CARTPLAYERCONTROL_START", faded); // not recording yet: not part of the take
    recorder.ExecuteAction(raRecordStart);
    ASSERT_TRUE(AllWritten(0.2));
    // Times in the take from here on: "ended" starts at 0.2 s, "faded" and "stopped" at 1.0, the
    // fade-out comes at 2.0, both stops at 2.5, "running" starts at 3.0 and "ended" is stopped at
    // 4.63.
    now += 200;
    send("CARTPLAYERCONTROL_START", ended);
    now += 800;
    send("CARTPLAYERCONTROL_START", faded);
    send("CARTPLAYERCONTROL_START", stopped);
    now += 1000;
    send("CARTPLAYERCONTROL_FADEOUT", faded);
    now += 500;
    send("CARTPLAYERCONTROL_STOP", stopped);
    send("CARTPLAYERCONTROL_STOP", faded); // after its fade: the fade counts
    now += 500;
    send("CARTPLAYERCONTROL_START", running);
    now += 1630;
    send("CARTPLAYERCONTROL_STOP", ended); // 4.43 s of its 4.5: within 0.1 s of its end
    // "running" gets no stop of its own, so it is still playing when the take ends.
    recorder.ExecuteAction(raRecordStop);

    const TVTTake& take = *takes.Takes().front();
    // Supports gives null if the item isn't a container, which the assertion below catches before
    // the first use.
    const Ref<IMultiTrackContainerPlaylistItem> container
        = Supports<IMultiTrackContainerPlaylistItem>(take.ItemVT);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->GetTitle(), take.ItemMic->GetTitle());
    const Ref<IMultiPlaylist> tracks = container->GetPlaylist();
    // The voice and four carts. "faded" appears once, for its start within the take; the start
    // sent before the recording adds no track.
    ASSERT_EQ(tracks->GetCount(), 5);
    EXPECT_EQ(tracks->GetItem(0).get(), static_cast<IPlaylistItem*>(take.ItemMic.get()));
    EXPECT_EQ(tracks->GetMultiMetadata(0)->GetOffset(), 0);
    // Cue points count in the cart's own time, so its cue-in of 0.5 is added: "faded" was faded
    // 1.0 s after its start, at 1.5, and "stopped" was cut after 1.5 s, at 2.0. An offset may be
    // negative: "ended" sounded at 0.2, so its file begins at -0.3. Of the four, "running" alone
    // keeps its Start Next of 4.
    struct TExpect {
        const char* Title;
        double Offset, StartNext, FadeOut, CueOut;
    };
    // Offsets: where the cart sounded in the take, less its cue-in.
    const TExpect expected[] = {
        { "ended", 0.2 - 0.5, 0, 0, 0 },
        { "faded", 1.0 - 0.5, 0, 0.5 + 1.0, 0 },
        { "stopped", 1.0 - 0.5, 0, 0, 0.5 + 1.5 },
        { "running", 3.0 - 0.5, 4, 0, 0 },
    };
    // Track 0 is the voice, hence n + 1. The carts are listed by when they started, not in the
    // order they were created.
    for (int n = 0; n < 4; ++n) {
        const TExpect& e = expected[n];
        SCOPED_TRACE(e.Title);
        const Ref<IPlaylistItem> item = tracks->GetItem(n + 1);
        EXPECT_EQ(item->GetTitle(), QLatin1String(e.Title));
        EXPECT_NEAR(tracks->GetMultiMetadata(n + 1)->GetOffset(), e.Offset, 1e-6);
        EXPECT_NEAR(item->GetCuePosition(ptStartNext), e.StartNext, 1e-6);
        EXPECT_NEAR(item->GetCuePosition(ptFadeOut), e.FadeOut, 1e-6);
        EXPECT_NEAR(item->GetCuePosition(ptCueOut), e.CueOut, 1e-6);
    }
    // The carts themselves are untouched.
    EXPECT_EQ(faded->GetPlaylistItem()->GetCuePosition(ptFadeOut), 0);
    EXPECT_EQ(faded->GetPlaylistItem()->GetCuePosition(ptStartNext), 4);

    // The next take without carts is the voice item alone.
    recorder.ExecuteAction(raRecordStart);
    ASSERT_TRUE(AllWritten(0.2));
    recorder.ExecuteAction(raRecordStop);
    // "running" was never stopped, yet it doesn't enter this take: a cart has to be started while
    // the take is being recorded.
    EXPECT_EQ(takes.Takes().back()->ItemVT.get(),
        static_cast<IPlaylistItem*>(takes.Takes().back()->ItemMic.get()));
}

TEST_F(VTTakeRecorderTest, TheDefaultEffectsProcessEachRecording)
{
    // The largest sample of the voice item's audio (a WAV in memory).
    const auto peak = [](const TVTTake& iTake, bool iFloat) {
        const Ref<IFileData> wav = iTake.ItemMic->GetRAMFileData();
        QByteArray bytes(static_cast<qsizetype>(wav->GetSize()), '\0');
        wav->Read(0, bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // The second half holds samples only, aligned to the end.
        float largest = 0;
        const std::int32_t size = iFloat ? 4 : 2;
        // Going back from the end avoids parsing the header, whose length may differ. The first
        // sample read is the last whole one, and stopping at the middle stays well clear of the
        // header.
        for (qsizetype at = bytes.size() - size; at > bytes.size() / 2; at -= size) {
            float value;
            if (iFloat) {
                // Copied instead of read through a cast pointer, because the byte buffer gives no
                // guarantee of alignment for a float or an int16.
                std::memcpy(&value, bytes.constData() + at, 4);
            } else {
                std::int16_t sample;
                std::memcpy(&sample, bytes.constData() + at, 2);
                // Scales to the range of the float samples, so that one expected peak fits both
                // formats.
                value = static_cast<float>(sample) / 32768.0F;
            }
            largest = std::max(largest, std::abs(value));
        }
        return largest;
    };
    struct TCase {
        const char* Name;
        bool Effect;
        bool Fail;
        float Peak;
    };
    const TCase cases[] = {
        { "no effects: the recording as it came, no progress", false, false, 0.5F },
        { "-6 dB: the processed recording", true, false, 0.25F },
        { "a failing effect: the unprocessed recording and the message", true, true, 0.5F },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The list belongs to the module and outlives a pass. It is emptied before each case, and
        // again after the loop, so that no effect is carried over.
        const Ref<IBassFileDSPPluginList> effects = fModule->GetDefaultEffects();
        effects->Clear();
        if (c.Effect) {
            Ref<IParameterizedDSPPlugin> gain(NewObject<TAmplificationDSPPlugin>(Instance()));
            // -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5, which takes the tone's peak from
            // 0.5 to 0.25.
            gain->SetParameter(0, -6.0206);
            effects->Add(gain);
        }
        TVTRecorderPresenter recorder(Instance(), nullptr, nullptr);
        TVTTakeRecorder takes(Instance(), recorder);
        int runs = 0;
        QString error;
        // The handler has to run the work it is given, or nothing is processed. Counting the calls
        // shows that a recording without effects doesn't come through here.
        takes.OnProcess = [&](const TVTTakeRecorder::TWork& iWork) {
            ++runs;
            // Thrown before the work runs, so no processed audio exists and the take has to fall
            // back on the recording itself.
            if (c.Fail)
                throw Exception(QStringLiteral("Effect failed"));
            iWork(nullptr);
        };
        takes.OnError = [&](const QString& iMessage) { error = iMessage; };
        UseTone(takes, 0.5);
        recorder.ExecuteAction(raRecordStart);
        ASSERT_TRUE(AllWritten(0.5));
        recorder.ExecuteAction(raRecordStop);
        const TVTTake& take = *takes.Takes().front();
        EXPECT_EQ(runs, c.Effect ? 1 : 0);
        EXPECT_EQ(error, c.Fail ? QStringLiteral("Effect failed") : QString());
        // The processed recording holds 32-bit float samples, the unprocessed one 16-bit integers.
        // The second argument picks the width to read, and the wrong one would turn the bytes into
        // meaningless values.
        EXPECT_NEAR(peak(take, c.Effect && !c.Fail), c.Peak, 0.01);
        EXPECT_NEAR(take.ItemMic->GetDuration(), 0.5, 1e-6);
    }
    fModule->GetDefaultEffects()->Clear();
}

TEST_F(VTTakeRecorderTest, ATakeEncodesToTheOutputFolderByRenameAndChecksOutWithFfprobe)
{
    struct TCase {
        TEncoderFileFormat Format;
        const char* Codec;
        const char* Extension;
    };
    const TCase cases[] = { { effMP3, "mp3", "mp3" }, { effFLAC, "flac", "flac" } };
    // Under the root folder by its placeholder.
    fModule->SetOutputFolder(QStringLiteral("$ROOTFOLDER/VoiceTracks/Morning"));
    // The placeholder resolved by hand, to compare with the path the encoder arrives at.
    const QString folder = fInstance.GetRootFolder() + QStringLiteral("/VoiceTracks/Morning");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Codec);
        fModule->GetFileEncoderSettings()->SetAudioFormat(c.Format);
        TVTRecorderPresenter recorder(Instance(), Tone(12), nullptr);
        TVTTakeRecorder takes(Instance(), recorder);
        UseTone(takes, 3);
        recorder.ExecuteAction(raRecordStart);
        ASSERT_TRUE(AllWritten(3));
        recorder.ExecuteAction(raRecordStop);
        const Ref<IFilePlaylistItem> item = takes.Takes().front()->ItemMic;
        // Skips the 15 characters of "ram:VoiceTrack-" and takes the GUID with its braces: 32
        // digits, 4 hyphens and 2 braces are 38. Read it before encoding, which replaces the
        // filename.
        const QString guid = item->GetFilename().mid(15, 38);
        // Works on the item in place: afterwards it names the file in the output folder and no
        // longer holds its audio in memory.
        EncodeVoiceTrackTake(Instance(), item, nullptr);
        const QString expected = QDir::cleanPath(folder)
            + QStringLiteral("/VoiceTrack-%1.%2").arg(guid, QLatin1String(c.Extension));
        EXPECT_EQ(QDir::cleanPath(item->GetFilename()), expected);
        EXPECT_FALSE(item->GetRAMFileData());
        // QDir::Hidden is needed because the names looked for begin with a dot, which a plain
        // listing leaves out on Unix.
        EXPECT_EQ(QDir(folder)
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .filter(QStringLiteral(".VoiceTrack-"))
                      .size(),
            0)
            << "no work folder left behind";
        const TToolResult probe = RunTool(QStringLiteral("ffprobe"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                QStringLiteral("stream=codec_name,duration,start_time"), QStringLiteral("-of"),
                QStringLiteral("json"), expected });
        ASSERT_EQ(probe.ExitCode, 0) << probe.Errors.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(probe.Output).object();
        // at(0) of an empty array gives an undefined value and so an empty object; a file without
        // streams then fails the codec check instead of crashing. ffprobe writes the times as JSON
        // strings, hence the conversion through toString.
        const QJsonObject stream = json[QStringLiteral("streams")].toArray().at(0).toObject();
        EXPECT_EQ(stream[QStringLiteral("codec_name")].toString(), QLatin1String(c.Codec));
        // What plays: the stream less the encoder's priming before its start time.
        EXPECT_NEAR(stream[QStringLiteral("duration")].toString().toDouble()
                - stream[QStringLiteral("start_time")].toString().toDouble(),
            3, 0.03);
    }
}

TEST_F(VTTakeRecorderTest, AFailingEncodingLeavesNoFileAndTheItemInMemory)
{
    // A folder used by no other test, so that finding it empty at the end means something.
    fModule->SetOutputFolder(fInstance.fDir.File(QStringLiteral("Failed")));
    TVTRecorderPresenter recorder(Instance(), nullptr, nullptr);
    TVTTakeRecorder takes(Instance(), recorder);
    UseTone(takes, 0.5);
    recorder.ExecuteAction(raRecordStart);
    ASSERT_TRUE(AllWritten(0.5));
    recorder.ExecuteAction(raRecordStop);
    const Ref<IFilePlaylistItem> item = takes.Takes().front()->ItemMic;
    const QString ram = item->GetFilename();
    // Audio that no decoder reads: the encoder fails part-way.
    item->SetRAMFileData(
        Ref<IFileData>(NewObject<TTestFileData>(Instance(), QByteArray(50000, 'x'))));
    EXPECT_THROW(EncodeVoiceTrackTake(Instance(), item, nullptr), std::exception);
    // The name changes only when the encoding has succeeded; after a failure the item still points
    // at its audio in memory.
    EXPECT_EQ(item->GetFilename(), ram);
    // Holds whether the folder was never created or is there and empty, since QDir lists nothing
    // for a missing folder. Hidden entries are included so that a leftover work folder would show.
    EXPECT_TRUE(QDir(fInstance.fDir.File(QStringLiteral("Failed")))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());

    // The second half: an item whose name isn't that of a take in memory is refused.
    item->SetFilename(QStringLiteral("/music/song.wav"));
    try {
        EncodeVoiceTrackTake(Instance(), item, nullptr);
        // Reached only if nothing was thrown. The try block stands in for EXPECT_THROW because the
        // message is checked too.
        ADD_FAILURE() << "a file item was encoded";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Unexpected filename: /music/song.wav");
    }
}

} // namespace
