// The native device manager and the logical playback devices on the test's own cards
// (manual-clock outputs, so nothing plays in real time): the speaker layouts and the
// devices they give, IgnoreDevice, one sub-mixer and one driver opening shared by every
// user and closed after the last, failed openings that leave nothing counted, the buffer
// settings, and the record inputs.

#include "DeviceTestInstance.h"

#include "audio/AmplificationDSPPlugin.h"
#include "audio/BassDSPPluginIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassNativeAudioManager.h"
#include "audio/BassNativePhysicalPlaybackDevice.h"
#include "audio/BassNativePhysicalRecordDevice.h"
#include "audio/BassRecordDevice.h"
#include "audio/BassPlaybackDevice.h"

#include "support/FactoryStub.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/RuntimeExceptions.h"

#include "platform/audiolib/MixerLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace devicetest;

// A test writes its settings with Config, then calls Start, which installs the test cards and
// creates the services and the manager on top of them. Device looks up the logical playback
// devices that result. Outputs are numbered from 1 and inputs from 0 in the order given to Start.
class NativeDeviceTest : public ::testing::Test {
protected:
    ~NativeDeviceTest() override
    {
        // The manager takes its devices out of the lists when it ends, so it goes before the
        // services that hold those lists. The test cards are removed last.
        fManager = nullptr;
        fInstance.ReleaseServices();
        audiolib::SetDeviceBackends({});
    }
    // A card is given by its name and channel count. Without iInputs the test has no record
    // devices.
    void Start(
        std::vector<TTestBackend::TCard> iOutputs, std::vector<TTestBackend::TCard> iInputs = {})
    {
        // The cards must be installed before the manager is created, because the manager builds
        // its devices from them.
        UseTestCards(std::move(iOutputs), std::move(iInputs));
        fInstance.CreateServices();
        fManager = Ref<TBassNativeAudioManager>(NewObject<TBassNativeAudioManager>(&fInstance));
    }
    // The cast gives null for a device of another class, so tests assert the result before they
    // rely on it. The returned reference is taken before the local one ends.
    Ref<TBassPlaybackDevice> Device(const QString& iID)
    {
        Ref<IAudioDevice> device = fInstance.fPlaybackDevices->FindByID(iID);
        return Ref<TBassPlaybackDevice>(dynamic_cast<TBassPlaybackDevice*>(device.get()));
    }
    // The category comes last here so that it can default, but WriteString expects it first.
    void Config(const QString& iSection, const QString& iKey, const QString& iValue,
        const QString& iCategory = QStringLiteral("bass"))
    {
        fInstance.fConfig->WriteString(iCategory, iSection, iKey, iValue);
    }

    // The plugin classes a configured chain is made of; outlives the instance.
    TFactoryStub fFactory;
    // Declared after fFactory so that it is destroyed first and never outlives the factory it was
    // told to use.
    TDeviceTestInstance fInstance;
    Ref<TBassNativeAudioManager> fManager;
};

