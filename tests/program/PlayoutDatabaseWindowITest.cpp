// The database program's window inside the playout window, as the playout run mode builds
// them through start-up in this process on a display of the test's own, on SQLite music
// databases of the test: the Database button (a plain button for one database, a menu for
// more) opens one window per database, a window of its own on an access of its own; a
// double-click in the insert-into-playout mode on a library item or a playlist row puts it
// into the on-air playlist, and the status bar counts what is selected; the command words
// of the remotes reach the windows ("DB EDIT" with one ID opens the item, "VT OPEN" only
// reaches the active window); another program's save of the shown hour is fetched; a
// database that is not connected is refused; the dark mode switched in a database window
// is not stored; a progress without a maximum shows no bar.

#include "WindowedProgramTests.h"
#include "InProcessStartup.h"

#include "gui/WhenShown.h"

#include "runmodes/GuardedApplication.h"
#include "runmodes/ProgramModules.h"
#include "runmodes/RunModeOffers.h"

#include "gui/database/DBMainForm.h"
#include "gui/database/DBPlaylistChangeGate.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/common/DBMainTextPlaylistTreeView.h"
#include "gui/database/library/DBLibraryPage.h"
#include "gui/database/playlists/DBPlaylistPage.h"
#include "gui/database/playlists/DBPlaylistSlots.h"
#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/playout/mainform/MainForm.h"

#include "db/intf/DBAccessIntf.h"
#include "db/BaseDBConnection.h"

#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "playlist/DatabasePlaylist.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "app/DatabaseListIntf.h"
#include "app/RemoteControllerIntf.h"
#include "app/startup/Startup.h"

#include "core/ConfigStringList.h"
#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/ProgressIndicatorIntf.h"

#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

void WriteIni(const QString& iRoot, const QString& iCategory, const QStringList& iLines)
{
    QByteArray data("\xEF\xBB\xBF");
    data += iLines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    testsupport::WriteFileBytes(iRoot + QStringLiteral("/config/") + iCategory + ".ini", data);
}

// The database windows on the screen.
std::vector<TDBMainForm*> DatabaseWindows()
{
    std::vector<TDBMainForm*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TDBMainForm*>(window); form && form->isVisible())
            windows.push_back(form);
    return windows;
}

TDBMainForm* WaitForDatabaseWindow(const QString& iDatabaseID)
{
    TDBMainForm* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (TDBMainForm* form : DatabaseWindows())
                if (form->DatabaseID() == iDatabaseID && !form->isMinimized())
                    found = form;
            return found != nullptr;
        },
        10000);
    return found;
}

