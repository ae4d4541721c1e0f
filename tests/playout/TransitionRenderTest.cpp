// Every kind of transition in automation, rendered on the engine's manual clock: a
// playlist of tone files hands over at a Start Next point, at the end of a file, at a Cue
// Out, where an automatic fade begins, with a hard start after the item before (no
// overlap), at a fixed time after a gap, at a fixed time after a gap so long that the
// silence that waits for it plays, at a fixed time the automation jumps to, cutting the
// item on air short, and to a container. Each tone enters at the frame the cue
// data (or the fixed time on the engine's clock) gives, found by its onset; and the render is the
// same, sample for sample, in two runs.
//
// The run moves the engine's clock and the output on in steps of 10 ms. Before a step it
// waits until the readers have filled their rings and, before the step of a transition,
// until the automation has armed it (for the last, only until its source is ready, and it
// must be armed by then): what the mix renders does not depend on how fast the machine
// is. The items whose end of data hands over are at the output's rate: through the
// resampler the last frame of a file may come a frame or two apart from run to run.

#include "ManualClockPlayout.h"
#include "PlaybackControlTestSupport.h"
#include "ToneAnalysis.h"

#include "playout/PlaybackControl.h"

#include "audio/BassAudioSourceIntf.h"
#include "audio/ItemAudioServices.h"
#include "audio/ManualEngineClock.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"

#include "core/UpdateScope.h"
#include "support/ReadAheadFill.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>

using namespace playbacktest;
using namespace playertest;

