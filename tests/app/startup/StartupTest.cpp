/*
 * Checks how the program starts: parsing the command line, choosing a main window class by mode or
 * priority, and the whole RunApplication routine. The fixture replaces the environment's hooks
 * with lambdas that read and write its own members, so settings, messages, language and sleep stay
 * inside the test. Test windows made by MakeTestWindow copy what they were given into the global
 * gLastRun, which the tests read once RunApplication has returned. A second global, gDuringRun,
 * lets a test act while the window is running. Both globals outlive a single test, so SetUp clears
 * them first.
 */
#include "app/startup/BaseMainWindow.h"
#include "app/startup/Startup.h"
#include "app/startup/MainWindowClasses.h"

#include "app/InstanceAssembly.h"
#include "app/InstanceService.h"
#include "app/RemoteControllerIntf.h"
#include "audio/intf/FileManagerIntf.h"
#include "audio/intf/SerialPortIntf.h"
#include "core/FreezeDetection.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemRoutines.h"
#include "platform/crash/CrashReporter.h"
#include "platform/update/UpdateChecker.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>

using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// ---- command line ---------------------------------------------------------------------

TEST(ParseCommandLine, OptionsAndFiles)
{
    TStartupState state;
    // The first element is the program name and must not turn up among the files. A known option
    // takes the argument after it as its value; "-Mode" is not known, so both it and "x" end up in
    // FilesToOpen.
    ParseCommandLine({ "quorvane", "a.mp3", "-icontext", "Studio A", "b.mp3", "-instancename",
                         "Second", "-Mode", "x" },
        state);
    EXPECT_EQ(state.IconText, QStringLiteral("Studio A"));
    EXPECT_EQ(state.InstanceName, QStringLiteral("Second"));
    // Option names are compared exactly.
    EXPECT_EQ(state.FilesToOpen, (QStringList { "a.mp3", "b.mp3", "-Mode", "x" }));
    EXPECT_EQ(state.RunMode, QString());
}

TEST(ParseCommandLine, LaterOptionWinsAndLastOptionTakesTheEmptyValue)
{
    TStartupState state;
    ParseCommandLine({ "quorvane", "-mode", "config", "-mode", "db" }, state);
    EXPECT_EQ(state.RunMode, QStringLiteral("db"));
    state.RunMode = QStringLiteral("playout"); // as from the local setting "RunMode"
    // With nothing after it, the option still assigns: the "playout" set above is replaced by an
    // empty string instead of being kept.
    ParseCommandLine({ "quorvane", "-mode" }, state);
    EXPECT_EQ(state.RunMode, QString());
}

TEST(ParseCommandLine, SleepSeconds)
{
    // Text, an empty value and negative numbers all give 0. The upper limit lies between the two
    // large values: 2147483 times 1000 is 2147483000, which still fits a signed 32-bit integer (at
    // most 2147483647), while 2147484 times 1000 does not.
    struct {
        const char* Value;
        int Expected;
    } cases[] = { { "5", 5 }, { "abc", 0 }, { "", 0 }, { "2147483", 2147483 }, { "2147484", 0 },
        { "-3", 0 } };
    for (const auto& c : cases) {
        TStartupState state;
        ParseCommandLine({ "quorvane", "-sleep", c.Value }, state);
        EXPECT_EQ(state.SleepSeconds, c.Expected) << c.Value;
    }
}

TEST(ParseCommandLine, RelativeRootFolderBecomesAbsolute)
{
    TStartupState state;
    ParseCommandLine({ "quorvane", "-rootfolder", "station/one" }, state);
    // The path is resolved against the current directory and gets a trailing slash, which other
    // code relies on when it appends names such as "config" directly.
    EXPECT_EQ(state.RootFolder, QDir::currentPath() + QStringLiteral("/station/one/"));
}

// ---- run-mode selection ---------------------------------------------------------------

