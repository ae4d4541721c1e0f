// The database program's sign-in dialog, its pickers and the folder properties from their
// real classes: the sign-in offering two connections, "Select Item" with the hits of a
// search on a SQLite music library made for the shot, "Select Folder" with a deep folder
// preselected, the properties of a folder with an opener, a closer and settings of its
// own (on both pages), and the scheduling of an item filed in two folders, between two
// dates and only in the evening hours on weekdays, alone and on its page of the item
// properties dialog, beside the dialog's History page with the item's plays; and "Merge
// Playlists" on an hour both users changed, with two conflicts, one of them settled.

#include "DBShotLibrary.h"
#include "ShotFactoryScope.h"
#include "../GuiFixture.h"

#include "gui/database/MergePlaylistsForm.h"
#include "gui/database/MergePlaylistsPresenter.h"
#include "gui/database/common/DBEditPlaylistItemPageForm.h"
#include "gui/database/common/DBFolderConfigForm.h"
#include "gui/database/common/DBHistoryEditPlaylistItemPageForm.h"
#include "gui/database/common/DBItemPages.h"
#include "gui/database/common/DBItemSchedulingPresenter.h"
#include "gui/database/common/DBItemSchedulingView.h"
#include "gui/database/common/DBLoginForm.h"
#include "gui/database/common/DBLoginPresenter.h"
#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/common/DBSelectItemForm.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditPlaylistItemPages.h"

#include "app/DatabaseList.h"

#include "db/BaseSQLDBConnection.h"
#include "db/DBAccessIntf.h"
#include "db/FolderTreeNode.h"
#include "db/LocalSQLDBConnection.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/PlaylistIntf.h"
#include "playlist/merge/PlaylistMerger.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// One library for every shot of the run.
struct TShotLibrary : TShotMusicLibrary {
    TShotLibrary()
    {
        const struct {
            const char* Title;
            double Seconds;
        } songs[] = { { "Blue Horizon", 214 }, { "Blue Morning", 187.5 }, { "Into the Blue", 243 },
            { "Blue Skies Again", 199 }, { "Deep Blue", 262 }, { "Golden Hour", 231 } };
        for (const auto& song : songs) {
            const QString file
                = Folder.File(QString::fromUtf8(song.Title) + QStringLiteral(".wav"));
            QFile f(file);
            if (f.open(QIODevice::WriteOnly))
                f.write("RIFF....WAVE");
            Ref<IPersistentObject> record = CreatePersistentObject();
            record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
            Ref<IPlaylistItem> item
                = Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
            item->SetTitle(QString::fromUtf8(song.Title));
            item->SetDuration(song.Seconds);
            item->AsFile()->SetFilename(file);
            Access->AddPlaylistItem(item, QString());
        }
    }
};

TShotLibrary& Library()
{
    static TShotLibrary sLibrary;
    return sLibrary;
}

Ref<TBaseDBConnection> Connection(
    const Ref<IInstanceData>& iInstance, const QString& iCaption, bool iLogin)
{
    Ref<TLocalSQLDBConnection> connection(NewObject<TLocalSQLDBConnection>(iInstance));
    connection->SetCustomCaption(iCaption);
    connection->SetFilename(QStringLiteral("/srv/radio/%1.qvdb").arg(iCaption.toLower()));
    connection->SetAuthUser(QStringLiteral("studio"));
    connection->SetAuthPassword(QStringLiteral("secret"));
    if (iLogin)
        connection->SetOptions(TDBOptions { dboManagementLogin });
    return Ref<TBaseDBConnection>(connection.get());
}

