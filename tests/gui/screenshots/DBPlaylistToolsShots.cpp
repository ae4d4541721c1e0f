// The playlist page's tools in the database program's main window, from the real classes
// on a SQLite library made for the shots with three hour templates (one assigned to the
// hour shown), two music templates (one assigned) and a transition template, shown in
// menus: the Generate menu with the assigned hour template bold, the hour's submenu with
// its music templates, and the page after the hour was generated from its template and
// "Insert Advertising" put the morning break into it.

#include "DBShotLibrary.h"
#include "../database/DBTestTemplates.h"
#include "../GuiFixture.h"

#include "gui/database/DBMainForm.h"
#include "gui/database/playlists/DBPlaylistPage.h"
#include "gui/database/playlists/DBPlaylistSlots.h"
#include "gui/database/playlists/DBPlaylistToolActions.h"
#include "gui/database/playlists/DBPlaylistTools.h"

#include "app/ModuleList.h"
#include "scheduler/advertising/DBAdvertisingModule.h"
#include "scheduler/model/DBCampaign.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QTabWidget>

namespace {

struct TPlaylistToolsShotLibrary : TShotMusicLibrary {
    TPlaylistToolsShotLibrary()
    {
        RegisterTemplateItemClasses(Ref<IFactory>(&Instance->Factory()));
        Slot = TruncateToHour(Now());
        const QStringList songs
            = { AddSong(QStringLiteral("Blue Horizon"), QStringLiteral("The Tides"), 214),
                  AddSong(QStringLiteral("Harbour Song"), QStringLiteral("Nova Lane"), 187.5),
                  AddSong(QStringLiteral("Late Train"), QStringLiteral("Polar Kids"), 243),
                  AddSong(QStringLiteral("Golden Hour"), QStringLiteral("Amber Road"), 231) };
        const QString spot = AddSong(QStringLiteral("Harbour Motors"), QStringLiteral("Spot"), 30);
        PostHour(QStringLiteral("Breakfast Show"), songs);
        const QString assigned = PostHour(QStringLiteral("Morning Drive"), songs.mid(1));
        PostHour(QStringLiteral("Weekend Mix"), songs.mid(2));
        Post("music", QStringLiteral("Hot Rotation"));
        const QString blocks = Post("music", QStringLiteral("Gold Blocks"));
        Post("transitions", QStringLiteral("Smooth Segues"));
        Assign("hour", assigned);
        Assign("music", blocks);

        // One block, ten minutes into the hour.
        Access->SetStationConfigValue(QStringLiteral("1"), QStringLiteral("AdvertisingConfig"),
            QStringLiteral(R"({"Blocks":[{"Name":"Morning break","ProjectedTime":"00:10:00"}]})"));
        TDBCampaign campaign;
        campaign.Item = spot;
        campaign.Description = QStringLiteral("Spring sale");
        campaign.Stations->Add(QStringLiteral("1"));
        for (int day = 1; day <= 7; ++day)
            campaign.SetEntry(day, DateTimeToQDateTime(Slot).time().hour(), 1, true);
        Ref<IPersistentArray> list = CreatePersistentArray();
        list->Add(Ref<IPersistentStorage>(campaign.Save(false)));
        Access->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/items/%1/campaigns").arg(spot), QStringLiteral("1"), nullptr,
            Ref<IPersistentStorage>(list), nullptr);

        TDBOptions options = Connection->GetOptions();
        options.Include(dboTemplatesMenu);
        Connection->SetOptions(options);
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
    }
    // An hour template of the songs in order; its ID.
    QString PostHour(const QString& iName, const QStringList& iSongs)
    {
        return testsupport::PostSpecificHourTemplate(
            Access, Instance->Instance(), iName, iSongs, QStringLiteral("1"));
    }
    QString Post(const char* iKind, const QString& iName)
    {
        return PostNamedTestTemplate(Access, QStringLiteral("1"), iKind, iName);
    }
    void Assign(const char* iKind, const QString& iID)
    {
        AssignTestTemplateToSlot(Access, QStringLiteral("1"), iKind, Slot, iID);
    }
    TDateTime Slot = 0;
};

TPlaylistToolsShotLibrary& PlaylistToolsShotLibrary()
{
    static TPlaylistToolsShotLibrary sLibrary;
    return sLibrary;
}

// The shots' modules (the skin follows the run's mode) and the advertising module.
class TPlaylistToolsShotInstance : public TGuiInstance {
public:
    explicit TPlaylistToolsShotInstance(const Ref<IInstanceData>& iInstance)
    {
        UseFactory(&PlaylistToolsShotLibrary().Instance->Factory());
        Ref<TModuleList> modules(new TModuleList);
        const Ref<IModuleList> shared = iInstance->GetModules();
        for (std::int32_t i = 0; i < shared->GetCount(); ++i)
            modules->Add(shared->GetItem(i));
        modules->Add(Ref<IModule>(NewObject<TDBAdvertisingModule>(Self())));
        SetModules(Ref<IModuleList>(modules.get()));
    }
};

TDBMainForm* PlaylistToolsShotForm(const Ref<IInstanceData>& iInstance)
{
    static auto* sInstance = new TPlaylistToolsShotInstance(iInstance);
    auto* form = new TDBMainForm(nullptr, PlaylistToolsShotLibrary().Access, sInstance->Self());
    form->pcMain->setCurrentWidget(form->PlaylistPage());
    form->show();
    return form;
}

// The Generate menu as it opens, its template entries read from the library; a menu shot
// frees the window it belongs to.
QMenu* PlaylistToolsGenerateMenu(TDBMainForm* iForm)
{
    QMenu* menu = iForm->PlaylistPage()->ToolActions().mnuGenerate;
    QObject::connect(menu, &QObject::destroyed, iForm, &QObject::deleteLater);
    emit menu->aboutToShow();
    return menu;
}

} // namespace

QWidget* MakeDBPlaylistToolsGenerateMenuShot(const Ref<IInstanceData>& iInstance)
{
    return PlaylistToolsGenerateMenu(PlaylistToolsShotForm(iInstance));
}

QWidget* MakeDBPlaylistToolsGenerateHourShot(const Ref<IInstanceData>& iInstance)
{
    TDBMainForm* form = PlaylistToolsShotForm(iInstance);
    QMenu* generate = PlaylistToolsGenerateMenu(form);
    for (QAction* entry : generate->actions())
        if (entry->text() == QStringLiteral("Morning Drive") && entry->menu()) {
            QObject::connect(entry->menu(), &QObject::destroyed, form, &QObject::deleteLater);
            return entry->menu();
        }
    return generate;
}

QWidget* MakeDBPlaylistToolsAdvertisingShot(const Ref<IInstanceData>& iInstance)
{
    TDBMainForm* form = PlaylistToolsShotForm(iInstance);
    TDBPlaylistTools& tools = form->PlaylistPage()->ToolActions().Tools();
    QMenu* generate = PlaylistToolsGenerateMenu(form);
    QObject::disconnect(generate, &QObject::destroyed, form, nullptr);
    for (QAction* entry : generate->actions())
        if (entry->text() == QStringLiteral("Morning Drive") && entry->menu()) {
            QMenu* noMusic = entry->menu()->actions().value(0)->menu();
            if (noMusic)
                noMusic->actions().value(0)->trigger();
        }
    tools.InsertAdvertising();
    form->UpdateActions();
    form->resize(1100, 560);
    return form;
}
