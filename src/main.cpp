// The program block of Quorvane: registers the feature modules in their fixed order and
// hands over to the start-up routine, which picks the run mode.

#include "Version.h"

#include "gui/tools/MixdownModule.h"

#include "playout/modules/CoreModule.h"
#include "playout/PlayoutModule.h"

#include "encoder/EncoderModule.h"

#include "audio/BassAudioModule.h"
#include "audio/SilenceDetectorModule.h"

#include "app/IniFileConfiguration.h"
#include "app/ModuleList.h"
#include "app/ModuleRegistry.h"
#include "app/startup/Startup.h"
#include "core/LocalSettings.h"
#include "core/SystemRoutines.h"
#include "platform/i18n/Gettext.h"

#include <QCoreApplication>

namespace {

// The modules in the order the program registers them. A module joins this list when its
// subsystem is built: core, audio engine, external DSP, silence detector, mixdown,
// encoder, database lite, database pro, MIDI, miscellaneous databases, core remotes,
// layout and skin, core GUI, aircheck recorder, scripting, playout, database client,
// database server, database importer, database advertising, database reports, voice
// tracking, voice-tracking cartwall, cartwall, the consoles, playlist import filters.
void RegisterModules()
{
    RegisterModule(&TCoreModule::ClassInfo());
    RegisterModule(&TBassAudioModule::ClassInfo());
    RegisterModule(&TSilenceDetectorModule::ClassInfo());
    RegisterModule(&TMixdownModule::ClassInfo());
    RegisterModule(&TEncoderModule::ClassInfo());
    RegisterModule(&TPlayoutModule::ClassInfo());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);

    int major = 0, minor = 0, release = 0, build = 0;
    GetExeVersion(QStringLiteral(QUORVANE_VERSION), major, minor, release, build);
    SetProgramVersion(major, minor, release, build);

    RegisterModules();
    Ref<TModuleList> modules(new TModuleList);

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
    environment.Offers = modules.get();

    return RunApplication(application.arguments(), environment);
}
