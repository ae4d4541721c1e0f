// The audio module: the library settings and options an empty or a filled configuration
// gives, the extensions and classes it registers, the no-audio devices and the native
// manager it installs and takes away again, the stream-data addresses it parses, and the
// remote-playlist addresses it lets streams follow.

#include "DeviceTestInstance.h"

#include "audio/BassAudioModule.h"
#include "audio/BassFileEncoderSettingsIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassNativeAudioManagerIntf.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassHTTPStreamData.h"
#include "audio/BassPinkNoiseStreamData.h"
#include "audio/PeakAnalysisPool.h"
#include "audio/BassSineStreamData.h"

#include "audio/AudioLibTypes.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "playlist/SilencePlaylistItem.h"
#include "core/SystemRoutines.h"

#include "support/FactoryStub.h"

#include <gtest/gtest.h>

namespace {

using namespace devicetest;

// Keeps the extensions the module registers, in order and with any duplicates, so that a test can
// compare the full list.
class TRecordingFactory : public TFactoryStub {
public:
    void RegisterAudioFileExtension(const QString& iExtension) override
    {
        fExtensions << iExtension;
    }
    QStringList fExtensions;
};

// Prepares version, factory, cards and services but does not start the module, so a test can write
// its configuration first and then call Initialize.
class BassAudioModuleTest : public ::testing::Test {
protected:
    BassAudioModuleTest()
    {
        // Set before the module starts, because the version goes into the user agent:
        // "Quorvane/5.2.1", without the last number.
        SetProgramVersion(5, 2, 1, 980);
        fInstance.UseFactory(&fFactory);
        UseTestCards({ { "Desk", 2 } }, { { "Mic", 2 } });
        fInstance.CreateServices();
    }
    // A test may already have finalized and dropped its module, hence the check. Otherwise the
    // module is finalized while the device lists still exist, then released before the services.
    // The backends are process-wide and are reset for the next test.
    ~BassAudioModuleTest() override
    {
        if (fModule)
            fModule->Finalize();
        fModule = nullptr;
        fInstance.ReleaseServices();
        audiolib::SetDeviceBackends({});
    }
    // Makes a new module each time, so a test can call it again after finalizing the previous one.
    // Classes are registered before the module itself starts.
    void Initialize()
    {
        fModule = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(&fInstance));
        fModule->InitializeClasses();
        fModule->Initialize();
    }
    // Writes to the "bass" configuration. The tests call it before Initialize, where the module
    // picks the values up.
    void Config(const QString& iSection, const QString& iKey, const QString& iValue)
    {
        fInstance.fConfig->WriteString(QStringLiteral("bass"), iSection, iKey, iValue);
    }

    // Members are destroyed in reverse order, so the factory outlives the instance that holds a
    // pointer to it.
    TRecordingFactory fFactory;
    TDeviceTestInstance fInstance;
    Ref<TBassAudioModule> fModule;
};