// The offers of this system's modules, in registration order.
QList<TMainWindowOffer> SystemOffers()
{
    // Only the priorities decide when no mode is given: "playout" with 100 beats "db" with 99,
    // although "db" is registered first.
    return { { "db", &TDBMainWindowClass, 99 }, { "designer", &TDesignerMainWindowClass, 0 },
        { "config", &TConfigMainWindowClass, 0 }, { "tag", &TTagMainWindowClass, 0 },
        { "playout", &TPlayoutMainWindowClass, 100 }, { "dbserver", &TDBServerMainWindowClass, 0 },
        { "dbimporter", &TDBImporterMainWindowClass, 0 }, { "vt", &TVTMainWindowClass, 0 } };
}

TEST(SelectMainWindowClass, ByModeOrByPriority)
{
    const auto offers = SystemOffers();
    EXPECT_EQ(SelectMainWindowClass(offers, {}), &TPlayoutMainWindowClass);
    EXPECT_EQ(SelectMainWindowClass(offers, "config"), &TConfigMainWindowClass);
    EXPECT_EQ(SelectMainWindowClass(offers, "tag"), &TTagMainWindowClass);
    // Identifiers are compared exactly, so the capital P finds nothing. A named mode that is
    // missing gives null and does not fall back to the highest priority.
    EXPECT_EQ(SelectMainWindowClass(offers, "Playout"), nullptr);
    EXPECT_EQ(SelectMainWindowClass({}, {}), nullptr);
    // Equal priorities: the first offer wins; a later offer with the same identifier loses.
    const QList<TMainWindowOffer> ties = { { "a", &TConfigMainWindowClass, 5 },
        { "b", &TTagMainWindowClass, 5 }, { "a", &TDBMainWindowClass, 1 } };
    EXPECT_EQ(SelectMainWindowClass(ties, {}), &TConfigMainWindowClass);
    EXPECT_EQ(SelectMainWindowClass(ties, "a"), &TConfigMainWindowClass);
}

TEST(MainWindowClasses, AttributesAreInherited)
{
    EXPECT_EQ(ClassRunMode(&TDesignerMainWindowClass), rmPlayout);
    EXPECT_EQ(ClassRunMode(&TPlayoutMainWindowClass), rmPlayout);
    EXPECT_EQ(ClassRunMode(&TConfigMainWindowClass), rmOther);
    EXPECT_EQ(ClassConfigParts(&TPlayoutMainWindowClass), AllInstanceConfigParts);
    EXPECT_EQ(ClassConfigParts(&TDBServerMainWindowClass), NoInstanceConfigParts);
    EXPECT_EQ(ClassConfigParts(&TDBImporterMainWindowClass), NoInstanceConfigParts);
}

// ---- the start-up routine -------------------------------------------------------------

struct TRunRecord {
    // The record is filled by position in TTestMainWindow::Run, so a change in the order of these
    // fields needs the same change there.
    QString ClassName;
    QStringList Parameters;
    TMainWindowArguments Arguments;
    TInstanceRunMode RunMode = rmOther;
    QString InstanceRootFolder;
    TInstanceRunMode InstanceRunMode = rmOther;
};
// RunApplication makes the window and its instance itself, so a test cannot ask them afterwards;
// it reads this copy. An empty ClassName means that no test window ran.
TRunRecord gLastRun;
// What a test does while the run mode runs.
std::function<void(IInstanceData& iInstance)> gDuringRun;

class TTestMainWindow : public TBaseMainWindow {
public:
    using TBaseMainWindow::TBaseMainWindow;
    // Takes the place of a real event loop: it notes the window's and the instance's values while
    // both exist, runs the test's hook if there is one, and returns 0 at once so that
    // RunApplication can finish.
    int Run(const QStringList& iParameters) override
    {
        gLastRun
            = { fClass->ClassName, iParameters, { fRootFolder, fInstanceName, fIconText, fMode },
                  fRunMode, fInstance->GetRootFolder(), fInstance->GetRunMode() };
        if (gDuringRun)
            gDuringRun(*fInstance);
        return 0;
    }
};

// The test windows' instances go without serial ports and file manager (the audio unit's).
std::unique_ptr<TBaseMainWindow> MakeTestWindow(
    TMainWindowClass iClass, const TMainWindowArguments& iArguments)
{
    // The window receives the assembly in its constructor, so both services have to be installed
    // before make_unique is called.
    TInstanceAssembly assembly;
    assembly.Services.Install(MakeInstanceService<ISerialPortManager>("ISerialPortManager"));
    assembly.Services.Install(MakeInstanceService<IFileManager>("IFileManager"));
    return std::make_unique<TTestMainWindow>(iClass, iArguments, assembly);
}