TEST_F(NativeDeviceTest, SpeakerLayoutsGiveTheirLogicalDevices)
{
    // Only the second of the two eight-channel cards has the option, so comparing them shows what
    // it adds.
    Config(QStringLiteral("Device 3"), QStringLiteral("EnableMultichannelDevice"), "on");
    Start({ { "Desk", 2 }, { "Eight", 8 }, { "Eight again", 8 }, { "Five", 5 }, { "Mono", 1 } });
    // Cards with more than two channels give one device per full pair: eight channels make four,
    // five make two and leave the fifth without a device. Mono and stereo cards give a single
    // device without a pair suffix. The multichannel device of card 3 comes after its pairs.
    EXPECT_EQ(DeviceIDs(fInstance.fPlaybackDevices, "BASS"),
        QStringList({ "BASS:1", "BASS:2:1/2", "BASS:2:3/4", "BASS:2:5/6", "BASS:2:7/8",
            "BASS:3:1/2", "BASS:3:3/4", "BASS:3:5/6", "BASS:3:7/8", "BASS:3", "BASS:4:1/2",
            "BASS:4:3/4", "BASS:5" }));

    // Offset counts channels from 0 while the ID counts speakers from 1, so the pair 5/6 has
    // offset 4 and 3/4 has offset 2.
    struct TCase {
        const char* ID;
        std::int32_t Offset, Channels;
        const char* Name;
    };
    for (const TCase& c :
        { TCase { "BASS:1", 0, 2, "Test: Desk" }, TCase { "BASS:2:5/6", 4, 2, "Test: Eight (5/6)" },
            TCase { "BASS:3", 0, 8, "Test: Eight again (multichannel)" },
            TCase { "BASS:4:3/4", 2, 2, "Test: Five (3/4)" },
            TCase { "BASS:5", 0, 1, "Test: Mono" } }) {
        SCOPED_TRACE(c.ID);
        Ref<TBassPlaybackDevice> device = Device(QString::fromLatin1(c.ID));
        ASSERT_TRUE(device);
        EXPECT_EQ(device->GetChannelOffset(), c.Offset);
        EXPECT_EQ(device->GetChannelCount(), c.Channels);
        EXPECT_EQ(device->GetDisplayName(), c.Name);
        EXPECT_EQ(device->GetSortOrder(), 2000);
        EXPECT_TRUE(device->GetCapabilities().IsEmpty());
    }
    // Nothing was configured for this card, so its summary shows the default rate and buffer size.
    EXPECT_EQ(Device("BASS:1")->GetSummary(),
        "Desk, SampleRate=48000, MixerBufferSize=100, Options=SampleFloat");
    EXPECT_EQ(Device("BASS:3")->GetSummary(),
        "Eight again, SampleRate=48000, MixerBufferSize=100, "
        "Options=EnableMultichannelDevice,SampleFloat");

    // The manager's end takes its devices out of the list.
    fManager = nullptr;
    EXPECT_TRUE(DeviceIDs(fInstance.fPlaybackDevices, "BASS").isEmpty());
}

TEST_F(NativeDeviceTest, IgnoreDeviceHidesAnOutputButNoInput)
{
    // The key is a device ID and the section lies in the category "devices", unlike the per-device
    // settings in "bass".
    Config(
        QStringLiteral("IgnoreDevice"), QStringLiteral("BASS:2"), "on", QStringLiteral("devices"));
    Config(QStringLiteral("Device 3"), QStringLiteral("Samplerate"), "0");
    Config(QStringLiteral("Device 1"), QStringLiteral("Samplerate"), "44100");
    Start({ { "Desk", 2 }, { "Studio", 2 }, { "Booth", 2 } }, { { "Mic", 2 }, { "Line", 2 } });
    // The hidden card leaves a gap instead of shifting the numbers, so settings stored for Device
    // 3 still apply to Booth.
    EXPECT_EQ(DeviceIDs(fInstance.fPlaybackDevices, "BASS"), QStringList({ "BASS:1", "BASS:3" }));
    // For a hidden card the two lookups answer with null, while trying to open it throws.
    EXPECT_FALSE(fManager->FindPlaybackDevice(2));
    EXPECT_THROW(fManager->InitPlaybackDevice(2), Exception);
    EXPECT_FALSE(fManager->GetPlaybackLevelInfo(2));
    EXPECT_EQ(fManager->FindPlaybackDevice(1)->GetSampleRate(), 44100);
    EXPECT_EQ(fManager->FindPlaybackDevice(3)->GetSampleRate(), 48000) << "0 is the system rate";
    EXPECT_EQ(DeviceIDs(fInstance.fRecordDevices, "BASS"), QStringList({ "BASS:0", "BASS:1" }));
    EXPECT_EQ(fInstance.fRecordDevices->FindByID("BASS:1")->GetSummary(), "Line, Options=All");
}

