// The effects and tempo streams allocate nothing and wait for no lock on the audio
// thread: a mixer playing a tempo stream, with every effect of the layer on the tempo
// stream and on the mixer, pulled in real time under the allocation guard and the
// lock-wait probe while another thread changes the effects' parameters and the tempo.
// Reaches inside the layer (internal/): pulls the mixer's channel in real time.

#include "../MixSignals.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/Registry.h"
#include "platform/audiolib/MixerLib.h"

#include "../support/AllocationGuard.h"
#include "../support/LockProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace audiolib;
using audiolibtest::TAllocationGuard;
using audiolibtest::TSignal;

TEST(EffectsAllocationTest, EffectsAndTempoAllocateNothingWhilePulled)
{
    constexpr std::uint32_t kDecode = flags::SampleFloat | flags::StreamDecode;
    const THandle mixer = CreateMixerStream(44100, 2, kDecode | mixer::NonStop);
    TSignal tone;
    tone.Kind = TSignal::TKind::Sine;
    tone.Rate = 44100;
    tone.Channels = 2;
    tone.Level = 0.5f;
    const THandle tempo = CreateTempoStream(tone.Create(), kDecode);
    ASSERT_NE(tempo, 0u);
    ASSERT_TRUE(SetAttribute(tempo, TAttribute::Tempo, 10));
    ASSERT_TRUE(MixerAddChannel(mixer, tempo, 0));
    std::vector<THandle> effects;
    for (const THandle on : { tempo, mixer })
        for (const std::uint32_t type :
            { fx::Volume, fx::Mix, fx::DynamicAmp, fx::Compressor, fx::Compressor2, fx::Echo4 })
            effects.push_back(AddFX(on, type, 0));
    for (const THandle fx : effects)
        ASSERT_NE(fx, 0u);
    auto channel = TRegistry::Instance().FindChannel(mixer);
    std::vector<float> block(2 * 4096);
    for (int i = 0; i < 8; ++i) // warm up
        channel->Pull(block.data(), 512, true);

    std::atomic<bool> stop { false };
    std::thread setter([&] {
        for (int round = 0; !stop; ++round) {
            const float x = static_cast<float>(round % 10) / 10;
            const TVolumeFXParams volume { -1, 0.5f + x };
            const std::uint32_t masks[] = { 3, round % 2 ? 3u : 2u };
            const TMixFXParams mix { masks };
            TDynamicAmpFXParams damp;
            damp.Rate = x;
            TCompressorFXParams compressor;
            compressor.Attack = 1 + x;
            TCompressor2FXParams compressor2;
            compressor2.Ratio = 2 + x;
            TEcho4FXParams echo;
            echo.Delay = 0.05f + x / 10; // no longer than the first: the line stays
            echo.DryMix = 1;
            const void* params[] = { &volume, &mix, &damp, &compressor, &compressor2, &echo };
            for (std::size_t i = 0; i < effects.size(); ++i)
                SetFXParameters(effects[i], params[i % 6]);
            SetAttribute(tempo, TAttribute::Tempo, -10 + 20 * x);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    {
        audiolibtest::TLockProbe probe;
        TAllocationGuard guard;
        std::int64_t frames = 0;
        for (const int size : { 512, 1, 333, 4096, 1024, 64 })
            for (int i = 0; i < 60; ++i)
                frames += channel->Pull(block.data(), size, true);
        EXPECT_EQ(guard.Count(), 0);
        EXPECT_EQ(probe.Count(), 0) << probe.Where();
        EXPECT_GT(frames, 3 * 44100);
    }
    stop = true;
    setter.join();
    EXPECT_EQ(channel->Underruns(), 0u);
    channel.reset();
    FreeChannel(mixer);
    FreeChannel(tempo);
}
