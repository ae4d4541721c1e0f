// Logical record devices and the file-data recorder on inputs of the test's own whose
// samples tell where they came from: each frame holds its frame number, plus a quarter
// per channel (channel c of frame f is f + c / 4), so a client's data show which input
// channels it got, whether two clients read independently, and whether a recording has
// gaps, repeats or the expected pre-roll.

#include "DeviceTestInstance.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassFileDataRecorder.h"
#include "audio/BassNoRecordDeviceAccess.h"
#include "audio/BassRecordDevice.h"
#include "audio/MemoryFileData.h"

#include "audio/AudioLibTypes.h"
#include "audio/intf/AudioPurpose.h"
#include "core/InterfacedObject.h"
#include "core/RuntimeExceptions.h"

#include "platform/audiolib/MixerLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace devicetest;
using testsupport::WaitFor;

constexpr std::uint32_t kRecordRate = 48000;

// The samples of frames iFirst ... (iFirst + iFrames - 1) of a iChannels-channel input.
std::vector<float> Frames(std::int64_t iFirst, std::int64_t iFrames, std::uint32_t iChannels)
{
    std::vector<float> samples;
    for (std::int64_t f = iFirst; f < iFirst + iFrames; ++f)
        for (std::uint32_t c = 0; c < iChannels; ++c)
            samples.push_back(float(f) + 0.25f * float(c));
    return samples;
}

// A base for the inputs below: counts its openings and closings.
class TCountingInput : public TInterfacedObject, public IRecordDeviceAccess {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IRecordDeviceAccess>(this, iIID, oObject);
    }
    std::int32_t fUseCount = 0;
    std::int32_t fStarts = 0;
};

// A 4-channel input that delivers its frames as fast as they are read (like the silent
// input): a decoding procedure stream, made for the first client and freed after the
// last. With fHandOutSplit it hands out a split of its stream, which cannot be split.
class TCountingFramesInput : public TCountingInput {
public:
    static constexpr std::uint32_t kChannels = 4;

    std::uint32_t AcquireRecordDevice() override
    {
        if (fUseCount++ == 0) {
            ++fStarts;
            fNextFrame = 0;
            fChannel = audiolib::CreateProcStream(kRecordRate, kChannels,
                audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, &Fill, this);
            if (fHandOutSplit)
                fSplit = audiolib::SplitStreamCreate(fChannel, 0, nullptr);
        }
        return fHandOutSplit ? fSplit : fChannel;
    }
    void ReleaseRecordDevice() override
    {
        if (--fUseCount > 0)
            return;
        if (fSplit != 0)
            audiolib::FreeChannel(fSplit);
        audiolib::FreeChannel(fChannel);
        fChannel = fSplit = 0;
    }

    bool fHandOutSplit = false;
    audiolib::THandle fChannel = 0;
    audiolib::THandle fSplit = 0;

private:
    static std::uint32_t Fill(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* self = static_cast<TCountingFramesInput*>(iUser);
        auto* samples = static_cast<float*>(oBuffer);
        const std::uint32_t frames = iLength / (4 * kChannels);
        for (std::uint32_t i = 0; i < frames; ++i, ++self->fNextFrame)
            for (std::uint32_t c = 0; c < kChannels; ++c)
                samples[i * kChannels + c] = float(self->fNextFrame) + 0.25f * float(c);
        return frames * 4 * kChannels;
    }
    std::int64_t fNextFrame = 0;
};

// A stereo input recorded the way the native inputs record: a push stream whose own
// split the "recording callback" (Push, called by the test) drains, so that clients in
// slave mode read what has been recorded so far.
class TPushedInput : public TCountingInput {
public:
    TPushedInput()
    {
        fRecord = audiolib::CreatePushStream(
            kRecordRate, 2, audiolib::flags::StreamDecode | audiolib::flags::SampleFloat);
        fDrain = audiolib::SplitStreamCreate(fRecord, audiolib::flags::StreamDecode, nullptr);
    }
    ~TPushedInput() override
    {
        audiolib::FreeChannel(fDrain);
        audiolib::FreeChannel(fRecord);
    }
    std::uint32_t AcquireRecordDevice() override
    {
        ++fUseCount;
        return fRecord;
    }
    void ReleaseRecordDevice() override { --fUseCount; }