// Both test classes share one factory, so gLastRun.ClassName is what tells them apart.
const TMainWindowClassInfo TestConfigWindow { "TTestConfigWindow", &TBaseMainWindow::ClassInfo,
    std::nullopt, std::nullopt, MakeTestWindow };
// The two nullopt attributes are looked up in the parent class. That is how this window gets
// rmPlayout, which WithoutModeTheHighestPriorityWins expects, without stating it here.
const TMainWindowClassInfo TestPlayoutWindow { "TTestPlayoutWindow", &TBasePlayoutMainWindowClass,
    std::nullopt, std::nullopt, MakeTestWindow };

// A test module that offers two run modes.
class TTestModuleOffers : public IMainWindowOffers {
public:
    QList<TMainWindowOffer> MainWindowOffers() const override
    {
        // The third offer is a real class without a window to make. It can be selected by name,
        // and RunModeNotBuiltSaysSoAndEndsWithTwo needs it for that.
        return { { "config", &TestConfigWindow, 0 }, { "playout", &TestPlayoutWindow, 100 },
            { "dbserver", &TDBServerMainWindowClass, 0 } };
    }
};

class RunApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A hook left from an earlier test may hold references to that test's local variables,
        // which are gone by now, so it must be cleared before anything runs.
        gLastRun = {};
        gDuringRun = {};
        // Start-up still fills in TCrashReporter::Config() with this switched off, and several
        // tests read the result.
        fEnvironment.InstallCrashReporter = false;
        fEnvironment.Offers = &fOffers;
        fEnvironment.ProgramFolder = fDir.File("program/");
        fEnvironment.ShowMessage = [this](const QString& iText) { fMessages.append(iText); };
        // A key missing from the map returns the caller's default, so an empty map behaves like a
        // machine without local settings.
        fEnvironment.LocalSetting = [this](const QString& iKey, const QString& iDefault) {
            return fLocalSettings.value(iKey, iDefault);
        };
        fEnvironment.ReadConfig = [this](const QString& iCategory, const QString& iSection,
                                      const QString& iKey, const QString& iDefault) {
            // Category, section and key are joined with slashes, so a test sets a value under a
            // key such as "Quorvane/Options/FreezeTimeout". WriteConfig uses the same form, which
            // lets a test read back what start-up wrote.
            return fConfig.value(iCategory + '/' + iSection + '/' + iKey, iDefault);
        };
        fEnvironment.WriteConfig = [this](const QString& iCategory, const QString& iSection,
                                       const QString& iKey, const QString& iValue) {
            fConfig[iCategory + '/' + iSection + '/' + iKey] = iValue;
        };
        fEnvironment.SwitchLanguage = [this](const QString& iLanguage) { fLanguage = iLanguage; };
        // Notes the delay without waiting, so a test with "-sleep 5" does not take five seconds.
        fEnvironment.Sleep = [this](std::chrono::seconds iDelay) { fSlept = iDelay; };
    }
    // Adds the program name in front, because the parser skips the first argument; tests list only
    // what follows it.
    int Run(QStringList iArguments)
    {
        iArguments.prepend("quorvane");
        return RunApplication(iArguments, fEnvironment);
    }
    // The trailing slash matters: tests append names directly and compare this string with the
    // root folder start-up reports, which also ends in a slash.
    QString Root() const { return fDir.File("root/"); }

    TempDir fDir;
    TTestModuleOffers fOffers;
    TStartupEnvironment fEnvironment;
    QStringList fMessages;
    QMap<QString, QString> fLocalSettings;
    QMap<QString, QString> fConfig;
    QString fLanguage;
    std::chrono::seconds fSlept { 0 };
};

