#pragma once

// The start-up routine: reads the command line, settles the root folder and its config
// folder, selects the user-interface language, picks the main-window class of the run
// mode, sets up the crash reporter, the freeze watchdog and the update checker, and
// hands control to the run mode's Run.
//
// Everything runs on the main thread before any window exists. What start-up needs of
// subsystems built elsewhere (local settings, the configuration store, translation, the
// module list) reaches it through TStartupEnvironment, so that each can be wired in as
// it lands and tests can supply their own.

#include "app/MainWindowIntf.h"
#include "platform/crash/FreezeWatchdog.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class TUpdateChecker;

// Filled once by start-up; lives until the program ends.
struct TStartupState {
    QString RunMode;
    QString RootFolder; // ends in "/" once settled
    QString InstanceName;
    QString IconText;
    int SleepSeconds = 0; // at most MaxSleepSeconds
    QStringList FilesToOpen;
    QString AudioReportText;
};

// The millisecond count of the start-up delay must fit a signed 32-bit integer.
inline constexpr int MaxSleepSeconds = 2147483;

// The product title; also the folder name under the all-users data folder.
inline constexpr const char* ApplicationTitle = "K&V STROVEL";
// The name of the program's own folders (data, configuration, caches): lower case and
// without blanks, as programs on Linux name theirs; the title stays in window titles.
inline constexpr const char* ApplicationFolderName = "quorvane";

struct TStartupEnvironment {
    // A local setting, placeholders expanded (default when absent).
    std::function<QString(const QString& iKey, const QString& iDefault)> LocalSetting;
    // The instance's configuration store: category, section, key.
    std::function<QString(const QString& iCategory, const QString& iSection, const QString& iKey,
        const QString& iDefault)>
        ReadConfig;
    std::function<void(const QString& iCategory, const QString& iSection, const QString& iKey,
        const QString& iValue)>
        WriteConfig;
    std::function<void(const QString& iCategory, const QString& iSection, const QString& iKey)>
        DeleteConfig;
    // A message for the user (a message box once the GUI exists); standard error when unset.
    std::function<void(const QString& iText)> ShowMessage;
    // Translation: binds the catalogue folder, switches the language.
    std::function<void(const QString& iFolder)> BindLocaleFolder;
    std::function<void(const QString& iLanguage)> SwitchLanguage;
    // Offers the import of another version's configuration before the run mode starts
    // (the import dialog where the root has no configuration yet); nothing when unset.
    std::function<void(const QString& iRootFolder)> OfferConfigImport;
    // The file manager's text for the crash report's "filemanager" section.
    std::function<QString()> FileManagerReport;
    // Blocks the main thread for the -sleep delay.
    std::function<void(std::chrono::seconds)> Sleep;
    // The run-mode offers of the registered modules; none when unset.
    const IMainWindowOffers* Offers = nullptr;
    // The folder of the program file (with "/"); GetProgramFolder() when empty.
    QString ProgramFolder;
    // Whether to install the crash handlers and start the freeze watchdog on the Qt event
    // loop (tests that run start-up in-process leave them off).
    bool InstallCrashReporter = true;
    // Where the freeze watchdog asks the main loop to answer; when set, the watchdog runs
    // with it whatever InstallCrashReporter says.
    TFreezeWatchdog::TPoster FreezePoster;
};

// Reads the options from the program's arguments (argument 0, the program, is skipped):
// "-rootfolder", "-mode", "-instancename", "-icontext", "-sleep" each take the next
// argument (the empty value when none follows); a later occurrence overrides an earlier
// one; every other argument is a file to open, in order.
void ParseCommandLine(const QStringList& iArguments, TStartupState& ioState);

// The offer for iMode: the first whose identifier equals it exactly; with an empty mode
// the offer of the highest priority, the first of equal ones. Null when nothing matches.
const TMainWindowOffer* SelectMainWindowOffer(
    const QList<TMainWindowOffer>& iOffers, const QString& iMode);
// The main-window class of that offer; null when nothing matches.
TMainWindowClass SelectMainWindowClass(
    const QList<TMainWindowOffer>& iOffers, const QString& iMode);

// The root folder when no -rootfolder was given: the local setting "RootFolder", else the
// program folder when it has a "config" subfolder, else the all-users data folder +
// "quorvane/" + major version + ".x". Always ends in "/".
QString DefaultRootFolder(
    const QString& iLocalRootFolder, const QString& iProgramFolder, int iMajorVersion);

// The language: key "Locale" of section "General" in root + "config/GUI.ini", overridden
// by the local setting "Locale".
QString ReadGuiLocale(const QString& iRootFolder);

// The feed address of the update check.
QString UpdateFeedURL(const QString& iBaseURL, int iMajor, int iMinor, int iRelease, int iBuild);

// The process-wide start-up state, the freeze watchdog and the update checker made by
// RunApplication (null before).
TStartupState& StartupState();
TFreezeWatchdog* StartupFreezeWatchdog();
TUpdateChecker* StartupUpdateChecker();
// Connects core and the instance's commands to the crash reporter: bug reports on request
// (core/BugReport.h), the full thread names of core's registry, and FREEZETIMEOUT and the
// pauses of core/FreezeDetection.h, which reach the running freeze watchdog. RunApplication calls
// it; RemoveCrashHooks disconnects them again.
void InstallCrashHooks();
void RemoveCrashHooks();
// Registers the crash report's sections "audio" (the stored text) and "filemanager" (the
// environment's file manager report).
void RegisterReportSections(const TStartupEnvironment& iEnvironment);
// Stores the text of the crash report's "audio" section.
void SetAudioReportText(const QString& iText);

// The exit codes of start-up itself: a root or config folder that cannot be made, and a
// run mode that no module offers or that is not built yet.
inline constexpr int ExitStartupFailed = 1;
inline constexpr int ExitRunModeNotAvailable = 2;

// Runs the program: returns the process's exit code (the run mode's after it ran;
// ExitStartupFailed or ExitRunModeNotAvailable when start-up stopped).
int RunApplication(const QStringList& iArguments, const TStartupEnvironment& iEnvironment);
