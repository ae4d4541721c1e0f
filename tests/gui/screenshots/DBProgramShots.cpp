// The database program's sign-in dialog, its pickers, the folder properties, the item
// pages, the merge dialog, the reports, the advertising and the administration dialogs from
// their real classes: the sign-in offering two connections, "Select Item" with the hits of
// a search on a SQLite music library made for the shot, "Select Folder" with a deep folder
// preselected, the properties of a folder with an opener, a closer and settings of its own
// (on both pages), the scheduling of an item filed in two folders, between two dates and
// only in the evening hours on weekdays, alone and on its page of the item properties
// dialog, beside the dialog's History page with the item's plays; "Merge Playlists" on an
// hour both users changed, with two conflicts, one of them settled; the reports page with
// the on-air log of a month of plays of that library, "Select Playlist" with a week of
// stored hours, the advertising settings of six blocks and a campaign's weekly booking, the
// SQL console with the rows of a query and "Clone Database" aimed at a file with the
// history limited.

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
#include "gui/database/common/DBSelectPlaylistForm.h"
#include "gui/database/dialogs/DBReportsForm.h"
#include "gui/database/dialogs/DBAdvertisingSettingsForm.h"
#include "gui/database/dialogs/DBEditCampaignForm.h"

#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"
#include "gui/database/dialogs/DBAdminDumpForm.h"
#include "gui/database/dialogs/SimpleSQLConsoleForm.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditPlaylistItemPages.h"

#include "app/DatabaseList.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/FolderTreeNode.h"
#include "db/LocalSQLDBConnection.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/DateTimeRoutines.h"
#include "playlist/merge/PlaylistMerger.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

// One library for every shot of the run.
struct TProgramShotLibrary : TShotMusicLibrary {
    // Fills the library with six songs and records their IDs in order of adding. Five titles
    // contain "Blue", which the item search and the SQL console query rely on; a changed title
    // changes both pictures.
    TProgramShotLibrary()
    {
        const struct {
            const char* Title;
            const char* Artist;
            double Seconds;
        } songs[] = { { "Blue Horizon", "The Tides", 214 }, { "Blue Morning", "Ana Ruiz", 187.5 },
            { "Into the Blue", "Northern Lights", 243 }, { "Blue Skies Again", "The Tides", 199 },
            { "Deep Blue", "Kalle & Friends", 262 }, { "Golden Hour", "Ana Ruiz", 231 } };
        for (const auto& song : songs) {
            const QString id = AddSong(
                QString::fromUtf8(song.Title), QString::fromUtf8(song.Artist), song.Seconds);
            Songs << id;
            if (FirstItem.isEmpty())
                FirstItem = id;
        }
    }
    // Song IDs in order of adding. The play log and the stored playlists pick from them with an
    // index modulo the size, so the list must not be empty.
    QStringList Songs;
    // ID of the song added first, "Blue Horizon"; it serves as the opener of an advertising block
    // and as the spot of the campaign.
    QString FirstItem;
};

