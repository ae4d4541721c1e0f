// The database's pages of the item properties dialog as the program opens it for an item
// of a music library on SQLite made by the test: the pages filed as the run modes file
// them, the dialog shown modally by the editors' windows. The Scheduling tab shows the
// item's folders and stores a changed check when OK is pressed; the History tab lists the
// plays newest first, sorts by a clicked header and exports the report of a period picked
// in "Select Period"; the connection's options hide the tabs; a station the library does
// not know falls back to its default station; a library that cannot be read leaves the
// dialog working, the two pages saying why they are empty.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/common/DBEditPlaylistItemPageForm.h"
#include "gui/database/common/DBHistoryEditPlaylistItemPageForm.h"
#include "gui/database/common/DBItemHistory.h"
#include "gui/database/common/DBItemPages.h"
#include "gui/database/common/DBItemSchedulingPresenter.h"
#include "gui/database/common/DBItemSchedulingView.h"
#include "gui/database/common/SelectPeriodForm.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditorServices.h"

#include "gui/framework/EditPlaylistItemWindows.h"

#include "app/DatabaseList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// The windows' instance, with the library's factory and its databases.
class TDBGuiInstance : public TGuiModuleInstance {
public:
    Ref<IDatabaseList> GetDatabases() override { return Databases; }
    Ref<IDatabaseList> Databases;
};