// Item 1, filed in two folders, between two dates and only in the evening hours on
// weekdays; made once.
QString ScheduledItem()
{
    static const QString sItem = [] {
        TShotLibrary& library = Library();
        const Ref<IDBAccess>& access = library.Access;
        const QString music = access->CreateFolder(QStringLiteral("Music"), QString());
        const QString pop = access->CreateFolder(QStringLiteral("Pop"), music);
        access->CreateFolder(QStringLiteral("Eighties"), pop);
        const QString evening = access->CreateFolder(QStringLiteral("Evening"), QString());
        access->CreateFolder(QStringLiteral("News"), QString());
        const QString item = QStringLiteral("1");
        access->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/items/%1/folders").arg(item), QStringLiteral("1"), {},
            JSONToPersistentStorage(QStringLiteral(R"(["%1","%2"])").arg(pop, evening)), nullptr);
        TDBItemRestrictions restrictions;
        restrictions.HasNotBefore = true;
        restrictions.NotBefore = ISO8601ToDateTime(QStringLiteral("2027-03-01T06:00:00"), 0);
        restrictions.HasNotAfter = true;
        restrictions.NotAfter = ISO8601ToDateTime(QStringLiteral("2027-12-31T23:00:00"), 0);
        for (int day = 0; day < 5; ++day)
            for (int hour = 0; hour < 18; ++hour)
                restrictions.Hours[std::size_t(day)][std::size_t(hour)] = false;
        access->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/items/%1/restrictions").arg(item), QStringLiteral("1"), {},
            Ref<IPersistentStorage>(restrictions.Document().get()), nullptr);
        return item;
    }();
    return sItem;
}

} // namespace

QWidget* MakeDBLoginShot(const Ref<IInstanceData>& iInstance)
{
    auto* presenter
        = new TDBLoginPresenter({ Connection(iInstance, QStringLiteral("Music Library"), false),
                                    Connection(iInstance, QStringLiteral("Archive"), true) },
            dboManagementLogin);
    auto* form = new TDBLoginForm(nullptr, *presenter);
    QObject::connect(form, &QObject::destroyed, [presenter] { delete presenter; });
    return form;
}

QWidget* MakeDBSelectItemShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = new TDBSelectItemForm(nullptr, Library().Access, iInstance);
    form->edSearch->setText(QStringLiteral("blue"));
    form->Search();
    return form;
}

QWidget* MakeDBSelectFolderShot(const Ref<IInstanceData>& iInstance)
{
    static TDBFolderTreeNode sRoot(TDBFolderTreeNode::kRootID, QStringLiteral("Root"));
    if (sRoot.Subfolders().empty()) {
        TDBFolderTreeNode* music = sRoot.AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("1"), QStringLiteral("Music")));
        TDBFolderTreeNode* pop = music->AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("2"), QStringLiteral("Pop")));
        pop->AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("3"), QStringLiteral("Eighties")));
        pop->AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("4"), QStringLiteral("Nineties")));
        music->AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("5"), QStringLiteral("Rock")));
        sRoot.AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("6"), QStringLiteral("Jingles")));
        sRoot.AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("7"), QStringLiteral("News")));
    }
    return new TDBSelectFolderForm(
        nullptr, QStringLiteral("4"), sRoot, Library().Access, iInstance);
}

namespace {

// A folder with an opener and a closer, its own import and separation settings.
QWidget* FolderPropertiesShot(const Ref<IInstanceData>& iInstance, int iPage)
{
    TShotLibrary& library = Library();
    static const QString sFolder = [&] {
        const QString folder = library.Access->CreateFolder(QStringLiteral("Jingles"), QString());
        library.Access->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/folders/%1/config").arg(folder), QStringLiteral("1"), {},
            JSONToPersistentStorage(
                QStringLiteral(R"({"Opener":"1","Closer":"6","ImportSettingsOverride":"on",)"
                               R"("Import.Storage":"1","Import.StorageSubfolder":"Jingles/%Y",)"
                               R"("SchedulerSettingsOverride":"on","TrackSeparation":"12",)"
                               R"("TrackSeparationPenalty":"40","ArtistSeparation":"6",)"
                               R"("ArtistSeparationPenalty":"20","TitleSeparation":"24",)"
                               R"("TitleSeparationPenalty":"10","MaxPenalty":"500"})")),
            nullptr);
        return folder;
    }();
    // The folder's import settings are made with the library's classes.
    const TShotFactoryScope scope(iInstance, &library.Instance->Factory());
    auto* form
        = new TDBFolderConfigForm(nullptr, sFolder, QStringLiteral("1"), library.Access, iInstance);
    form->pcMain->setCurrentIndex(iPage);
    return form;
}

} // namespace

