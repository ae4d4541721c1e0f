// The instance a run mode makes, built the way the program builds it: the program's
// modules, its run-mode offers and start-up, a main window made by the playout run mode's
// composition root. On an instance made from the defaults every file item failed to open
// and every serial action failed; here a tone file made by the test plays through the
// default playback node onto a manual-clock output (the audio is measured), a serial
// action reaches a pseudo terminal (the bytes are read back at its other end), the item
// log's configured output exists, and the tone played by the playout engine's automation
// on the same clock reaches a background script's ONITEMSTART.

#include "runmodes/GuardedCoreApplication.h"
#include "runmodes/ProgramModules.h"
#include "runmodes/RunMode.h"
#include "runmodes/RunModeOffers.h"

#include "gui/browsers/BrowserIntf.h"
#include "gui/editors/VTIntf.h"
#include "gui/framework/ConfigPageIntf.h"
#include "gui/framework/BaseHelperWindowForm.h"
#include "gui/framework/ToolWindowIntf.h"

#include "app/LogInterfaceIntf.h"
#include "app/SystemLogIntf.h"
#include "app/actions/ActionsIntf.h"
#include "app/startup/MainWindowClasses.h"
#include "app/startup/Startup.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/storage/PlaylistImportProModule.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "remotes/HalveroModule.h"
#include "remotes/LumetraModule.h"
#include "db/DBClientModule.h"
#include "db/DBLiteModule.h"
#include "db/DBServerModule.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/ExternalDSPModule.h"
#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"
#include "audio/intf/FileManagerIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/LocalSettings.h"
#include "core/LoggerIntf.h"
#include "core/ModuleListIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "audio/intf/SerialPortIntf.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/ManualClockDevice.h"

#include "support/QtPrinters.h"
#include "support/PseudoTerminal.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kProgramRate = 48000;
constexpr double kToneHertz = 440;
constexpr float kToneAmplitude = 0.25f;

// One stereo card whose output is a manual-clock device the test advances.
class TManualCardBackend : public audiolib::TDeviceBackend {
public:
    QString Name() const override { return QStringLiteral("Test"); }
    std::vector<audiolib::TDeviceInfo> Outputs() override
    {
        return { { QStringLiteral("Desk"), QStringLiteral("Test"), QStringLiteral("desk"), 2,
            kProgramRate, audiolib::devflag::Enabled } };
    }
    std::vector<audiolib::TDeviceInfo> Inputs() override { return {}; }
    std::unique_ptr<audiolib::TOutputDevice> OpenOutput(const QString&,
        const audiolib::TDeviceSettings& iSettings, audiolib::TErrorCode& oError, QString&) override
    {
        oError = audiolib::TErrorCode::OK;
        auto device = std::make_unique<audiolib::TManualClockDevice>(iSettings);
        Output = device.get();
        return device;
    }
    std::unique_ptr<audiolib::TInputDevice> OpenInput(const QString&,
        const audiolib::TDeviceSettings&, audiolib::TErrorCode& oError, QString&) override
    {
        oError = audiolib::TErrorCode::NotAvailable;
        return nullptr;
    }
    std::atomic<audiolib::TManualClockDevice*> Output { nullptr };
};

using testsupport::TPseudoTerminal;

// What the window saw of its instance while it ran.
struct TProbe {
    bool FileManager = false, SerialPorts = false, PlaybackDevices = false, PlaybackRouting = false,
         RecordDevices = false, RecordRouting = false;
    int ItemLogOutputs = -1;
    qsizetype TemplateItemClasses = 0;
    QString PlayError;
    std::size_t SoundingFrames = 0;
    double Hertz = 0;
    float Peak = 0;
    QString SerialError;
    QByteArray SerialBytes;
    QString EngineError;
    QStringList ScriptSaid; // the background script's "said ..." lines, in order
    // The class IDs of the GUI's kinds, in the factory's order.
    QStringList ToolWindows, Browsers, HelperWindows, ConfigForms;
    // The modules the system log says were loaded, in order; the module count; the
    // identifiers of the modules the list found by the interfaces of TFindCase.
    QStringList LoadedModules;
    std::int32_t ModuleCount = 0;
    QStringList FoundModules;
};

TProbe gProbe;
QString gTonePath;
TManualCardBackend* gBackend = nullptr;
TPseudoTerminal* gTerminal = nullptr;