TEST_F(RunApplicationTest, ModeConfigPicksTheTestModulesWindow)
{
    ASSERT_EQ(
        Run({ "-mode", "config", "-rootfolder", Root(), "-icontext", "Studio A", "news.mp3" }), 0);
    EXPECT_EQ(gLastRun.ClassName, QStringLiteral("TTestConfigWindow"));
    EXPECT_EQ(gLastRun.Parameters, QStringList { "news.mp3" });
    EXPECT_EQ(gLastRun.Arguments.RootFolder, Root());
    EXPECT_EQ(gLastRun.Arguments.IconText, QStringLiteral("Studio A"));
    EXPECT_EQ(gLastRun.Arguments.Mode, QStringLiteral("config"));
    // The window made the central instance over the same root folder.
    EXPECT_EQ(QDir(gLastRun.InstanceRootFolder).absolutePath(), QDir(Root()).absolutePath());
    EXPECT_EQ(gLastRun.InstanceRunMode, rmOther);
    // No test code made this folder; start-up creates it below the root folder.
    EXPECT_TRUE(QDir(Root() + "config").exists());
    EXPECT_TRUE(fMessages.isEmpty()) << fMessages.join('\n').toStdString();
    // The crash reporter writes to the root folder by default.
    EXPECT_EQ(TCrashReporter::Config().BugReportFile, Root() + "bugreport.txt");
    EXPECT_EQ(TCrashReporter::Config().FreezeTimeout, std::chrono::milliseconds(60000));
}

TEST_F(RunApplicationTest, WithoutModeTheHighestPriorityWins)
{
    ASSERT_EQ(Run({ "-rootfolder", Root() }), 0);
    EXPECT_EQ(gLastRun.ClassName, QStringLiteral("TTestPlayoutWindow"));
    EXPECT_EQ(gLastRun.RunMode, rmPlayout);
}

TEST_F(RunApplicationTest, LocalSettingRunModeAppliesAndMinusModeOverridesIt)
{
    fLocalSettings["RunMode"] = "config";
    ASSERT_EQ(Run({ "-rootfolder", Root() }), 0);
    EXPECT_EQ(gLastRun.ClassName, QStringLiteral("TTestConfigWindow"));
    // The local setting still says "config" in this second run, so getting the playout window
    // shows that the switch wins.
    ASSERT_EQ(Run({ "-rootfolder", Root(), "-mode", "playout" }), 0);
    EXPECT_EQ(gLastRun.InstanceRunMode, rmPlayout);
    EXPECT_EQ(gLastRun.ClassName, QStringLiteral("TTestPlayoutWindow"));
}

TEST_F(RunApplicationTest, UnknownModeEndsWithTheMessageAndTwo)
{
    EXPECT_EQ(Run({ "-mode", "Playout", "-rootfolder", Root() }), ExitRunModeNotAvailable);
    EXPECT_EQ(
        fMessages, QStringList { "Mode \"Playout\" is not available in this version or edition." });
    EXPECT_TRUE(gLastRun.ClassName.isEmpty());
}

// A run mode that is offered but not built stops before any instance is made, naming the
// mode the selection picked (also when it was picked by priority).
// The import of another version is offered for the root folder once it exists, before the
// run mode is chosen (so also when the mode then turns out unknown).
TEST_F(RunApplicationTest, OffersTheConfigurationImportBeforeTheRunMode)
{
    // The list holds each call, so the comparison below also fails if the import is offered twice.
    // The result of Run is not looked at, since the mode is unknown on purpose.
    QStringList offered;
    fEnvironment.OfferConfigImport = [&](const QString& iRootFolder) {
        EXPECT_TRUE(QDir(iRootFolder + "config").exists());
        offered.append(iRootFolder);
    };
    Run({ "-mode", "Playout", "-rootfolder", Root() });
    EXPECT_EQ(offered, QStringList { Root() });
}

