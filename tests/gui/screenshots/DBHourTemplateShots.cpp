// The hour template editor on a full afternoon hour of a SQLite library made for the shots
// (a gap before the half-hour news shows its underrun row), and the dialog of every kind of
// position the palette offers, each on the page that tells most about it.

#include "DBShotLibrary.h"
#include "ShotFactoryScope.h"

#include "gui/database/dialogs/BaseMusicDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/BaseSubPlaylistDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/DBAdminTemplateEditForm.h"
#include "gui/database/dialogs/DBTemplateItemConfigClasses.h"
#include "gui/database/dialogs/DummyDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/ExternalDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/RandomDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/RegionContainerDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/SpecificDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/SubPlaylistContainerDBTemplateItemConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "db/intf/FolderTreeNode.h"
#include "scheduler/model/AdvertisingDBTemplateItem.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DummyDBTemplateItem.h"
#include "scheduler/model/ExternalDBTemplateItem.h"
#include "scheduler/model/MusicDBTemplateItem.h"
#include "scheduler/model/RandomDBTemplateItem.h"
#include "scheduler/model/RegionContainerDBTemplateItem.h"
#include "scheduler/model/SpecificDBTemplateItem.h"
#include "scheduler/model/SubPlaylistDBTemplateItem.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QTabWidget>

#include <memory>

namespace {

// The library behind the shots of this file. It keeps the IDs the database gave to its folders and
// items, since a position refers to both by ID and not by name.
struct TTemplateShotLibrary : TShotMusicLibrary {
    QString Rock, Pop, Jingles, News, Bulletin, Sweeper;
    // Owns the folder tree. ShotEditData hands out a bare pointer to it, which stays valid because
    // the library is a static object.
    std::unique_ptr<TDBFolderTreeNode> Folders;

    TTemplateShotLibrary()
    {
        RegisterTemplateItemClasses(Ref<IFactory>(&Instance->Factory()));
        RegisterDBTemplateItemConfigClasses(Instance->Factory());
        // The kinds a user adds by hand, as the core module files them.
        Instance->Factory().RegisterClass(IAddablePlaylistItem::IID,
            TInstanceObject::CreateAdapter(TDummyPlaylistItem::ClassInfo()), 0);
        // Folders come first because Add files an item under a folder ID, and the tree is built
        // last so that it holds all four.
        Rock = Access->CreateFolder(QStringLiteral("Rock"), QString());
        Pop = Access->CreateFolder(QStringLiteral("Pop"), QString());
        Jingles = Access->CreateFolder(QStringLiteral("Jingles"), QString());
        News = Access->CreateFolder(QStringLiteral("News"), QString());
        Bulletin = Add(QStringLiteral("News bulletin"), 180, News);
        Sweeper = Add(QStringLiteral("Station sweeper"), 8, Jingles);
        // The blocks are stored for station "1", the same station that ShotEditData and the
        // template editor are given. With another number here the advertising positions would have
        // no names to look up.
        Access->SetStationConfigValue(QStringLiteral("1"), QStringLiteral("AdvertisingConfig"),
            QStringLiteral("{\"Blocks\":[{\"Name\":\"Top of the hour\"},"
                           "{\"Name\":\"Quarter past\"},{\"Name\":\"Half past\"}]}"));
        Folders = BuildFolderTree(Access->GetFolders(QString()), true);
    }
    // Files a new item in the folder and returns the ID under which the database stored it.
    // Positions and openers are given this ID later.
    QString Add(const QString& iTitle, double iDuration, const QString& iFolder)
    {
        // The factory picks the item's class from the "Class" entry of the record. "File" is what
        // makes AsFile() usable below without a check.
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        const Ref<IPlaylistItem> item
            = Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
        item->AsFile()->SetFilename(Folder.File(iTitle + QStringLiteral(".mp3")));
        item->SetTitle(iTitle);
        item->SetDuration(iDuration);
        return Access->AddPlaylistItem(item, iFolder);
    }
};

// Built at the first shot that needs it and then shared, so folder and item IDs are the same in
// all shots of one run.
TTemplateShotLibrary& TemplateLibrary()
{
    static TTemplateShotLibrary sLibrary;
    return sLibrary;
}

// Makes a position of the given class and returns it by its common interface. The returned
// reference is taken before the local one ends, so the object is never without an owner.
template <class T> Ref<IDBTemplateItem> NewPosition(const Ref<IInstanceData>& iInstance)
{
    const Ref<T> item(NewObject<T>(iInstance));
    return Ref<IDBTemplateItem>(static_cast<IDBTemplateItem*>(item.get()));
}

// The dialogs get the address of this data, not a copy, so it has to outlive the function that
// makes them: hence the static. Each call writes the same values again, which leaves a dialog
// opened earlier undisturbed.
TEditDBTemplateData& ShotEditData()
{
    static TEditDBTemplateData sData;
    TTemplateShotLibrary& library = TemplateLibrary();
    sData.Database = library.Access;
    sData.Station = QStringLiteral("1");
    sData.Folders = library.Folders.get();
    sData.SubPlaylists = { { QStringLiteral("Morning show"), 0 }, { QStringLiteral("Traffic"), 0 },
        { QStringLiteral("Local news"), 0 } };
    return sData;
}

// The dialog the template page opens for the position, on the page named.
QWidget* PositionShot(const Ref<IInstanceData>& iInstance, const Ref<IDBTemplateItem>& iItem,
    const char* iPage = nullptr)
{
    // The dialog classes were registered with the library's factory, while the lookup below goes
    // through iInstance. The scope is a named local so that it covers both the lookup and the
    // making of the form, up to the return.
    TTemplateShotLibrary& library = TemplateLibrary();
    TShotFactoryScope scope(iInstance, &library.Instance->Factory());
    const Ref<IInterface> object(iItem.get());
    // The adapter is found from the object itself, so no caller has to name a dialog class: the
    // class given to NewPosition decides which dialog appears.
    const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(iInstance, object);
    TBaseConfigForm* form
        = adapter->CreateEmbeddedConfigForm(nullptr, iInstance, &ShotEditData(), object);
    // The adapter makes the form for embedding in another one; here it is to look like a dialog of
    // its own.
    form->SetEmbedded(false);
    // A page name that is not found changes nothing and reports nothing: the form then stays on
    // its first choice of page. After renaming a page, check the names passed by the shot
    // functions.
    if (iPage)
        if (auto* pages = form->findChild<QTabWidget*>(QStringLiteral("pcMain")))
            if (auto* page = pages->findChild<QWidget*>(QLatin1String(iPage)))
                pages->setCurrentWidget(page);
    form->resize(520, 520);
    return form;
}

} // namespace

