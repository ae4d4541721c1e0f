// The settings pages of the configuration program for the screenshot program, each on
// the program's instance (or one of its own where the page needs the running instance's
// values) with values written for the shot.

#include "gui/config/AudioEditorConfigPageForm.h"
#include "gui/config/AutoCueConfigPageForm.h"
#include "gui/config/BrowserConfigPageForm.h"
#include "gui/config/CueEditorConfigPageForm.h"
#include "gui/config/DataFoldersConfigPageForm.h"
#include "gui/config/DefaultDirectoriesConfigPageForm.h"
#include "gui/config/FileImportConfigPageForm.h"
#include "gui/config/FileManagementConfigPageForm.h"
#include "gui/config/GUIConfigPageForm.h"
#include "gui/config/GlobalProgressBarConfigPageForm.h"
#include "gui/config/ItemTypeColorsConfigPageForm.h"
#include "gui/config/NormalizationConfigPageForm.h"
#include "gui/config/SystemLogConfigPageForm.h"
#include "gui/config/FeaturesConfigPageForm.h"
#include "gui/config/HookConfigPageForm.h"
#include "gui/config/ModulesConfigPageForm.h"
#include "gui/config/OptionsConfigPageForm.h"
#include "gui/config/PasswordsConfigPageForm.h"
#include "gui/config/SettingsConfigPageForm.h"

#include "../GuiFixture.h"

#include "gui/framework/CoreGUIModuleIntf.h"

#include "app/ModuleList.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

namespace {

// Builds each settings page through one helper that fixes the width at 560 and leaves the height
// to the caller. Where a page needs sample values, they are mostly written to the configuration
// before the page is created, as nothing here reloads a page afterwards. The item colours page is
// instead driven through its own methods once it exists. Most pages use the program's instance,
// and values written there stay for pages made later. MakeSettingsPageShot uses a separate
// instance, held by TSettingsShotHost, which the page then owns.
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
    // Carries over just the core GUI module from the program. If the program has none, the list
    // stays empty and the instance still gets a valid, empty list.
    explicit TSettingsShotHost(const Ref<IInstanceData>& iProgram)
    {
        fInstance.SetModules(Ref<IModuleList>(fModules.get()));
        if (const Ref<IModule> gui = iProgram->GetModules()->Find(ICoreGUIModule::IID, false))
            fModules->Add(gui);
    }
    // Empties the list and detaches it from the instance before the members go. Members are
    // destroyed in reverse order, so fModules is released first, while fInstance still exists.
    ~TSettingsShotHost() override
    {
        fModules->Clear();
        fInstance.SetModules({});
    }
    class TInstance : public TGuiInstance {
    public:
        double GetDefaultFadeDuration() override { return 2.5; }
        double GetEndMonDuration() override { return 10; }
        // An empty reference stands for having no recycle bin.
        Ref<IRecycleBinPlaylist> GetRecycleBin() override { return {}; }
    };
    // Declared before fModules and so destroyed after it. Both are complete when the constructor
    // body connects them.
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
    // The host starts without a parent, because the page that will own it needs the host's
    // instance in order to be created.
    auto* host = new TSettingsShotHost(iInstance);
    // Goes into the host's own configuration, so the program's settings are not touched by this
    // shot.
    host->fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Options"),
        QStringLiteral("ExportFilenameFormat"), QStringLiteral("%artist% - %title%"));
    QWidget* page = MakeSettingsPage<TSettingsConfigPageForm>(host->fInstance.Self(), 560);
    // From here the page deletes the host. Qt deletes children in the base class destructor, after
    // the page's own members are gone, so the instance outlives whatever in them refers to it.
    host->setParent(page);
    return page;
}

QWidget* MakeModulesPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TModulesConfigPageForm>(iInstance, 260);
}

QWidget* MakeHooksPageShot(const Ref<IInstanceData>& iInstance)
{
    // Written to the program's configuration before the page is made, and not removed afterwards.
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

QWidget* MakeFileImportPageShot(const Ref<IInstanceData>& iInstance)
{
    QWidget* page = MakeSettingsPage<TFileImportConfigPageForm>(iInstance, 600);
    // The helper has already set 560 by 600; this second call widens the page to 760 and keeps the
    // height.
    page->resize(760, 600);
    return page;
}

QWidget* MakeFileManagementPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TFileManagementConfigPageForm>(iInstance, 320);
}

