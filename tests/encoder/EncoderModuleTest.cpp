// The encoder module on the real audio module: the logical devices it publishes for one
// and for three regions and takes away again, its routing nodes, its command vocabulary;
// the encoder actions on the module's encoder, the retired class names, the stored form
// in an action-list file, and the errors without an encoder module or without an encoder.

#include "EncoderTestSupport.h"

#include "encoder/EncoderActions.h"
#include "encoder/EncoderModule.h"

#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDeviceIntf.h"

#include "app/actions/ActionList.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/StringsIntf.h"

#include "support/TestSupport.h"

#include <QFile>

namespace {

using namespace encodertest;

// Starts an encoder module on the audio module that the base fixture already has running, then
// examines it from outside: through the instance's device lists and routing, the module's command
// list, and actions that are handed no encoder. A test that needs another region count, other
// region names or no audio sets them before it calls StartEncoderModule. The encoder belongs to
// the module here, so the base fixture's own encoder pointer stays empty. Teardown finalizes the
// module before the base fixture stops the audio module beneath it.
class EncoderModuleTest : public EncoderTest {
protected:
    ~EncoderModuleTest() override { FinalizeEncoderModule(); }

    // The action-list test takes its action classes from the factory after this call, so
    // InitializeClasses has to be part of the start. Call it once per test: a second call would
    // overwrite fEncoderModule and leave the first module without its Finalize.
    TEncoderModule& StartEncoderModule()
    {
        fEncoderModule = Ref<TEncoderModule>(NewObject<TEncoderModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fEncoderModule.get()));
        fEncoderModule->InitializeClasses();
        fEncoderModule->Initialize();
        return *fEncoderModule;
    }
    // Does nothing when no module was started or when it has already been finalized. Because the
    // pointer is dropped after the call, a test may finalize early to inspect the lists, and the
    // destructor's later call finds null.
    void FinalizeEncoderModule()
    {
        if (fEncoderModule)
            fEncoderModule->Finalize();
        fEncoderModule = nullptr;
    }
    Ref<IAudioDeviceList> Playback()
    {
        return Ref<IAudioDeviceList>(fInstance.GetPlaybackDevices());
    }
    Ref<IAudioDeviceList> Record() { return Ref<IAudioDeviceList>(fInstance.GetRecordDevices()); }
    // The reference is borrowed. The Ref that FindByID returns ends with the lookup statement, so
    // use the device only while the list still holds it, which means before FinalizeEncoderModule.
    // The cast to the concrete class gives access to the mixer and channel values the tests read.
    TBassPlaybackDevice& Device(const char* iID)
    {
        auto* device = dynamic_cast<TBassPlaybackDevice*>(
            Playback()->FindByID(QString::fromLatin1(iID)).get());
        EXPECT_TRUE(device) << iID;
        return *device;
    }
    Ref<TEncoderModule> fEncoderModule;
};