QWidget* MakeDBHourTemplateEditorShot(const Ref<IInstanceData>& iInstance)
{
    TTemplateShotLibrary& library = TemplateLibrary();
    TShotFactoryScope scope(iInstance, &library.Instance->Factory());
    Ref<IDBTemplate> t(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(iInstance)));
    t->SetName(QStringLiteral("Weekday afternoon"));
    // Sets the length, appends the position and gives it back for its own settings. Those are made
    // after the position was added, so they rely on the template holding this very object. The
    // order of the calls is the order of the hour.
    const auto add = [&](const Ref<IDBTemplateItem>& iItem, double iLength) {
        iItem->SetDuration(iLength);
        t->Add(Ref<IInterface>(iItem.get()));
        return iItem;
    };
    const auto top = add(NewPosition<TStartOfHourDBTemplateItem>(iInstance), 5);
    // Supports asks a position for the interface of its kind. The common interface has the length
    // and the timing, but not a title, folder or block.
    Supports<IBaseDummyDBTemplateItem>(top)->SetItemTitle(QStringLiteral("Top of the hour"));
    const auto id = add(NewPosition<TSpecificDBTemplateItem>(iInstance), 8);
    Supports<ISpecificDBTemplateItem>(id)->SetItem(library.Sweeper);
    Supports<IAdvertisingDBTemplateItem>(
        add(NewPosition<TAdvertisingDBTemplateItem>(iInstance), 120))
        ->SetBlock(1);
    const auto rock = Supports<IBaseRandomDBTemplateItem>(
        add(NewPosition<TRandomDBTemplateItem>(iInstance), 215));
    rock->SetFolder(library.Rock);
    rock->GetAttributes()->AddValue(QStringLiteral("Tempo"), QStringLiteral("Fast"));
    Supports<IMusicDBTemplateItem>(add(NewPosition<TMusicBlockDBTemplateItem>(iInstance), 480))
        ->SetBlock(2);
    const auto pop = Supports<IBaseRandomDBTemplateItem>(
        add(NewPosition<TRandomDBTemplateItem>(iInstance), 200));
    pop->SetFolder(library.Pop);
    pop->SetItemType(pitMusic);
    // With this position the lengths so far are 5 + 8 + 120 + 215 + 480 + 200 + 90 = 1118 seconds,
    // or 18:38. The news below is fixed at 30:00, which leaves 11:22 open and so gives the
    // underrun row. Longer positions above would make it shrink or vanish.
    const auto traffic = add(NewPosition<TDummyDBTemplateItem>(iInstance), 90);
    Supports<IBaseDummyDBTemplateItem>(traffic)->SetItemTitle(QStringLiteral("Traffic (live)"));
    const auto news = add(NewPosition<TSpecificDBTemplateItem>(iInstance), 180);
    Supports<ISpecificDBTemplateItem>(news)->SetItem(library.Bulletin);
    news->SetTiming(timHard);
    // Fixed times are fractions of a day, which has 1440 minutes, so 30.0 / 1440 is half an hour.
    // The 30.0 matters: 30 / 1440 in whole numbers would be 0.
    news->SetFixTime(30.0 / 1440);
    Supports<IAdvertisingDBTemplateItem>(
        add(NewPosition<TAdvertisingDBTemplateItem>(iInstance), 150))
        ->SetBlock(3);
    // The two fill positions carry lengths too: from the news at 1800 seconds, 180 + 150 + 900 +
    // 300 lead to 3330, or 55:30, still within the hour.
    add(NewPosition<TMusicFillDBTemplateItem>(iInstance), 900);
    const auto fill = Supports<IBaseRandomDBTemplateItem>(
        add(NewPosition<TRandomFillDBTemplateItem>(iInstance), 300));
    fill->SetFolder(library.Jingles);
    fill->SetInfinite(true);
    // Marks a point only, so its length is 0 and it moves no total.
    const auto end = add(NewPosition<TEndOfHourDBTemplateItem>(iInstance), 0);
    Supports<IBaseDummyDBTemplateItem>(end)->SetItemTitle(QStringLiteral("End of hour"));
    auto* form = new TDBAdminTemplateEditForm(
        nullptr, false, t, QStringLiteral("1"), library.Access, iInstance);
    form->resize(1040, 780);
    return form;
}