namespace {

using tonetest::kToneAmplitude;
// The output's rate; the files are at 48 kHz and go through the resampler.
constexpr int kOutputRate = int(playertest::kRate);

// One item: its file's length, its cue points (0: none), whether it must not overlap the
// one before it, a fixed time (seconds after the previous item's end; 0: none), whether
// it is a container that holds its file and, after it, a second part, and a fixed time
// that cuts the previous item short (seconds after its start; 0: none).
struct TTrack {
    double Seconds;
    double CueIn = 0;
    double StartNext = 0;
    double CueOut = 0;
    double FadeOut = 0;
    double FadeEnd = 0;
    bool NoOverlap = false;
    double FixedAfterEnd = 0;
    bool Container = false;
    double JumpAfterStart = 0;
    // The run steps on towards its frame without waiting for the automation to arm it.
    bool Unwaited = false;
};

// A: Start Next. B: to its end. C: Cue Out. D: the automatic fade's start. E: Start Next,
// but F must not overlap it, so F starts at E's end. G: a fixed time 0.2537 s after F's
// end, with a Start Next for I. J's fixed time cuts I short; J's Start Next starts H, a
// container, and K follows the container's end; L's fixed time lies 0.8372 s after K's end,
// so that a silence waits for it. The points lie off the 10 ms steps (an item keeps
// them to the millisecond).
const std::vector<TTrack> kTracks = {
    { 1.2, 0.103, 0.907 },
    { 1.0 },
    { 0.7, 0, 0.457, 0, 0, 0, false, 0, false, 0.3456 },
    { 0.8 },
    { 1.0, 0, 0, 0.613 },
    { 1.2, 0, 0, 0, 0.511, 0.811 },
    { 1.0, 0, 0.5 },
    { 0.6, 0, 0, 0, 0, 0, true },
    { 0.7, 0, 0.457, 0, 0, 0, false, 0.2537 },
    { 0.6, 0, 0, 0, 0, 0, false, 0, true },
    { 0.5 },
    { .Seconds = 0.6, .FixedAfterEnd = 0.8372, .Unwaited = true },
};
// How long an open or an arming may take on a machine under load.
constexpr std::chrono::seconds kOpenBound { 30 };
// The container's second part: a tone of its own for this long.
constexpr double kSecondPartSeconds = 0.4;

// Where each track enters in the output, from the first frame; the fixed time of the last
// one is where it enters.
std::vector<std::int64_t> ExpectedOnsets()
{
    std::vector<std::int64_t> result { 0 };
    for (std::size_t t = 0; t + 1 < kTracks.size(); ++t) {
        const TTrack& k = kTracks[t];
        const TTrack& next = kTracks[t + 1];
        double handOver = k.Container ? k.Seconds + kSecondPartSeconds : k.Seconds;
        if (!next.NoOverlap) {
            if (k.StartNext > 0)
                handOver = k.StartNext;
            else if (k.FadeOut > 0)
                handOver = k.FadeOut;
            else if (k.CueOut > 0)
                handOver = k.CueOut;
        }
        handOver += next.FixedAfterEnd;
        if (next.JumpAfterStart > 0)
            handOver = k.CueIn + next.JumpAfterStart;
        std::int64_t frame = result.back() + std::llround((handOver - k.CueIn) * kOutputRate);
        // A fixed time is kept to the millisecond (the clock starts on a whole second).
        if (next.FixedAfterEnd > 0 || next.JumpAfterStart > 0)
            frame = std::llround(
                std::nearbyint(double(frame) * 1000 / kOutputRate) / 1000 * kOutputRate);
        result.push_back(frame);
    }
    return result;
}

class TransitionRenderTest : public ::testing::Test {
protected:
    TransitionRenderTest()
    {
        InstallItemAudioCreators();
        fInstance.CreateServices();
        for (std::size_t t = 0; t <= kTracks.size(); ++t) {
            const QString path = fInstance.fDir.File(QStringLiteral("tone%1.wav").arg(t));
            // The items whose end of data is a hand-over are at the output's rate (the
            // container's second part ends it).
            const bool dataEnd = t == 3 || t == 6 || t == kTracks.size();
            EXPECT_EQ(tonetest::MakeToneFile(path, tonetest::ToneFrequency(int(t)),
                          t < kTracks.size() ? kTracks[t].Seconds : kSecondPartSeconds,
                          dataEnd ? kOutputRate : tonetest::kRate),
                QString());
            fFiles << path;
        }
    }
    ~TransitionRenderTest() override
    {
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // The whole playlist rendered on a fresh manual clock that starts at 10:00 today.
    std::vector<float> Render()
    {
        const TDateTime origin = std::floor(Now()) + 10.0 / 24;
        TManualEngineClock clock(kOutputRate, origin);
        Ref<playertest::TManualFileDevice> device(
            new playertest::TManualFileDevice(Instance(), "TEST:1"));
        fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(device.get()));
        fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
            QStringLiteral("PlayerCount"), QStringLiteral("2"));
        Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(Instance(), 0));
        control->SetOptions(
            control->GetOptions() | TPlaybackControlOptions { plcoHandleFixedTime });
        const std::vector<std::int64_t> expected = ExpectedOnsets();
        std::vector<Ref<IPlaylistItem>> items;
        for (std::size_t t = 0; t < kTracks.size(); ++t)
            items.push_back(Add(*control, t, clock.TimeOfFrame(expected[t])));
        control->SetAutomation(true);
        control->AutomationPlay();
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return control->GetMetadataOfItem(items[0])->GetState() == pisPlaying; },
            kOpenBound));

        const std::int64_t step = kOutputRate / 100;
        const std::int64_t total
            = expected.back() + std::llround((kTracks.back().Seconds + 0.1) * kOutputRate);
        std::size_t next = 1;
        for (std::int64_t at = 0; at < total; at += step) {
            if (next < items.size() && at + 2 * step >= expected[next] && kTracks[next].Unwaited) {
                // Only its source, which the machine's speed decides, is waited for: the
                // cycle that takes it up arms it.
                EXPECT_TRUE(testsupport::WaitFor(
                    [&] { return playouttest::Ready(*control, items[next]); }, kOpenBound));
                EXPECT_TRUE(playouttest::StartArmed(*control, items[next]))
                    << "item " << next << " armed before frame " << expected[next];
                ++next;
            } else if (next < items.size() && at + 2 * step >= expected[next]) {
                // Two steps before the transition's frame (a step reads a little ahead of
                // what it plays, and what the item before reports from there may come a
                // step early): the start is armed (or the item started) by then.
                EXPECT_TRUE(testsupport::WaitFor(
                    [&] { return playouttest::StartArmed(*control, items[next]); }, kOpenBound))
                    << "item " << next << " armed before frame " << expected[next];
                ++next;
            }
            EXPECT_TRUE(testsupport::ReadAheadFilled(0));
            playouttest::Step(*control, clock, static_cast<std::uint64_t>(step),
                [&](std::uint64_t iFrames) { device->fOutput.PlayDevice(iFrames); });
            EXPECT_TRUE(playouttest::Settle(*fInstance.Instance(), *control)) << "at frame " << at;
        }
        std::vector<float> out = device->fOutput.Output;
        control->SetAutomation(false);
        control = nullptr;
        fInstance.fPlaybackDevices->Remove(
            Ref<IInterface>(static_cast<IAudioDevice*>(device.get())));
        device = nullptr;
        return out;
    }

    Ref<IPlaylistItem> Add(TPlaybackControl& iControl, std::size_t iTrack, TDateTime iStart)
    {
        const TTrack& k = kTracks[iTrack];
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        TUpdateScope update(file.get());
        file->SetFilename(fFiles[qsizetype(iTrack)]);
        file->SetTitle(QStringLiteral("Tone %1").arg(iTrack + 1));
        file->SetDuration(k.Seconds);
        const std::pair<TCuePositionType, double> points[]
            = { { ptCueIn, k.CueIn }, { ptStartNext, k.StartNext }, { ptCueOut, k.CueOut },
                  { ptFadeOut, k.FadeOut }, { ptFadeEnd, k.FadeEnd } };
        for (const auto& [point, seconds] : points)
            if (seconds > 0)
                file->SetCuePosition(point, seconds);
        if (k.NoOverlap)
            file->SetOptions(file->GetOptions() | TPlaylistItemOptions { pioNoOverlap });
        if (k.FixedAfterEnd > 0 || k.JumpAfterStart > 0) {
            file->SetTiming(timHard);
            file->SetFixTime(iStart - std::floor(iStart));
        }
        update.End();
        Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
        if (k.Container) {
            Ref<TContainerPlaylistItem> container(NewObject<TContainerPlaylistItem>(Instance()));
            Ref<TFilePlaylistItem> part(NewObject<TFilePlaylistItem>(Instance()));
            part->SetFilename(fFiles[qsizetype(kTracks.size())]);
            part->SetDuration(kSecondPartSeconds);
            container->GetPlaylist()->Add(Ref<IInterface>(item.get()));
            container->GetPlaylist()->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(part.get())));
            container->SetTitle(QStringLiteral("Container %1").arg(iTrack + 1));
            item = Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(container.get()));
        }
        iControl.Add(Ref<IInterface>(item.get()));
        return item;
    }

    TEngineTimeInstance fInstance;
    QStringList fFiles;
};