// Puts a real connection and the editors' dialog together for one item filed in the folder Music.
// Edit queues an action and opens the dialog modally, the action drives the widgets and ends it
// with a button, and the test then checks what reached the library.
class DBItemPagesGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the connection, the access and the library's instance
        // used below come from it.
        DBLibraryGuiTest::SetUp();
        fGui.Databases = Ref<IDatabaseList>(NewObject<TDatabaseList>(fGui.Self()));
        fConnection->ConnectSync(amCredentials, QString(), QString());
        // The cast picks the connection's IDatabase side before it is handed to the list as a
        // plain IInterface.
        fGui.Databases->Add(Ref<IInterface>(static_cast<IDatabase*>(fConnection.get())));
        // The windows' instance shares the library's factory, so the classes registered on the
        // next lines are the ones the dialog finds through it.
        fGui.UseFactory(&fInstance->Factory());
        TEditorServices::RegisterClasses(fInstance->Factory());
        RegisterDBItemPages(fInstance->Factory());
        fEditors.Install(fGui.Self());
        fMusic = fAccess->CreateFolder(QStringLiteral("Music"), QString());
        fJingles = fAccess->CreateFolder(QStringLiteral("Jingles"), QString());
        // The item starts in Music and not in Jingles, which gives the Scheduling tab one checked
        // and one unchecked folder.
        fItemID = AddItem(QStringLiteral("Song"), 200, fMusic);
    }
    // Takes the setup down in reverse: the editors first, then the connection, then the references
    // held by fGui. The fixture's members outlive this method, so the list and the factory have to
    // be let go before the base class ends the library.
    void TearDown() override
    {
        fEditors.Uninstall();
        fConnection->SetActive(false);
        fGui.Databases = nullptr;
        fGui.UseFactory(nullptr);
        DBLibraryGuiTest::TearDown();
    }
    // The item as the library hands it out, with its database reference.
    Ref<IPlaylistItem> LibraryItem() { return fConnection->CreatePlaylistItem(fItemID); }
    // Opens the dialog on the library's item; iAct runs while it is shown.
    bool Edit(std::function<void(TEditPlaylistItemForm*)> iAct, Ref<IPlaylistItem> iItem = {})
    {
        // The action has to be queued before the dialog opens, because EditModalFor does not
        // return until the dialog is closed. Each action passed in here therefore ends with a
        // click on btnOk or btnCancel.
        WhenShown<TEditPlaylistItemForm>(std::move(iAct));
        // Without an item of its own the call fetches a fresh one from the library, so edits of an
        // earlier dialog are not carried along in the object. The result is true when the dialog
        // was left with OK.
        return EditPlaylistItemWindows().EditModalFor(
            nullptr, fGui.Self(), iItem ? iItem : LibraryItem(), nullptr, false);
    }
    // Searches at every depth of the tree for the exact name. value(0) gives null when nothing
    // matches.
    static QTreeWidgetItem* Folder(TDBEditPlaylistItemPageForm* iPage, const QString& iName)
    {
        return iPage->View()
            ->vstFolders->findItems(iName, Qt::MatchExactly | Qt::MatchRecursive)
            .value(0);
    }
    // Null when the dialog has no page filed under "DB" or the page is of another class. AnyPage
    // is used so that a test can reach the page without choosing its tab first.
    static TDBEditPlaylistItemPageForm* SchedulingPage(TEditPlaylistItemForm* iForm)
    {
        return dynamic_cast<TDBEditPlaylistItemPageForm*>(iForm->AnyPage(QStringLiteral("DB")));
    }
    // Asks the library itself instead of the dialog, so a change that stayed in the widgets is not
    // taken for a stored one. The answer is raw JSON text, in which the test looks for the folder
    // IDs.
    QString StoredFolders(const QString& iStation = QStringLiteral("1"))
    {
        return fAccess
            ->ProcessRequestForStation(QStringLiteral("GET"),
                QStringLiteral("/items/%1/folders").arg(fItemID), iStation, {}, {}, nullptr)
            ->AsJSon();
    }

    // A play of the item on station 1 in studio iStudio.
    void Play(const char* iTime, const char* iStudio, double iDuration)
    {
        // The counter gives each play an ID of its own, "play1", "play2" and so on. The start and
        // stop requests carry the same ID, which is what ties the duration to its start.
        const QString id = QStringLiteral("play%1").arg(++fPlays);
        Ref<IPersistentObject> start = CreatePersistentObject();
        start->SetString(QStringLiteral("Time"), QString::fromLatin1(iTime));
        start->SetString(QStringLiteral("Station"), QStringLiteral("1"));
        start->SetString(QStringLiteral("Studio"), QString::fromLatin1(iStudio));
        start->SetString(QStringLiteral("Item"), fItemID);
        start->SetString(QStringLiteral("PlaybackID"), id);
        fAccess->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/playlistlog/start"), {},
            Ref<IPersistentStorage>(start.get()), nullptr);
        Ref<IPersistentObject> stop = CreatePersistentObject();
        stop->SetString(QStringLiteral("Item"), fItemID);
        stop->SetString(QStringLiteral("PlaybackID"), id);
        // The duration, in seconds, is sent with the stop request; the start request has the time,
        // station and studio.
        stop->SetNumber(QStringLiteral("Duration"), iDuration);
        fAccess->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/playlistlog/stop"), {},
            Ref<IPersistentStorage>(stop.get()), nullptr);
    }
    // Reads the studios from top to bottom as displayed. Each play in the test has a different
    // studio, so the names show the row order.
    static QStringList Studios(QTreeWidget* iGrid)
    {
        QStringList studios;
        for (int i = 0; i < iGrid->topLevelItemCount(); ++i)
            studios << iGrid->topLevelItem(i)->text(hcStudio);
        return studios;
    }

    int fPlays = 0;
    TDBGuiInstance fGui;
    TEditorServices fEditors;
    QString fMusic;
    QString fJingles;
    QString fItemID;
};

