// The audio thread waits for no lock while sources loop: carts and beds that loop (at the
// loop-out, at the cue-out, at the end of the file, through the tempo stream with
// pitching on), with fade-in and volume envelopes and one in cue mode, played on a
// manual-clock device with the lock-wait probe armed around every block, while another
// thread polls the sources and sets their volumes.

#include "../BassSourceTestSupport.h"

#include "audio/BassURLFileAudioSource.h"
#include "playlist/Envelope.h"
#include "playlist/FilePlaylistItem.h"
#include "support/ToolRunner.h"

#include "../../platform/audiolib/support/LockProbe.h"

#include <atomic>
#include <thread>

namespace {

using namespace basssourcetest;
using audiolibtest::TLockProbe;

constexpr std::uint32_t kRate = 44100;

class LoopingLockTest : public ::testing::Test {
protected:
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    QString MakeFile(double iSeconds)
    {
        const QString path = fDir.File(QStringLiteral("loop%1.wav").arg(fFiles++));
        EXPECT_EQ(RunTool(QStringLiteral("ffmpeg"),
                      { "-v", "error", "-y", "-f", "lavfi", "-i",
                          QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2")
                              .arg(kRate)
                              .arg(iSeconds),
                          "-ac", "2", path })
                      .ExitCode,
            0)
            << "making a file";
        return path;
    }
    Ref<TBassURLFileAudioSource> NewLoop(
        double iSeconds, std::initializer_list<std::pair<TCuePositionType, double>> iCues)
    {
        const QString path = MakeFile(iSeconds);
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(path);
        file->SetTitle(QStringLiteral("Loop"));
        file->SetDuration(iSeconds);
        for (const auto& [type, position] : iCues)
            file->SetCuePosition(type, position);
        Ref<TBassURLFileAudioSource> source(NewObject<TBassURLFileAudioSource>(Instance(),
            Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())), QStringLiteral("TEST"),
            fOutput.fMixer, path));
        source->SetOptions({ asoLoop });
        return source;
    }

    testsupport::TempDir fDir;
    int fFiles = 0;
    TBassSourceTestInstance fInstance;
    TManualOutput fOutput { Instance(), kRate, 2 };
};

TEST_F(LoopingLockTest, LoopingCartsAndBedsTakeNoLockOnTheAudioThread)
{
    struct TLoop {
        Ref<TBassURLFileAudioSource> Source;
        double Low; // the range played, on the file's timeline
        double High;
        int Jumps = 0; // the position was seen to move back
        double Last = 0;
    };
    std::vector<TLoop> loops;
    for (const bool pitching : { false, true }) {
        if (pitching)
            fInstance.fModule->fOptions.Include(boPitching);
        // A cart between its loop markers, with a fade-in from the cue-in.
        loops.push_back(
            { NewLoop(2.0,
                  { { ptCueIn, 0.1 }, { ptFadeIn, 0.3 }, { ptLoopIn, 0.4 }, { ptLoopOut, 0.9 } }),
                0.1, 0.9 });
        // A cart from the cue-out back to the cue-in.
        loops.push_back({ NewLoop(2.0, { { ptCueIn, 0.2 }, { ptCueOut, 0.8 } }), 0.2, 0.8 });
        // A bed that loops at the end of its file, under a volume envelope.
        loops.push_back({ NewLoop(1.0, {}), 0.0, 1.0 });
        Ref<IEnvelope> envelope(static_cast<IEnvelope*>(NewObject<TEnvelope>(Instance())));
        envelope->AddPoint(0.25, -6.0);
        envelope->AddPoint(0.75, -3.0);
        loops.back().Source->SetVolumeEnvelope(envelope);
    }
    for (TLoop& loop : loops) {
        loop.Source->Reset();
        loop.Source->Start();
        loop.Last = loop.Source->GetPosition();
    }
    // A cart cued in cue mode repeats its tenth of a second.
    Ref<TBassURLFileAudioSource> cued = NewLoop(2.0, {});
    cued->CueModeOn(1.0);

    std::atomic<bool> stop { false };
    std::atomic<int> rounds { 0 };
    std::thread control([&] {
        for (int round = 0; !stop; ++round) {
            for (TLoop& loop : loops) {
                loop.Source->SetVolume(round % 2 ? 0.5f : 0.8f);
                loop.Source->GetPosition();
                loop.Source->GetIsPlaying();
            }
            cued->SetVolume(round % 2 ? 0.4f : 0.9f);
            cued->GetPosition();
            rounds.fetch_add(1);
            std::this_thread::yield();
        }
    });

    int calls = 0;
    std::string where;
    const auto looped = [&] {
        return std::all_of(
            loops.begin(), loops.end(), [](const TLoop& iLoop) { return iLoop.Jumps >= 3; });
    };
    // Until every source has looped three times (within a minute: a stalled reader holds
    // its source still); each block is probed, the bookkeeping between blocks is not.
    const auto begun = std::chrono::steady_clock::now();
    while (!looped() && std::chrono::steady_clock::now() - begun < std::chrono::minutes(1)) {
        {
            TLockProbe probe;
            fOutput.PlayDevice(512);
            calls += probe.Count();
            if (probe.Count() > 0 && where.empty())
                where = probe.Where();
        }
        for (TLoop& loop : loops) {
            const double position = loop.Source->GetPosition();
            EXPECT_GE(position, loop.Low - 1e-3);
            EXPECT_LE(position, loop.High + 1e-3);
            loop.Jumps += position < loop.Last ? 1 : 0;
            loop.Last = position;
        }
        // The readers decode on their own threads: leave them room on a loaded machine.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // The control thread has been at work during the blocks.
    EXPECT_TRUE(testsupport::WaitFor([&] { return rounds.load() > 10; }));
    stop = true;
    control.join();
    EXPECT_TRUE(looped());
    EXPECT_EQ(calls, 0) << where;
    EXPECT_DOUBLE_EQ(cued->GetPosition(), 1.0);
    cued->CueModeOff();
    for (TLoop& loop : loops)
        loop.Source->Stop();
}

} // namespace