TEST_F(EncoderModuleTest, OneRegionPublishesFiveStereoInputsAndTwoStages)
{
    StartEncoderModule();
    ASSERT_TRUE(fEncoderModule->GetEncoder());
    // The comparison is by position, so it fixes the listing order as well as the set. Only five
    // of the inputs appear as playback devices; Mic, Line and Aux are fed from record devices and
    // show up as record routing nodes further down.
    EXPECT_EQ(devicetest::DeviceIDs(Playback(), QStringLiteral("Encoder")),
        (QStringList { "Encoder", "Encoder_Secondary", "Encoder_Player3", "Encoder_Player4",
            "Encoder_HighPriority" }));
    for (const char* id : { "Encoder", "Encoder_Secondary", "Encoder_HighPriority" }) {
        EXPECT_EQ(Device(id).GetChannelCount(), 2) << id;
        EXPECT_EQ(Device(id).GetChannelOffset(), 0) << id;
        EXPECT_EQ(Device(id).GetSortOrder(), 10000) << id;
    }
    EXPECT_EQ(Device("Encoder").GetDisplayName(), QStringLiteral("Encoder"));
    EXPECT_EQ(
        Device("Encoder_Secondary").GetDisplayName(), QStringLiteral("Encoder - Player Input 2"));
    EXPECT_EQ(devicetest::DeviceIDs(Record(), QStringLiteral("Encoder")),
        (QStringList { "Encoder_MasterPreDSP", "Encoder_Master" }));
    {
        // Devices are let go before the encoder, whose stages they read.
        Ref<IAudioDevice> master = Record()->FindByID(QStringLiteral("Encoder_Master"));
        EXPECT_EQ(master->GetDisplayName(), QStringLiteral("Encoder - Master"));
        EXPECT_EQ(master->GetSortOrder(), 11003);
        EXPECT_EQ(Supports<IBassRecordDevice>(master)->GetChannelCount(), 2);
        EXPECT_EQ(Record()->FindByID(QStringLiteral("Encoder_MasterPreDSP"))->GetDisplayName(),
            QStringLiteral("Encoder - Master (Pre-DSP)"));
    }

    // The routing nodes keep the encoder's own devices out of its choices.
    bool playbackNode = false;
    // The flag turns a missing node into a failure. Without it, a loop that finds no node called
    // "Encoder" would check nothing and the test would still pass.
    for (const TAudioRoutingNode& node : fInstance.GetPlaybackRouting()->GetNodes())
        if (node.NodeID == QLatin1String("Encoder")) {
            playbackNode = true;
            EXPECT_EQ(node.DefaultDeviceID, QStringLiteral("NOAUDIO"));
            EXPECT_EQ(node.ReadablePath, QStringLiteral("Encoder\\Playback device"));
            EXPECT_EQ(node.Priority, 3);
            EXPECT_EQ(node.BlockClasses, QStringList { "Encoder" });
        }
    EXPECT_TRUE(playbackNode);
    QStringList recordNodes;
    for (const TAudioRoutingNode& node : fInstance.GetRecordRouting()->GetNodes())
        if (node.NodeID.startsWith(QLatin1String("Encoder_")))
            recordNodes << node.NodeID + u'=' + node.ReadablePath;
    EXPECT_EQ(recordNodes,
        (QStringList { "Encoder_Mic=Encoder\\Mic Input", "Encoder_Line=Encoder\\Line Input",
            "Encoder_Aux=Encoder\\Aux Input" }));

    // Finalizes inside the test so that the withdrawal of the devices can be seen while the
    // instance's lists still exist.
    FinalizeEncoderModule();
    EXPECT_TRUE(devicetest::DeviceIDs(Playback(), QStringLiteral("Encoder")).isEmpty());
    EXPECT_TRUE(devicetest::DeviceIDs(Record(), QStringLiteral("Encoder")).isEmpty());
}

TEST_F(EncoderModuleTest, ThreeRegionsAddRegionDevicesOnTheirChannels)
{
    // The setting counts the regions besides the main one, so 2 gives three regions and 3 x 2 = 6
    // channels. It has to be written, like the names, before the module builds its encoder.
    Config(QStringLiteral("General"), QStringLiteral("RegionCount"), QStringLiteral("2"));
    fInstance.fRegionNames = QStringList { "North", "South" };
    StartEncoderModule();
    const QStringList ids = devicetest::DeviceIDs(Playback(), QStringLiteral("Encoder"));
    // Five inputs with three devices each (all regions, region 1, region 2) make 15. They are
    // grouped by input, which is why the fourth entry is already the Secondary input.
    EXPECT_EQ(ids.size(), 15);
    EXPECT_EQ(ids.mid(0, 4),
        (QStringList { "Encoder", "Encoder_Region1", "Encoder_Region2", "Encoder_Secondary" }));
    EXPECT_EQ(Device("Encoder").GetChannelCount(), 6);
    EXPECT_EQ(Device("Encoder").GetDisplayName(), QStringLiteral("Encoder - all regions"));
    // Each region takes two channels, so region 2 starts at channel 2 x 2 = 4 and region 1 at
    // channel 2. The sort order is 10000 plus the region number, here 10002, and the name is the
    // second entry of the list because the main region has none there.
    TBassPlaybackDevice& region = Device("Encoder_Secondary_Region2");
    EXPECT_EQ(region.GetChannelOffset(), 4);
    EXPECT_EQ(region.GetChannelCount(), 2);
    EXPECT_EQ(region.GetSortOrder(), 10002);
    EXPECT_EQ(region.GetDisplayName(), QStringLiteral("Encoder - Player Input 2 - South"));
    EXPECT_EQ(Device("Encoder_Region1").GetDisplayName(), QStringLiteral("Encoder - North"));
    EXPECT_EQ(Device("Encoder_HighPriority_Region1").GetChannelOffset(), 2);
    EXPECT_EQ(Supports<IBassRecordDevice>(Record()->FindByID(QStringLiteral("Encoder_Master")))
                  ->GetChannelCount(),
        6);

    // A source routed to the region device plays into the Secondary input's mixer.
    Ref<IBassMixer> mixer = region.GetMixer();
    EXPECT_EQ(mixer->GetChannelCount(), 2);
    auto* encoder = dynamic_cast<TBassStreamingEncoder*>(fEncoderModule->GetEncoder().get());
    // A handle of 0 means there is no channel. The test stops here in that case, since asking for
    // the mixer of no channel would say nothing about the routing.
    ASSERT_NE(region.GetMixerChannel(), 0u);
    EXPECT_EQ(audiolib::MixerChannelGetMixer(region.GetMixerChannel()),
        encoder->GetInputChannel(eiSecondary));
}

