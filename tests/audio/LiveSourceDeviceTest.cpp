// The live sources as the logical playback device builds them: stream data from an
// address at the device's rate, record inputs held open while their source lives (and a
// record device of another kind refused), and the stream items, which play through the
// device path.

#include "DeviceTestInstance.h"

#include "audio/BassAudioModule.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassRecordDevice.h"
#include "audio/BassRecordStreamData.h"
#include "audio/BassSineStreamData.h"
#include "audio/BassStreamAudioSource.h"
#include "audio/ItemAudioServices.h"

#include "playlist/InfiniteStreamPlaylistItem.h"
#include "playlist/ItemAudioCreators.h"
#include "playlist/StreamPlaylistItem.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"

#include "platform/audiolib/Clock.h"

#include <gtest/gtest.h>

namespace {

using namespace devicetest;

// Runs the real audio module on a manual clock and an empty list of test cards, and builds sources
// on its no-audio device. Clock, backends and item creators are set outside the fixture object, so
// the destructor has to put them back for the tests that follow.
class LiveSourceDeviceTest : public ::testing::Test {
protected:
    LiveSourceDeviceTest()
    {
        audiolib::SetClock(fClock);
        InstallItemAudioCreators();
        UseTestCards({});
        fInstance.fConfigParts = NoInstanceConfigParts;
        fInstance.CreateServices();
        fModule = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(Instance()));
        // The list takes a reference of its own beside fModule, so the destructor has to clear
        // both before the module can go.
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->InitializeClasses();
        fModule->Initialize();
        fDevice = fModule->GetNoPlaybackDevice();
        // The same device under its general interface: the items build through the set, while the
        // tests call fDevice directly.
        fDevices.Device = Ref<IPlaybackDevice>(fDevice.get());
    }
    ~LiveSourceDeviceTest() override
    {
        // Both references to the device go before the module is finalized, and the module goes
        // before the services of the instance. The sources are locals of the tests and are gone by
        // now.
        fDevices = TPlaybackDeviceSet();
        fDevice = nullptr;
        fModule->Finalize();
        fModule = nullptr;
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
        audiolib::SetDeviceBackends({});
        audiolib::SetClock(std::make_shared<audiolib::TRealClock>());
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    static TBassStreamAudioSource* AsStreamSource(const Ref<IAudioSource>& iSource)
    {
        return dynamic_cast<TBassStreamAudioSource*>(iSource.get());
    }

    std::shared_ptr<audiolib::TManualClock> fClock = std::make_shared<audiolib::TManualClock>();
    TDeviceTestInstance fInstance;
    Ref<TBassAudioModule> fModule;
    Ref<IBassPlaybackDevice> fDevice;
    TPlaybackDeviceSet fDevices;
    // Member initialisers run in the order of declaration and before the constructor's body.
    // fInstance must therefore stay above this line, and the item is created before
    // CreateServices() has run.
    Ref<IPlaylistItem> fItem { static_cast<IPlaylistItem*>(
        NewObject<TInfiniteStreamPlaylistItem>(Instance())) };
};

TEST_F(LiveSourceDeviceTest, AnAddressGivesStreamDataAtTheDevicesRate)
{
    Ref<IAudioSource> source
        = fDevice->BuildNetworkStreamSource(fItem, QStringLiteral("sine:1000,-6"), 0, 0, 10);
    TBassStreamAudioSource* live = AsStreamSource(source);
    ASSERT_TRUE(live);
    auto* sine = dynamic_cast<TBassSineStreamData*>(live->GetStreamData().get());
    ASSERT_TRUE(sine);
    // The address gives only frequency and level, 1000 and -6; the rate has to come from the
    // device's mixer.
    EXPECT_EQ(sine->GetSamplerate(), fDevice->GetMixer()->GetSamplerate());
    EXPECT_EQ(sine->GetLevel(), -6);
    EXPECT_EQ(sine->GetClientStreamCount(), 1);

    try {
        fDevice->BuildNetworkStreamSource(fItem, QStringLiteral("sine:x"), 0, 0, 10);
        // FAIL() returns from the test and throws nothing, so the handler below sees only what the
        // device raised. Catching by hand allows the message to be compared as well.
        FAIL() << "a malformed test signal was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid URL format"));
    }
}