// A month of plays: a song every 40 minutes of the mornings of March 2026, in the two
// studios, logged as the studios log them.
void LogShotMonth(TProgramShotLibrary& ioLibrary)
{
    // Starts and stops are collected in two parallel arrays and sent as two requests. The 31 days
    // of six slots give 186 plays, and a stop finds its start through the shared PlaybackID.
    Ref<IPersistentArray> starts = CreatePersistentArray();
    Ref<IPersistentArray> stops = CreatePersistentArray();
    int play = 0;
    for (int day = 1; day <= 31; ++day)
        for (int slot = 0; slot < 6; ++slot) {
            // Six slots over six songs play each song once a day, with the order shifted by one
            // from day to day: day 1 begins with index 1, day 2 with index 2.
            const QString item = ioLibrary.Songs[(day + slot) % ioLibrary.Songs.size()];
            const QString id = QStringLiteral("shot%1").arg(++play);
            Ref<IPersistentObject> start = starts->AddObject();
            // The integer arithmetic runs from left to right and yields steps of 40 minutes: slots
            // 0 to 5 start at 6:00, 6:40, 7:20, 8:00, 8:40 and 9:20. For slot 4, 4 * 2 / 3 is 2,
            // so the hour is 8, and 160 % 60 is 40. Writing it as 2 / 3 * slot would give 0
            // throughout.
            start->SetString(QStringLiteral("Time"),
                DateTimeToISO8601(EncodeDateTime(2026, 3, day, 6 + slot * 2 / 3, slot * 40 % 60)));
            start->SetString(QStringLiteral("Station"), ioLibrary.Access->GetDefaultStation());
            start->SetString(QStringLiteral("Studio"),
                slot < 3 ? QStringLiteral("Studio A") : QStringLiteral("Studio B"));
            start->SetString(QStringLiteral("Item"), item);
            start->SetString(QStringLiteral("PlaybackID"), id);
            // Fixed arithmetic in place of random numbers keeps the picture the same from run to
            // run. Values lie between 120 and 209; day 1, slot 0 gives 157.
            start->SetNumber(QStringLiteral("Listeners"), 120 + (day * 37 + slot * 11) % 90);
            Ref<IPersistentObject> stop = stops->AddObject();
            stop->SetString(QStringLiteral("Item"), item);
            stop->SetString(QStringLiteral("PlaybackID"), id);
            // Durations spread in the same way over 150 to 239 seconds, without regard to the
            // length of the song; day 1, slot 0 gives 163.
            stop->SetNumber(QStringLiteral("Duration"), 150 + (day * 13 + slot * 29) % 90);
            stop->SetNumber(QStringLiteral("Listeners"), 110 + (day * 41 + slot * 7) % 90);
        }
    // The starts go first, so that the plays are there when the stops refer to them by PlaybackID.
    ioLibrary.Access->ProcessRequest(
        QStringLiteral("POST"), QStringLiteral("/playlistlog/start"), {}, starts, nullptr);
    ioLibrary.Access->ProcessRequest(
        QStringLiteral("POST"), QStringLiteral("/playlistlog/stop"), {}, stops, nullptr);
}

// The shots share this one object, so whatever one of them stores in it stays for the next. That
// is why the folders, log entries and playlists below are made behind function-local statics.
TProgramShotLibrary& ProgramLibrary()
{
    static TProgramShotLibrary sLibrary;
    return sLibrary;
}

// Prepares a connection entry for the sign-in dialog without opening it; the file path is just
// text derived from the caption.
Ref<TBaseDBConnection> Connection(
    const Ref<IInstanceData>& iInstance, const QString& iCaption, bool iLogin)
{
    Ref<TLocalSQLDBConnection> connection(NewObject<TLocalSQLDBConnection>(iInstance));
    connection->SetCustomCaption(iCaption);
    // The caption is lowercased but keeps its spaces: "Music Library" becomes "/srv/radio/music
    // library.qvdb".
    connection->SetFilename(QStringLiteral("/srv/radio/%1.qvdb").arg(iCaption.toLower()));
    connection->SetAuthUser(QStringLiteral("studio"));
    connection->SetAuthPassword(QStringLiteral("secret"));
    // The given set holds this single option and is passed as a whole. Without iLogin the
    // connection keeps the options it was created with.
    if (iLogin)
        connection->SetOptions(TDBOptions { dboManagementLogin });
    return Ref<TBaseDBConnection>(connection.get());
}

// Item 1, filed in two folders, between two dates and only in the evening hours on
// weekdays; made once.
QString ScheduledItem()
{
    // The lambda runs on the first call and its result is kept. Running it again would create the
    // folders a second time.
    static const QString sItem = [] {
        TProgramShotLibrary& library = ProgramLibrary();
        const Ref<IDBAccess>& access = library.Access;
        // Each CreateFolder call returns the new ID, which the next one takes as its parent; an
        // empty parent puts the folder at the top. The result is Music > Pop > Eighties, with
        // Evening and News beside Music.
        const QString music = access->CreateFolder(QStringLiteral("Music"), QString());
        const QString pop = access->CreateFolder(QStringLiteral("Pop"), music);
        access->CreateFolder(QStringLiteral("Eighties"), pop);
        const QString evening = access->CreateFolder(QStringLiteral("Evening"), QString());
        access->CreateFolder(QStringLiteral("News"), QString());
        const QString item = QStringLiteral("1");
        // The body is a JSON array of the two folder IDs, so the item is filed in Pop and Evening
        // with one request.
        access->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/items/%1/folders").arg(item), QStringLiteral("1"), {},
            JSONToPersistentStorage(QStringLiteral(R"(["%1","%2"])").arg(pop, evening)), nullptr);
        // Each date has a flag of its own next to it, and both are set together so that the limit
        // counts as present.
        TDBItemRestrictions restrictions;
        restrictions.HasNotBefore = true;
        restrictions.NotBefore = ISO8601ToDateTime(QStringLiteral("2027-03-01T06:00:00"), 0);
        restrictions.HasNotAfter = true;
        restrictions.NotAfter = ISO8601ToDateTime(QStringLiteral("2027-12-31T23:00:00"), 0);
        // Days count from 0 here, so 0 to 4 are the weekdays. Hours 0 to 17 are switched off on
        // them, 90 cells in all, leaving 18 to 23; days 5 and 6 keep their defaults.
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
    // The form takes the presenter by reference, so the presenter has to be on the heap to outlive
    // this method.
    auto* presenter
        = new TDBLoginPresenter({ Connection(iInstance, QStringLiteral("Music Library"), false),
                                    Connection(iInstance, QStringLiteral("Archive"), true) },
            dboManagementLogin);
    auto* form = new TDBLoginForm(nullptr, *presenter);
    // Qt emits destroyed from the QObject destructor, after the form's own destructor has run, so
    // the presenter is still there while the form is being torn down.
    QObject::connect(form, &QObject::destroyed, [presenter] { delete presenter; });
    return form;
}

