// The database program's main window from its real class on a SQLite library made for the
// shots: the stations "A\x", "A\y" and "z" as group and station tabs, the library page
// with the folder Music focused in the browser and its songs in the item list, sorted by
// artist; once at the window's own size and once at 1024x600; and the same window after
// a search of the whole library for "the" from its search box; and the playlist page with
// an hour of six songs, reached with Next.

#include "DBShotLibrary.h"
#include "../GuiFixture.h"

#include "gui/database/DBMainActions.h"
#include "gui/database/DBMainForm.h"
#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/library/DBLibraryPage.h"
#include "gui/database/library/DBLibrarySearchBar.h"
#include "gui/database/playlists/DBPlaylistPage.h"
#include "gui/database/playlists/DBPlaylistSlots.h"

#include "app/ModuleList.h"
#include "db/reports/DBReportsModule.h"

#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace {

struct TMainFormShotLibrary : TShotMusicLibrary {
    TMainFormShotLibrary()
    {
        for (const char* station : { "A\\y", "z" }) {
            Ref<IPersistentObject> record = CreatePersistentObject();
            record->SetString(QStringLiteral("Name"), QLatin1String(station));
            Access->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), nullptr,
                Ref<IPersistentStorage>(record), nullptr);
        }
        Ref<IPersistentObject> renamed = CreatePersistentObject();
        renamed->SetString(QStringLiteral("Name"), QStringLiteral("A\\x"));
        Access->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/stations/1"), nullptr,
            Ref<IPersistentStorage>(renamed), nullptr);
        const QString music = Access->CreateFolder(QStringLiteral("Music"), QStringLiteral("root"));
        Access->CreateFolder(QStringLiteral("Jingles"), QStringLiteral("root"));
        Access->CreateFolder(QStringLiteral("News"), QStringLiteral("root"));
        for (const TShotSong& song : kShotSongs)
            SongIDs << AddSong(QString::fromUtf8(song.Title), QString::fromUtf8(song.Artist),
                song.Seconds, Folder.File(QString::fromUtf8(song.Title) + QStringLiteral(".mp3")),
                music);
        // An access that knows the stations.
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
    }
    QStringList SongIDs;
};

TMainFormShotLibrary& MainFormShotLibrary()
{
    static TMainFormShotLibrary sLibrary;
    return sLibrary;
}

QModelIndex MainFormShotChild(
    const QAbstractItemModel& iModel, const QModelIndex& iParent, const QString& iCaption)
{
    for (int i = 0; i < iModel.rowCount(iParent); ++i)
        if (iModel.index(i, 0, iParent).data().toString() == iCaption)
            return iModel.index(i, 0, iParent);
    return {};
}

QWidget* MainFormShot(const Ref<IInstanceData>& iInstance, const QSize& iSize)
{
    // With the reports module.
    static auto* sInstance = new TDBShotInstance(
        iInstance, MainFormShotLibrary(), { [](const Ref<IInstanceData>& iOwner) {
            return Ref<IModule>(NewObject<TDBReportsModule>(iOwner));
        } });
    auto* form = new TDBMainForm(nullptr, MainFormShotLibrary().Access, sInstance->Self());
    TDBBrowserTreeView& tree = *form->LibraryPage()->Browser();
    const QAbstractItemModel& model = *tree.model();
    const QModelIndex root = model.index(0, 0);
    tree.expand(root);
    const QModelIndex folders = MainFormShotChild(model, root, QStringLiteral("Folders"));
    tree.expand(folders);
    tree.setCurrentIndex(MainFormShotChild(model, folders, QStringLiteral("Music")));
    form->LibraryPage()->ItemList()->HeaderClicked(3);
    // Shown first: the first show restores the placement the last shot's window left.
    form->show();
    if (iSize.isValid())
        form->resize(iSize);
    return form;
}

} // namespace

QWidget* MakeDBMainFormShot(const Ref<IInstanceData>& iInstance)
{
    return MainFormShot(iInstance, {});
}

QWidget* MakeDBMainFormSmallShot(const Ref<IInstanceData>& iInstance)
{
    return MainFormShot(iInstance, QSize(1024, 600));
}

QWidget* MakeDBMainFormSearchShot(const Ref<IInstanceData>& iInstance)
{
    QWidget* shown = MainFormShot(iInstance, {});
    auto* form = static_cast<TDBMainForm*>(shown);
    QLineEdit* box = form->LibraryPage()->LibrarySearchBar()->edSearch;
    box->setFocus();
    box->insert(QStringLiteral("the"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    return shown;
}

QWidget* MakeDBMainFormPlaylistShot(const Ref<IInstanceData>& iInstance)
{
    QWidget* shown = MainFormShot(iInstance, {});
    auto* form = static_cast<TDBMainForm*>(shown);
    TDBPlaylistPage* page = form->PlaylistPage();
    const Ref<IDBAccess>& access = MainFormShotLibrary().Access;
    const Ref<IPlaylist> hour = MainFormShotLibrary().Instance->Factory().CreatePlaylist();
    for (const QString& id : MainFormShotLibrary().SongIDs.mid(0, 6))
        hour->Add(access->CreatePlaylistItem(id, false));
    access->SavePlaylist(form->CurrentStation(), page->Slots().Slot() + 1.0 / 24, 0, hour);
    form->pcMain->setCurrentWidget(page);
    form->Actions().Action(TDBMainActionRules::maPlaylistNext)->trigger();
    return shown;
}