TEST_F(RunApplicationTest, RunModeNotBuiltSaysSoAndEndsWithTwo)
{
    EXPECT_EQ(Run({ "-mode", "dbserver", "-rootfolder", Root() }), ExitRunModeNotAvailable);
    EXPECT_EQ(fMessages,
        QStringList {
            "The run mode \"dbserver\" is not built yet: this version has no window for it." });
    EXPECT_TRUE(gLastRun.ClassName.isEmpty());

    // The second half picks the mode by priority instead of by name. With 100 against 0 the choice
    // is "playout", and the message has to name it although the user never typed it.
    fMessages.clear();
    const QList<TMainWindowOffer> unbuilt = { { "config", &TConfigMainWindowClass, 0 },
        { "playout", &TPlayoutMainWindowClass, 100 } };
    struct TUnbuiltOffers : IMainWindowOffers {
        QList<TMainWindowOffer> fOffers;
        QList<TMainWindowOffer> MainWindowOffers() const override { return fOffers; }
    } offers;
    // The environment keeps only a pointer, so this object has to live until Run has returned.
    offers.fOffers = unbuilt;
    fEnvironment.Offers = &offers;
    EXPECT_EQ(Run({ "-rootfolder", Root() }), ExitRunModeNotAvailable);
    EXPECT_EQ(fMessages,
        QStringList {
            "The run mode \"playout\" is not built yet: this version has no window for it." });
}

TEST_F(RunApplicationTest, RootFolderThatCannotBeMadeStopsStartUp)
{
    // A plain file stands where a parent folder would be needed, so creating "file/root" must fail
    // whatever the user's rights are.
    WriteFileBytes(fDir.File("file"), "x");
    EXPECT_NE(Run({ "-rootfolder", fDir.File("file/root") }), 0);
    EXPECT_EQ(fMessages,
        QStringList { "Fatal: Unable to create root folder " + fDir.File("file/root/") });
}

TEST_F(RunApplicationTest, DefaultRootFolders)
{
    // The program folder with a "config" subfolder is the root folder.
    QDir().mkpath(fDir.File("program/config"));
    // No "-rootfolder" is passed here, as it would bypass the defaults being tested.
    ASSERT_EQ(Run({}), 0);
    EXPECT_EQ(gLastRun.Arguments.RootFolder, fDir.File("program/"));
    // The local setting comes first.
    fLocalSettings["RootFolder"] = fDir.File("local");
    // The program folder still has its "config" subfolder, so this shows the order of precedence.
    // The setting "local" comes back as "local/".
    ASSERT_EQ(Run({}), 0);
    EXPECT_EQ(gLastRun.Arguments.RootFolder, fDir.File("local/"));
}

TEST(DefaultRootFolder, WithoutConfigFolderThePerVersionDataFolder)
{
    TempDir dir;
    // The variable belongs to the whole process; without putting the old value back, later tests
    // would look for data in this test's temporary folder.
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.File("data").toLocal8Bit());
    EXPECT_EQ(DefaultRootFolder({}, dir.File("program"), 7), dir.File("data/quorvane/7.x/"));
    qputenv("XDG_DATA_HOME", old);
}

TEST_F(RunApplicationTest, LanguageFromGuiIniUnlessTheLocalSettingSaysOtherwise)
{
    // The file starts with a byte order mark, has CRLF line ends and holds another Locale in an
    // earlier section. Only a reader that copes with all three and respects sections arrives at
    // "de".
    WriteFileBytes(Root() + "config/GUI.ini",
        "\xEF\xBB\xBF[Other]\r\nLocale=fr\r\n[General]\r\nLocale=de\r\n");
    ASSERT_EQ(Run({ "-rootfolder", Root() }), 0);
    EXPECT_EQ(fLanguage, QStringLiteral("de"));
    fLocalSettings["Locale"] = "nl";
    ASSERT_EQ(Run({ "-rootfolder", Root() }), 0);
    EXPECT_EQ(fLanguage, QStringLiteral("nl"));
}

TEST_F(RunApplicationTest, SleepDelaysStartUp)
{
    ASSERT_EQ(Run({ "-sleep", "5", "-rootfolder", Root() }), 0);
    EXPECT_EQ(fSlept, std::chrono::seconds(5));
    // Cleared so that the 5 seconds of the first run cannot be mistaken for a result of the
    // second.
    fSlept = {};
    ASSERT_EQ(Run({ "-sleep", "soon", "-rootfolder", Root() }), 0);
    EXPECT_EQ(fSlept, std::chrono::seconds(0));
}

