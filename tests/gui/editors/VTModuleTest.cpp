// The voice-tracking module: the announcements of the recorder count, the commands kept to
// one state by their prefix, the routing nodes, the settings of an empty and of a written
// configuration, the vocabulary; and the script events of voice tracking on a real script.

#include "../../audio/AudioTestInstance.h"
#include "../../scripting/ScriptTestFixture.h"
#include "../GuiFixture.h"

#include "gui/editors/VTCartwallModule.h"
#include "gui/editors/VTModule.h"
#include "gui/editors/VTNotificationScriptPlugin.h"

#include "scripting/QuorvaneScript.h"

#include "audio/BassDSPPluginIntf.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/intf/FileEncoderIntf.h"
#include "playlist/PlaylistCreators.h"

#include "app/Factory.h"
#include "app/RemoteController.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

class TVTInstance : public TAudioTestInstance {
public:
    TVTInstance()
    {
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        UseFactory(fFactory.get());
        fFactory->RegisterClass(IFileEncoderSettings::IID,
            TInstanceObject::CreateAdapter(TBassFileEncoderSettings::ClassInfo()), 0);
        fRemotes = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
        UseSystemLog(&fLog);
        CreateServices();
    }
    ~TVTInstance() { fRemotes = nullptr; }
    QString GetRootFolder() override { return fDir.Path() + u'/'; }
    Ref<IRemoteController> GetRemoteController() override { return fRemotes; }

    TMemorySystemLog fLog;
    std::unique_ptr<TFactory> fFactory;
    Ref<IRemoteController> fRemotes;
};

class VTModuleTest : public ::testing::Test {
protected:
    ~VTModuleTest() override
    {
        if (fModule)
            fModule->Finalize();
    }
    TVTModule& Start()
    {
        fModule = Ref<TVTModule>(NewObject<TVTModule>(&fInstance));
        fModule->InitializeClasses();
        fModule->Initialize();
        return *fModule;
    }
    void Config(const char* iSection, const char* iKey, const char* iValue)
    {
        fInstance.GetConfig()->WriteString(QStringLiteral("VoiceTracking"),
            QString::fromLatin1(iSection), QString::fromLatin1(iKey), QString::fromLatin1(iValue));
    }

    TVTInstance fInstance;
    Ref<TVTModule> fModule;
};