    // Records the next iFrames frames, in blocks of 10 ms.
    void Push(std::int64_t iFrames)
    {
        for (std::int64_t done = 0; done < iFrames; done += kRecordRate / 100) {
            const std::vector<float> block = Frames(fNextFrame, kRecordRate / 100, 2);
            fNextFrame += kRecordRate / 100;
            FeedPushStream(
                fRecord, fDrain, block.data(), static_cast<std::uint32_t>(block.size() * 4));
        }
    }

    audiolib::THandle fRecord = 0;
    audiolib::THandle fDrain = 0;
    std::int64_t fNextFrame = 0;
};

// Appendable file data that refuses every append after its first iGoodAppends.
class TFailingFileData : public TMemoryFileData {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TFailingFileData, TMemoryFileData>("TFailingFileData", Attributes());
        return sInfo;
    }
    TFailingFileData(const Ref<IInstanceData>& iInstance, int iGoodAppends)
        : TMemoryFileData(iInstance)
        , fGoodAppends(iGoodAppends)
    {
    }
    std::int32_t Append(const void* iBuffer, std::int32_t iCount) override
    {
        if (fGoodAppends-- <= 0)
            throw Exception(QStringLiteral("No space left on device"));
        return TMemoryFileData::Append(iBuffer, iCount);
    }

private:
    std::atomic<int> fGoodAppends;
};

// Reads iFrames frames of a client stream.
std::vector<float> Read(audiolib::THandle iStream, std::int64_t iFrames, std::uint32_t iChannels)
{
    std::vector<float> samples(static_cast<std::size_t>(iFrames * iChannels));
    const std::int32_t got = audiolib::ReadData(
        iStream, samples.data(), static_cast<std::uint32_t>(samples.size() * 4));
    samples.resize(got > 0 ? static_cast<std::size_t>(got) / 4 : 0);
    return samples;
}

std::vector<float> Contents(const Ref<IFileData>& iData)
{
    std::vector<float> samples(static_cast<std::size_t>(iData->GetSize() / 4));
    iData->Read(0, samples.data(), static_cast<std::int32_t>(samples.size() * 4));
    return samples;
}