// The tone file through the default playback node, played until a second of it sounded
// at the output: its frequency from the upward zero crossings of the left channel, and
// its peak.
void PlayTone(const Ref<IInstanceData>& iInstance)
{
    Ref<IPlaybackAudioRouting> routing = iInstance->GetPlaybackRouting();
    if (!routing) {
        gProbe.PlayError = QStringLiteral("no playback routing");
        return;
    }
    Ref<IFilePlaylistItem> file = iInstance->GetFactory()->CreateFilePlaylistItem(gTonePath, {});
    Ref<IPlaylistItem> item = Supports<IPlaylistItem>(file);
    const TPlaybackDeviceSet devices = routing->GetPlaybackDevices(QStringLiteral("Default"));
    Ref<IAudioSource> source = item->BuildSource(devices, apOnAir);
    source->Start();
    std::vector<float> sounding;
    std::vector<float> block(480 * 2);
    const bool heard = testsupport::WaitFor(
        [&] {
            audiolib::TManualClockDevice* output = gBackend->Output;
            if (!output)
                return false;
            output->Advance(480, block.data());
            for (std::size_t f = 0; f < 480; ++f)
                if (block[f * 2] != 0.0f || block[f * 2 + 1] != 0.0f) {
                    sounding.push_back(block[f * 2]);
                    sounding.push_back(block[f * 2 + 1]);
                }
            return sounding.size() >= 2 * kProgramRate;
        },
        std::chrono::seconds(20));
    source->Stop();
    if (!heard)
        gProbe.PlayError = QStringLiteral("%1 sounding frames").arg(sounding.size() / 2);
    const std::size_t frames = sounding.size() / 2;
    std::size_t crossings = 0;
    for (std::size_t f = 1; f < frames; ++f) {
        crossings += sounding[(f - 1) * 2] < 0 && sounding[f * 2] >= 0 ? 1 : 0;
        gProbe.Peak = std::max(gProbe.Peak, std::abs(sounding[f * 2]));
    }
    gProbe.SoundingFrames = frames;
    gProbe.Hertz = frames > 0 ? double(crossings) * kProgramRate / double(frames) : 0;
}

void SendToSerialPort(const Ref<IInstanceData>& iInstance)
{
    Ref<IAction> action = Supports<IAction>(iInstance->GetFactory()->CreateObjectByClassID(
        IAction::IID, QStringLiteral("ComPortSend")));
    action->SetField(QStringLiteral("Port"), QStringLiteral("COM3"));
    action->SetField(QStringLiteral("Data"), QStringLiteral("$4F4E0D0A"));
    action->Execute(-1, 0);
    gProbe.SerialBytes = gTerminal->Read(4);
}

// The background script's lines in the system log so far.
QStringList ScriptLines(const Ref<IInstanceData>& iInstance)
{
    QStringList said;
    if (const auto service = Supports<ISystemLogService>(iInstance->GetSystemLog()))
        for (const TSystemLogEntry& entry : service->GetEntries(0))
            if (entry.LogMessage.startsWith(QLatin1String("said ")))
                said.append(entry.LogMessage.mid(5));
    return said;
}