TEST_F(VTModuleTest, AnnouncesTheFirstOpenAndTheLastClose)
{
    struct TCase {
        const char* Name;
        const char* Steps; // "+" a recorder opens, "-" one closes
        int Starts;
        int Stops;
        bool StartedAfter;
    };
    const TCase cases[] = {
        { "two recorders in a row", "++--", 1, 1, false },
        { "one after the other", "+-+-", 2, 2, false },
        { "one still open", "++-", 1, 0, true },
        { "a close without an open", "-+", 1, 0, true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fInstance.CreateServices();
        TVTModule& module = Start();
        TMessageRecorder recorder(fInstance.GetMessageDispatcher().get());
        module.AddObserver(recorder.Handle());
        for (const char* step = c.Steps; *step; ++step)
            *step == '+' ? module.VTStarted() : module.VTStopped();
        EXPECT_EQ(module.IsStarted(), c.StartedAfter);
        // A change of a setting comes after the announcements: once it is through, every
        // announcement of the case is.
        module.SetOutputFolder(QStringLiteral("/srv/mark"));
        ASSERT_TRUE(testsupport::WaitFor(
            [&] { return recorder.Count(QStringLiteral("CHANGE")) == 1; }, 30s));
        EXPECT_EQ(recorder.Count(QStringLiteral("VT_START")), c.Starts);
        EXPECT_EQ(recorder.Count(QStringLiteral("VT_STOP")), c.Stops);
        module.RemoveObserver(recorder.Handle());
        module.Finalize();
        fModule = nullptr;
    }
    EXPECT_EQ(
        fInstance.fLog.Count(lcWarning, QStringLiteral("Voice tracking stopped without a start")),
        1);
}

// The module re-runs a prefixed command through the remote controller while its state
// fits; what the remote controller's observers then see, besides the prefixed texts.
TEST_F(VTModuleTest, PrefixedCommandsRunOnlyInTheirState)
{
    struct TCase {
        const char* Command;
        bool Open; // a recorder is open
        const char* Runs; // nullptr: nothing runs
    };
    const TCase cases[] = {
        { "NOVT PLAYER 1 START", false, "PLAYER 1 START" },
        { "NOVT PLAYER 1 START", true, nullptr },
        { "ISVT CARTWALL STOP ALL", true, "CARTWALL STOP ALL" },
        { "ISVT CARTWALL STOP ALL", false, nullptr },
        { "novt PLAYER 1 START", false, nullptr },
        { "NOVTPLAYER 1 START", false, nullptr },
        { "Isvt CARTWALL STOP ALL", true, nullptr },
        { "PLAYER 2 STOP", false, "PLAYER 2 STOP" },
    };
    TVTModule& module = Start();
    TMessageRecorder recorder(fInstance.GetMessageDispatcher().get());
    fInstance.fRemotes->AddObserver(recorder.Handle());
    QStringList expected;
    int marks = 0;
    for (const TCase& c : cases) {
        if (c.Open != module.IsStarted())
            c.Open ? module.VTStarted() : module.VTStopped();
        fInstance.fRemotes->ExecuteCommand(QString::fromLatin1(c.Command));
        if (c.Runs)
            expected << QString::fromLatin1(c.Runs);
        // A command that runs in this state follows it: once it is through, the module
        // has dealt with the case's command.
        const QString mark = QStringLiteral("MARK %1").arg(++marks);
        fInstance.fRemotes->ExecuteCommand((c.Open ? "ISVT " : "NOVT ") + mark);
        expected << mark;
        ASSERT_TRUE(testsupport::WaitFor([&] { return recorder.Commands().contains(mark); }, 30s))
            << c.Command;
    }
    QStringList ran;
    for (const QString& command : recorder.Commands())
        if (!command.startsWith(QLatin1String("NOVT")) && !command.startsWith(QLatin1String("ISVT"))
            && !command.startsWith(QLatin1String("novt"))
            && !command.startsWith(QLatin1String("Isvt")))
            ran << command;
    EXPECT_EQ(ran, expected);
    fInstance.fRemotes->RemoveObserver(recorder.Handle());
}

// The voice-tracking nodes of a routing as "node>default node path priority [default
// device and blocked classes]".
QStringList VTNodes(const Ref<IAudioRouting>& iRouting)
{
    QStringList nodes;
    for (const TAudioRoutingNode& node : iRouting->GetNodes())
        if (node.NodeID.startsWith(QLatin1String("VT_")))
            nodes << QStringLiteral("%1>%2 %3 %4 [%5]")
                         .arg(node.NodeID, node.DefaultNodeID, node.ReadablePath)
                         .arg(node.Priority)
                         .arg(node.DefaultDeviceID + node.BlockClasses.join(u','));
    return nodes;
}

TEST_F(VTModuleTest, RegistersTheFourRoutingNodes)
{
    Start();
    EXPECT_EQ(VTNodes(Ref<IAudioRouting>(fInstance.GetPlaybackRouting())),
        (QStringList { "VT_PlayerA>Default Voice Tracking\\Player A 7 []",
            "VT_PlayerB>Default Voice Tracking\\Player B 7 []",
            "VT_Mic>Default Voice Tracking\\Mic Monitor 9 []" }));
    EXPECT_EQ(VTNodes(Ref<IAudioRouting>(fInstance.GetRecordRouting())),
        (QStringList { "VT_Mic>Default Voice Tracking\\Mic Input 9 []" }));
}

TEST_F(VTModuleTest, AnEmptyConfigurationGivesTheDefaults)
{
    TVTModule& module = Start();
    EXPECT_EQ(module.GetOptions(),
        (TVTOptions { vtoShowTitle, vtoAdjustPlayerVolume, vtoCartwall, vtoSaveConfirmation,
            vtoCancelConfirmation }));
    EXPECT_EQ(
        module.GetProgressBarOptions(), (TProgressBarOptions { pboEnabled, pboRamp, pboSplit }));
    EXPECT_EQ(module.GetOutputFolder(), fInstance.GetRootFolder() + QStringLiteral("VoiceTracks"));
    ASSERT_TRUE(module.GetDefaultEffects());
    EXPECT_EQ(module.GetDefaultEffects()->GetCount(), 0);
    ASSERT_TRUE(module.GetFileEncoderSettings());
    // Linear is preferred, but the empty "Output" section then loads the object's own
    // defaults.
    EXPECT_EQ(module.GetFileEncoderSettings()->GetAudioFormat(), effMP3);
    EXPECT_FALSE(module.IsStarted());
}

TEST_F(VTModuleTest, ReadsTheWrittenSettingsAndChangesThemInPlace)
{
    Config("Options", "ShowTitle", "off");
    Config("Options", "AutoStopCartwall", "on");
    Config("ProgressBar", "AutoHide", "on");
    Config("ProgressBar", "Ramp", "off");
    Config("Output", "Folder", "$DATAFOLDER\\Links\\Evening");
    Config("Output", "AudioFormat", "FLAC");
    TVTModule& module = Start();
    EXPECT_EQ(module.GetFileEncoderSettings()->GetAudioFormat(), effFLAC);
    EXPECT_EQ(module.GetOptions(),
        (TVTOptions { vtoAdjustPlayerVolume, vtoCartwall, vtoAutoStopCartwall, vtoSaveConfirmation,
            vtoCancelConfirmation }));
    EXPECT_EQ(module.GetProgressBarOptions(),
        (TProgressBarOptions { pboEnabled, pboSplit, pboAutoHide }));
    EXPECT_EQ(
        module.GetOutputFolder(), fInstance.GetRootFolder() + QStringLiteral("Links/Evening"));

    // A setter marks the module changed only for a new value.
    const std::int32_t state = module.GetUpdateState();
    module.SetOptions(module.GetOptions());
    module.SetOutputFolder(module.GetOutputFolder());
    EXPECT_EQ(module.GetUpdateState(), state) << "nothing changed";
    module.SetOutputFolder(QStringLiteral("/srv/links"));
    EXPECT_EQ(module.GetOutputFolder(), QStringLiteral("/srv/links"));
    EXPECT_NE(module.GetUpdateState(), state);
}

TEST_F(VTModuleTest, OffersItsVocabularyAndItsScriptPlugin)
{
    TVTModule& module = Start();
    EXPECT_EQ(module.GetCommandList()->ToStringArray(),
        (QStringList { "VT PLAYER A START", "VT PLAYER A FADEOUT", "VT PLAYER A STOP",
            "VT PLAYER A VOLUME", "VT PLAYER B START", "VT PLAYER B FADEOUT", "VT PLAYER B STOP",
            "VT PLAYER B VOLUME", "VT RECORD START", "VT RECORD STOP", "VT RECORD CANCEL",
            "VT OPEN", "VT SAVE", "VT CANCEL", "VT EDIT" }));
    EXPECT_EQ(module.GetObjectClassID(), QStringLiteral("VT"));
    Ref<IInterface> plugin
        = fInstance.GetFactory()->CreateObject(INotificationScriptPlugin::IID, 0);
    EXPECT_TRUE(dynamic_cast<TVTNotificationScriptPlugin*>(plugin.get()));

    Ref<TVTCartwallModule> cartwall(NewObject<TVTCartwallModule>(&fInstance));
    EXPECT_TRUE(Supports<IVTCartwallModule>(cartwall.get()));
    EXPECT_EQ(cartwall->GetObjectClassID(), QStringLiteral("VTCartwall"));
}

TEST_F(VTModuleTest, ScriptsGetTheEventsOfVoiceTracking)
{
    fInstance.fFactory->RegisterClass(IScriptPlugin::IID,
        TInstanceObject::CreateAdapter(scripttest::TReportPlugin::ClassInfo()), 0);
    Ref<TVTNotificationScriptPlugin> plugin(NewObject<TVTNotificationScriptPlugin>(&fInstance));
    Ref<IStrings> types = CreateStrings();
    plugin->SubscribeToMessages(types);
    EXPECT_EQ(types->ToStringArray(), (QStringList { "VT_START", "VT_STOP", "VT_VOLUME" }));

    TQuorvaneScript script { &fInstance, Ref<IPlaylist>() };
    script.SetText(
        QStringLiteral("procedure OnVTOn; begin Report('on'); end;\n"
                       "procedure onvtoff; begin Report('off'); end;\n"
                       "procedure OnVTVolume(iPlayer: string; iVolume: single; iSource: string);\n"
                       "begin Report(iPlayer + ' ' + FloatToStr(iVolume) + ' ' + iSource); end;\n"
                       "begin end."));
    script.Compile();
    script.Execute();
    plugin->AfterCompile(script);
    scripttest::Log().clear();
    plugin->ProcessMessage(TBaseMessage::New(0, QStringLiteral("VT_START")));
    plugin->ProcessMessage(TBaseMessage::New(0, QStringLiteral("VT_VOLUME"),
        TMessageData { QStringLiteral("A"), -6.5f, QStringLiteral("REMOTE") }));
    plugin->ProcessMessage(TBaseMessage::New(0, QStringLiteral("VT_STOP")));
    plugin->ProcessMessage(TBaseMessage::New(0, QStringLiteral("VT_VOLUME")));
    EXPECT_EQ(scripttest::Log(), (QStringList { "on", "A -6.5 REMOTE", "off" }));

    // A script without the procedures has no events.
    TQuorvaneScript silent { &fInstance, Ref<IPlaylist>() };
    silent.SetText(QStringLiteral("begin end."));
    silent.Compile();
    silent.Execute();
    plugin->AfterCompile(silent);
    scripttest::Log().clear();
    plugin->ProcessMessage(TBaseMessage::New(0, QStringLiteral("VT_START")));
    EXPECT_TRUE(scripttest::Log().isEmpty());
}

} // namespace