QWidget* MakeDBTemplateItemRandomShot(const Ref<IInstanceData>& iInstance)
{
    const auto item = NewPosition<TRandomDBTemplateItem>(iInstance);
    const auto random = Supports<IBaseRandomDBTemplateItem>(item);
    // The folder must be an ID from the same library whose tree ShotEditData passes to the dialog,
    // or the dialog could not show it as chosen.
    random->SetFolder(TemplateLibrary().Rock);
    random->SetRecursive(true);
    random->SetItemType(pitMusic);
    random->GetAttributes()->AddValue(QStringLiteral("Tempo"), QStringLiteral("Fast"));
    item->SetDuration(215);
    return PositionShot(iInstance, item, "tsFilters");
}

QWidget* MakeDBTemplateItemSettingsShot(const Ref<IInstanceData>& iInstance)
{
    const auto item = NewPosition<TSpecificDBTemplateItem>(iInstance);
    Supports<ISpecificDBTemplateItem>(item)->SetItem(TemplateLibrary().Bulletin);
    item->SetTiming(timSoft);
    // A fraction of a day again, this time negative: -5.0 / 1440 stands for minus five minutes.
    item->SetFixTime(-5.0 / 1440);
    item->SetFixTimeFrame(30);
    // The opener is an item ID like the one given to SetItem, so the sweeper has to be in the
    // library already; TemplateLibrary() sees to that on first use.
    item->SetOpener(TemplateLibrary().Sweeper);
    item->SetOptions({ tioContainerIfMany, tioPreventFloat });
    return PositionShot(iInstance, item, "tsSettings");
}

QWidget* MakeDBTemplateItemRestrictionsShot(const Ref<IInstanceData>& iInstance)
{
    const auto item = NewPosition<TDummyDBTemplateItem>(iInstance);
    // Weekdays from 6 to 9 only.
    QString hours;
    // One character an hour, day after day, 7 * 24 = 168 in all, so an hour stands at day * 24 +
    // hour. Day 1 at 6 is character 30 and gets a '1'. Both ends count: 6, 7, 8 and 9 on five days
    // make 20 ones.
    for (int day = 0; day < 7; ++day)
        for (int hour = 0; hour < 24; ++hour)
            hours += day < 5 && hour >= 6 && hour <= 9 ? u'1' : u'0';
    item->SetHourRestrictions(hours);
    return PositionShot(iInstance, item, "tsRestrictions");
}