class RecordDeviceTest : public ::testing::Test {
protected:
    Ref<TBassRecordDevice> NewDevice(const Ref<IRecordDeviceAccess>& iInput, std::int32_t iOffset,
        std::int32_t iCount, bool iSlave = false, std::int32_t iRegions = 1)
    {
        return Ref<TBassRecordDevice>(NewObject<TBassRecordDevice>(Instance(), iInput, iOffset,
            iCount, iRegions, iSlave, QStringLiteral("Test"), QStringLiteral("Test:1"),
            QStringLiteral("Test input"), QString(), 0));
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    TDeviceTestInstance fInstance;
    Ref<TCountingFramesInput> fInput { new TCountingFramesInput };
};

TEST_F(RecordDeviceTest, ClientsReadIndependentlyAndTheLastOneStopsTheInput)
{
    Ref<TBassRecordDevice> device = NewDevice(Ref<IRecordDeviceAccess>(fInput.get()), 0, 4);
    EXPECT_THROW(device->GetSamplerate(), Exception) << "Device is not open";
    EXPECT_TRUE(device->GetLevels().empty());

    const audiolib::THandle first = device->CreateClientStream();
    const audiolib::THandle second = device->CreateClientStream();
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(fInput->fStarts, 1) << "one input for both clients";
    EXPECT_EQ(device->GetUseCount(), 2);
    EXPECT_EQ(device->GetSamplerate(), 48000);
    EXPECT_EQ(device->GetSampleFormat(), TSampleFormat::sfFloat);

    // The whole range: no channel map, every input channel as it is. Each client reads
    // from the first frame, whatever the other one has read.
    EXPECT_EQ(Read(first, 1000, 4), Frames(0, 1000, 4));
    EXPECT_EQ(Read(second, 500, 4), Frames(0, 500, 4));
    EXPECT_EQ(Read(first, 10, 4), Frames(1000, 10, 4));

    device->FreeClientStream(0x7777);
    device->FreeClientStream(first);
    device->FreeClientStream(first);
    EXPECT_EQ(device->GetUseCount(), 1) << "a foreign or freed handle changes nothing";
    EXPECT_EQ(fInput->fUseCount, 1) << "the second client keeps the input running";
    EXPECT_EQ(Read(second, 10, 4), Frames(500, 10, 4));

    device->FreeClientStream(second);
    EXPECT_EQ(device->GetUseCount(), 0);
    EXPECT_EQ(fInput->fUseCount, 0) << "the last client stops the input";
    EXPECT_TRUE(device->GetLevels().empty());
    EXPECT_THROW(device->GetSampleFormat(), Exception);
    EXPECT_THROW(device->Release(), EAssertionFailed);
}

TEST_F(RecordDeviceTest, AChannelRangeMapsDataAndLevels)
{
    // Channels 3 and 4 of the 4-channel input.
    Ref<TBassRecordDevice> device = NewDevice(Ref<IRecordDeviceAccess>(fInput.get()), 2, 2);
    EXPECT_EQ(device->GetChannelCount(), 2);
    const audiolib::THandle client = device->CreateClientStream();
    audiolib::TChannelInfo info;
    ASSERT_TRUE(audiolib::GetChannelInfo(client, info));
    EXPECT_EQ(info.Channels, 2u);

    const std::vector<float> samples = Read(client, kRecordRate / 10, 2);
    ASSERT_EQ(samples.size(), std::size_t(kRecordRate / 10 * 2));
    for (std::int64_t f = 0; f < kRecordRate / 10; f += 997) {
        EXPECT_EQ(samples[f * 2], float(f) + 0.5f);
        EXPECT_EQ(samples[f * 2 + 1], float(f) + 0.75f);
    }

    // The meter measures the whole input; the device gives the levels of its own two.
    const std::vector<float> levels = device->GetLevelInfo()->GetLevels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_GT(levels[0], 0.0f);
    EXPECT_EQ(std::fmod(levels[0], 1.0f), 0.5f);
    EXPECT_EQ(levels[1] - levels[0], 0.25f);
    device->FreeClientStream(client);
    EXPECT_EQ(fInput->fUseCount, 0);
}

TEST_F(RecordDeviceTest, FailuresLeaveNothingOpen)
{
    EXPECT_THROW(
        NewDevice(Ref<IRecordDeviceAccess>(fInput.get()), 0, 3, false, 2), EAssertionFailed);

    // A split of a split cannot be made: the opening is undone.
    fInput->fHandOutSplit = true;
    Ref<TBassRecordDevice> device = NewDevice(Ref<IRecordDeviceAccess>(fInput.get()), 0, 4);
    try {
        device->CreateClientStream();
        ADD_FAILURE() << "the split was made";
    } catch (const EBassAudio& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("BASS_Split_StreamCreate: "))
            << e.what();
    }
    EXPECT_EQ(device->GetUseCount(), 0);
    EXPECT_EQ(fInput->fUseCount, 0);
    EXPECT_EQ(device->GetClientStreamCount(), 0);
}

TEST_F(RecordDeviceTest, TheRecorderWritesTheClientStreamWithoutGaps)
{
    Ref<TBassRecordDevice> device = NewDevice(Ref<IRecordDeviceAccess>(fInput.get()), 2, 2);
    Ref<TMemoryFileData> data(NewObject<TMemoryFileData>(Instance()));
    std::int64_t written = 0;
    {
        Ref<IFileDataRecorder> recorder
            = device->RecordToFileData(Ref<IWritableFileData>(data.get()));
        EXPECT_EQ(recorder->GetSamplerate(), 48000);
        EXPECT_EQ(recorder->GetChannelCount(), 2);
        EXPECT_EQ(recorder->GetSampleFormat(), TSampleFormat::sfFloat);
        auto* own = dynamic_cast<TBassFileDataRecorder*>(recorder.get());
        ASSERT_TRUE(own);
        EXPECT_EQ(own->GetBytesPerSecond(), 384000);
        EXPECT_EQ(fInput->fUseCount, 1) << "the recorder holds the input open";
        ASSERT_TRUE(WaitFor([&] { return recorder->GetBytesWritten() >= 384000 / 4; }));
        const std::int64_t bytes = recorder->GetBytesWritten();
        EXPECT_NEAR(recorder->GetDuration(), double(bytes) / 384000, 0.03);
        EXPECT_FALSE(recorder->IsFailed());
        recorder = nullptr;
    }
    EXPECT_EQ(fInput->fUseCount, 0) << "the last reference ends the recording";
    written = data->GetSize();
    ASSERT_GE(written, 384000 / 4);
    const std::vector<float> samples = Contents(Ref<IFileData>(data.get()));
    const std::int64_t frames = std::int64_t(samples.size()) / 2;
    EXPECT_EQ(samples, [&] {
        std::vector<float> expected;
        for (std::int64_t f = 0; f < frames; ++f)
            expected.insert(expected.end(), { float(f) + 0.5f, float(f) + 0.75f });
        return expected;
    }());
}

