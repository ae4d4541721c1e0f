/*
 * Takes the program from its command line to a running main window and returns the exit code.
 * RunApplication sets the order: state from settings and arguments, folders, language, run mode,
 * window, then crash reporting, hooks, update checker and watchdog. Steps that depend on the
 * surroundings come in as optional functions of TStartupEnvironment; an empty one is skipped or
 * replaced by a default. State, watchdog and update checker are globals, with one mutex for the
 * audio text and one for the watchdog pointer.
 */
#include "app/startup/Startup.h"

#include "app/startup/AudioReport.h"
#include "app/startup/BaseMainWindow.h"

#include "app/CommandServices.h"

#include "core/BugReport.h"
#include "core/FileRoutines.h"
#include "core/FreezeDetection.h"
#include "core/SystemRoutines.h"
#include "core/ThreadNameRegistry.h"
#include "core/Translate.h"
#include "platform/crash/CrashReporter.h"
#include "platform/crash/FreezeWatchdog.h"
#include "platform/update/UpdateChecker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <climits>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// Guards AudioReportText, which the report section's callback copies while SetAudioReportText may
// be replacing it.
std::mutex gAudioTextLock;
TStartupState gState;
// The watchdog is reached from other threads too (FREEZETIMEOUT runs on the instance's
// queue): the lock keeps it alive while they use it.
std::mutex gWatchdogLock;
std::unique_ptr<TFreezeWatchdog> gWatchdog;
std::unique_ptr<TUpdateChecker> gUpdateChecker;

const QString Category = QStringLiteral("Quorvane");

QString WithTrailingSlash(const QString& iFolder)
{
    return IncludeTrailingPathDelimiterOrEmpty(iFolder);
}

// On/off values of the configuration: only "on" and "true" read as true.
bool ReadOnOff(const TStartupEnvironment& iEnvironment, const QString& iSection,
    const QString& iKey, bool iDefault)
{
    if (!iEnvironment.ReadConfig)
        return iDefault;
    // The default is passed as text and parsed like a stored value. A stored "yes" or "1"
    // therefore gives false even when iDefault is true.
    const QString value = iEnvironment
                              .ReadConfig(Category, iSection, iKey,
                                  iDefault ? QStringLiteral("on") : QStringLiteral("off"))
                              .trimmed()
                              .toLower();
    return value == u"on" || value == u"true";
}

QString ReadString(const TStartupEnvironment& iEnvironment, const QString& iSection,
    const QString& iKey, const QString& iDefault)
{
    return iEnvironment.ReadConfig ? iEnvironment.ReadConfig(Category, iSection, iKey, iDefault)
                                   : iDefault;
}

// "FreezeTimeout" in seconds; a value that is no number or is negative takes the default
// of 60 seconds, 0 switches the check off, and large values are capped to what the
// millisecond count can hold.
std::chrono::milliseconds ReadFreezeTimeout(const TStartupEnvironment& iEnvironment)
{
    bool ok = false;
    const qlonglong seconds = ReadString(iEnvironment, QStringLiteral("Options"),
        QStringLiteral("FreezeTimeout"), QStringLiteral("60"))
                                  .trimmed()
                                  .toLongLong(&ok);
    if (!ok || seconds < 0)
        return std::chrono::milliseconds(60000);
    // INT_MAX / 1000 is 2147483, so 3000000 seconds become 2147483000 ms. Capping before the
    // multiplication also keeps the product in range.
    return std::chrono::milliseconds(std::min<qlonglong>(seconds, INT_MAX / 1000) * 1000);
}

void ShowMessage(const TStartupEnvironment& iEnvironment, const QString& iText)
{
    if (iEnvironment.ShowMessage)
        iEnvironment.ShowMessage(iText);
    else
        std::fprintf(stderr, "%s\n", iText.toLocal8Bit().constData());
}

void SetUpCrashReporter(const TStartupEnvironment& iEnvironment, const TStartupState& iState,
    std::chrono::milliseconds iFreezeTimeout)
{
    TCrashReportConfig config;
    config.BugReportFile = ReadString(iEnvironment, QStringLiteral("Options"),
        QStringLiteral("BugReportFile"), TCrashReporter::DefaultBugReportFile(iState.RootFolder));
    config.AutoSaveBugReport = ReadOnOff(
        iEnvironment, QStringLiteral("Options"), QStringLiteral("AutoSaveBugReport"), true);
    config.AutoSaveBugReportIfNotSent = ReadOnOff(iEnvironment, QStringLiteral("Options"),
        QStringLiteral("AutoSaveBugReportIfNotSent"), true);
    config.FreezeTimeout = iFreezeTimeout;
    if (iEnvironment.InstallCrashReporter)
        TCrashReporter::Install(config);
    else
        TCrashReporter::Configure(config);
    TCrashReporter::SetAdditionalField(QStringLiteral("ProgramVersion"),
        QStringLiteral("v") + GetProgramVersionString(true, true));

    RegisterReportSections(iEnvironment);
}

