// The program block of Quorvane: registers the feature modules in their fixed order,
// answers "--help", makes the application object the chosen run mode needs (a
// QApplication for a mode that shows windows, and for a headless one that shows its window
// when there is a display; a QCoreApplication for the headless ones and for a mode that is
// not built), and hands over to the start-up routine, which runs
// the run mode through its composition root.

#include "Version.h"

#include "runmodes/ConfigImportOffer.h"
#include "runmodes/DisplayCheck.h"
#include "runmodes/GuardedApplication.h"
#include "runmodes/GuardedCoreApplication.h"
#include "runmodes/ProgramModules.h"
#include "runmodes/RunMode.h"
#include "runmodes/RunModeOffers.h"
#include "runmodes/Usage.h"

#include "audio/FileManager.h"
#include "audio/FileManagerCache.h"

#include "app/IniFileConfiguration.h"
#include "app/ModuleList.h"
#include "app/startup/Startup.h"
#include "core/LocalSettings.h"
#include "core/SystemRoutines.h"
#include "platform/i18n/Gettext.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    int major = 0, minor = 0, release = 0, build = 0;
    GetExeVersion(QStringLiteral(QUORVANE_VERSION), major, minor, release, build);
    SetProgramVersion(major, minor, release, QuorvaneBuildNumber);
    SetProgramBuildDate(QString::fromLatin1(QuorvaneBuildDate));

    RegisterProgramModules();
    Ref<TModuleList> modules(new TModuleList);
    const TRunModeOffers offers(modules.get());

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (AsksForUsage(arguments)) {
        std::fputs(UsageText(offers.MainWindowOffers()).toLocal8Bit().constData(), stdout);
        return 0;
    }

    const TRunMode* runMode = SelectRunMode(offers.MainWindowOffers(), arguments,
        ExpandLocalSettingsValue(QStringLiteral("RunMode"), {}));
    std::unique_ptr<QCoreApplication> application;
    const bool windowWithDisplay = runMode && runMode->WindowedWithDisplay && runMode->Built()
        && MissingDisplayMessage().isEmpty();
    if ((runMode && runMode->Windowed && runMode->Built()) || windowWithDisplay) {
        const QString missing = MissingDisplayMessage();
        if (!missing.isEmpty()) {
            std::fputs((missing + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
            return 1;
        }
        // The web engine of the web browser screen object shares its drawing contexts
        // with the windows; that must be asked for before the application is made.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        application = std::make_unique<TGuardedApplication>(argc, argv);
    } else {
        application = std::make_unique<TGuardedCoreApplication>(argc, argv);
    }

    // The configuration store of the root folder that start-up settles on; made on the
    // first setting start-up reads.
    Ref<TIniFileConfiguration> config;
    auto store = [&config]() -> TIniFileConfiguration& {
        if (!config)
            config = TIniFileConfiguration::Create(
                StartupState().RootFolder + QStringLiteral("config"));
        return *config;
    };

    TStartupEnvironment environment;
    environment.LocalSetting = [](const QString& iKey, const QString& iDefault) {
        return ExpandLocalSettingsValue(iKey, iDefault);
    };
    environment.ReadConfig = [&store](const QString& iCategory, const QString& iSection,
                                 const QString& iKey, const QString& iDefault) {
        return store().ReadString(iCategory, iSection, iKey, iDefault);
    };
    environment.WriteConfig
        = [&store](const QString& iCategory, const QString& iSection, const QString& iKey,
              const QString& iValue) { store().WriteString(iCategory, iSection, iKey, iValue); };
    environment.DeleteConfig
        = [&store](const QString& iCategory, const QString& iSection, const QString& iKey) {
              store().DeleteKey(iCategory, iSection, iKey);
          };
    environment.BindLocaleFolder = [](const QString& iFolder) { i18n::BindLocaleFolder(iFolder); };
    environment.SwitchLanguage = [](const QString& iLanguage) { i18n::SwitchLanguage(iLanguage); };
    environment.OfferConfigImport
        = [](const QString& iRootFolder) { OfferConfigImport(iRootFolder); };
    environment.FileManagerReport = [] { return TFileManager::Cache().Report(); };
    environment.Offers = &offers;

    return RunApplication(application->arguments(), environment);
}