QWidget* MakeAutoCuePageShot(const Ref<IInstanceData>& iInstance)
{
    // The number is stored as text, like the other values written here.
    iInstance->GetConfig()->WriteString(QStringLiteral("Quorvane"), QStringLiteral("AutoCue"),
        QStringLiteral("MaxFadeLength"), QStringLiteral("6"));
    return MakeSettingsPage<TAutoCueConfigPageForm>(iInstance, 220);
}

QWidget* MakeNormalizationPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TNormalizationConfigPageForm>(iInstance, 260);
}

QWidget* MakeDataFoldersPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TDataFoldersConfigPageForm>(iInstance, 300);
}

QWidget* MakeDefaultDirectoriesPageShot(const Ref<IInstanceData>& iInstance)
{
    // Only the OpenPlaylist folder is given a value; other entries in the section stay as they
    // were.
    iInstance->GetConfig()->WriteString(QStringLiteral("defaultdirectories"),
        QStringLiteral("DefaultDirectories"), QStringLiteral("OpenPlaylist"),
        QStringLiteral("/srv/audio/playlists"));
    return MakeSettingsPage<TDefaultDirectoriesConfigPageForm>(iInstance, 560);
}

QWidget* MakeSystemLogPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TSystemLogConfigPageForm>(iInstance, 420);
}

QWidget* MakeGUIGeneralPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TGUIConfigPageForm>(iInstance, 440);
}

QWidget* MakeItemColorsPageShot(const Ref<IInstanceData>& iInstance)
{
    // The helper returns a plain QWidget, so the cast must name the same type as the template
    // argument. It gives access to ChooseColor and PickColor.
    auto* page = static_cast<TItemTypeColorsConfigPageForm*>(
        MakeSettingsPage<TItemTypeColorsConfigPageForm>(iInstance, 420));
    TColor colors[] = { 0x80FF80, 0xFFC080, 0x4040C0, 0xC0FFFF };
    int k = 0;
    // Supplies the colour in code: each call writes the next table entry into its argument and
    // returns true. The index starts at 0, so successive calls give 0x80FF80, 0xFFC080, 0x4040C0
    // and 0xC0FFFF.
    page->ChooseColor = [&](TColor& ioColor) {
        ioColor = colors[k++ % 4];
        return true;
    };
    // The callback has to be set before this loop. There are four type numbers for four colours,
    // and they are not consecutive: 8 follows 3.
    for (int type : { 1, 2, 3, 8 })
        page->PickColor(type);
    return page;
}

QWidget* MakeCueEditorSettingsPageShot(const Ref<IInstanceData>& iInstance)
{
    // The markers form one comma-separated string under a single key, unlike the browser's
    // folders, which have a key each.
    iInstance->GetConfig()->WriteString(QStringLiteral("gui"), QStringLiteral("CueEditor"),
        QStringLiteral("FavoriteMarkers"), QStringLiteral("CueIn,Outro,FadeOut"));
    return MakeSettingsPage<TCueEditorConfigPageForm>(iInstance, 480);
}

QWidget* MakeProgressBarPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakeSettingsPage<TGlobalProgressBarConfigPageForm>(iInstance, 220);
}

QWidget* MakeBrowserPageShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IConfiguration> config = iInstance->GetConfig();
    // The keys are numbered from zero, Item0 and then Item1, so a further folder would continue
    // with Item2.
    config->WriteString(QStringLiteral("gui"), QStringLiteral("HotDirs"), QStringLiteral("Item0"),
        QStringLiteral("/srv/audio/jingles"));
    config->WriteString(QStringLiteral("gui"), QStringLiteral("HotDirs"), QStringLiteral("Item1"),
        QStringLiteral("/srv/audio/music"));
    return MakeSettingsPage<TBrowserConfigPageForm>(iInstance, 560);
}
