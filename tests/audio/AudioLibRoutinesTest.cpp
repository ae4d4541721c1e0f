/*
 * Checks the helper routines around the BASS audio library: channel matrices, sub-mixers, channel
 * group texts, error texts, level metering and delayed splits. Streams are created as decoding
 * channels, so nothing is played: data is pushed into a source, and a read at the far end pulls it
 * through mixers, splits and DSPs. Most results can therefore be compared exactly with values
 * worked out from the input. Stream handles are plain numbers without an owner, so the tests
 * release them with FreeChannel.
 */
#include "audio/AudioLibRoutines.h"

#include "audio/BassMixer.h"
#include "core/InterfacedObject.h"
#include "support/InstanceStub.h"

#include "platform/audiolib/MixerLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace audiolib;

namespace {

// These are the square root of 2 less 1, and 2 less the square root of 2; together they make 1.
// The other factors in the table are doubles or halves of them: 0.82842714 is twice the first,
// 0.29289323 half the second and 0.20710678 half the first.
constexpr float kRootHalf = 0.41421357f, kRootRest = 0.58578646f;

// The matrix as "output:input=value" terms, zeros left out, in index order.
std::vector<std::string> Terms(const TMixerMatrix& iMatrix, int iIn, int iStart = 0)
{
    std::vector<std::string> terms;
    for (std::size_t i = 0; i < iMatrix.size(); ++i) {
        if (iMatrix[i] == 0.0f)
            continue;
        // Rows are outputs and columns are inputs. With iIn 2 and iStart 4, entry 7 has the
        // relative index 3 and reads as output 1, input 1. A nonzero entry before iStart gives a
        // negative index, so it turns up as an unexpected term.
        const int rel = static_cast<int>(i) - iStart;
        char text[64];
        std::snprintf(text, sizeof text, "%d:%d=%.8g", rel / iIn, rel % iIn, iMatrix[i]);
        terms.push_back(text);
    }
    return terms;
}

// Must use the same format as Terms, because expected and actual values are compared as text with
// eight significant digits.
std::string T(int o, int i, float v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d:%d=%.8g", o, i, v);
    return text;
}

TEST(AudioLibRoutinesTest, ChannelMatrices)
{
    struct Case {
        int In, Out;
        std::vector<std::string> Want;
    };
    // Pairs without a mix of their own get a plain diagonal: 2 to 3 and 9 to 2 pass the first two
    // channels straight on, and 1 to 5 fills output 0 only. In 2 to 6 the outputs 2 and 3 stay
    // silent while 4 and 5 repeat the stereo pair. In 8 to 1 the inputs 6 and 7 add nothing.
    const Case cases[] = {
        { 2, 2, { T(0, 0, 1), T(1, 1, 1) } },
        { 1, 2, { T(0, 0, 1), T(1, 0, 1) } },
        { 1, 4, { T(0, 0, 1), T(1, 0, 1), T(2, 0, 1), T(3, 0, 1) } },
        { 1, 5, { T(0, 0, 1) } },
        { 1, 6, { T(0, 0, 1), T(1, 0, 1), T(2, 0, 1), T(3, 0, 1), T(4, 0, 1), T(5, 0, 1) } },
        { 2, 4, { T(0, 0, 1), T(1, 1, 1), T(2, 0, 1), T(3, 1, 1) } },
        { 2, 6, { T(0, 0, 1), T(1, 1, 1), T(4, 0, 1), T(5, 1, 1) } },
        { 2, 1, { T(0, 0, 0.5f), T(0, 1, 0.5f) } },
        { 3, 1, { T(0, 0, kRootHalf), T(0, 1, kRootHalf), T(0, 2, kRootRest) } },
        { 3, 2,
            { T(0, 0, 0.82842714f), T(0, 2, kRootRest), T(1, 1, 0.82842714f),
                T(1, 2, kRootRest) } },
        { 4, 2,
            { T(0, 0, 0.82842714f), T(0, 2, kRootRest), T(1, 1, 0.82842714f),
                T(1, 3, kRootRest) } },
        { 5, 1,
            { T(0, 0, 0.29289323f), T(0, 1, 0.29289323f), T(0, 2, kRootHalf), T(0, 3, 0.20710678f),
                T(0, 4, 0.20710678f) } },
        { 5, 2,
            { T(0, 0, kRootRest), T(0, 2, kRootHalf), T(0, 3, kRootHalf), T(1, 1, kRootRest),
                T(1, 2, kRootHalf), T(1, 4, kRootHalf) } },
        { 6, 2,
            { T(0, 0, kRootRest), T(0, 2, kRootHalf), T(0, 3, kRootRest), T(0, 4, kRootHalf),
                T(1, 1, kRootRest), T(1, 2, kRootHalf), T(1, 3, kRootRest), T(1, 5, kRootHalf) } },
        { 8, 1,
            { T(0, 0, 0.29289323f), T(0, 1, 0.29289323f), T(0, 2, kRootHalf), T(0, 3, kRootRest),
                T(0, 4, 0.20710678f), T(0, 5, 0.20710678f) } },
        { 2, 3, { T(0, 0, 1), T(1, 1, 1) } },
        { 9, 2, { T(0, 0, 1), T(1, 1, 1) } },
        { 9, 1, { T(0, 0, 1) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.In << " to " << c.Out);
        // The fill value 7 makes a cell that the routine fails to write show up as an extra term,
        // so silent cells must really be set to zero.
        TMixerMatrix m(static_cast<std::size_t>(c.In * c.Out), 7.0f);
        BuildChannelMatrix(c.In, c.Out, 0, m);
        EXPECT_EQ(Terms(m, c.In), c.Want);
    }

    // A block at 4 of a 12-entry array: entries 0 to 3 zeroed; of a 10-entry array the
    // entries past the end are not written.
    for (std::size_t size : { 12u, 10u }) {
        TMixerMatrix m(size, 7.0f);
        BuildChannelMatrix(2, 4, 4, m);
        // Two inputs and four outputs need eight entries, 4 to 11. The last term, output 3 from
        // input 1, sits at entry 4 + 3 * 2 + 1 = 11, which an array of 10 does not have.
        std::vector<std::string> want { T(0, 0, 1), T(1, 1, 1), T(2, 0, 1), T(3, 1, 1) };
        if (size == 10)
            want.pop_back();
        EXPECT_EQ(Terms(m, 2, 4), want) << size;
        // The entries in front of the block held 7 before the call, so four zeros prove that they
        // were cleared.
        EXPECT_EQ(std::count(m.begin(), m.begin() + 4, 0.0f), 4);
        EXPECT_EQ(m.size(), size);
    }
}

// A mixer object over a fresh decoding mixer stream of the given format.
Ref<IBassMixer> NewTestMixer(const Ref<IInstanceData>& iInstance, int iChannels, int iRegions)
{
    const THandle stream = CreateMixerStream(
        48000, static_cast<std::uint32_t>(iChannels), flags::StreamDecode | flags::SampleFloat);
    return Ref<IBassMixer>(NewObject<TBassMixer>(iInstance, stream, iRegions));
}

TEST(AudioLibRoutinesTest, RegionMatrices)
{
    struct Case {
        const char* What;
        int SourceChannels, MixerChannels, Regions, Region;
        std::uint32_t Flags;
        std::vector<std::string> Want;
    };
    // A marker that shows whether the flags were written: for a region the mixer does not have
    // they must stay untouched.
    const std::uint32_t unset = 0xDEAD;
    TInstanceStub<> instance;
    // Four mixer channels in two regions give two channels a region, so region 1 starts at output
    // 2. A matrix is filled only in the cases flagged ChanMatrix; in the others it is all zeros.
    const Case cases[] = {
        { "stereo on region 1 of 4 channels in 2 regions", 2, 4, 2, 1, mixer::ChanMatrix,
            { T(2, 0, 1), T(3, 1, 1) } },
        { "stereo on region 0 of the same", 2, 4, 2, 0, 0, {} },
        { "six channels on a stereo mixer", 6, 2, 1, 0, mixer::ChanDownmix, {} },
        { "mono on region 0 of a stereo mixer", 1, 2, 1, 0, mixer::ChanMatrix,
            { T(0, 0, 1), T(1, 0, 1) } },
        { "a region the mixer does not have", 2, 4, 2, 2, unset, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const THandle source = CreatePushStream(48000, static_cast<std::uint32_t>(c.SourceChannels),
            flags::StreamDecode | flags::SampleFloat);
        ASSERT_NE(source, 0u);
        Ref<IBassMixer> mixerCounts = NewTestMixer(&instance, c.MixerChannels, c.Regions);
        // Starts with one nonzero entry, so the routine has to both resize the matrix to inputs
        // times outputs and clear what was there, even for a region that does not exist.
        TMixerMatrix m { 9.0f };
        std::uint32_t flagsOut = unset;
        GetRegionMixMatrix(*mixerCounts, source, c.Region, m, flagsOut);
        EXPECT_EQ(flagsOut, c.Flags);
        EXPECT_EQ(m.size(), static_cast<std::size_t>(c.SourceChannels * c.MixerChannels));
        EXPECT_EQ(Terms(m, c.SourceChannels), c.Want);
        FreeChannel(source);
        // The test releases the mixer's stream itself, taking the handle from the mixer object
        // while that still exists.
        FreeChannel(mixerCounts->GetChannel());
    }
    Ref<IBassMixer> mixerCounts = NewTestMixer(&instance, 2, 1);
    TMixerMatrix m;
    std::uint32_t flagsOut = 0;
    try {
        // No stream has this handle, so the query for the source's channel count fails. The
        // exception names the library call that failed and carries its error text.
        GetRegionMixMatrix(*mixerCounts, 123456, 0, m, flagsOut);
        ADD_FAILURE() << "no exception";
    } catch (const EBassAudio& e) {
        EXPECT_EQ(e.Message(), "BASS_ChannelGetInfo: invalid handle (BASS error 5)");
    }
}

TEST(AudioLibRoutinesTest, SubMixerFeedsItsChannelRangeOfTheParent)
{
    const THandle parent
        = CreateMixerStream(48000, 8, flags::StreamDecode | mixer::NonStop | flags::SampleFloat);
    ASSERT_NE(parent, 0u);
    const THandle sub = CreateSubMixerStream(parent, 2, 2);
    ASSERT_NE(sub, 0u);
    EXPECT_EQ(MixerChannelGetMixer(sub), parent);
    // Eight parent channels times two sub-mixer channels make 16 entries. The fill of -1 would
    // show in any entry that the library did not write.
    TMixerMatrix m(16, -1.0f);
    ASSERT_TRUE(MixerChannelGetMatrix(sub, m.data()));
    EXPECT_EQ(Terms(m, 2), (std::vector<std::string> { T(2, 0, 1), T(3, 1, 1) }));
    // A mask of 0 changes no flags and only returns the current ones. The sub-mixer must not be
    // paused, or the parent would get nothing from it.
    EXPECT_EQ(MixerChannelFlags(sub, 0, 0) & mixer::ChanPause, 0u);

    // A constant on the sub-mixer's two channels arrives on the parent's channels 2 and 3.
    const THandle tone = CreatePushStream(48000, 2, flags::StreamDecode | flags::SampleFloat);
    // 480 stereo frames, more than the 100 frames read below, so the source does not run dry.
    std::vector<float> frames(2 * 480);
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = i % 2 ? -0.25f : 0.5f;
    // Lengths are in bytes, hence the factor 4 for a float sample.
    PushData(tone, frames.data(), static_cast<std::uint32_t>(frames.size() * 4));
    ASSERT_TRUE(MixerAddChannel(sub, tone, 0));
    std::vector<float> out(8 * 100);
    // Reading the parent pulls the data from the tone through the sub-mixer.
    ASSERT_EQ(ReadData(parent, out.data(), static_cast<std::uint32_t>(out.size() * 4)),
        static_cast<std::int32_t>(out.size() * 4));
    // Frame 50 of the eight-channel output, at the floats 400 to 407.
    EXPECT_EQ((std::vector<float>(out.begin() + 8 * 50, out.begin() + 8 * 51)),
        (std::vector<float> { 0, 0, 0.5f, -0.25f, 0, 0, 0, 0 }));

    // 7 and 2 add up to 9, one more than the eight channels of the parent, so the range does not
    // fit.
    EXPECT_THROW(CreateSubMixerStream(parent, 7, 2), EBassAudio);
    FreeChannel(parent);
    FreeChannel(sub);
    FreeChannel(tone);
}

TEST(AudioLibRoutinesTest, ChannelGroups)
{
    TChannelGroups groups;
    // The text counts channels from 1 and the result from 0. Semicolons part the groups, commas
    // the channels, and spaces are ignored.
    ParseChannelGroups("1, 2 ; 3,4", groups);
    EXPECT_EQ(groups, (TChannelGroups { { 0, 1 }, { 2, 3 } }));
    ParseChannelGroups("5", groups);
    EXPECT_EQ(groups, (TChannelGroups { { 4 } }));
    // A dash stands for no groups. The result also shows that a call clears what the previous one
    // left in the array.
    ParseChannelGroups("-", groups);
    EXPECT_TRUE(groups.empty());
    try {
        ParseChannelGroups("3;1,x", groups);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
            "Error parsing channel group configuration \"3;1,x\": 'x' is not a valid integer "
            "value");
    }
    // "3" gives the group { 2 }, and "1" has already entered the second group when "x" fails. A
    // caller that catches the exception thus finds a partial result, not its former groups.
    EXPECT_EQ(groups, (TChannelGroups { { 2 }, { 0 } })) << "groups read before the failure stay";
}

TEST(AudioLibRoutinesTest, ErrorTextsAndFlags)
{
    // Codes such as 0 and 10 have no words of their own and give just the number, while -1 is
    // reported as an unknown error.
    const std::pair<int, const char*> texts[] = {
        { 1, "memory error (BASS error 1)" },
        { 5, "invalid handle (BASS error 5)" },
        { 38, "the channel is/isn't a \"decoding channel\" (BASS error 38)" },
        { 43, "invalid BASS version (used by add-ons) (BASS error 43)" },
        { 2100, "access denied (invalid password) (BASS error 2100)" },
        { 5003, "access denied (BASS error 5003)" },
        { -1, "unknown error (BASS error -1)" },
        { 0, "BASS error 0" },
        { 10, "BASS error 10" },
    };
    for (const auto& [code, text] : texts)
        EXPECT_EQ(BassErrorToString(code), text) << code;
    EXPECT_NO_THROW(BassCheck("Fine", true));
    // Freeing a handle that does not exist leaves error 5 in the library. BassCheck reads that
    // last error, so no other library call may come between.
    FreeChannel(987654);
    try {
        BassCheck("BASS_Mixer_StreamCreate", false);
        ADD_FAILURE() << "no exception";
    } catch (const EBassAudio& e) {
        EXPECT_EQ(e.Message(), "BASS_Mixer_StreamCreate: invalid handle (BASS error 5)");
    }

    EXPECT_EQ(NativeDeviceOptionsToFlags({}), 0u);
    EXPECT_EQ(
        NativeDeviceOptionsToFlags(TBassNativePlaybackDeviceOptions { bnpdoIgnoreSpeakers }), 0u);
    // 256 is a single bit, so the two options together set one flag, not two.
    EXPECT_EQ(NativeDeviceOptionsToFlags(
                  TBassNativePlaybackDeviceOptions { bnpdoSampleFloat, bnpdoForceMultichannel }),
        256u);
    EXPECT_EQ(BassFXChannelBit(1), 1u);
    EXPECT_EQ(BassFXChannelBit(4), 8u);
    // Channels count from 1, and channel n has bit n - 1: channel 4 gives 8. Channel 32 takes the
    // top bit of a 32-bit value, which makes it the last one that fits.
    EXPECT_EQ(BassFXChannelBit(32), 0x80000000u);
}

// The 10 ms peaks of a stereo channel at 8 kHz (80 frames a window), fed in uneven
// pieces, against the peaks computed from the samples directly.
TEST(AudioLibRoutinesTest, LevelDSPReportsTenMillisecondPeaks)
{
    constexpr int rate = 8000, channels = 2, window = rate / 100;
    std::mt19937 random(29);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> samples(channels * window * 5 + 7);
    // Even indexes are the left channel and odd ones the right, at different strengths, so swapped
    // channels would be noticed. The strength also grows from window to window by a fifth, which
    // exposes a peak taken from the wrong window.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = noise(random) * (i % 2 ? 0.25f : 0.9f)
            * (1.0f + float(i / (channels * window))) / 5.0f;

    const THandle channel
        = CreatePushStream(rate, channels, flags::StreamDecode | flags::SampleFloat);
    ASSERT_NE(channel, 0u);
    // Later reads of the channel change this object, so it has to live until the channel is freed.
    TBassLevelData data;
    AttachLevelData(channel, data, 0);
    EXPECT_EQ(data.ChannelCount, channels);
    EXPECT_EQ(data.WindowSize, window);
    EXPECT_NE(data.DSP, 0u);
    PushData(channel, samples.data(), static_cast<std::uint32_t>(samples.size() * 4));

    std::vector<float> buffer(samples.size());
    std::size_t done = 0;
    // The pieces hold 13, 80, 7, 151 and 49 frames. The totals of 13, 93, 100, 251 and 300 frames
    // complete 0, 1, 1, 3 and 3 windows, so the cases cover no full window, a window spread over
    // two reads, and several windows ending in one read.
    for (std::size_t piece : { 2u * 13u, 2u * 80u, 2u * 7u, 2u * 151u, 2u * 49u }) {
        const std::int32_t got
            = ReadData(channel, buffer.data(), static_cast<std::uint32_t>(piece * 4));
        ASSERT_EQ(got, static_cast<std::int32_t>(piece * 4));
        done += piece;
        const std::size_t windows = done / (channels * window);
        SCOPED_TRACE(testing::Message() << done / channels << " frames");
        for (int c = 0; c < channels; ++c) {
            float want = 0.0f;
            // The level is that of the last complete window and stays 0 until there is one. At 251
            // frames it covers frames 160 to 239; the 11 frames after them do not count yet.
            if (windows > 0)
                for (std::size_t f = (windows - 1) * window; f < windows * window; ++f)
                    want = std::max(want, std::fabs(samples[f * channels + c]));
            EXPECT_EQ(data.Levels[c].load(), want) << "channel " << c;
        }
    }
    FreeChannel(channel);

    // Nothing to measure: no channels, no samples.
    TBassLevelData empty;
    float one = 1.0f;
    // These calls only have to return: one has data without channels, the other no samples and no
    // data object.
    UpdateLevelData(0, 0, &one, 1, &empty);
    UpdateLevelData(0, 0, nullptr, 0, nullptr);
}

TEST(AudioLibRoutinesTest, FeedPushStreamMovesDataThroughTheDecoder)
{
    const THandle push = CreatePushStream(8000, 1, flags::StreamDecode | flags::SampleFloat);
    TBassLevelData data;
    AttachLevelData(push, data, 0);
    // 80 samples at 8 kHz are exactly one 10 ms window, so the level is ready as soon as this
    // block has passed.
    std::vector<float> block(80, 0.0f);
    block[17] = -0.75f;
    // The test never reads the stream itself, so the level can change only if this call also pulls
    // the pushed data through. Peaks are absolute values, so -0.75 reads as 0.75.
    FeedPushStream(push, push, block.data(), static_cast<std::uint32_t>(block.size() * 4));
    EXPECT_EQ(data.Levels[0].load(), 0.75f) << "the block went through the DSP";
    FeedPushStream(push, push, nullptr, 0);
    FreeChannel(push);
}

// A split restarted 100 ms behind its source delivers what the source gave 100 ms ago.
TEST(AudioLibRoutinesTest, DelayedSplitRestart)
{
    constexpr int rate = 8000;
    const THandle source = CreatePushStream(rate, 1, flags::StreamDecode | flags::SampleFloat);
    // Each sample holds its own index, so a value read from a split tells its position in the
    // source.
    std::vector<float> ramp(rate);
    for (int i = 0; i < rate; ++i)
        ramp[static_cast<std::size_t>(i)] = float(i);
    PushData(source, ramp.data(), static_cast<std::uint32_t>(ramp.size() * 4));
    const THandle ahead = SplitStreamCreate(source, 0, nullptr);
    const THandle behind = SplitStreamCreate(source, 0, nullptr);
    ASSERT_NE(ahead, 0u);
    ASSERT_NE(behind, 0u);
    std::vector<float> buffer(rate / 2);
    // Moves the source on by 4000 samples. The other split has not been read yet and is placed
    // relative to this point.
    ASSERT_EQ(ReadData(ahead, buffer.data(), rate / 2 * 4), rate / 2 * 4);

    ResetSplitStreamDelayed(behind, 100);
    float first = -1;
    ASSERT_EQ(ReadData(behind, &first, 4), 4);
    // 100 ms are 800 samples at this rate, so the split resumes at 4000 - 800 = 3200.
    EXPECT_EQ(first, float(rate / 2 - rate / 10));

    // A source that buffers nothing more: the wait ends after its stall limit.
    const THandle idle = CreatePushStream(rate, 1, flags::StreamDecode | flags::SampleFloat);
    const THandle idleSplit = SplitStreamCreate(idle, 0, nullptr);
    // Nothing was ever pushed into this source, so the 5 ms can never build up and the call has to
    // give up by itself. A delay of 0 needs no data, and an unknown handle throws.
    ResetSplitStreamDelayed(idleSplit, 5);
    ResetSplitStreamDelayed(idleSplit, 0);
    EXPECT_THROW(ResetSplitStreamDelayed(424242, 5), EBassAudio);
    // The splits are freed before the source they read from.
    for (THandle h : { ahead, behind, source, idleSplit, idle })
        FreeChannel(h);
}

} // namespace
