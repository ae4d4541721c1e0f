// The real-time pull allocates nothing: an allocation guard (counting malloc and
// operator new on the guarded thread) around pulls of a read-ahead decoding stream and
// a push stream, with a DSP, an effect, a slide and syncs on them.
// Reaches inside the layer (internal/): pulls channels in real time.

#include "AudioFixture.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/DecodeStream.h"
#include "platform/audiolib/internal/Registry.h"

#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace audiolib;
using audiolibtest::TAllocationGuard;
using audiolibtest::TAudioFiles;
using testsupport::WaitFor;

namespace {
void Peak(THandle, THandle, float* s, std::uint32_t n, void* u)
{
    auto* peak = static_cast<float*>(u);
    for (std::uint32_t i = 0; i < n; ++i)
        *peak = std::max(*peak, std::abs(s[i]));
}
void Ignore(THandle, THandle, std::uint32_t, void*) { }
} // namespace

TEST(RealTimePullTest, PullsAllocateNothing)
{
    {
        TAllocationGuard guard; // the guard sees what it is meant to see
        int* volatile object = new int(1);
        delete object;
        void* volatile memory = std::malloc(16);
        std::free(memory);
        EXPECT_EQ(guard.Count(), 2);
    }
    const auto& f = TAudioFiles::Get().File("ogg");
    const THandle h = CreateFileStream(f.Path, flags::StreamDecode | flags::SampleFloat);
    ASSERT_NE(h, 0u);
    auto channel = std::dynamic_pointer_cast<TDecodeStream>(TRegistry::Instance().FindChannel(h));
    channel->EnableReadAhead();
    float peak = 0;
    AddDSP(h, Peak, &peak, 0);
    const THandle fx = AddFX(h, fx::Volume, 1);
    TVolumeFXParams params { 0, 0.5f };
    SetFXParameters(fx, &params);
    SlideAttribute(h, TAttribute::Volume, 0.2f, 1000);
    for (double at : { 0.5, 1.0, 1.5 })
        AddSync(h, sync::Pos, Seconds2Bytes(h, at), Ignore, nullptr);
    AddSync(h, sync::Slide, 0, Ignore, nullptr);
    AddSync(h, sync::Pos | sync::MixTime, Seconds2Bytes(h, 1.2), Ignore, nullptr);

    std::vector<float> block(256 * 2);
    // Wait until the worker has filled the ring.
    ASSERT_TRUE(WaitFor(
        [&] { return channel->Pull(block.data(), 1, true) == 1; }, std::chrono::seconds(20)));
    ASSERT_TRUE(WaitFor([&] { return GetActivity(h) == TActivity::Playing; }));
    ASSERT_TRUE(WaitFor([&] { return channel->ReadAheadFilled(); }, std::chrono::seconds(20)));
    int frames = 0;
    int allocations;
    {
        TAllocationGuard guard;
        for (int i = 0; i < 300; ++i)
            frames += std::max(0, channel->Pull(block.data(), 256, true));
        allocations = guard.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(frames, 44100); // more than the 1.2 s of the syncs and the slide
    EXPECT_GT(peak, 0.0f);
    channel.reset();
    FreeChannel(h);

    const THandle push = CreatePushStream(48000, 2, flags::StreamDecode | flags::SampleFloat, 2.0);
    std::vector<float> data(48000 * 2, 0.5f);
    PushData(push, data.data(), static_cast<std::uint32_t>(data.size() * 4));
    auto pushed = TRegistry::Instance().FindChannel(push);
    AddSync(push, sync::Stall, 0, Ignore, nullptr);
    {
        TAllocationGuard guard;
        for (int i = 0; i < 200; ++i) // past the end of the data: a stall
            pushed->Pull(block.data(), 256, true);
        allocations = guard.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(GetActivity(push), TActivity::Stalled);
    pushed.reset();
    FreeChannel(push);
}