TEST_F(NativeDeviceTest, SourcesShareOneSubMixerUntilTheLastOneGoes)
{
    Start({ { "Eight", 8 } });
    // The physical card behind all of Eight's pairs; its counts are compared with those of the
    // logical devices below.
    Ref<TBassNativePhysicalPlaybackDevice> card = fManager->FindPlaybackDevice(1);
    Ref<TBassPlaybackDevice> pair = Device("BASS:1:3/4");
    Ref<TBassPlaybackDevice> other = Device("BASS:1:5/6");
    ASSERT_TRUE(pair && other);

    EXPECT_FALSE(fManager->GetPlaybackLevelInfo(1)) << "no meter while the card is closed";
    // Two mixer references on one pair and a lock on another give three users at the logical
    // level, spread over two devices.
    Ref<IBassMixer> first = pair->GetMixer();
    Ref<IBassMixer> second = pair->GetMixer();
    Ref<IInterface> locker = other->GetLocker();
    const audiolib::THandle sub = pair->GetMixerChannel();
    ASSERT_NE(sub, 0u);
    EXPECT_EQ(first->GetChannel(), sub);
    EXPECT_EQ(second->GetChannel(), sub);
    EXPECT_EQ(first->GetChannelCount(), 2);
    // The counts shrink from level to level: two users of this pair, two logical devices on the
    // card's mixer, and one opening of the driver.
    EXPECT_EQ(pair->GetMixerUseCount(), 2);
    EXPECT_EQ(card->GetMixerUseCount(), 2) << "one user of the device mixer per logical device";
    EXPECT_EQ(card->GetUseCount(), 1) << "and one driver opening";
    const audiolib::THandle deviceMixer = audiolib::MixerChannelGetMixer(sub);
    ASSERT_NE(deviceMixer, 0u);
    EXPECT_EQ(audiolib::MixerChannelGetMixer(other->GetMixerChannel()), deviceMixer)
        << "both sub-mixers play into the one device mixer";
    // The matrix has a row for each of the eight speakers and a column for each of the two source
    // channels, so an entry is at speaker * 2 + channel. Speaker 3 from channel 1 is index 4, and
    // speaker 4 from channel 2 is index 7.
    std::vector<float> matrix(8 * 2);
    ASSERT_TRUE(audiolib::MixerChannelGetMatrix(sub, matrix.data()));
    EXPECT_EQ(matrix[2 * 2 + 0], 1.0f) << "channel 1 plays on speaker 3";
    EXPECT_EQ(matrix[3 * 2 + 1], 1.0f) << "channel 2 plays on speaker 4";

    // One reference is left, so the sub-mixer must still be the same one.
    first = nullptr;
    EXPECT_EQ(pair->GetMixerChannel(), sub);
    second = nullptr;
    EXPECT_EQ(pair->GetMixerChannel(), 0u);
    EXPECT_EQ(pair->GetMixerUseCount(), 0);
    // The old handle is used on purpose: once its channel is freed, the lookup has no mixer to
    // report.
    EXPECT_EQ(audiolib::MixerChannelGetMixer(sub), 0u) << "the sub-mixer was freed";
    EXPECT_EQ(card->GetMixerUseCount(), 1) << "the other device still holds the card";
    // The card is still open through the lock on the other pair, so it has a meter, with one level
    // per speaker of the card and not per channel of a pair.
    Ref<ILevelInfo> meter = fManager->GetPlaybackLevelInfo(1);
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->GetLevels().size(), 8u);
    EXPECT_EQ(fManager->GetPlaybackLevelInfo(1).get(), meter.get());
    meter = nullptr;
    // The lock was the card's last user, so both the device mixer and the driver opening end here.
    locker = nullptr;
    EXPECT_EQ(card->GetMixerUseCount(), 0);
    EXPECT_EQ(card->GetUseCount(), 0);
    EXPECT_FALSE(fManager->GetPlaybackLevelInfo(1));

    // An extra opening of the driver outlives the mixer.
    fManager->InitPlaybackDevice(1);
    // Taking and dropping a mixer returns the count to the 1 that InitPlaybackDevice left, and
    // FreePlaybackDevice ends that one.
    Ref<IBassMixer> again = pair->GetMixer();
    again = nullptr;
    EXPECT_EQ(card->GetUseCount(), 1);
    fManager->FreePlaybackDevice(1);
    EXPECT_EQ(card->GetUseCount(), 0);
}