QWidget* MakeDBSelectItemShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = new TDBSelectItemForm(nullptr, ProgramLibrary().Access, iInstance);
    // The text must be in place before Search is called, as that call takes no argument. Five of
    // the six song titles contain the word.
    form->edSearch->setText(QStringLiteral("blue"));
    form->Search();
    return form;
}

QWidget* MakeDBSelectFolderShot(const Ref<IInstanceData>& iInstance)
{
    // The form refers to this tree, so it is static and outlives the window. Its IDs belong to the
    // tree itself and are not taken from folders of the library.
    static TDBFolderTreeNode sRoot(TDBFolderTreeNode::kRootID, QStringLiteral("Root"));
    // A second call finds the tree filled and skips the building, which would otherwise append the
    // same folders again.
    if (sRoot.Subfolders().empty()) {
        // The parent takes ownership through the unique_ptr; the raw pointer that comes back
        // serves to add the next level below.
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
    // ID 4 is Nineties, two levels down under Music and Pop, so the dialog has to show a nested
    // folder as its selection.
    return new TDBSelectFolderForm(
        nullptr, QStringLiteral("4"), sRoot, ProgramLibrary().Access, iInstance);
}

namespace {

// A folder with an opener and a closer, its own import and separation settings.
QWidget* FolderPropertiesShot(const Ref<IInstanceData>& iInstance, int iPage)
{
    // Serves both pages of the folder properties, which differ in iPage alone.
    TProgramShotLibrary& library = ProgramLibrary();
    // Made on the first call and shared by both pages, so the library gets a single folder of this
    // kind. Capturing by reference is fine because the lambda runs at once.
    static const QString sFolder = [&] {
        const QString folder = library.Access->CreateFolder(QStringLiteral("Jingles"), QString());
        // The settings are stored before the form is built, since the form receives just the
        // folder's ID and the library to read from.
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
    // The factory scope above is still in force during construction and ends when this method
    // returns.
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

// The instance parameter stays unnamed because nothing here uses it; it is kept so that the
// signature matches the other shot methods.
QWidget* MakeDBItemSchedulingShot(const Ref<IInstanceData>&)
{
    // The view renders a presenter that lives as long as the window.
    class TSchedulingShot : public QWidget {
    public:
        TSchedulingShot()
        {
            TProgramShotLibrary& library = ProgramLibrary();
            const QString sItem = ScheduledItem();
            setWindowTitle(QStringLiteral("Scheduling"));
            fPresenter = std::make_unique<TDBItemSchedulingPresenter>(
                library.Access, sItem, QStringLiteral("1"));
            // Load fills the presenter before the view is made, and ShowLoaded then displays what
            // was loaded. Swapping the two would show the view without the item's data.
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

QWidget* MakeDBReportsShot(const Ref<IInstanceData>& iInstance)
{
    // The static initializer serves as a run-once guard: the month is logged on the first call,
    // and a repeated shot does not double the plays in the report.
    static const bool sLogged = [] {
        LogShotMonth(ProgramLibrary());
        return true;
    }();
    (void)sLogged;
    TProgramShotLibrary& library = ProgramLibrary();
    auto* form = new TDBReportsForm(
        nullptr, library.Access->GetDefaultStation(), library.Access, iInstance);
    // The range covers the month written by LogShotMonth. It has to be set before GenerateReport,
    // which takes no parameters itself.
    form->SetParameters(
        rtLog, EncodeDateTime(2026, 3, 1), EncodeDateTime(2026, 3, 31), {}, {}, pitUnknown);
    form->GenerateReport();
    // About the page's room in the main window.
    form->resize(1280, 640);
    return form;
}

QWidget* MakeDBSelectPlaylistShot(const Ref<IInstanceData>& iInstance)
{
    TProgramShotLibrary& library = ProgramLibrary();
    // Another run-once guard. It stores 56 playlists, eight hours on each of seven days.
    static const bool sStored = [&library] {
        // The mornings and the evening show of a week, a few songs an hour.
        for (int day = 0; day < 7; ++day)
            for (const int hour : { 6, 7, 8, 9, 10, 11, 18, 19 }) {
                Ref<IPlaylist> playlist = library.Instance->Factory().CreatePlaylist();
                // The number of songs varies from 3 to 14, so the hours differ in length: day 0 at
                // 6 gets 9 songs, day 3 at 9 gets 3.
                for (int i = 0; i < 3 + (day + hour) % 12; ++i)
                    playlist->Add(library.Access->CreatePlaylistItem(
                        library.Songs[(day + hour + i) % library.Songs.size()], false));
                // Day 0 is 2 March 2026, a Monday, so the stored week runs to Sunday, 8 March.
                library.Access->SavePlaylist(library.Access->GetDefaultStation(),
                    EncodeDateTime(2026, 3, 2 + day, hour), 0, playlist);
            }
        return true;
    }();
    (void)sStored;
    // The preselected hour, 4 March at 9:00, is one of those stored above (day 2, hour 9) and
    // holds 14 songs.
    return new TDBSelectPlaylistForm(nullptr, iInstance, library.Access,
        library.Access->GetDefaultStation(), 0, EncodeDateTime(2026, 3, 4, 9));
}

// Six blocks, one of them filled by an import source, the second focused.
QWidget* MakeDBAdvertisingSettingsShot(const Ref<IInstanceData>& iInstance)
{
    TDBAdvertisingConfig config(iInstance, QString());
    // The count is set before the blocks are touched, so that indexes up to 6 are valid.
    config.SetBlockCount(6);
    const char* names[] = { "Top of the hour", "Quarter past", "", "Half past", "", "Traffic" };
    // Blocks are counted from 1 and the names array from 0, hence b - 1. Blocks 3 and 5 get an
    // empty name.
    for (int b = 1; b <= 6; ++b)
        config.Blocks[static_cast<std::size_t>(b)].Name = QString::fromUtf8(names[b - 1]);
    config.Blocks[6].Source = 2;
    // The time is a fraction of a day: 15 of 1440 minutes, a quarter past the hour.
    config.Blocks[2].ProjectedTime = 15.0 / 1440;
    config.Blocks[2].Opener = ProgramLibrary().FirstItem;
    const Ref<IPersistentStorage> json = config.Save();
    // The form is not handed the config object. The blocks reach it through the station's stored
    // settings, so this write must come before the form is constructed.
    ProgramLibrary().Access->SetStationConfigValue(ProgramLibrary().Access->GetDefaultStation(),
        QStringLiteral("AdvertisingConfig"),
        QString::fromUtf8(PersistentStorageToJSONUtf8(json, false)));
    auto* form = new TDBAdvertisingSettingsForm(
        nullptr, ProgramLibrary().Access->GetDefaultStation(), ProgramLibrary().Access, iInstance);
    // Rows count from 0, so row 1 is block 2, the one with a projected time and an opener.
    form->vstBlocks->setCurrentRow(1);
    return form;
}

// A morning campaign of a spot on the weekly grid of four blocks, the third imported.
QWidget* MakeDBEditCampaignShot(const Ref<IInstanceData>& iInstance)
{
    // Both live as long as the window.
    auto* config = new TDBAdvertisingConfig(iInstance, QString());
    // Config and campaign are passed to the form by reference, so they are allocated here and
    // freed when the window is destroyed.
    config->Blocks[3].Source = 1;
    auto* campaign = new TDBCampaign;
    campaign->Item = ProgramLibrary().FirstItem;
    campaign->Description = QStringLiteral("Spring sale");
    campaign->Stations = CreateStrings();
    // Books Monday to Friday from 6 to 9, 20 entries in all: even hours go to block 1 and odd
    // hours to block 2, so 6:00 is in block 1 and 7:00 in block 2.
    for (int w = 1; w <= 5; ++w)
        for (int h = 6; h <= 9; ++h)
            campaign->SetEntry(w, h, h % 2 == 0 ? 1 : 2, true);
    // A single Saturday entry at 8 in block 4, so the grid also shows a booking outside the
    // regular pattern.
    campaign->SetEntry(6, 8, 4, true);
    campaign->NotBefore = EncodeDateTime(2027, 3, 1);
    campaign->NotAfter = EncodeDateTime(2027, 4, 1);
    // An existing campaign opens on the page it was left on.
    if (const Ref<IConfiguration> settings = InstanceConfig(iInstance))
        settings->WriteInteger(QStringLiteral("preferences"), QStringLiteral("DBEditCampaign"),
            QStringLiteral("TabIndex"), 3);
    // The page index written to the settings above has to be there before the form is constructed,
    // since nothing selects a page afterwards.
    auto* form = new TDBEditCampaignForm(
        nullptr, false, *campaign, *config, ProgramLibrary().Access, iInstance);
    QObject::connect(form, &QObject::destroyed, [config, campaign] {
        delete campaign;
        delete config;
    });
    // The grid has four rows to an hour, one for each block, so row 6 * 4 = 24 is the first of
    // hour 6. Scrolling it to the top brings the morning bookings into view instead of the empty
    // night hours.
    form->vstCampaignEntries->scrollTo(
        form->vstCampaignEntries->model()->index(6 * 4, 0), QAbstractItemView::PositionAtTop);
    return form;
}

QWidget* MakeDBSQLConsoleShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = new TSimpleSQLConsoleForm(nullptr, ProgramLibrary().Access, iInstance);
    form->memQuery->setPlainText(QStringLiteral(
        "SELECT idx, title, duration\nFROM items\nWHERE title LIKE '%Blue%'\nORDER BY title"));
    // click() runs the connected slots before it returns, so the query must already be in the
    // editor. SQLite's LIKE ignores the case of ASCII letters, and five of the six songs match.
    form->btnExecute->click();
    return form;
}

QWidget* MakeDBCloneShot(const Ref<IInstanceData>& iInstance)
{
    // Just the fields are filled in; no button is pressed, so this method starts no copy.
    auto* form = new TDBAdminDumpForm(nullptr, ProgramLibrary().Access, iInstance);
    form->edFilename->setText(QStringLiteral("/srv/radio/backup/library-copy.qvdb"));
    form->cbLimitHistory->setChecked(true);
    return form;
}

namespace {

// The instance of the item dialog and the merge dialog: the library's factory with the
// dialog's pages, the library
// as its one database, the shot instance's modules (so the dialog follows its skin).
class TDBItemDialogShotInstance : public TGuiInstance {
public:
    explicit TDBItemDialogShotInstance(const Ref<IInstanceData>& iInstance)
    {
        TProgramShotLibrary& library = ProgramLibrary();
        UseFactory(&library.Instance->Factory());
        SetModules(iInstance->GetModules());
        // The pages are registered with the library's own factory, the one this instance uses, so
        // the dialog created with Self() can find them there.
        RegisterEditPlaylistItemPages(library.Instance->Factory());
        RegisterDBItemPages(library.Instance->Factory());
        // Connects the library's connection before it goes into the database list and before
        // DBItemDialogShot creates an item through it.
        library.Connection->ConnectSync(amCredentials, QString(), QString());
        fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Self()));
        // The connection is first cast to its IDatabase base, which fixes the interface through
        // which it enters the list as an IInterface.
        fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(library.Connection.get())));
        const struct {
            const char* Time;
            const char* Studio;
            double Seconds;
        } plays[] = { { "2027-03-02T18:04:11", "Studio A", 231 },
            { "2027-03-03T21:17:40", "Studio B (voice tracked)", 229.5 },
            { "2027-03-05T19:42:03", "Studio A", 231 }, { "2027-03-06T23:58:20", "Night", 12 } };
        int count = 0;
        // Four plays are logged for the scheduled item, the last one just 12 seconds long, shortly
        // before midnight. Each start is sent before its stop, and both carry the same PlaybackID.
        for (const auto& play : plays) {
            const QString id = QStringLiteral("shot%1").arg(++count);
            Ref<IPersistentObject> start = CreatePersistentObject();
            start->SetString(QStringLiteral("Time"), QString::fromLatin1(play.Time));
            start->SetString(QStringLiteral("Station"), QStringLiteral("1"));
            start->SetString(QStringLiteral("Studio"), QString::fromUtf8(play.Studio));
            // The first call to ScheduledItem also files the item and stores its restrictions, so
            // the History shot works without the scheduling shot having run.
            start->SetString(QStringLiteral("Item"), ScheduledItem());
            start->SetString(QStringLiteral("PlaybackID"), id);
            // The count was already raised for the ID, so the first play has 140 + 37 = 177
            // listeners at the start and 150 + 41 = 191 at the stop.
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
    // Gives the dialogs the one-entry list built in the constructor, so they find the shot library
    // as their database.
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }

private:
    Ref<IDatabaseList> fDatabases;
};

// Made once and kept to the end of the program, as the windows made in it refer to it.
TDBItemDialogShotInstance* DBItemDialogShotInstance(const Ref<IInstanceData>& iInstance)
{
    // iInstance matters on the first call alone; later calls get the object made then, with the
    // modules of that first instance.
    static auto* sInstance = new TDBItemDialogShotInstance(iInstance);
    return sInstance;
}

QWidget* DBItemDialogShot(const Ref<IInstanceData>& iInstance, const char* iPage)
{
    // Fetched before the item is created, because its constructor connects the library's
    // connection that the next statement uses.
    TDBItemDialogShotInstance* sInstance = DBItemDialogShotInstance(iInstance);
    const Ref<IPlaylistItem> item
        = ProgramLibrary().Connection->CreatePlaylistItem(ScheduledItem());
    auto* form = new TEditPlaylistItemForm(
        nullptr, sInstance->Self(), item, {}, omFirst, false, false, false);
    // If no page has the given class ID, the dialog stays on the page it opened with.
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
    TProgramShotLibrary& library = ProgramLibrary();
    // "ID|Artist|Title" entries; the ID names the place.
    const auto make = [&](const QStringList& iEntries) {
        // An entry such as "b|Nova Lane|Harbour Song" is split at the bars: section 0 gives the
        // file /music/b.mp3 and the unique ID {b}, section 1 the artist, section 2 the title.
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
            // Add returns the position of the new item, which leads to its metadata. The same ID
            // in the three lists marks an entry as the same place, even where its title differs.
            playlist->GetMetadata(playlist->Add(item))
                ->SetUniqueID(QStringLiteral("{%1}").arg(entry.section(u'|', 0, 0)));
        }
        return playlist;
    };
    // The form receives a plain reference to the merger, so the static Ref keeps the object alive
    // after this method returns.
    static Ref<TPlaylistMerger> sMerger;
    sMerger = Ref<TPlaylistMerger>(NewObject<TPlaylistMerger>(library.Instance->Instance(), 3));
    sMerger->SetPlaylist(msBase,
        make({ "a|The Skylarks|Morning Light", "b|Nova Lane|Harbour Song",
            "c|Polar Kids|Late Train", "e|Amber Road|Golden Hour" }));
    // Against the base, our side retitles b and drops c.
    sMerger->SetPlaylist(msOurs,
        make({ "a|The Skylarks|Morning Light", "b|Nova Lane|Harbour Song (Radio Edit)",
            "e|Amber Road|Golden Hour" }));
    // Their side also retitles b, which makes the first conflict, and changes c, which we dropped,
    // which makes the second. The added d exists on this side alone, and a and e are the same
    // everywhere.
    sMerger->SetPlaylist(msTheirs,
        make({ "a|The Skylarks|Morning Light", "b|Nova Lane|Harbour Song (Live)",
            "c|Polar Kids|Late Train (Remix)", "d|Juniper|Weather Report Jingle",
            "e|Amber Road|Golden Hour" }));
    // Diff compares the three lists, so it runs after all of them are set and before the loop
    // reads the rows and their conflict flags.
    sMerger->Diff();
    // The first conflict settled, the second still open.
    for (std::int32_t row = 0; row < sMerger->Count(); ++row)
        if (sMerger->Item(row).Conflict[icItem]) {
            // Settled in favour of our version; the break keeps the loop from settling the next
            // conflict as well.
            sMerger->Item(row).Resolution[icItem] = crOurs;
            break;
        }
    auto* form = new TMergePlaylistsForm(
        nullptr, library.Access, DBItemDialogShotInstance(iInstance)->Self(), *sMerger);
    return form;
}