// Clicks the drop-down button and chooses the menu's entry iEntry with the keyboard once
// the menu is up.
void ChooseFromMenu(QToolButton* iButton, int iEntry)
{
    auto* poll = new QTimer(iButton);
    QObject::connect(poll, &QTimer::timeout, iButton, [poll, iEntry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->stop();
        poll->deleteLater();
        menu->setActiveAction(menu->actions().value(iEntry));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll->start(10);
    QTest::mouseClick(iButton, Qt::LeftButton);
}

class PlayoutDatabaseWindowITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(fRoot + QStringLiteral("/config"));
        WriteIni(fRoot, QStringLiteral("Quorvane"),
            { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1") });
        WriteIni(fRoot, QStringLiteral("devices"),
            { QStringLiteral("[Playback]"), QStringLiteral("Default=BASS:1") });
        WriteIni(fRoot, QStringLiteral("gui"),
            { QStringLiteral("[Playlist0]"), QStringLiteral("SaveConfirmation=off"),
                QStringLiteral("[MainWindow]"), QStringLiteral("CloseConfirmation=off") });
        fScope = std::make_unique<TInProcessRunScope>(fDir.File(QStringLiteral("nowhere")),
            [this](const QString& iText) { fInformation.append(iText); });
    }
    void TearDown() override
    {
        fScope.reset();
        fDatabases.clear();
    }

    // One connection per caption, each on a SQLite library of its own with the
    // administrator's stored credentials.
    void Configure(const QStringList& iCaptions)
    {
        QString ini;
        for (int i = 0; i < iCaptions.size(); ++i) {
            auto db = std::make_unique<TSQLMusicDatabase>(
                QStringLiteral("SQLite"), fDir.Path(), QStringLiteral("music%1.qvdb").arg(i));
            db->Setup(kAdminPassword, fDir.Path());
            ini += QStringLiteral("[Database%1]\r\nType=DBLocalSQL\r\nCustomCaption=%2\r\n"
                                  "Enabled=on\r\nFilename=%3\r\nDatabaseID=%4\r\n"
                                  "AuthUser=admin\r\nAuthPassword=%5\r\nPlaylistCacheHours=0\r\n")
                       .arg(i)
                       .arg(iCaptions[i], db->Database, db->DatabaseID(),
                           TConfigStringList::PasswordToText(kAdminPassword));
            fDatabases.push_back(std::move(db));
        }
        testsupport::WriteFileBytes(fRoot + QStringLiteral("/config/database.ini"), ini.toUtf8());
    }

    // Runs the playout window until it closes; iAct gets it once shown, and the window is
    // closed after it.
    int Run(std::function<void(TMainForm*)> iAct)
    {
        const TRunModeOffers offers(nullptr);
        const TStartupEnvironment environment = InProcessStartup(offers, fMessages);
        bool acted = false;
        WhenShown<TMainForm>([&](TMainForm* iForm) {
            acted = true;
            iAct(iForm);
            if (iForm->isVisible())
                iForm->close();
        });
        const int status = RunApplication(
            { QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), fRoot }, environment);
        EXPECT_TRUE(acted) << fMessages.join(u'\n').toStdString();
        return status;
    }

    // A file item titled iTitle added to the window's library; its ID.
    QString AddItem(TDBMainForm* iForm, const QString& iTitle, double iDuration)
    {
        const Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        const Ref<IPlaylistItem> item
            = iForm->Instance()->GetFactory()->CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(iTitle);
        item->SetDuration(iDuration);
        item->AsFile()->SetFilename(fDir.File(iTitle + QStringLiteral(".mp3")));
        return iForm->DBAccess()->AddPlaylistItem(item, {});
    }
    // Shows every item of the library in the window's item list.
    static void ShowAllItems(TDBMainForm* iForm)
    {
        iForm->LibraryPage()->ItemList()->SetItemFilter(nullptr);
    }
    // The status text once it has followed the last change (bounded wait).
    static void ExpectStatusText(TDBMainForm* iForm, const QString& iText)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return iForm->StatusText() == iText; }, 5000))
            << iForm->StatusText().toStdString() << " instead of " << iText.toStdString();
    }
    static QPoint RowCenter(TDBItemTreeView* iList, int iRow)
    {
        return iList->visualRect(iList->model()->index(iRow, 2)).center();
    }

    testsupport::TempDir fDir;
    QString fRoot = fDir.File(QStringLiteral("root"));
    std::vector<std::unique_ptr<TSQLMusicDatabase>> fDatabases;
    std::unique_ptr<TInProcessRunScope> fScope;
    QStringList fMessages;
    QStringList fInformation;
};

TEST_F(PlayoutDatabaseWindowITest, TheDatabaseButtonOpensTheWindowWhoseDoubleClickPutsItemsOnAir)
{
    Configure({ QStringLiteral("Library") });
    const QString id = fDatabases[0]->DatabaseID();
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        auto* button = iForm->findChild<QToolButton*>(QStringLiteral("tbDatabase"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisibleTo(iForm));
        EXPECT_EQ(button->text(), QStringLiteral("Database"));
        EXPECT_EQ(button->menu(), nullptr) << "one database: a plain button";
        QTest::mouseClick(button, Qt::LeftButton);
        TDBMainForm* window = WaitForDatabaseWindow(id);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->SubWindow());
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->parentWidget(), nullptr) << "a window of its own, no owner";
        EXPECT_NE(window->DBAccess().get(), nullptr);

        // Picked again while minimised: the same window, restored.
        window->showMinimized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }, 5000));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(WaitForDatabaseWindow(id), window);
        EXPECT_EQ(DatabaseWindows().size(), 1u);

        AddItem(window, QStringLiteral("Song"), 100);
        ShowAllItems(window);
        TDBItemTreeView* list = window->LibraryPage()->ItemList();
        ASSERT_EQ(list->RowCount(), 1);
        auto* insertPlayout
            = window->findChild<QToolButton*>(QStringLiteral("btnClickModeInsertPlayout"));
        ASSERT_NE(insertPlayout, nullptr);
        ASSERT_TRUE(insertPlayout->isVisibleTo(window));
        EXPECT_EQ(insertPlayout->toolTip(),
            QStringLiteral("Double-clicking an item inserts it into playout"));
        QTest::mouseClick(insertPlayout, Qt::LeftButton);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCenter(list, 0));
        ExpectStatusText(window, QStringLiteral("1 items, 1 items selected, 00:01:40"));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCenter(list, 0));
        const Ref<IPlaybackControl> onAir
            = TryGetPlayoutEngine(iForm->Instance())->GetPlaybackControl(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return onAir->GetCount() == 1; }, 5000));
        EXPECT_EQ(onAir->GetItem(0)->GetTitle(), QStringLiteral("Song"));
        EXPECT_EQ(list->RowCount(), 1) << "the library keeps its item";
    }),
        0);
    EXPECT_TRUE(DatabaseWindows().empty()) << "freed with the playout window";
}