TEST_F(EncoderModuleTest, TheCommandVocabulary)
{
    StartEncoderModule();
    const QStringList commands = fEncoderModule->GetCommandList()->ToStringArray();
    // Six general commands come first, then ON, OFF and ON/OFF for each of eight inputs: 6 + 8 x 3
    // = 30. Input n therefore starts at 6 + 3n, which puts HIGHPRIORITY (n = 4) at 18 and the last
    // AUX command at 29.
    ASSERT_EQ(commands.size(), 30);
    EXPECT_EQ(commands.mid(0, 6),
        (QStringList { "ENCODER LOCALOUTPUT ON", "ENCODER LOCALOUTPUT OFF",
            "ENCODER LOCALOUTPUT ON/OFF", "ENCODER CONNECT", "ENCODER DISCONNECT",
            "ENCODER CONNECT/DISCONNECT" }));
    EXPECT_EQ(commands[6], QStringLiteral("ENCODER INPUT PLAYER ON"));
    EXPECT_EQ(commands[18], QStringLiteral("ENCODER INPUT HIGHPRIORITY ON"));
    EXPECT_EQ(commands[29], QStringLiteral("ENCODER INPUT AUX ON/OFF"));
}

TEST_F(EncoderModuleTest, ActionsDriveTheModulesEncoder)
{
    // The action is created before the module exists, and the same object succeeds after the start
    // below. It must therefore look for the encoder when it executes and not when it is built.
    Ref<IAction> connect(NewObject<TEncoderConnectAction>(Instance()));
    EXPECT_EQ(ErrorOf([&] { connect->Execute(-1, 0); }),
        QStringLiteral("BassStreaming module not found."));

    StartEncoderModule();
    Ref<TTestConnection> connection(NewObject<TTestConnection>(Instance()));
    fEncoderModule->GetEncoder()->GetConnections()->Add(
        Ref<IInterface>(static_cast<IEncoderConnection*>(connection.get())));
    connect->Execute(-1, 0);
    EXPECT_EQ(fEncoderModule->GetEncoder()->GetState(), esConnected);
    EXPECT_EQ(connection->GetState(), ecsConnected);
    Ref<IAction>(NewObject<TEncoderDisconnectAction>(Instance()))->Execute(-1, 0);
    EXPECT_EQ(fEncoderModule->GetEncoder()->GetState(), esDisconnected);

    Ref<TEncoderSwitchInputAction> line(NewObject<TEncoderSwitchInputAction>(Instance()));
    // A new action stands at Mic and on. Choosing Line afterwards shows that Execute follows the
    // property and not the default.
    EXPECT_EQ(line->GetInput(), eiMic);
    EXPECT_TRUE(line->GetNewState());
    line->SetInput(eiLine);
    line->Execute(-1, 0);
    EXPECT_TRUE(fEncoderModule->GetEncoder()->GetInputEnabled(eiLine));
    line->SetNewState(false);
    line->Execute(-1, 0);
    EXPECT_FALSE(fEncoderModule->GetEncoder()->GetInputEnabled(eiLine));

    // Switching off first makes the enable that follows a real change, whatever state the local
    // output started in.
    Ref<IAction>(NewObject<TEncoderLocalOutputDisableAction>(Instance()))->Execute(-1, 0);
    EXPECT_FALSE(fEncoderModule->GetEncoder()->GetLocalOutputEnabled());
    Ref<IAction>(NewObject<TEncoderLocalOutputEnableAction>(Instance()))->Execute(-1, 0);
    EXPECT_TRUE(fEncoderModule->GetEncoder()->GetLocalOutputEnabled());
}