// The tone as the first item of the engine's first playlist, played by its automation
// while the output's clock is moved on, until the background script said the item started.
void PlayThroughTheEngine(const Ref<IInstanceData>& iInstance)
{
    // As the playout window and its form do: the engine, then the instance's start-up,
    // which loads the background scripts.
    const Ref<IPlayoutModule> module
        = Supports<IPlayoutModule>(iInstance->GetModules()->Find(IPlayoutModule::IID, true));
    module->InitializePlayout();
    struct TFinalize {
        Ref<IInstanceData> Instance;
        Ref<IPlayoutModule> Module;
        ~TFinalize()
        {
            Instance->Shutdown();
            Module->FinalizePlayout();
        }
    } finalize { iInstance, module };
    iInstance->Startup();
    if (!testsupport::WaitFor([&] {
            QCoreApplication::processEvents();
            return ScriptLines(iInstance).contains(QStringLiteral("loaded"));
        })) {
        gProbe.EngineError = QStringLiteral("the background script did not load");
        return;
    }
    const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(iInstance);
    const Ref<IPlaybackControl> control = engine ? engine->GetPlaybackControl(0) : nullptr;
    if (!control) {
        gProbe.EngineError = QStringLiteral("no playback control");
        return;
    }
    Ref<IPlaylistItem> item
        = Supports<IPlaylistItem>(iInstance->GetFactory()->CreateFilePlaylistItem(gTonePath, {}));
    item->SetArtist(QStringLiteral("Test"));
    item->SetTitle(QStringLiteral("Engine tone"));
    control->Add(Ref<IInterface>(item.get()));
    control->SetAutomation(true);
    control->AutomationPlay();
    std::vector<float> block(480 * 2);
    const bool said = testsupport::WaitFor(
        [&] {
            QCoreApplication::processEvents();
            if (audiolib::TManualClockDevice* output = gBackend->Output)
                output->Advance(480, block.data());
            return ScriptLines(iInstance).contains(QStringLiteral("item Engine tone"));
        },
        std::chrono::seconds(30));
    control->AutomationStop();
    if (!said) {
        QStringList log;
        if (const auto service = Supports<ISystemLogService>(iInstance->GetSystemLog()))
            for (const TSystemLogEntry& entry : service->GetEntries(0))
                log.append(entry.LogMessage);
        gProbe.EngineError = QStringLiteral("no ONITEMSTART; the system log: ") + log.join(" | ");
    }
    gProbe.ScriptSaid = ScriptLines(iInstance);
}

// The modules the system log names as loaded ("Loading module %s..."), in order.
QStringList LoadedModules(const Ref<IInstanceData>& iInstance)
{
    const QString prefix = QStringLiteral("Loading module ");
    const QString suffix = QStringLiteral("...");
    QStringList modules;
    if (const auto service = Supports<ISystemLogService>(iInstance->GetSystemLog()))
        for (const TSystemLogEntry& entry : service->GetEntries(0))
            if (entry.LogMessage.startsWith(prefix) && entry.LogMessage.endsWith(suffix))
                modules.append(entry.LogMessage.mid(prefix.size()).chopped(suffix.size()));
    return modules;
}

// The interfaces of modules that other units register the classes of.
const std::pair<TGUID, const char*> kFindCases[] = {
    { IExternalDSPModule::IID, "ExternalDSP" },
    { IDBLiteModule::IID, "DBLite" },
    { IHiddenModule::IID, "DBClient" },
    { IDBServerModule::IID, "DBServer" },
    { IHalveroModule::IID, "Halvero" },
    { ILumetraModule::IID, "Lumetra" },
    { IPlaylistImportProModule::IID, "PlaylistImportPro" },
    { IVTModule::IID, "VT" },
};

class TProbeWindow : public TBaseMainWindow {
public:
    using TBaseMainWindow::TBaseMainWindow;
    int Run(const QStringList&) override
    {
        gProbe.FileManager = bool(fInstance->GetFileManager());
        gProbe.SerialPorts = bool(fInstance->GetSerialPortManager());
        gProbe.PlaybackDevices = bool(fInstance->GetPlaybackDevices());
        gProbe.PlaybackRouting = bool(fInstance->GetPlaybackRouting());
        gProbe.RecordDevices = bool(fInstance->GetRecordDevices());
        gProbe.RecordRouting = bool(fInstance->GetRecordRouting());
        if (Ref<ILogger> logger = fInstance->GetLogger())
            gProbe.ItemLogOutputs = logger->GetLogInterfaces()->GetCount();
        gProbe.TemplateItemClasses
            = fInstance->GetFactory()->GetClasses(IDBTemplateItem::IID).size();
        const auto ids = [this](const TGUID& iKind) {
            QStringList list;
            for (const Ref<IFactoryClass>& c : fInstance->GetFactory()->GetClasses(iKind))
                list.append(c->GetClassID());
            return list;
        };
        gProbe.ToolWindows = ids(IToolWindow::IID);
        gProbe.Browsers = ids(IBrowser::IID);
        gProbe.HelperWindows = ids(kHelperWindowKind);
        gProbe.ConfigForms = ids(IConfigFormAdapter::IID);
        gProbe.LoadedModules = LoadedModules(fInstance);
        const Ref<IModuleList> modules = fInstance->GetModules();
        gProbe.ModuleCount = modules->GetCount();
        for (const auto& findCase : kFindCases)
            if (const Ref<IModule> found = modules->Find(findCase.first, false))
                gProbe.FoundModules.append(found->GetObjectClassID());
        try {
            PlayTone(fInstance);
        } catch (const Exception& e) {
            gProbe.PlayError = e.Message();
        }
        try {
            SendToSerialPort(fInstance);
        } catch (const Exception& e) {
            gProbe.SerialError = e.Message();
        }
        try {
            PlayThroughTheEngine(fInstance);
        } catch (const Exception& e) {
            gProbe.EngineError = e.Message();
        }
        return 0;
    }
};