bool WriteCrashBugReport(const QString& iReason, QString& oFileName)
{
    return TCrashReporter::SaveBugReport(iReason, &oFileName);
}

void MirrorThreadName(std::int64_t iThreadID, const QString& iName)
{
    TCrashReporter::SetThreadName(iThreadID, iName);
}

void SetWatchdogTimeout(std::int32_t iMilliseconds)
{
    std::lock_guard guard(gWatchdogLock);
    // Negative values count as 0. A timeout that arrives while no watchdog exists is dropped, not
    // kept for a later one.
    if (gWatchdog)
        gWatchdog->SetTimeout(std::chrono::milliseconds(std::max(iMilliseconds, 0)));
}

// The pause hooks may be called while no watchdog runs, or the watchdog may start or stop
// between a pause and its resume: a resume that finds no pause does nothing.
template <void (TFreezeWatchdog::*Method)()> void CallWatchdog()
{
    std::lock_guard guard(gWatchdogLock);
    // With the method as a template argument, each instantiation is a plain function without
    // parameters, as the hooks need. The call stays under the lock so that the watchdog cannot be
    // destroyed in the middle of it.
    if (gWatchdog)
        (gWatchdog.get()->*Method)();
}

void SetUpUpdateChecker(const TStartupEnvironment& iEnvironment)
{
    int major, minor, release, build;
    QString beta;
    GetProgramVersion(major, minor, release, build, beta);
    // Configured as a local and moved to gUpdateChecker at the end, so StartupUpdateChecker does
    // not hand out a half-configured checker.
    auto checker = std::make_unique<TUpdateChecker>();
    checker->SetAppDetails(ReadString(iEnvironment, QStringLiteral("Options"),
                               QStringLiteral("UpdateCompanyName"), {}),
        QString::fromUtf8(ApplicationTitle),
        QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(release));
    checker->SetCurrentVersion(
        QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build));
    checker->SetAppcastURL(UpdateFeedURL(ReadString(iEnvironment, QStringLiteral("Options"),
                                             QStringLiteral("UpdateFeedBaseURL"), {}),
        major, minor, release, build));
    // The key that verifies the feed is a setting, not part of the program.
    checker->SetPublicKeyPEM(
        ReadString(iEnvironment, QStringLiteral("Options"), QStringLiteral("UpdatePublicKey"), {})
            .toUtf8());
    const QString section = QStringLiteral("AutoUpdate");
    TUpdaterConfigCallbacks callbacks;
    // The callbacks hold copies of the environment's functions and of the section name, so they do
    // not depend on iEnvironment staying alive. A function the environment lacks leaves its
    // callback empty.
    if (iEnvironment.ReadConfig)
        callbacks.Read = [read = iEnvironment.ReadConfig, section](const QString& iName) {
            return read(Category, section, iName, QString());
        };
    if (iEnvironment.WriteConfig)
        callbacks.Write = [write = iEnvironment.WriteConfig, section](const QString& iName,
                              const QString& iValue) { write(Category, section, iName, iValue); };
    if (iEnvironment.DeleteConfig)
        callbacks.Delete = [erase = iEnvironment.DeleteConfig, section](
                               const QString& iName) { erase(Category, section, iName); };
    checker->SetConfigCallbacks(std::move(callbacks));
    // Outside the system's program folders the package manager does not keep the program
    // up to date, and automatic checks would only nag.
    if (!IsInProgramFilesFolder())
        checker->SetAutomaticCheckForUpdates(false);
    gUpdateChecker = std::move(checker);
}

} // namespace