QWidget* MakeDBFolderPropertiesShot(const Ref<IInstanceData>& iInstance)
{
    return FolderPropertiesShot(iInstance, 0);
}

QWidget* MakeDBFolderSeparationsShot(const Ref<IInstanceData>& iInstance)
{
    return FolderPropertiesShot(iInstance, 1);
}

QWidget* MakeDBItemSchedulingShot(const Ref<IInstanceData>&)
{
    // The view renders a presenter that lives as long as the window.
    class TSchedulingShot : public QWidget {
    public:
        TSchedulingShot()
        {
            TShotLibrary& library = Library();
            const QString sItem = ScheduledItem();
            setWindowTitle(QStringLiteral("Scheduling"));
            fPresenter = std::make_unique<TDBItemSchedulingPresenter>(
                library.Access, sItem, QStringLiteral("1"));
            fPresenter->Load();
            auto* layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* view = new TDBItemSchedulingView(this, *fPresenter);
            view->ShowLoaded();
            layout->addWidget(view);
            resize(720, 620);
        }

    private:
        std::unique_ptr<TDBItemSchedulingPresenter> fPresenter;
    };
    return new TSchedulingShot();
}

namespace {

// The instance of the item dialog and the merge dialog: the library's factory with the
// dialog's pages, the library
// as its one database, the shot instance's modules (so the dialog follows its skin).
class TDBItemDialogShotInstance : public TGuiInstance {
public:
    explicit TDBItemDialogShotInstance(const Ref<IInstanceData>& iInstance)
    {
        TShotLibrary& library = Library();
        UseFactory(&library.Instance->Factory());
        SetModules(iInstance->GetModules());
        RegisterEditPlaylistItemPages(library.Instance->Factory());
        RegisterDBItemPages(library.Instance->Factory());
        library.Connection->ConnectSync(amCredentials, QString(), QString());
        fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Self()));
        fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(library.Connection.get())));
        const struct {
            const char* Time;
            const char* Studio;
            double Seconds;
        } plays[] = { { "2027-03-02T18:04:11", "Studio A", 231 },
            { "2027-03-03T21:17:40", "Studio B (voice tracked)", 229.5 },
            { "2027-03-05T19:42:03", "Studio A", 231 }, { "2027-03-06T23:58:20", "Night", 12 } };
        int count = 0;
        for (const auto& play : plays) {
            const QString id = QStringLiteral("shot%1").arg(++count);
            Ref<IPersistentObject> start = CreatePersistentObject();
            start->SetString(QStringLiteral("Time"), QString::fromLatin1(play.Time));
            start->SetString(QStringLiteral("Station"), QStringLiteral("1"));
            start->SetString(QStringLiteral("Studio"), QString::fromUtf8(play.Studio));
            start->SetString(QStringLiteral("Item"), ScheduledItem());
            start->SetString(QStringLiteral("PlaybackID"), id);
            start->SetNumber(QStringLiteral("Listeners"), 140 + 37 * count);
            library.Access->ProcessRequest(QStringLiteral("POST"),
                QStringLiteral("/playlistlog/start"), {}, Ref<IPersistentStorage>(start.get()),
                nullptr);
            Ref<IPersistentObject> stop = CreatePersistentObject();
            stop->SetString(QStringLiteral("Item"), ScheduledItem());
            stop->SetString(QStringLiteral("PlaybackID"), id);
            stop->SetNumber(QStringLiteral("Duration"), play.Seconds);
            stop->SetNumber(QStringLiteral("Listeners"), 150 + 41 * count);
            library.Access->ProcessRequest(QStringLiteral("POST"),
                QStringLiteral("/playlistlog/stop"), {}, Ref<IPersistentStorage>(stop.get()),
                nullptr);
        }
    }
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }

private:
    Ref<IDatabaseList> fDatabases;
};

// Made once and kept to the end of the program, as the windows made in it refer to it.
TDBItemDialogShotInstance* DBItemDialogShotInstance(const Ref<IInstanceData>& iInstance)
{
    static auto* sInstance = new TDBItemDialogShotInstance(iInstance);
    return sInstance;
}

QWidget* DBItemDialogShot(const Ref<IInstanceData>& iInstance, const char* iPage)
{
    TDBItemDialogShotInstance* sInstance = DBItemDialogShotInstance(iInstance);
    const Ref<IPlaylistItem> item = Library().Connection->CreatePlaylistItem(ScheduledItem());
    auto* form = new TEditPlaylistItemForm(
        nullptr, sInstance->Self(), item, {}, omFirst, false, false, false);
    if (QWidget* page = form->AnyPage(QString::fromLatin1(iPage)))
        form->pcMain->setCurrentWidget(page);
    form->resize(820, 640);
    return form;
}

} // namespace

QWidget* MakeDBItemDialogSchedulingShot(const Ref<IInstanceData>& iInstance)
{
    return DBItemDialogShot(iInstance, TDBEditPlaylistItemPageForm::kClassID);
}

QWidget* MakeDBItemDialogHistoryShot(const Ref<IInstanceData>& iInstance)
{
    return DBItemDialogShot(iInstance, TDBHistoryEditPlaylistItemPageForm::kClassID);
}

QWidget* MakeDBMergePlaylistsShot(const Ref<IInstanceData>& iInstance)
{
    // The dialog's preview playlist comes from the library's factory.
    TShotLibrary& library = Library();
    // "ID|Artist|Title" entries; the ID names the place.
    const auto make = [&](const QStringList& iEntries) {
        Ref<IPlaylist> playlist = library.Instance->Factory().CreatePlaylist();
        for (const QString& entry : iEntries) {
            Ref<IPersistentObject> record = CreatePersistentObject();
            record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
            Ref<IPlaylistItem> item
                = library.Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
            item->SetArtist(entry.section(u'|', 1, 1));
            item->SetTitle(entry.section(u'|', 2, 2));
            item->AsFile()->SetFilename(
                QStringLiteral("/music/%1.mp3").arg(entry.section(u'|', 0, 0)));
            playlist->GetMetadata(playlist->Add(item))
                ->SetUniqueID(QStringLiteral("{%1}").arg(entry.section(u'|', 0, 0)));
        }
        return playlist;
    };
    static Ref<TPlaylistMerger> sMerger;
    sMerger = Ref<TPlaylistMerger>(NewObject<TPlaylistMerger>(library.Instance->Instance(), 3));
    sMerger->SetPlaylist(msBase,
        make({ "a|The Skylarks|Morning Light", "b|Nova Lane|Harbour Song",
            "c|Polar Kids|Late Train", "e|Amber Road|Golden Hour" }));
    sMerger->SetPlaylist(msOurs,
        make({ "a|The Skylarks|Morning Light", "b|Nova Lane|Harbour Song (Radio Edit)",
            "e|Amber Road|Golden Hour" }));
    sMerger->SetPlaylist(msTheirs,
        make({ "a|The Skylarks|Morning Light", "b|Nova Lane|Harbour Song (Live)",
            "c|Polar Kids|Late Train (Remix)", "d|Juniper|Weather Report Jingle",
            "e|Amber Road|Golden Hour" }));
    sMerger->Diff();
    // The first conflict settled, the second still open.
    for (std::int32_t row = 0; row < sMerger->Count(); ++row)
        if (sMerger->Item(row).Conflict[icItem]) {
            sMerger->Item(row).Resolution[icItem] = crOurs;
            break;
        }
    auto* form = new TMergePlaylistsForm(
        nullptr, library.Access, DBItemDialogShotInstance(iInstance)->Self(), *sMerger);
    return form;
}