// The playout window as a built run mode would declare it: made by the composition root.
const TMainWindowClassInfo TProbePlayoutWindowClass { "TProbePlayoutMainWindow",
    &TPlayoutMainWindowClass, std::nullopt, std::nullopt, MakeRunModeWindow<TProbeWindow> };

// A module list that offers the probe window as the playout run mode.
class TProbeModuleOffers : public IMainWindowOffers {
public:
    QList<TMainWindowOffer> MainWindowOffers() const override
    {
        return { { QStringLiteral("playout"), &TProbePlayoutWindowClass, 100 } };
    }
};

// Writes config/<iCategory>.ini as the store keeps it: UTF-8 with byte-order mark, CR LF.
void WriteConfig(const QString& iRoot, const QString& iCategory, const QStringList& iLines)
{
    QByteArray data("\xEF\xBB\xBF");
    data += iLines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    testsupport::WriteFileBytes(iRoot + QStringLiteral("config/") + iCategory + ".ini", data);
}

TEST(ProgramInstanceTest, PlaysAFileSendsToASerialPortAndHasEveryService)
{
    static int argc = 1;
    static char name[] = "quorvane";
    static char* argv[] = { name, nullptr };
    TGuardedCoreApplication application(argc, argv);
    testsupport::TempDir dir;
    LoadLocalSettingsFrom(dir.File(QStringLiteral("nowhere")));
    RegisterProgramModules();

    auto backend = std::make_unique<TManualCardBackend>();
    gBackend = backend.get();
    std::vector<std::unique_ptr<audiolib::TDeviceBackend>> backends;
    backends.push_back(std::move(backend));
    audiolib::SetDeviceBackends(std::move(backends));
    TPseudoTerminal terminal;
    ASSERT_FALSE(terminal.Name().isEmpty()) << "no pseudo terminal";
    gTerminal = &terminal;

    gTonePath = dir.File(QStringLiteral("tone.wav"));
    QProcess ffmpeg;
    const QString wave = QStringLiteral("%1*sin(2*PI*%2*t)").arg(kToneAmplitude).arg(kToneHertz);
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
            QStringLiteral("aevalsrc=%1|%1:s=%2:d=4").arg(wave).arg(kProgramRate), "-c:a",
            "pcm_f32le", gTonePath });
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0)
        << ffmpeg.readAllStandardError().toStdString();

    const QString root = dir.File(QStringLiteral("root/"));
    WriteConfig(root, QStringLiteral("devices"),
        { QStringLiteral("[Playback]"), QStringLiteral("Default=BASS:1") });
    WriteConfig(root, QStringLiteral("serial"),
        { QStringLiteral("[COM3]"), QStringLiteral("Device=") + terminal.Name() });
    // A background script that says which item started, on which region and whether on air.
    const QString script = dir.File(QStringLiteral("items.qvs"));
    testsupport::WriteFileBytes(script,
        "procedure ONLOAD; begin SystemLog('said loaded'); end;\n"
        "procedure ONITEMSTART(iItem: IPlaylistItem; iRegion: integer; iOnAir: boolean; "
        "iID: string);\n"
        "begin SystemLog('said item ' + iItem.GetTitle); end;\n");
    WriteConfig(root, QStringLiteral("scripting"),
        { QStringLiteral("[NotificationScript0]"), QStringLiteral("Type=NotificationScript"),
            QStringLiteral("Filename=") + script });
    WriteConfig(root, QStringLiteral("logging"),
        { QStringLiteral("[LogInterface0]"), QStringLiteral("Type=File"),
            QStringLiteral("Filename=") + dir.File(QStringLiteral("items.log")) });

    TProbeModuleOffers modules;
    const TRunModeOffers offers(&modules);
    TStartupEnvironment environment;
    environment.InstallCrashReporter = false;
    environment.Offers = &offers;
    QStringList messages;
    environment.ShowMessage = [&](const QString& iText) { messages.append(iText); };
    const int status = RunApplication(
        { QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), root }, environment);
    RemoveCrashHooks();
    audiolib::SetDeviceBackends({});
    gBackend = nullptr;
    gTerminal = nullptr;

    ASSERT_EQ(status, 0) << messages.join(u'\n').toStdString();
    // The places of the service table that the defaults leave empty.
    EXPECT_TRUE(gProbe.FileManager);
    EXPECT_TRUE(gProbe.SerialPorts);
    EXPECT_TRUE(gProbe.PlaybackDevices && gProbe.PlaybackRouting);
    EXPECT_TRUE(gProbe.RecordDevices && gProbe.RecordRouting);
    // The item log's file output was made by its type before the list loaded.
    EXPECT_EQ(gProbe.ItemLogOutputs, 1);
    EXPECT_GT(gProbe.TemplateItemClasses, 0);

    EXPECT_EQ(gProbe.PlayError, QString());
    EXPECT_GE(gProbe.SoundingFrames, std::size_t(kProgramRate));
    EXPECT_NEAR(gProbe.Hertz, kToneHertz, kToneHertz * 0.01);
    EXPECT_NEAR(gProbe.Peak, kToneAmplitude, 0.01f);

    EXPECT_EQ(gProbe.SerialError, QString());
    EXPECT_EQ(gProbe.SerialBytes, QByteArray("ON\r\n"));

    EXPECT_EQ(gProbe.EngineError, QString());
    EXPECT_EQ(gProbe.ScriptSaid.value(0), QStringLiteral("loaded"));
    EXPECT_EQ(gProbe.ScriptSaid.count(QStringLiteral("item Engine tone")), 1)
        << gProbe.ScriptSaid.join(u'|').toStdString();

    // The GUI's classes in the order the configuration and the menus list them; the web
    // browser where the program is built with the web engine.
    QStringList toolWindows { "Time", "LEDClock", "HourCountdown", "PlayerCountdown",
        "CommentViewer", "OnAirStatus", "OnAirSwitch", "Button", "ExtendedButton", "StaticText",
        "StatusDisplay", "Image", "PFLPlayer", "TalkTimer", "NextEvent", "EventCountdown",
        "FixedTimeCountdown", "MixEditor", "EncoderStatus", "AircheckRecorder" };