void ParseCommandLine(const QStringList& iArguments, TStartupState& ioState)
{
    // Gives an empty string past the end, so that an option standing last, such as a lone "-mode",
    // sets an empty value.
    auto valueAt = [&](qsizetype i) { return i < iArguments.size() ? iArguments[i] : QString(); };
    // Entry 0 is the program itself. The loop has no fixed step because an option uses up two
    // entries and a file one. An option takes the next entry whatever it is: "-mode -sleep 5" sets
    // the mode "-sleep" and leaves "5" as a file.
    for (qsizetype i = 1; i < iArguments.size();) {
        const QString& argument = iArguments[i];
        if (argument == u"-rootfolder") {
            const QString value = valueAt(i + 1);
            // A relative folder is resolved against the current directory: "../data" given in
            // /srv/app becomes "/srv/data/". An empty value stays empty, which makes
            // RunApplication choose the default folder.
            ioState.RootFolder = value.isEmpty()
                ? QString()
                : WithTrailingSlash(QDir::cleanPath(QDir::current().absoluteFilePath(value)));
            i += 2;
        } else if (argument == u"-mode") {
            ioState.RunMode = valueAt(i + 1);
            i += 2;
        } else if (argument == u"-instancename") {
            ioState.InstanceName = valueAt(i + 1);
            i += 2;
        } else if (argument == u"-icontext") {
            ioState.IconText = valueAt(i + 1);
            i += 2;
        } else if (argument == u"-sleep") {
            bool ok = false;
            const int seconds = valueAt(i + 1).toInt(&ok, 10);
            // Values outside the range are not clipped: "-5", "abc" and anything above
            // MaxSleepSeconds all mean no wait.
            ioState.SleepSeconds = ok && seconds >= 0 && seconds <= MaxSleepSeconds ? seconds : 0;
            i += 2;
        } else {
            // Whatever matches no option counts as a file to open, including an unknown word that
            // starts with a dash.
            ioState.FilesToOpen.append(argument);
            i += 1;
        }
    }
}

// The result points into iOffers, so the caller has to keep that list alive and unchanged while
// using it.
const TMainWindowOffer* SelectMainWindowOffer(
    const QList<TMainWindowOffer>& iOffers, const QString& iMode)
{
    if (!iMode.isEmpty()) {
        // A named mode has to match exactly, including case; there is no fallback to the
        // priorities.
        for (const TMainWindowOffer& offer : iOffers)
            if (offer.Identifier == iMode)
                return &offer;
        return nullptr;
    }
    const TMainWindowOffer* result = nullptr;
    // Starting at -1 leaves offers with a negative priority reachable by name only. The strict
    // comparison lets the first of equals win: of 5, 9, 9 the second offer is taken.
    int best = -1;
    for (const TMainWindowOffer& offer : iOffers)
        if (offer.Priority > best) {
            best = offer.Priority;
            result = &offer;
        }
    return result;
}

TMainWindowClass SelectMainWindowClass(const QList<TMainWindowOffer>& iOffers, const QString& iMode)
{
    const TMainWindowOffer* offer = SelectMainWindowOffer(iOffers, iMode);
    return offer ? offer->MainWindowClass : nullptr;
}

QString DefaultRootFolder(
    const QString& iLocalRootFolder, const QString& iProgramFolder, int iMajorVersion)
{
    if (!iLocalRootFolder.isEmpty())
        return WithTrailingSlash(iLocalRootFolder);
    // A "config" folder beside the program makes the program folder the root, ahead of the common
    // data folder.
    const QString programFolder = WithTrailingSlash(iProgramFolder);
    if (QDir(programFolder + QStringLiteral("config")).exists())
        return programFolder;
    // Each major version gets its own root: with iMajorVersion 6 the path ends in "/6.x/".
    return WithTrailingSlash(GetCommonAppDataFolder()) + QString::fromUtf8(ApplicationFolderName)
        + u'/' + QString::number(iMajorVersion) + QStringLiteral(".x/");
}

