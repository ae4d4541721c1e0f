// The program-wide settings pages of the configuration program for the screenshot
// program, each on the program's instance with values written for the shot.

#include "gui/config/AudioEditorConfigPageForm.h"
#include "gui/config/FeaturesConfigPageForm.h"
#include "gui/config/HookConfigPageForm.h"
#include "gui/config/ModulesConfigPageForm.h"
#include "gui/config/OptionsConfigPageForm.h"
#include "gui/config/PasswordsConfigPageForm.h"
#include "gui/config/SettingsConfigPageForm.h"

#include "../GuiFixture.h"

#include "gui/framework/CoreGUIModuleIntf.h"

#include "app/ModuleList.h"

#include "playlist/PlaylistIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

namespace {

template <class T> QWidget* MakeSettingsPage(const Ref<IInstanceData>& iInstance, int iHeight)
{
    auto* page = TBaseConfigPageForm::New<T>(nullptr, false, iInstance);
    page->resize(560, iHeight);
    return page;
}

// The settings page's instance: a running instance's fade and end-monitor times and no
// recycle bin; it goes with the page it is parented to.
class TSettingsShotHost : public QObject {
public:
    explicit TSettingsShotHost(const Ref<IInstanceData>& iProgram)
    {
        fInstance.SetModules(Ref<IModuleList>(fModules.get()));
        if (const Ref<IModule> gui = iProgram->GetModules()->Find(ICoreGUIModule::IID, false))
            fModules->Add(gui);
    }
    ~TSettingsShotHost() override
    {
        fModules->Clear();
        fInstance.SetModules({});
    }
    class TInstance : public TGuiInstance {
    public:
        double GetDefaultFadeDuration() override { return 2.5; }
        double GetEndMonDuration() override { return 10; }
        Ref<IRecycleBinPlaylist> GetRecycleBin() override { return {}; }
    };
    TInstance fInstance;
    Ref<TModuleList> fModules { new TModuleList };
};

} // namespace

QWidget* MakeOptionsPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TOptionsConfigPageForm>(iInstance, 460);
}

QWidget* MakeFeaturesPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TFeaturesConfigPageForm>(iInstance, 360);
}

QWidget* MakeSettingsPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TSettingsShotHost(iInstance);
    host->fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Options"),
        QStringLiteral("ExportFilenameFormat"), QStringLiteral("%artist% - %title%"));
    QWidget* page = MakeSettingsPage<TSettingsConfigPageForm>(host->fInstance.Self(), 560);
    host->setParent(page);
    return page;
}

QWidget* MakeModulesPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TModulesConfigPageForm>(iInstance, 260);
}

QWidget* MakeHooksPageShot(const Ref<IInstanceData>& iInstance)
{
    iInstance->GetConfig()->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Repository"),
        QStringLiteral("HookOpener"), QStringLiteral("/srv/audio/hooks/opener.wav"));
    return MakeSettingsPage<THookConfigPageForm>(iInstance, 360);
}

QWidget* MakeAudioEditorPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TAudioEditorConfigPageForm>(iInstance, 200);
}

QWidget* MakePasswordsPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TPasswordsConfigPageForm>(iInstance, 280);
}