TEST_F(PlayoutDatabaseWindowITest, MoreDatabasesGiveAMenuTheCommandsReachTheirWindows)
{
    Configure({ QStringLiteral("Library"), QStringLiteral("Archive"), QStringLiteral("Spare") });
    QString refused;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        auto* button = iForm->findChild<QToolButton*>(QStringLiteral("tbDatabase"));
        ASSERT_NE(button->menu(), nullptr);
        QStringList entries;
        for (QAction* entry : button->menu()->actions())
            entries << entry->text();
        EXPECT_EQ(entries,
            QStringList(
                { QStringLiteral("Library"), QStringLiteral("Archive"), QStringLiteral("Spare") }));

        ChooseFromMenu(button, 1);
        TDBMainForm* archive = WaitForDatabaseWindow(fDatabases[1]->DatabaseID());
        ASSERT_NE(archive, nullptr);
        ChooseFromMenu(button, 0);
        TDBMainForm* library = WaitForDatabaseWindow(fDatabases[0]->DatabaseID());
        ASSERT_NE(library, nullptr);
        EXPECT_NE(library->DBAccess().get(), archive->DBAccess().get());
        EXPECT_EQ(DatabaseWindows().size(), 2u);

        // "VT OPEN" reaches the window the user works in, not the other one.
        int libraryRecordings = 0;
        int archiveRecordings = 0;
        for (auto [window, count] : { std::pair { library, &libraryRecordings },
                 std::pair { archive, &archiveRecordings } }) {
            auto* action = new QAction(window);
            action->setObjectName(QStringLiteral("acPlaylistVoiceTrack"));
            QObject::connect(action, &QAction::triggered, [count] { ++*count; });
        }
        const Ref<IRemoteController> remotes = iForm->Instance()->GetRemoteController();
        // The window opened last is the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(library));
        remotes->ExecuteCommand(QStringLiteral("VT OPEN"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return libraryRecordings == 1; }, 5000));
        EXPECT_EQ(archiveRecordings, 0);

        // "DB EDIT" with one word opens that item in the window of the database that has
        // it; without a word, or with two, nothing opens.
        const QString song = AddItem(library, QStringLiteral("Song"), 100);
        int opened = 0;
        QString title;
        WhenShown<TEditPlaylistItemForm>([&](TEditPlaylistItemForm* iWindow) {
            ++opened;
            title = iWindow->Item()->GetTitle();
            iWindow->close();
        });
        remotes->ExecuteCommand(QStringLiteral("DB EDIT"));
        remotes->ExecuteCommand(QStringLiteral("DB EDIT %1 %1").arg(song));
        remotes->ExecuteCommand(QStringLiteral("DB EDIT %1").arg(song));
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened > 0; }, 10000));
        EXPECT_EQ(title, QStringLiteral("Song"));

        // A database that is not connected (any longer) has no window to open.
        const Ref<IDatabase> database = iForm->Instance()->GetDatabases()->GetItem(2);
        database->SetActive(false);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto* connection = dynamic_cast<TBaseDBConnection*>(database.get());
                return connection->GetState() != dsConnected;
            },
            5000));
        ChooseFromMenu(button, 2);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return iForm->findChild<QMessageBox*>() != nullptr; }, 5000));
        auto* box = iForm->findChild<QMessageBox*>();
        refused = box->text();
        box->close();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(DatabaseWindows().size(), 2u);
    }),
        0);
    EXPECT_EQ(refused, QStringLiteral("The database is not connected."));
}