TEST_F(NativeDeviceTest, LogicalDevicesRunTheirConfiguredChainsWhileOpen)
{
    // An output and an input, each with -6 dB in its chain.
    for (const char* section : { "Playback_BASS:1_DSPPlugin0", "Recording_BASS:0_DSPPlugin0" }) {
        // The section name joins the direction, the device ID and the plugin's index in the chain.
        Config(
            QString::fromLatin1(section), QStringLiteral("Type"), QStringLiteral("Amplification"));
        Config(QString::fromLatin1(section), QStringLiteral("Volume"), QStringLiteral("-6"));
    }
    // The factory and the plugin class are set up before Start, because the devices it creates
    // already hold their configured chains.
    fInstance.UseFactory(&fFactory);
    fFactory.Register<TAmplificationDSPPlugin>(IBassStreamDSPPlugin::IID);
    Start({ { "Desk", 2 } }, { { "Mic", 2 } });
    Ref<TBassPlaybackDevice> output = Device("BASS:1");
    ASSERT_TRUE(output);
    ASSERT_EQ(output->GetDSPPlugins()->GetCount(), 1);

    // A constant 0.5 through the open output's sub-mixer comes out 6 dB lower.
    Ref<IBassMixer> mixer = output->GetMixer();
    const audiolib::THandle sub = output->GetMixerChannel();
    // The stream has the card's default rate of 48000 and the sub-mixer's two channels, so the
    // gain is what changes the constant signal.
    const audiolib::THandle push = audiolib::CreatePushStream(
        48000, 2, audiolib::flags::SampleFloat | audiolib::flags::StreamDecode, 1.0);
    ASSERT_TRUE(audiolib::MixerAddChannel(sub, push, 0));
    // 480 frames are 10 ms of stereo: 960 floats or 3840 bytes, pushed and then read back in full.
    std::vector<float> block(2 * 480, 0.5f);
    ASSERT_GE(
        audiolib::PushData(push, block.data(), static_cast<std::uint32_t>(block.size() * 4)), 0);
    std::vector<float> out(block.size());
    ASSERT_EQ(audiolib::ReadData(sub, out.data(), static_cast<std::uint32_t>(out.size() * 4)),
        static_cast<std::int32_t>(out.size() * 4));
    // -6 dB is a factor of about 0.501, so 0.5 becomes about 0.2506. The sample is taken from the
    // middle of the block.
    EXPECT_NEAR(out[out.size() / 2], 0.5 * std::pow(10.0, -6.0 / 20), 1e-4);
    EXPECT_TRUE(output->GetDSPPlugins()->GetLevelBefore()) << "attached while open";
    // This is the device's last mixer reference, so the chain is taken off as the sub-mixer
    // closes.
    mixer = nullptr;
    EXPECT_FALSE(output->GetDSPPlugins()->GetLevelBefore()) << "detached after the last release";
    audiolib::FreeChannel(push);

    // The input's chain sits on its record channel while the device is open.
    auto* input = dynamic_cast<TBassRecordDevice*>(
        fInstance.fRecordDevices->FindByID(QStringLiteral("BASS:0")).get());
    // The plain pointer holds no reference; the device list has to keep the device alive while the
    // pointer is used.
    ASSERT_TRUE(input);
    ASSERT_EQ(input->GetDSPPlugins()->GetCount(), 1);
    EXPECT_FALSE(input->GetDSPPlugins()->GetLevelBefore());
    // Acquire and Release bracket the open state for an input, as taking and dropping the mixer
    // does for the output.
    input->Acquire();
    EXPECT_TRUE(input->GetDSPPlugins()->GetLevelBefore());
    input->Release();
    EXPECT_FALSE(input->GetDSPPlugins()->GetLevelBefore());
}

