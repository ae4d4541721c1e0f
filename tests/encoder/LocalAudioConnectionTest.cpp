// The local audio connection on a real encoder: the downmix moves between the no-audio
// mixer and the chosen device's mixer without being rebuilt, an empty, unknown or broken
// device leaves the error state with the audio on no-audio, and the device ID is stored.

#include "EncoderTestSupport.h"

#include "encoder/LocalAudioEncoderConnection.h"

#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDevice.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "core/ConfigIntf.h"

namespace {

using namespace encodertest;

class LocalAudioConnectionTest : public EncoderTest {
protected:
    Ref<TLocalAudioEncoderConnection> AddLocal(const QString& iDevice)
    {
        Ref<TLocalAudioEncoderConnection> connection(
            NewObject<TLocalAudioEncoderConnection>(Instance()));
        connection->SetPlaybackDevice(iDevice);
        fEncoder->GetConnections()->Add(
            Ref<IInterface>(static_cast<IEncoderConnection*>(connection.get())));
        return connection;
    }
    // The device's own mixer; every mixer view that GetMixer hands out plays into it.
    audiolib::THandle DeviceMixer(const QString& iID)
    {
        auto* device = dynamic_cast<TBassPlaybackDevice*>(
            fInstance.GetPlaybackDevices()->FindByID(iID).get());
        return device ? device->GetMixerChannel() : 0;
    }
    // Whether iChannel plays, through any number of mixers, into iMixer.
    static bool PlaysInto(audiolib::THandle iChannel, audiolib::THandle iMixer)
    {
        for (audiolib::THandle mixer = audiolib::MixerChannelGetMixer(iChannel); mixer != 0;
             mixer = audiolib::MixerChannelGetMixer(mixer))
            if (mixer == iMixer)
                return true;
        return false;
    }
    audiolib::THandle NoAudio() { return fModule->GetNoPlaybackDevice()->GetMixer()->GetChannel(); }
    static std::uint32_t Flags(audiolib::THandle iChannel)
    {
        return audiolib::MixerChannelFlags(iChannel, 0, 0);
    }
};

TEST_F(LocalAudioConnectionTest, TheDownmixMovesToTheDeviceAndBack)
{
    NewEncoder();
    Ref<TLocalAudioEncoderConnection> local = AddLocal(QStringLiteral("BASS:1"));
    const audiolib::THandle downmix = local->GetDownmix();
    ASSERT_NE(downmix, 0u);
    EXPECT_EQ(audiolib::MixerChannelGetMixer(downmix), NoAudio());
    EXPECT_EQ(Flags(downmix) & audiolib::mixer::ChanMatrix, 0u) << "mixed in at full volume";

    for (int round = 0; round < 2; ++round) {
        fEncoder->Connect(false);
        EXPECT_EQ(local->GetState(), ecsConnected);
        const audiolib::THandle device = DeviceMixer(QStringLiteral("BASS:1"));
        ASSERT_NE(device, 0u) << "the device is open while the connection plays on it";
        EXPECT_TRUE(PlaysInto(downmix, device));
        EXPECT_FALSE(PlaysInto(downmix, NoAudio()));
        EXPECT_EQ(Flags(downmix) & audiolib::mixer::ChanMatrix, 0u);
        fEncoder->Disconnect();
        EXPECT_EQ(local->GetState(), ecsDisconnected);
        EXPECT_EQ(audiolib::MixerChannelGetMixer(downmix), NoAudio());
        EXPECT_EQ(local->GetDownmix(), downmix) << "moved, not rebuilt";
        EXPECT_EQ(DeviceMixer(QStringLiteral("BASS:1")), 0u) << "the device is let go";
    }
}

TEST_F(LocalAudioConnectionTest, ADeviceThatCannotServeGivesTheErrorState)
{
    NewEncoder();
    struct TCase {
        const char* Device;
        const char* Message; // the start of the logged line; empty: no line of our own
    };
    // Empty and unknown IDs are not in the device list; BASS:2 is a card that cannot open.
    for (const TCase& c : { TCase { "", "Unknown playback device: " },
             TCase { "BASS:99", "Unknown playback device: BASS:99" }, TCase { "BASS:2", "" } }) {
        SCOPED_TRACE(c.Device);
        Ref<TLocalAudioEncoderConnection> local = AddLocal(QString::fromLatin1(c.Device));
        fInstance.fLog.Clear();
        fEncoder->Connect(false);
        EXPECT_EQ(local->GetState(), ecsError);
        ASSERT_FALSE(fInstance.fLog.Entries().empty());
        if (*c.Message != 0) {
            EXPECT_EQ(fInstance.fLog.Entries().back().Message, QString::fromLatin1(c.Message));
        }
        EXPECT_EQ(audiolib::MixerChannelGetMixer(local->GetDownmix()), NoAudio());
        fEncoder->Disconnect();
        EXPECT_EQ(local->GetState(), ecsDisconnected);
        fEncoder->GetConnections()->Clear();
    }
}

TEST_F(LocalAudioConnectionTest, ChangingTheDeviceRestartsOnTheNewOne)
{
    NewEncoder();
    Ref<TLocalAudioEncoderConnection> local = AddLocal(QString());
    fEncoder->Connect(false);
    EXPECT_EQ(local->GetState(), ecsError);
    local->SetPlaybackDevice(QStringLiteral("BASS:1"));
    EXPECT_EQ(local->GetState(), ecsConnected);
    EXPECT_TRUE(PlaysInto(local->GetDownmix(), DeviceMixer(QStringLiteral("BASS:1"))));

    Ref<IConfigValues> config = local->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("PlaybackDevice"), {}), QStringLiteral("BASS:1"));
    Ref<TLocalAudioEncoderConnection> loaded(NewObject<TLocalAudioEncoderConnection>(Instance()));
    loaded->SetConfig(config);
    EXPECT_EQ(loaded->GetPlaybackDevice(), QStringLiteral("BASS:1"));
    EXPECT_EQ(loaded->GetCaption(), QStringLiteral("Additional local audio output"));
}

} // namespace