QByteArray Hash(const std::vector<float>& iSamples)
{
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(iSamples.data()),
                                        qsizetype(iSamples.size() * sizeof(float))),
        QCryptographicHash::Sha256)
        .toHex();
}

} // namespace

TEST_F(TransitionRenderTest, EveryTransitionLandsAtItsFrameAndEveryRunIsTheSame)
{
    // Each tone and where it enters: the container's second part (the last tone) follows
    // its first on the container's own timeline.
    std::vector<std::int64_t> expected = ExpectedOnsets();
    for (std::size_t t = 0; t < kTracks.size(); ++t)
        if (kTracks[t].Container)
            expected.push_back(expected[t] + std::llround(kTracks[t].Seconds * kOutputRate));
    const std::vector<float> first = Render();
    for (std::size_t t = 0; t < expected.size(); ++t) {
        SCOPED_TRACE(testing::Message() << "tone " << t + 1);
        const std::int64_t onset = tonetest::ToneOnset(
            tonetest::ToneLevel(first, tonetest::ToneFrequency(int(t)), kOutputRate),
            kToneAmplitude, kOutputRate);
        std::printf("tone %zu entered %+.3f ms from its frame\n", t + 1,
            1000.0 * double(onset - expected[t]) / kOutputRate);
        EXPECT_NEAR(double(onset), double(expected[t]), kOutputRate / 1000.0);
    }
    for (int run = 2; run <= 3; ++run) {
        const std::vector<float> again = Render();
        std::size_t d = 0;
        while (d < again.size() && d < first.size() && again[d] == first[d])
            ++d;
        EXPECT_EQ(Hash(again), Hash(first))
            << "the same render in run " << run << ": it differs from frame " << d / 2 << " of "
            << first.size() / 2;
    }
}