TEST_F(NativeDeviceTest, MultiRegionDeviceSplitsItsChannels)
{
    Start({ { "Eight", 8 } });
    // A logical device needs only the mixer provider interface of its card, which lets the test
    // build devices the manager would not create.
    Ref<IBassMixerProvider> card(fManager->FindPlaybackDevice(1).get());
    // The numbers are the offset, the channel count and the region count: six channels from offset
    // 0 in three regions of two.
    Ref<TBassPlaybackDevice> device(NewObject<TBassPlaybackDevice>(
        &fInstance, card, 0, 6, 3, "BASS", "BASS:1:regions", "Regions", "", 2000));
    EXPECT_TRUE(device->GetCapabilities().Contains(pdcMultiRegion));
    Ref<IBassMixer> mixer = device->GetMixer();
    EXPECT_EQ(mixer->GetRegionCount(), 3);
    EXPECT_EQ(mixer->GetChannelCount(), 6);
    // Five channels cannot be split evenly into two regions, so the constructor refuses them.
    EXPECT_THROW(NewObject<TBassPlaybackDevice>(
                     &fInstance, card, 0, 5, 2, "BASS", "BASS:1:odd", "Odd", "", 2000),
        EAssertionFailed);
    // A device of one region has no channels per region to give: it refuses the source
    // before it builds anything.
    Ref<TBassPlaybackDevice> single(NewObject<TBassPlaybackDevice>(
        &fInstance, card, 0, 2, 1, "BASS", "BASS:1:single", "Single", "", 2000));
    EXPECT_FALSE(single->GetCapabilities().Contains(pdcMultiRegion));
    EXPECT_THROW(single->BuildMultiRegionSource({}, {}, apOnAir, false), EAssertionFailed);
}

TEST_F(NativeDeviceTest, FailedOpeningLeavesNothingCountedAndOneWarning)
{
    Start({ { "Broken", 2 }, { "Desk", 2 } });
    // The lookup works although this card cannot be opened, which gives the test access to its use
    // counts.
    Ref<TBassNativePhysicalPlaybackDevice> broken = fManager->FindPlaybackDevice(1);
    Ref<TBassPlaybackDevice> device = Device("BASS:1");
    ASSERT_TRUE(device) << "the probe opens no stream, so the card is listed";

    Ref<IInterface> locker = device->GetLocker();
    EXPECT_TRUE(locker) << "GetLocker never fails";
    // The warning names the card, and the entry count shows that nothing else was logged during
    // the attempt.
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, "Error opening audio device Test: Broken"), 1);
    EXPECT_EQ(fInstance.fLog.Entries().size(), 1u);
    // The failed opening has to undo its counting on both levels; a leftover count would make the
    // card look open to the next user.
    EXPECT_EQ(device->GetMixerUseCount(), 0);
    EXPECT_EQ(device->GetMixerChannel(), 0u);
    EXPECT_EQ(broken->GetMixerUseCount(), 0);
    EXPECT_EQ(broken->GetUseCount(), 0);
    locker = nullptr;
    EXPECT_EQ(broken->GetUseCount(), 0) << "the empty lock object releases nothing";

    // The next attempt opens the driver again, and fails the same way.
    EXPECT_THROW(device->GetMixer(), EBassAudio);
    EXPECT_EQ(broken->GetUseCount(), 0);

    // A sub-mixer that cannot be made lets the parent go again.
    Ref<IBassMixerProvider> desk(fManager->FindPlaybackDevice(2).get());
    // Offset 2 with two channels means speakers 3 and 4, which the stereo card lacks. The card
    // itself opens, and the failure comes at the sub-mixer.
    Ref<TBassPlaybackDevice> outside(NewObject<TBassPlaybackDevice>(
        &fInstance, desk, 2, 2, 1, "BASS", "BASS:2:3/4", "Outside", "", 2000));
    EXPECT_THROW(outside->GetMixer(), EBassAudio);
    // The card was opened for the failed sub-mixer, so both counts must be back at 0.
    EXPECT_EQ(fManager->FindPlaybackDevice(2)->GetMixerUseCount(), 0);
    EXPECT_EQ(fManager->FindPlaybackDevice(2)->GetUseCount(), 0);
}