TEST_F(DBItemPagesGuiTest, TheSchedulingTabStoresTheFoldersOnOK)
{
    // The expectations inside the action do not run if the dialog never appears. This flag turns
    // that case into a failure instead of a silent pass.
    bool shown = false;
    const bool saved = Edit([&](TEditPlaylistItemForm* iForm) {
        shown = true;
        EXPECT_TRUE(iForm->VisibleTabs().contains(QStringLiteral("Scheduling")))
            << iForm->VisibleTabs().join(u',').toStdString();
        TDBEditPlaylistItemPageForm* page = SchedulingPage(iForm);
        ASSERT_TRUE(page && page->View());
        // The page must be in front, since a tree on a hidden tab would not take the keyboard
        // focus needed for the key press below.
        iForm->pcMain->setCurrentWidget(page);
        EXPECT_EQ(Folder(page, QStringLiteral("Music"))->checkState(0), Qt::Checked);
        QTreeWidget* folders = page->View()->vstFolders;
        folders->setFocus();
        folders->setCurrentItem(Folder(page, QStringLiteral("Jingles")));
        // Space toggles the check box of the current item, so Jingles goes from unchecked to
        // checked by the same path as a user's key press.
        QTest::keyClick(folders, Qt::Key_Space);
        QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(saved);
    const QString stored = StoredFolders();
    // Both IDs must be there: the new folder was added and the one already checked was not
    // dropped.
    EXPECT_TRUE(stored.contains(fJingles) && stored.contains(fMusic)) << stored.toStdString();
}

TEST_F(DBItemPagesGuiTest, TheHistoryTabListsSortsAndExportsThePlays)
{
    // The plays are stored in neither date order nor duration order. By date, newest first, they
    // read A, C, B; by duration, shortest first, C (0), B (10 hours), A (20 hours). An unsorted
    // list would match neither.
    Play("2026-05-04T10:00:00", "Studio B", 36000);
    Play("2026-05-06T12:00:00", "Studio A", 72000);
    Play("2026-05-05T11:00:00", "Studio C", 0);
    // The last confirmed period outlives its dialog, so a choice left by another test would change
    // what the first export opens with.
    TSelectPeriodForm::ResetLastChoice();
    QStringList opened;
    TDBItemHistory::SetOpener([&](const QString& iFile) { opened << iFile; });
    bool shown = false;
    Edit([&](TEditPlaylistItemForm* iForm) {
        shown = true;
        auto* page = dynamic_cast<TDBHistoryEditPlaylistItemPageForm*>(
            iForm->AnyPage(QStringLiteral("DBHistory")));
        ASSERT_TRUE(page);
        EXPECT_TRUE(iForm->VisibleTabs().contains(QStringLiteral("History")));
        iForm->pcMain->setCurrentWidget(page);
        QTreeWidget* grid = page->vstHistory;
        EXPECT_EQ(Studios(grid),
            QStringList({ QStringLiteral("Studio A"), QStringLiteral("Studio C"),
                QStringLiteral("Studio B") }))
            << "newest first";
        QHeaderView* header = grid->header();
        // A point 10 pixels inside the Duration section and halfway down the header. It is in
        // viewport coordinates, so the clicks go to the header's viewport and not to the header.
        const QPoint duration(
            header->sectionViewportPosition(hcDuration) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, duration);
        EXPECT_EQ(Studios(grid).first(), QStringLiteral("Studio C")) << "shortest first";
        // A second click on the same header turns the order round.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, duration);
        EXPECT_EQ(Studios(grid).first(), QStringLiteral("Studio A")) << "longest first";

        // The period dialog opens on "Today"; "All" exports every play.
        WhenShown<TSelectPeriodForm>([](TSelectPeriodForm* iPeriod) {
            // The entries of the box stand in the order of the TDBHistoryPeriod values, so an
            // index can be compared with a value directly.
            EXPECT_EQ(iPeriod->cbPeriod->currentIndex(), int(hpToday));
            iPeriod->cbPeriod->setFocus();
            // Home jumps to the first entry, which is hpAll, as the second opening of the dialog
            // confirms.
            QTest::keyClick(iPeriod->cbPeriod, Qt::Key_Home);
            QTest::mouseClick(iPeriod->btnOk, Qt::LeftButton);
        });
        // The click runs the period dialog modally and returns after it has closed, so its action
        // had to be queued above.
        QTest::mouseClick(page->btnExport, Qt::LeftButton);
        // The second time it shows the choice confirmed before; a day typed makes it custom.
        WhenShown<TSelectPeriodForm>([](TSelectPeriodForm* iPeriod) {
            EXPECT_EQ(iPeriod->cbPeriod->currentIndex(), int(hpAll));
            // Changing a day moves the box to hpCustom at once, before anything is confirmed.
            iPeriod->dtpFirstDay->setDate(QDate(2026, 5, 5));
            EXPECT_EQ(iPeriod->cbPeriod->currentIndex(), int(hpCustom));
            QTest::mouseClick(iPeriod->btnCancel, Qt::LeftButton);
        });
        QTest::mouseClick(page->btnExport, Qt::LeftButton);
        QTest::mouseClick(iForm->btnCancel, Qt::LeftButton);
    });
    TDBItemHistory::SetOpener({});
    ASSERT_TRUE(shown);
    // Export was clicked twice, but one path arrived: that of the confirmed period.
    ASSERT_EQ(opened.size(), 1) << "a cancelled period writes nothing";
    QFile report(opened.first());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    // Closed before it is removed, since Windows does not delete a file that is still open.
    report.close();
    QFile::remove(opened.first());
    // Three plays of 36000, 72000 and 0 seconds make 108000 seconds: one day of 86400 and 21600
    // left, which is 06:00:00.
    EXPECT_TRUE(text.contains(QStringLiteral("Total plays:    3\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total duration: 1 days, 06:00:00")));
}

TEST_F(DBItemPagesGuiTest, ALibraryThatCannotBeReadLeavesTheDialogWorking)
{
    // The item is fetched while the library can still be read. Passing it to Edit keeps the helper
    // from asking for it again after the file is gone.
    const Ref<IPlaylistItem> item = LibraryItem();
    ASSERT_TRUE(QFile::remove(fDB->Database));
    bool shown = false;
    const bool saved = Edit(
        [&](TEditPlaylistItemForm* iForm) {
            shown = true;
            auto* scheduling = SchedulingPage(iForm);
            auto* history = dynamic_cast<TDBHistoryEditPlaylistItemPageForm*>(
                iForm->AnyPage(QStringLiteral("DBHistory")));
            ASSERT_TRUE(scheduling && history);
            // The page exists but has no presenter, so code that uses Presenter() has to allow for
            // null here.
            EXPECT_FALSE(scheduling->Presenter());
            // isHidden tells of the label's own state. isVisible would also be false for a shown
            // label whose tab is not in front, and the two pages cannot both be in front.
            EXPECT_FALSE(scheduling->lblError->isHidden());
            EXPECT_FALSE(history->lblError->isHidden());
            EXPECT_FALSE(history->btnExport->isEnabled());
            QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
        },
        item);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(saved) << "the other pages' changes are kept";
}

TEST_F(DBItemPagesGuiTest, TheConnectionOptionsHideTheTabs)
{
    for (const TDBOption option : { dboDisableSchedulingTab, dboDisableHistoryTab }) {
        // A new set in each round, so one tab is switched off at a time and the other has to stay.
        TDBOptions options;
        options.Include(option);
        fConnection->SetOptions(options);
        bool shown = false;
        Edit([&](TEditPlaylistItemForm* iForm) {
            shown = true;
            // For two bools, "not equal" means exactly one is true. With dboDisableSchedulingTab
            // the right side is true, so the tab must be missing; with dboDisableHistoryTab it is
            // false, so the tab must be there.
            EXPECT_NE(iForm->VisibleTabs().contains(QStringLiteral("Scheduling")),
                option == dboDisableSchedulingTab);
            EXPECT_NE(iForm->VisibleTabs().contains(QStringLiteral("History")),
                option == dboDisableHistoryTab);
            QTest::mouseClick(iForm->btnCancel, Qt::LeftButton);
        });
        EXPECT_TRUE(shown);
    }
}

TEST_F(DBItemPagesGuiTest, AnUnknownStationFallsBackToTheDefaultStation)
{
    // The station is set on the class before the dialog opens, and the page created by that dialog
    // takes it over.
    TDBEditPlaylistItemPageForm::SetNextStation(QStringLiteral("no such station"));
    bool shown = false;
    Edit([&](TEditPlaylistItemForm* iForm) {
        shown = true;
        TDBEditPlaylistItemPageForm* page = SchedulingPage(iForm);
        // The page keeps the name it was given, while the presenter works with the library's
        // default station. The two values are meant to differ here.
        EXPECT_EQ(page->Station(), QStringLiteral("no such station"));
        EXPECT_EQ(page->Presenter()->EffectiveStation(), fAccess->GetDefaultStation());
        QTest::mouseClick(iForm->btnCancel, Qt::LeftButton);
    });
    EXPECT_TRUE(shown);
}

} // namespace