// Covers settings, options, registrations and devices when nothing is configured and the instance
// has no configuration parts.
TEST_F(BassAudioModuleTest, EmptyConfigurationGivesTheDefaults)
{
    fInstance.fConfigParts = NoInstanceConfigParts;
    Initialize();
    // The library reports 10 although the settings below hold no update period, so this value does
    // not come from the configuration.
    EXPECT_EQ(audiolib::GetConfig(audiolib::config::UpdatePeriod), 10u);
    const TBassLibrarySettings settings = fModule->GetLibrarySettings();
    EXPECT_EQ(settings.UserAgent, "Quorvane/5.2.1");
    EXPECT_TRUE(settings.FollowPlaylists);
    EXPECT_TRUE(settings.FloatDSP);
    EXPECT_FALSE(settings.NetworkBuffer);
    EXPECT_FALSE(settings.UpdatePeriod);
    EXPECT_TRUE(fModule->GetOptions().IsEmpty());
    EXPECT_EQ(fModule->GetDefaultRecordingPrebufferLength(), 0);
    EXPECT_EQ(fModule->GetPlugins()->GetCount(), 0) << "nothing is loaded from a plug-in folder";
    // A null item is accepted; the flags then come from the module's options alone.
    EXPECT_EQ(fModule->GetCreateFlags(nullptr), 0u);
    EXPECT_EQ(fFactory.fExtensions, TBassAudioModule::AudioFileExtensions());
    EXPECT_EQ(fFactory.fExtensions.size(), 19);
    EXPECT_EQ(fFactory.GetClasses(IMetadataHandler::IID).size(), 1);
    Ref<IBassFileEncoderSettings> fileFormat = fModule->GetDefaultFileEncoderSettings();
    ASSERT_TRUE(fileFormat);
    // The priority belongs to the shared pool, not to the module, so this also relies on other
    // tests putting it back.
    EXPECT_EQ(TPeakAnalysisPool::SharedPriority(), tpLowest);
    EXPECT_EQ(fileFormat->GetAudioFormat(), effMP3);
    EXPECT_EQ(fileFormat->GetBitrate(), 128);
    EXPECT_EQ(fileFormat->GetMode(), esmStereo);

    // Without the audio configuration no manager exists; the no-audio devices do.
    EXPECT_EQ(fModule->GetNativeAudioManager(), nullptr);
    EXPECT_EQ(fModule->GetWASAPIManager(), nullptr);
    EXPECT_EQ(fModule->GetASIOManager(), nullptr);
    EXPECT_TRUE(DeviceIDs(fInstance.fPlaybackDevices, "BASS").isEmpty());
    EXPECT_EQ(DeviceIDs(fInstance.fPlaybackDevices, "NOAUDIO"), QStringList({ "NOAUDIO" }));
    EXPECT_EQ(DeviceIDs(fInstance.fRecordDevices, "NOAUDIO"), QStringList({ "NOAUDIO" }));
    EXPECT_EQ(fInstance.fPlaybackDevices->FindByID("NOAUDIO")->GetDisplayName(), "No audio output");
    EXPECT_EQ(fInstance.fRecordDevices->FindByID("NOAUDIO")->GetDisplayName(), "No audio input");
    EXPECT_EQ(fInstance.fPlaybackDevices->FindByID("NOAUDIO")->GetSortOrder(), 99999);
}

// Runs the same configuration three times, changing only the update period. "25" is taken over;
// "abc" and the empty text both end at the default of 10.
TEST_F(BassAudioModuleTest, ConfigurationSetsLibraryValuesAndOptions)
{
    struct TCase {
        const char* UpdatePeriod;
        std::uint32_t Want;
    };
    for (const TCase& c : { TCase { "25", 25 }, TCase { "abc", 10 }, TCase { "", 10 } }) {
        SCOPED_TRACE(c.UpdatePeriod);
        Config("General", "UpdatePeriod", c.UpdatePeriod);
        Config("General", "NetworkReadTimeout", "7000");
        Config("General", "DefaultRecordingPrebufferLength", "250");
        Config("Options", "StreamPrescan", "on");
        Config("Options", "AsyncFileReading", "on");
        Config("DefaultFileFormat", "AudioFormat", "Ogg");
        Config("DefaultFileFormat", "Bitrate", "192");
        Config("General", "PeakAnalyzerPriority", "0");
        Initialize();
        EXPECT_EQ(TPeakAnalysisPool::SharedPriority(), tpIdle);
        // Put back inside the loop, so the next pass cannot meet the expected tpIdle merely
        // because the previous one left it there, and later tests see the default again.
        TPeakAnalysisPool::SetSharedPriority(tpLowest);
        EXPECT_EQ(fModule->GetDefaultFileEncoderSettings()->GetAudioFormat(), effOgg);
        EXPECT_EQ(fModule->GetDefaultFileEncoderSettings()->GetBitrate(), 192);
        EXPECT_EQ(audiolib::GetConfig(audiolib::config::UpdatePeriod), c.Want);
        EXPECT_EQ(fModule->GetLibrarySettings().NetworkReadTimeout, 7000);
        EXPECT_EQ(fModule->GetDefaultRecordingPrebufferLength(), 250);
        EXPECT_EQ(fModule->GetOptions(), TBassOptions({ boStreamPrescan, boAsyncFileReading }));
        EXPECT_EQ(fModule->GetCreateFlags(nullptr),
            audiolib::flags::StreamPrescan | audiolib::flags::AsyncFile);
        // SetOptions replaces the whole set, so prescan and asynchronous reading are gone.
        // Pitching adds no creation flag, which leaves 0.
        fModule->SetOptions({ boPitching });
        EXPECT_EQ(fModule->GetCreateFlags(nullptr), 0u);
        Ref<IPlaylistItem> item(
            static_cast<IPlaylistItem*>(NewObject<TSilencePlaylistItem>(&fInstance)));
        item->SetOptions({ pioVBR });
        EXPECT_EQ(fModule->GetCreateFlags(item), audiolib::flags::StreamPrescan)
            << "a VBR item is scanned whatever the options say";
        // Each pass ends its module before the next one is made. Clearing the reference also tells
        // the fixture's destructor that nothing is left to finalize.
        fModule->Finalize();
        fModule = nullptr;
    }
}