TEST_F(EncoderModuleTest, WithoutAudioThereIsNoEncoderAndActionsSaySo)
{
    // Has to come before the start. The module still starts without the audio part, but it creates
    // no encoder and publishes no devices.
    fInstance.fConfigParts = {};
    StartEncoderModule();
    EXPECT_FALSE(fEncoderModule->GetEncoder());
    EXPECT_FALSE(fEncoderModule->GetStreamingEncoder());
    EXPECT_TRUE(devicetest::DeviceIDs(Playback(), QStringLiteral("Encoder")).isEmpty());
    Ref<IAction> enable(NewObject<TEncoderLocalOutputEnableAction>(Instance()));
    // The text differs from the one for a missing module: here the module is found and only its
    // encoder is absent.
    const QString error = ErrorOf([&] { enable->Execute(-1, 0); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("The streaming encoder is not running")))
        << error.toStdString();
}

TEST_F(EncoderModuleTest, ActionListsStoreTheActionsAndMapTheRetiredNames)
{
    StartEncoderModule();
    testsupport::TempDir dir;
    Ref<IActionList> list(NewObject<TActionList>(Instance()));
    // The positions used below (2 for the switch-input action, 3 for enabling the local output)
    // rest on the order in which the factory returns the classes.
    for (const Ref<IFactoryClass>& factoryClass : fInstance.GetFactory()->GetClasses(IAction::IID))
        list->Add(factoryClass->CreateInstance(Instance()));
    ASSERT_EQ(list->GetCount(), 5);
    // Aux and off both differ from the defaults Mic and on, so a value lost in saving or loading
    // would show up in the comparison.
    Supports<IEncoderSwitchInputAction>(list->GetItem(2))->SetInput(eiAux);
    Supports<IEncoderSwitchInputAction>(list->GetItem(2))->SetNewState(false);
    const QString file = dir.File(QStringLiteral("encoder.qva"));
    list->SaveToFile(file);
    const QString text = QString::fromUtf8(testsupport::ReadFileBytes(file));
    EXPECT_TRUE(text.contains(QStringLiteral("\"EncodeLocalOutputEnable\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Input=\"Aux\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NewState=\"off\""))) << text.toStdString();

    Ref<IActionList> loaded(NewObject<TActionList>(Instance()));
    loaded->LoadFromFile(file);
    ASSERT_EQ(loaded->GetCount(), 5);
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(loaded->GetItem(i)->GetXML(), list->GetItem(i)->GetXML());
    EXPECT_EQ(loaded->GetItem(3)->GetCaption(), QStringLiteral("Enable local output"));

    // Retired classes become switch-input actions with the input and state of their name.
    QByteArray old = "<?xml version=\"1.0\"?>\r\n<ActionList>\r\n";
    // The elements carry no attributes, so the input and the state can come from the class name
    // alone.
    for (const char* name :
        { "EncoderLineInputEnable", "EncoderLineInputDisable", "EncoderMicInputEnable",
            "EncoderMicInputDisable", "EncoderLiveFeedEnable", "EncoderLiveFeedDisable" })
        old += QByteArray("<") + name + "/>\r\n";
    old += "</ActionList>\r\n";
    const QString oldFile = dir.File(QStringLiteral("old.qva"));
    {
        // The inner scope closes the file, which writes out its buffered data before the list
        // reads it.
        QFile out(oldFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(old);
    }
    // Loading replaces the content: the list holds five actions at this point, yet only the six
    // from this file are expected afterwards.
    loaded->LoadFromFile(oldFile);
    QStringList switches;
    for (std::int32_t i = 0; i < loaded->GetCount(); ++i) {
        Ref<IEncoderSwitchInputAction> action
            = Supports<IEncoderSwitchInputAction>(loaded->GetItem(i));
        ASSERT_TRUE(action);
        switches << QStringLiteral("%1 %2")
                        .arg(static_cast<int>(action->GetInput()))
                        .arg(action->GetNewState());
    }
    // Each entry is the input's number and the state as 1 or 0. Line is 6 and Mic is 5, and the
    // live feed names also map to Mic, so the last two pairs are equal.
    EXPECT_EQ(switches, (QStringList { "6 1", "6 0", "5 1", "5 0", "5 1", "5 0" }));
}

} // namespace