QString ReadGuiLocale(const QString& iRootFolder)
{
    QFile file(WithTrailingSlash(iRootFolder) + QStringLiteral("config/GUI.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    // A byte order mark decides the encoding; without one the data is read as UTF-8.
    const auto encoding = QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    const QString text = decoder.decode(data);
    bool inGeneral = false;
    // "\r\n" comes first in the pattern, otherwise such a line end would be split in two.
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Recomputed at each section header, so keys in a section after [General] are ignored
            // again.
            inGeneral
                = line.mid(1, line.size() - 2).trimmed().compare(u"General", Qt::CaseInsensitive)
                == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGeneral || equals < 0
            || line.left(equals).trimmed().compare(u"Locale", Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(equals + 1);
        // Removes one pair of quotes: Locale="de" gives de. The size check keeps a single quote
        // character from counting as both ends.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        // The first Locale entry in the section decides, even when its value is empty.
        return value;
    }
    return {};
}

QString UpdateFeedURL(const QString& iBaseURL, int iMajor, int iMinor, int iRelease, int iBuild)
{
    if (iBaseURL.trimmed().isEmpty())
        return {};
    QString base = iBaseURL.trimmed();
    if (!base.endsWith(u'/'))
        base += u'/';
    return base
        + QStringLiteral("appcast.php?product=STROVEL&version=%1.%2.%3.%4")
              .arg(iMajor)
              .arg(iMinor)
              .arg(iRelease)
              .arg(iBuild);
}

TStartupState& StartupState()
{
    return gState;
}

TFreezeWatchdog* StartupFreezeWatchdog()
{
    // The lock covers only the reading of the pointer. RunApplication destroys the watchdog on its
    // way out, so callers must not keep the pointer beyond that.
    std::lock_guard guard(gWatchdogLock);
    return gWatchdog.get();
}

// Connects the hook points of the core to the crash reporter and the watchdog. This may happen
// before the watchdog exists, since the functions passed here check for it under the lock at each
// call.
void InstallCrashHooks()
{
    SetBugReportHook(&WriteCrashBugReport);
    TThreadNameRegistry::SetMirror(&MirrorThreadName);
    SetFreezeTimeoutHandler(&SetWatchdogTimeout);
    SetFreezeDetectionHooks({ &CallWatchdog<&TFreezeWatchdog::Pause>,
        &CallWatchdog<&TFreezeWatchdog::Resume>, &CallWatchdog<&TFreezeWatchdog::NotifyAlive> });
}

// Clears each hook that InstallCrashHooks sets; one added there needs its counterpart here.
void RemoveCrashHooks()
{
    SetFreezeTimeoutHandler({});
    SetFreezeDetectionHooks({});
    TThreadNameRegistry::SetMirror(nullptr);
    SetBugReportHook(nullptr);
}

TUpdateChecker* StartupUpdateChecker()
{
    // Null until RunApplication has set up the checker, which happens after the window was
    // created.
    return gUpdateChecker.get();
}

void RegisterReportSections(const TStartupEnvironment& iEnvironment)
{
    // The callback reads the text when it is called, so texts stored after the registration are
    // reported too.
    TCrashReporter::RegisterSection(QStringLiteral("audio"), QStringLiteral("audio"), [] {
        std::lock_guard guard(gAudioTextLock);
        return gState.AudioReportText;
    });
    // Copied so that the callback does not refer to iEnvironment, which may be gone when a report
    // is made.
    auto fileManager = iEnvironment.FileManagerReport;
    TCrashReporter::RegisterSection(QStringLiteral("filemanager"), QStringLiteral("filemanager"),
        [fileManager] { return fileManager ? fileManager() : QString(); });
}

void SetAudioReportText(const QString& iText)
{
    std::lock_guard guard(gAudioTextLock);
    gState.AudioReportText = iText;
}

int RunApplication(const QStringList& iArguments, const TStartupEnvironment& iEnvironment)
{
    auto localSetting = [&](const QString& iKey, const QString& iDefault) {
        return iEnvironment.LocalSetting ? iEnvironment.LocalSetting(iKey, iDefault) : iDefault;
    };

    // Translation catalogues.
    const QString localeFolder
        = WithTrailingSlash(localSetting(QStringLiteral("LocaleFolder"), {}));
    if (!localeFolder.isEmpty() && iEnvironment.BindLocaleFolder)
        iEnvironment.BindLocaleFolder(localeFolder);

    // The start-up state.
    gState = TStartupState {};
    // The setting is stored before the arguments are parsed, so that "-mode" replaces it.
    gState.RunMode = localSetting(QStringLiteral("RunMode"), {});
    ParseCommandLine(iArguments, gState);
    if (gState.SleepSeconds > 0) {
        const std::chrono::seconds delay(gState.SleepSeconds);
        if (iEnvironment.Sleep)
            iEnvironment.Sleep(delay);
        else
            std::this_thread::sleep_for(delay);
    }

    // Root and config folders.
    if (gState.RootFolder.isEmpty()) {
        int major, minor, release, build;
        QString beta;
        GetProgramVersion(major, minor, release, build, beta);
        gState.RootFolder = DefaultRootFolder(localSetting(QStringLiteral("RootFolder"), {}),
            iEnvironment.ProgramFolder.isEmpty() ? GetProgramFolder() : iEnvironment.ProgramFolder,
            major);
    }
    gState.RootFolder = WithTrailingSlash(gState.RootFolder);
    // mkpath also succeeds when the folder already exists, so only a real failure ends the start
    // here.
    if (!QDir().mkpath(gState.RootFolder)) {
        ShowMessage(iEnvironment,
            QStringLiteral("Fatal: Unable to create root folder %1").arg(gState.RootFolder));
        return ExitStartupFailed;
    }
    if (!QDir().mkpath(gState.RootFolder + QStringLiteral("config"))) {
        ShowMessage(iEnvironment,
            QStringLiteral("Fatal: Unable to create config folder %1")
                .arg(gState.RootFolder + QStringLiteral("config")));
        return ExitStartupFailed;
    }

    // Language.
    const QString language
        = localSetting(QStringLiteral("Locale"), ReadGuiLocale(gState.RootFolder));
    // The language can be set only once the root folder is known, because GUI.ini lies below it.
    // The run mode messages further down are translated and need it set by then.
    if (!language.isEmpty() && iEnvironment.SwitchLanguage)
        iEnvironment.SwitchLanguage(language);
    // The application name names the folders Qt finds for the program (caches, data).
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(QString::fromUtf8(ApplicationFolderName));
    // Comes before the window is created, because the window's constructor already initializes the
    // instance on this root folder.
    if (iEnvironment.OfferConfigImport)
        iEnvironment.OfferConfigImport(gState.RootFolder);

    // The run mode.
    const QList<TMainWindowOffer> offers = iEnvironment.Offers
        ? iEnvironment.Offers->MainWindowOffers()
        : QList<TMainWindowOffer> {};
    const TMainWindowOffer* offer = SelectMainWindowOffer(offers, gState.RunMode);
    const TMainWindowClass windowClass = offer ? offer->MainWindowClass : nullptr;
    // Covers both an unmatched mode and an offer that carries no class.
    if (!windowClass) {
        ShowMessage(iEnvironment,
            _("Mode \"%1\" is not available in this version or edition.").arg(gState.RunMode));
        return ExitRunModeNotAvailable;
    }
    // offer cannot be null from here on: windowClass would be null too, and the branch above would
    // have returned.
    if (!windowClass->Create) {
        ShowMessage(iEnvironment,
            _("The run mode \"%1\" is not built yet: this version has no window for it.")
                .arg(offer->Identifier));
        return ExitRunModeNotAvailable;
    }
    // An exception from the window's constructor leaves this function before the crash reporter,
    // hooks and watchdog are set up.
    std::unique_ptr<TBaseMainWindow> window = windowClass->Create(windowClass,
        TMainWindowArguments {
            gState.RootFolder, gState.InstanceName, gState.IconText, gState.RunMode });

    // Needs the window's instance, and runs before SetUpCrashReporter registers the section, so
    // that the text is there from the start.
    RefreshAudioReportSection(window->Instance());
    const std::chrono::milliseconds freezeTimeout = ReadFreezeTimeout(iEnvironment);
    SetUpCrashReporter(iEnvironment, gState, freezeTimeout);
    InstallCrashHooks();
    SetUpUpdateChecker(iEnvironment);
    // The watchdog runs also with the check switched off, so that FREEZETIMEOUT can
    // switch it on later.
    TFreezeWatchdog::TPoster poster = iEnvironment.FreezePoster;
    // The Qt main loop serves as poster only if the crash reporter is to be installed and an
    // application object exists. With no poster at all there is no watchdog, and the hooks do
    // nothing.
    if (!poster && iEnvironment.InstallCrashReporter && QCoreApplication::instance())
        poster = TFreezeWatchdog::QtMainLoopPoster();
    if (poster) {
        std::lock_guard guard(gWatchdogLock);
        gWatchdog = std::make_unique<TFreezeWatchdog>(std::move(poster), freezeTimeout);
    }

    // On every way out: the watchdog stops before the window is freed.
    struct TStopWatchdog {
        ~TStopWatchdog()
        {
            // The watchdog is moved out under the lock but destroyed after its release, so threads
            // calling a hook do not wait for the destructor.
            std::unique_ptr<TFreezeWatchdog> watchdog;
            {
                std::lock_guard guard(gWatchdogLock);
                watchdog = std::move(gWatchdog);
            }
        }
    } stopWatchdog;
    // Locals are destroyed in reverse order, so stopWatchdog has to stay declared after window for
    // the watchdog to go first.
    return window->Run(gState.FilesToOpen);
}