TEST_F(RecordDeviceTest, TheRecordingBeginsTwentyMillisecondsBeforeTheRecorder)
{
    // An input that has recorded 200 ms already; its clients are slaves.
    Ref<TPushedInput> input(new TPushedInput);
    input->Push(kRecordRate / 5);
    Ref<TBassRecordDevice> device = NewDevice(Ref<IRecordDeviceAccess>(input.get()), 0, 2, true);
    Ref<TMemoryFileData> data(NewObject<TMemoryFileData>(Instance()));
    Ref<IFileDataRecorder> recorder = device->RecordToFileData(Ref<IWritableFileData>(data.get()));
    input->Push(kRecordRate / 10);
    ASSERT_TRUE(WaitFor(
        [&] { return recorder->GetBytesWritten() >= (kRecordRate / 50 + kRecordRate / 10) * 8; }));
    recorder = nullptr;
    EXPECT_EQ(input->fUseCount, 0);

    // 20 ms from before the start, then what came after, without a gap.
    const std::vector<float> samples = Contents(Ref<IFileData>(data.get()));
    EXPECT_EQ(samples,
        Frames(kRecordRate / 5 - kRecordRate / 50, kRecordRate / 50 + kRecordRate / 10, 2));
}

TEST_F(RecordDeviceTest, AWriteErrorStopsTheRecordingAndIsLogged)
{
    Ref<TBassRecordDevice> device = NewDevice(Ref<IRecordDeviceAccess>(fInput.get()), 2, 2);
    Ref<TFailingFileData> data(NewObject<TFailingFileData>(Instance(), 3));
    Ref<IFileDataRecorder> recorder = device->RecordToFileData(Ref<IWritableFileData>(data.get()));
    ASSERT_TRUE(WaitFor([&] { return recorder->IsFailed(); }));
    // Three blocks of 20 ms arrived; the failed one is not counted.
    EXPECT_EQ(recorder->GetBytesWritten(), data->GetSize());
    EXPECT_EQ(data->GetSize(), 3 * 384000 / 50);
    EXPECT_EQ(device->GetClientStreamCount(), 0) << "the client stream went back at once";
    EXPECT_EQ(fInput->fUseCount, 0) << "and the input closed";
    bool logged = false;
    for (const auto& entry : fInstance.fLog.Entries())
        logged = logged
            || (entry.Category == lcError
                && entry.Message
                    == QStringLiteral(
                        "Recording from Test input stopped: No space left on device"));
    EXPECT_TRUE(logged);
    recorder = nullptr;
    EXPECT_EQ(device->GetUseCount(), 0);
}

TEST_F(RecordDeviceTest, TheSilentInputHandsEveryClientTheSameEndlessSilence)
{
    Ref<TBassNoRecordDeviceAccess> silent(NewObject<TBassNoRecordDeviceAccess>(Instance(), 44100));
    const std::uint32_t stream = silent->AcquireRecordDevice();
    EXPECT_NE(stream, 0u);
    EXPECT_EQ(silent->AcquireRecordDevice(), stream);
    silent->ReleaseRecordDevice();
    silent->ReleaseRecordDevice();
    EXPECT_EQ(silent->AcquireRecordDevice(), stream) << "releasing frees nothing";

    Ref<TBassRecordDevice> device = NewDevice(Ref<IRecordDeviceAccess>(silent.get()), 0, 2);
    const audiolib::THandle first = device->CreateClientStream();
    const audiolib::THandle second = device->CreateClientStream();
    EXPECT_EQ(device->GetSamplerate(), 44100);
    for (int round = 0; round < 6; ++round)
        for (const audiolib::THandle client : { first, second })
            EXPECT_EQ(Read(client, 22050, 2), std::vector<float>(22050 * 2, 0.0f));
    device->FreeClientStream(first);
    device->FreeClientStream(second);
}

} // namespace