TEST_F(NativeDeviceTest, BufferSizeLowersAnUpdatePeriodThatIsTooLarge)
{
    Start({ { "Desk", 2 } });
    Ref<TBassNativePhysicalPlaybackDevice> card = fManager->FindPlaybackDevice(1);
    // The expected period is at most half the buffer: 10 fits into 100 and stays, 100 with a
    // buffer of 100 drops to 50, and 100 with a buffer of 60 drops to 30.
    struct TCase {
        std::uint32_t Period, Size;
        std::uint32_t WantPeriod, WantBuffer;
        int Warnings;
    };
    for (const TCase& c : { TCase { 10, 100, 10, 100, 0 }, TCase { 100, 100, 50, 100, 1 },
             TCase { 100, 60, 30, 60, 1 } }) {
        SCOPED_TRACE(c.Period);
        // Cleared for each case, so a warning from an earlier one is not counted again.
        fInstance.fLog.Clear();
        // Both settings belong to the library and not to the card, so each case sets them afresh
        // instead of starting from the values the last one left.
        ASSERT_TRUE(audiolib::SetConfig(audiolib::config::Buffer, 400));
        ASSERT_TRUE(audiolib::SetConfig(audiolib::config::UpdatePeriod, c.Period));
        card->UseBufferSize(c.Size);
        EXPECT_EQ(audiolib::GetConfig(audiolib::config::UpdatePeriod), c.WantPeriod);
        EXPECT_EQ(audiolib::GetConfig(audiolib::config::Buffer), c.WantBuffer);
        // The message quotes the period before it was lowered, so the text is built from the
        // case's input values.
        EXPECT_EQ(fInstance.fLog.Count(lcWarning,
                      QStringLiteral("BASS update period (%1) is too large for buffer size (%2) "
                                     "for device (1) - decreasing")
                          .arg(c.Period)
                          .arg(c.Size)),
            c.Warnings);
    }
}

TEST_F(NativeDeviceTest, RecordInputRecordsWhileItHasClients)
{
    // The microphone has two channels; the setting must bring the recording stream down to one.
    Config(QStringLiteral("Record Device 0"), QStringLiteral("Channels"), "1");
    Start({}, { { "Mic", 2 } });
    Ref<TBassNativePhysicalRecordDevice> mic = fManager->FindRecordDevice(0);
    ASSERT_TRUE(mic);
    const std::uint32_t stream = mic->AcquireRecordDevice();
    ASSERT_NE(stream, 0u);
    audiolib::TChannelInfo info;
    ASSERT_TRUE(audiolib::GetChannelInfo(stream, info));
    EXPECT_EQ(info.Channels, 1u);
    EXPECT_EQ(info.Rate, 48000u);
    // A second client gets the running stream and raises the use count to 2.
    EXPECT_EQ(mic->AcquireRecordDevice(), stream);
    ASSERT_TRUE(fManager->GetRecordLevelInfo(0));
    EXPECT_EQ(fManager->GetRecordLevelInfo(0)->GetLevels().size(), 1u);
    // The manager's call lowers the same count the physical device keeps, so one of the two uses
    // remains and the stream goes on.
    fManager->FreeRecordDevice(0);
    EXPECT_EQ(mic->GetUseCount(), 1);
    mic->ReleaseRecordDevice();
    EXPECT_EQ(mic->GetUseCount(), 0);
    EXPECT_FALSE(audiolib::GetChannelInfo(stream, info)) << "the stream was freed";
    // A try block is used here instead of EXPECT_THROW because the message is checked as well as
    // the type.
    try {
        mic->ReleaseRecordDevice();
        FAIL() << "a release without a client";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "Assertion failure");
    }
    // The input can start again.
    fManager->InitRecordDevice(0);
    EXPECT_EQ(mic->GetUseCount(), 1);
    fManager->FreeRecordDevice(0);

    // Its logical device: the configured channels, clients in slave mode, each of them
    // holding the input open.
    auto* device = dynamic_cast<TBassRecordDevice*>(
        fInstance.fRecordDevices->FindByID(QStringLiteral("BASS:0")).get());
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->GetSlaveMode());
    EXPECT_EQ(device->GetChannelCount(), 1);
    // Nobody has opened the input at this point; creating the client stream does so, and freeing
    // it closes the input again.
    const std::uint32_t client = device->CreateClientStream();
    ASSERT_TRUE(audiolib::GetChannelInfo(client, info));
    EXPECT_EQ(info.Channels, 1u);
    EXPECT_EQ(mic->GetUseCount(), 1);
    // The logical device's meter follows the configured single channel, not the card's two.
    EXPECT_EQ(device->GetLevelInfo()->GetLevels().size(), 1u);
    device->FreeClientStream(client);
    EXPECT_EQ(mic->GetUseCount(), 0);
}

} // namespace