QWidget* MakeDBTemplateItemSpecificShot(const Ref<IInstanceData>& iInstance)
{
    const auto item = NewPosition<TSpecificDBTemplateItem>(iInstance);
    Supports<ISpecificDBTemplateItem>(item)->SetItem(TemplateLibrary().Bulletin);
    item->SetDuration(180);
    // No page is named, so the dialog shows the page it opens with. The same goes for the shots
    // below.
    return PositionShot(iInstance, item);
}

QWidget* MakeDBTemplateItemExternalShot(const Ref<IInstanceData>& iInstance)
{
    // Needed in addition to the scope inside PositionShot, because the dummies below are made by
    // iInstance's factory before PositionShot is called. The inner scope ends first, then this
    // one.
    TShotFactoryScope scope(iInstance, &TemplateLibrary().Instance->Factory());
    const auto item = NewPosition<TExternalDBTemplateItem>(iInstance);
    // This is the position's own list, so what is added here shows up in the dialog without being
    // set back.
    const Ref<IPlaylist> items = Supports<IExternalDBTemplateItem>(item)->GetItems();
    for (const char* title : { "Traffic intro", "Traffic report", "Traffic outro" }) {
        const Ref<IPlaylistItem> dummy = iInstance->GetFactory()->CreateDummyPlaylistItem();
        dummy->SetTitle(QString::fromUtf8(title));
        dummy->SetDuration(30);
        items->Add(Ref<IInterface>(dummy.get()));
    }
    return PositionShot(iInstance, item);
}

QWidget* MakeDBTemplateItemDummyShot(const Ref<IInstanceData>& iInstance)
{
    // The start of the hour offers the same title and artist interface as a plain dummy, and
    // brings up the dialog for it.
    const auto item = NewPosition<TStartOfHourDBTemplateItem>(iInstance);
    const auto dummy = Supports<IBaseDummyDBTemplateItem>(item);
    dummy->SetItemTitle(QStringLiteral("Top of the hour"));
    dummy->SetItemArtist(QStringLiteral("Radio Quorvane"));
    dummy->SetItemType(pitStationID);
    item->SetDuration(5);
    return PositionShot(iInstance, item);
}

QWidget* MakeDBTemplateItemMusicShot(const Ref<IInstanceData>& iInstance)
{
    const auto item = NewPosition<TMusicBlockDBTemplateItem>(iInstance);
    Supports<IMusicDBTemplateItem>(item)->SetBlock(2);
    item->SetDuration(480);
    return PositionShot(iInstance, item);
}

QWidget* MakeDBTemplateItemRegionShot(const Ref<IInstanceData>& iInstance)
{
    const auto item = NewPosition<TRegionContainerDBTemplateItem>(iInstance);
    const auto region = Supports<IRegionContainerDBTemplateItem>(item);
    region->SetTitle(QStringLiteral("Regional news"));
    region->SetAutoFillMethod(afmFillerFadeOut);
    // The filler is an item ID of the library, not a file name.
    region->SetFiller(TemplateLibrary().Sweeper);
    return PositionShot(iInstance, item);
}

QWidget* MakeDBTemplateItemSubPlaylistShot(const Ref<IInstanceData>& iInstance)
{
    const auto item = NewPosition<TAllFromSubPlaylistDBTemplateItem>(iInstance);
    const auto sub = Supports<ISubPlaylistDBTemplateItem>(item);
    sub->SetSubPlaylist(2);
    sub->SetHourOffset(-1);
    sub->SetReset(true);
    return PositionShot(iInstance, item);
}

QWidget* MakeDBTemplateItemSubPlaylistContainerShot(const Ref<IInstanceData>& iInstance)
{
    const auto item = NewPosition<TSubPlaylistContainerDBTemplateItem>(iInstance);
    const auto sub = Supports<ISubPlaylistContainerDBTemplateItem>(item);
    sub->SetSubPlaylist(1);
    // Title and type are set on the container itself and are independent of the sub-playlist
    // chosen by number.
    sub->SetTitle(QStringLiteral("Traffic"));
    sub->SetItemType(pitTraffic);
    return PositionShot(iInstance, item);
}