// Uses the instance's normal configuration parts, so the managers are created. It follows the
// no-audio device through use, two failed sources, removal and a second start.
TEST_F(BassAudioModuleTest, InstallsTheManagersAndTheNoAudioDevice)
{
    Initialize();
    ASSERT_NE(fModule->GetNativeAudioManager(), nullptr);
    // BASS reserves playback device 0 for its silent output, so the first real card is 1.
    // Recording devices have no such entry and start at 0.
    EXPECT_EQ(DeviceIDs(fInstance.fPlaybackDevices, "BASS"), QStringList({ "BASS:1" }));
    EXPECT_EQ(DeviceIDs(fInstance.fRecordDevices, "BASS"), QStringList({ "BASS:0" }));
    // The endpoint and channel-level managers too; the default endpoints exist with or
    // without a sound server.
    EXPECT_NE(fModule->GetWASAPIManager(), nullptr);
    EXPECT_NE(fModule->GetASIOManager(), nullptr);
    EXPECT_TRUE(DeviceIDs(fInstance.fPlaybackDevices, "WASAPI").contains("WASAPI:default"));
    EXPECT_TRUE(DeviceIDs(fInstance.fRecordDevices, "WASAPI").contains("WASAPI:default"));

    // The no-audio device plays on the layer's silent output at the system rate.
    Ref<IBassPlaybackDevice> none = fModule->GetNoPlaybackDevice();
    ASSERT_TRUE(none);
    Ref<IBassMixer> mixer = none->GetMixer();
    EXPECT_NE(mixer->GetChannel(), 0u);
    EXPECT_EQ(mixer->GetSamplerate(), 48000);
    EXPECT_EQ(mixer->GetChannelCount(), 2);
    EXPECT_EQ(fModule->GetNoAudioMixer()->GetChannelCount(), 2);
    // The mixer reference is given up here because the use count is expected to be 0 below, and
    // holding it would keep the mixer open.
    mixer = nullptr;

    // A file that cannot play makes no source and leaves the device closed.
    fInstance.fModules->Add(Ref<IModule>(fModule.get()));
    Ref<IPlaylistItem> item(
        static_cast<IPlaylistItem*>(NewObject<TSilencePlaylistItem>(&fInstance)));
    // This plain pointer owns nothing and is valid only while "none" holds the device.
    auto* device = dynamic_cast<TBassPlaybackDevice*>(none.get());
    ASSERT_TRUE(device);
    EXPECT_THROW(none->BuildFileSource(item, "ram:0001"), Exception);
    EXPECT_THROW(none->BuildFileSource(item, fInstance.fDir.File(QStringLiteral("missing.wav"))),
        EBassAudio);
    // Both failed builds must have returned any mixer they opened: no users are left and the
    // channel is closed.
    EXPECT_EQ(device->GetMixerUseCount(), 0);
    EXPECT_EQ(device->GetMixerChannel(), 0u);
    // The instance's list holds a reference to the module too. It is dropped, with the device
    // reference after it, before the module is finalized.
    fInstance.fModules->Clear();
    none = nullptr;

    fModule->Finalize();
    // The whole list is counted, not one family, so the no-audio device must have been removed
    // along with the managers' devices.
    EXPECT_EQ(fInstance.fPlaybackDevices->GetCount(), 0);
    EXPECT_EQ(fInstance.fRecordDevices->GetCount(), 0);
    fModule = nullptr;

    // A module made again plays on the silent output again.
    Initialize();
    EXPECT_NE(fModule->GetNoAudioMixer()->GetChannel(), 0u);
}