TEST_F(LiveSourceDeviceTest, ARecordInputStaysOpenWhileItsSourceLives)
{
    Ref<IRecordDevice> input = fInstance.GetRecordDevices()->GetItem(0);
    auto* device = dynamic_cast<TBassRecordDevice*>(input.get());
    ASSERT_TRUE(device);
    // Others may hold the input too, so the uses are compared with this starting count and not
    // with zero.
    const std::int32_t before = device->GetUseCount();
    {
        // The inner block ends the life of the source, and with it that of the borrowed pointer
        // live. The counts after the block show what the source gave back.
        Ref<IAudioSource> source = fDevice->BuildRecordDeviceSource(fItem, input, 0, 0, 10);
        TBassStreamAudioSource* live = AsStreamSource(source);
        ASSERT_TRUE(live);
        EXPECT_NE(dynamic_cast<TBassRecordStreamData*>(live->GetStreamData().get()), nullptr);
        EXPECT_EQ(live->GetStreamData()->GetDescription(), device->GetDisplayName());
        EXPECT_GT(device->GetUseCount(), before);
        EXPECT_EQ(device->GetClientStreamCount(), 1);
        EXPECT_TRUE(live->GetCapabilities().IsEmpty());
    }
    EXPECT_EQ(device->GetUseCount(), before) << "the input is let go with its source";
    EXPECT_EQ(device->GetClientStreamCount(), 0);

    // It has the record device interface but is not a TBassRecordDevice, so the refusal must come
    // from a check of the kind, not from a missing input.
    Ref<IRecordDevice> foreign(new TTestAudioDevice(
        QStringLiteral("Encoder"), QStringLiteral("Encoder:1"), QStringLiteral("Encoder input")));
    // Read directly before the refused call, so that a difference afterwards can come from that
    // call alone. A use left behind on the error path would show as a count one too high.
    const std::int32_t mixerUses
        = dynamic_cast<TBassPlaybackDevice*>(fDevice.get())->GetMixerUseCount();
    try {
        fDevice->BuildRecordDeviceSource(fItem, foreign, 0, 0, 10);
        FAIL() << "a foreign record device was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
            QStringLiteral("The record device is not compatible with this output device"));
    }
    EXPECT_EQ(dynamic_cast<TBassPlaybackDevice*>(fDevice.get())->GetMixerUseCount(), mixerUses)
        << "the mixer taken before the check went back";
}

TEST_F(LiveSourceDeviceTest, StreamItemsPlayThroughTheDevice)
{
    // A second interface of the same object: the address set through it is the one fItem builds
    // from.
    Ref<IStreamPlaylistItem> infinite = Supports<IStreamPlaylistItem>(fItem);
    infinite->SetURL(QStringLiteral("sine:440"));
    Ref<IAudioSource> source = fItem->BuildSource(fDevices, apOnAir);
    // The endless item returns the device's source itself, so the cast succeeds here and fails for
    // the finite item below.
    ASSERT_TRUE(AsStreamSource(source));
    EXPECT_EQ(AsStreamSource(source)->GetStreamData()->GetDescription(),
        QStringLiteral("Sine Wave 440 Hz"));

    // The finite kind wraps the live source in the item's clock.
    Ref<IPlaylistItem> finite(
        static_cast<IPlaylistItem*>(NewObject<TStreamPlaylistItem>(Instance())));
    Supports<IStreamPlaylistItem>(finite)->SetURL(QStringLiteral("sine:440"));
    finite->SetDuration(30);
    Ref<IAudioSource> timed = finite->BuildSource(fDevices, apOnAir);
    // Null because the outer object is now the clock. Its duration is the item's 30 s, which the
    // endless sine could not supply.
    EXPECT_EQ(AsStreamSource(timed), nullptr);
    EXPECT_DOUBLE_EQ(timed->GetDuration(), 30);
}

} // namespace