#ifdef QUORVANE_WITH_WEBVIEW
    toolWindows.append(QStringLiteral("WebBrowser"));
#endif
    EXPECT_EQ(gProbe.ToolWindows, toolWindows);
    EXPECT_EQ(gProbe.Browsers,
        QStringList({ "DirectoryBrowser", "DirectoryTreeBrowser", "PlaylistFileBrowser",
            "DummyObject", "DatabaseBrowser", "DatabasePlaylistBrowser", "DatabaseSearchBrowser",
            "DummyObject", "ClockBrowser", "LEDClockBrowser", "CommentViewerBrowser", "DummyObject",
            "RecycleBinBrowser" }));
    // The layout and skin module comes before the core GUI module.
    EXPECT_EQ(gProbe.HelperWindows, QStringList({ "SkinEditor", "RemoteControlConsole" }));
    // Every feature module, in the order the program registers them.
    const QStringList table { "Core", "BassAudio", "ExternalDSP", "SilenceDetector", "Mixdown",
        "Encoder", "DBLite", "DBPro", "MIDI", "MiscDatabases", "CoreRemote", "LayoutSkin",
        "CoreGUI", "AircheckRecorder", "Scripting", "Playout", "DBClient", "DBServer", "DBImporter",
        "DBAdvertising", "DBReports", "VT", "VTCartwall", "Cartwall", "Halvero", "Tandri",
        "Lumetra", "Quillbus", "PlaylistImportPro" };
    EXPECT_EQ(gProbe.LoadedModules, table);
    EXPECT_EQ(gProbe.ModuleCount, table.size());
    QStringList found;
    for (const auto& findCase : kFindCases)
        found.append(QLatin1String(findCase.second));
    EXPECT_EQ(gProbe.FoundModules, found);
    // The core's action form, the screen objects' dialogs and the configuration program's.
    for (const char* form : { "TBaseActionConfigForm", "TBaseToolWindowConfigForm",
             "TBaseTimeToolWindowConfigForm", "TStandardAttributeConfigForm" })
        EXPECT_TRUE(gProbe.ConfigForms.contains(QLatin1String(form))) << form;
}

} // namespace