// Goes through the generator addresses with their optional fields, then an internet address that
// fails to open, then malformed ones.
TEST_F(BassAudioModuleTest, StreamDataAddresses)
{
    fInstance.fConfigParts = NoInstanceConfigParts;
    Initialize();
    // Internet stream data finds the module on the instance's list.
    fInstance.fModules->Add(Ref<IModule>(fModule.get()));
    // Holds the address and the values expected from it; Frequency is ignored for pink noise.
    struct TCase {
        const char* URL;
        bool Sine;
        std::int32_t Frequency, Level, Rate;
    };
    for (const TCase& c :
        { TCase { "sine:1000", true, 1000, 0, 44100 },
            TCase { "sine:440,-6,48000", true, 440, -6, 48000 },
            TCase { "pink:", false, 0, 0, 44100 }, TCase { "pink:-10,44100", false, 0, -10, 44100 },
            TCase { "pink:,32000", false, 0, 0, 32000 } }) {
        SCOPED_TRACE(c.URL);
        // The second argument is the sample rate used when the address gives none: "sine:1000"
        // becomes 1000 Hz at level 0 and 44100, while "sine:440,-6,48000" brings its own level and
        // rate. In "pink:,32000" the empty level counts as 0.
        Ref<IBassStreamData> data = fModule->CreateStreamData(c.URL, 44100);
        if (c.Sine) {
            auto* sine = dynamic_cast<TBassSineStreamData*>(data.get());
            ASSERT_TRUE(sine);
            EXPECT_EQ(sine->GetFrequency(), c.Frequency);
            EXPECT_EQ(sine->GetLevel(), c.Level);
            EXPECT_EQ(sine->GetSamplerate(), c.Rate);
        } else {
            auto* pink = dynamic_cast<TBassPinkNoiseStreamData*>(data.get());
            ASSERT_TRUE(pink);
            EXPECT_EQ(pink->GetLevel(), c.Level);
            EXPECT_EQ(pink->GetSamplerate(), c.Rate);
        }
    }
    // An internet address that cannot be opened raises, and leaves nothing registered.
    try {
        fModule->CreateStreamData("http://127.0.0.1:1/live", 44100);
        // FAIL returns from the test instead of throwing, so the handler below cannot hide it.
        FAIL() << "opened";
    } catch (const EBassAudio& e) {
        EXPECT_TRUE(e.Message().startsWith("BASS_StreamCreateURL: ")) << e.Message().toStdString();
    }
    // The registry is shared by all streams. A stream whose opening failed must not leave an entry
    // there.
    EXPECT_EQ(TBassHTTPStreamData::RegistryCount(), 0);

    // In order: an empty level, a missing frequency, a negative frequency, text instead of a
    // number, and too many fields. The empty level is refused for a sine, although pink noise
    // accepts one.
    for (const char* bad : { "sine:440,,48000", "sine:", "sine:-440", "pink:x", "pink:1,2,3" }) {
        SCOPED_TRACE(bad);
        try {
            fModule->CreateStreamData(bad, 44100);
            FAIL() << "accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Invalid URL format");
        }
    }
}

// Needs no module, since the check is a free function. An address is followed if its scheme is
// http or https in any letter case, it names a host, and the depth lies from 1 to
// kMaxPlaylistDepth. Local files, plain paths and ftp are refused even at depth 1.
TEST(BassAudioModulePlaylists, OnlyWebAddressesAreFollowedAndNotTooDeep)
{
    struct TCase {
        const char* URL;
        std::int32_t Depth;
        bool Follow;
    };
    for (const TCase& c : { TCase { "http://radio.example/live.mp3", 1, true },
             TCase { "HTTPS://radio.example/live", 3, true },
             TCase { "https://radio.example/live", kMaxPlaylistDepth + 1, false },
             TCase { "file:///etc/passwd", 1, false }, TCase { "/etc/passwd", 1, false },
             TCase { "ftp://radio.example/a.mp3", 1, false }, TCase { "http://", 1, false },
             TCase { "http://radio.example/", 0, false } }) {
        SCOPED_TRACE(c.URL);
        EXPECT_EQ(CanFollowPlaylistAddress(c.URL, c.Depth), c.Follow);
    }
}

} // namespace