TEST_F(PlayoutDatabaseWindowITest,
    TheShownHourFollowsAnotherSaveItsRowGoesOnAirAndTheDarkModeStaysUnstored)
{
    Configure({ QStringLiteral("Library") });
    bool darkStored = true;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        QTest::mouseClick(
            iForm->findChild<QToolButton*>(QStringLiteral("tbDatabase")), Qt::LeftButton);
        TDBMainForm* window = WaitForDatabaseWindow(fDatabases[0]->DatabaseID());
        ASSERT_NE(window, nullptr);

        // The dark mode switched here is the program's, not a preference of the window.
        ASSERT_NE(window->acDarkMode, nullptr);
        window->acDarkMode->trigger();
        EXPECT_EQ(window->SkinManager()->GetMode(), smDark);
        darkStored = iForm->Instance()->GetConfig()->ReadOnOff(QStringLiteral("preferences"),
            QStringLiteral("General"), QStringLiteral("DarkMode"), false);

        // Another program saves the hour shown: the window fetches it.
        const QString song = AddItem(window, QStringLiteral("Song"), 100);
        TDBPlaylistSlots& shown = window->PlaylistPage()->Slots();
        const Ref<IPlaylist> hour = iForm->Instance()->GetFactory()->CreatePlaylist();
        hour->Add(Ref<IInterface>(window->DBAccess()->CreatePlaylistItem(song, false).get()));
        auto* connection
            = dynamic_cast<TBaseDBConnection*>(iForm->Instance()->GetDatabases()->GetItem(0).get());
        const Ref<IDBAccess> other = connection->CreateAccess(false);
        other->SavePlaylistEx(other->GetDefaultStation(), shown.Slot(), 0, hour, nullptr, false);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return shown.Content() && shown.Content()->GetCount() == 1; }, 10000));

        // In the insert-into-playout mode a double-click on the playlist's row hands it to
        // the on-air playlist too.
        QTest::mouseClick(
            window->findChild<QToolButton*>(QStringLiteral("btnClickModeInsertPlayout")),
            Qt::LeftButton);
        QTabBar* pages = window->pcMain->tabBar();
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(1).center());
        ASSERT_EQ(window->pcMain->currentWidget(), window->PlaylistPage());
        TDBMainTextPlaylistTreeView* view = window->PlaylistPage()->PlaylistView();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount() == 1; }, 5000));
        const QPoint row = view->visualRect(view->model()->index(0, 2)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        const Ref<IPlaybackControl> onAir
            = TryGetPlayoutEngine(iForm->Instance())->GetPlaybackControl(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return onAir->GetCount() == 1; }, 5000));
        EXPECT_EQ(onAir->GetItem(0)->GetTitle(), QStringLiteral("Song"));
        ExpectStatusText(window, QStringLiteral("1 items selected, 00:01:40, total 00:01:40"));

        // A progress without a maximum shows its title but no bar, and the text before it
        // comes back at its end, each time.
        auto* bar = window->findChild<QProgressBar*>(QStringLiteral("pbProgress"));
        window->SetStatusText(QStringLiteral("before"));
        for (std::int64_t maximum : { 0, 10 }) {
            Ref<IProgressIndicator> progress = window->ProgressProvider()->CreateProgressIndicator(
                QStringLiteral("Loading..."), false, acNever);
            Ref<ISimpleProgressIndicatorAccess> access
                = progress->StartSimpleProgress(maximum, rmNone);
            access->SetPosition(5);
            EXPECT_EQ(window->StatusText(), QStringLiteral("Loading...")) << maximum;
            EXPECT_EQ(bar->isVisibleTo(window), maximum > 0) << maximum;
            if (maximum > 0) {
                EXPECT_EQ(bar->value(), 500);
            }
            EXPECT_FALSE(window->isEnabled()) << maximum;
            access = nullptr;
            progress = nullptr;
            EXPECT_EQ(window->StatusText(), QStringLiteral("before")) << maximum;
            EXPECT_FALSE(bar->isVisibleTo(window));
            EXPECT_TRUE(window->isEnabled());
        }
    }),
        0);
    EXPECT_FALSE(darkStored);
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowedProgramTests(argc, argv);
}