TEST_F(RunApplicationTest, CrashReporterAndUpdateCheckerFromTheConfiguration)
{
    SetProgramVersion(7, 1, 2, 345);
    fConfig["Quorvane/Options/BugReportFile"] = fDir.File("reports/crash.txt");
    // Values are stored as text, as in a configuration file, so this covers the conversion as well
    // as the range check.
    fConfig["Quorvane/Options/FreezeTimeout"] = "-5";
    fConfig["Quorvane/Options/AutoSaveBugReport"] = "off";
    fConfig["Quorvane/Options/UpdateFeedBaseURL"] = "https://updates.example.org/";
    ASSERT_EQ(Run({ "-rootfolder", Root() }), 0);
    const TCrashReportConfig crash = TCrashReporter::Config();
    EXPECT_EQ(crash.BugReportFile, fDir.File("reports/crash.txt"));
    EXPECT_FALSE(crash.AutoSaveBugReport);
    EXPECT_EQ(crash.FreezeTimeout,
        std::chrono::milliseconds(60000)); // a negative value takes the default
    // The slash between the base address and the page is added when it is missing, and the four
    // numbers are joined with dots.
    EXPECT_EQ(UpdateFeedURL("https://updates.example.org", 7, 1, 2, 345),
        QStringLiteral(
            "https://updates.example.org/appcast.php?product=STROVEL&version=7.1.2.345"));
    ASSERT_NE(StartupUpdateChecker(), nullptr);
    // A test build does not lie in the system's program folders: automatic checks go off.
    EXPECT_EQ(fConfig.value("Quorvane/AutoUpdate/CheckForUpdates"), QStringLiteral("0"));
    // Without a configured key the check refuses to trust any feed.
    EXPECT_EQ(StartupUpdateChecker()->CheckForUpdates().Message,
        QStringLiteral("No public key is configured for checking updates."));
    // The crash reporter's configuration is shared by the whole process, and its report path
    // points into this test's temporary folder.
    TCrashReporter::Configure({});
}

TEST_F(RunApplicationTest, FreezeTimeoutCommandReachesTheRunningWatchdog)
{
    const TCrashReportConfig saved = TCrashReporter::Config();
    fConfig["Quorvane/Options/FreezeTimeout"] = "0"; // off at start, on by command
    // Runs each job at once in the calling thread, without queueing it for an event loop.
    fEnvironment.FreezePoster = [](std::function<void()> iJob) { iJob(); };
    // Starts at -1 because 0 is an expected result: if the hook never ran, the check for 0 after
    // the run would otherwise pass unnoticed.
    std::chrono::milliseconds atStart { -1 };
    std::chrono::milliseconds afterCommand { -1 };
    // The watchdog exists only while the application runs, so it has to be examined from inside
    // the window's Run.
    gDuringRun = [&](IInstanceData& iInstance) {
        TFreezeWatchdog* watchdog = StartupFreezeWatchdog();
        ASSERT_NE(watchdog, nullptr);
        atStart = watchdog->Timeout();
        iInstance.GetRemoteController()->ExecuteCommand(QStringLiteral("FREEZETIMEOUT 30"));
        EXPECT_TRUE(
            testsupport::WaitFor([&] { return watchdog->Timeout() == std::chrono::seconds(30); }));
        afterCommand = watchdog->Timeout();
        {
            // The pause lasts as long as this object: the watchdog reports it inside the block and
            // no longer after the closing brace.
            TFreezeDetectionPause pause;
            EXPECT_TRUE(watchdog->Paused());
        }
        EXPECT_FALSE(watchdog->Paused());
    };
    ASSERT_EQ(Run({ "-rootfolder", Root(), "-mode", "config" }), 0);
    EXPECT_EQ(atStart, std::chrono::milliseconds(0));
    EXPECT_EQ(afterCommand, std::chrono::seconds(30));
    // The command changes the crash reporter's configuration too, not just the watchdog, and this
    // value is still there after the run.
    EXPECT_EQ(TCrashReporter::Config().FreezeTimeout, std::chrono::seconds(30));
    EXPECT_EQ(StartupFreezeWatchdog(), nullptr); // stopped with the run
    RemoveCrashHooks();
    TCrashReporter::Configure(saved);
}

} // namespace
