// The database's pages of the item properties dialog as the program opens it for an item
// of a music library on SQLite made by the test: the pages filed as the run modes file
// them, the dialog shown modally by the editors' windows. The Scheduling tab shows the
// item's folders and stores a changed check when OK is pressed; the connection's option
// hides the tab; a station the library does not know falls back to its default station.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/common/DBEditPlaylistItemPageForm.h"
#include "gui/database/common/DBItemPages.h"
#include "gui/database/common/DBItemSchedulingPresenter.h"
#include "gui/database/common/DBItemSchedulingView.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditorServices.h"

#include "gui/framework/EditPlaylistItemWindows.h"

#include "app/DatabaseList.h"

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

class DBItemPagesGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        fGui.Databases = Ref<IDatabaseList>(NewObject<TDatabaseList>(fGui.Self()));
        fConnection->ConnectSync(amCredentials, QString(), QString());
        fGui.Databases->Add(Ref<IInterface>(static_cast<IDatabase*>(fConnection.get())));
        fGui.UseFactory(&fInstance->Factory());
        TEditorServices::RegisterClasses(fInstance->Factory());
        RegisterDBItemPages(fInstance->Factory());
        fEditors.Install(fGui.Self());
        fMusic = fAccess->CreateFolder(QStringLiteral("Music"), QString());
        fJingles = fAccess->CreateFolder(QStringLiteral("Jingles"), QString());
        fItemID = AddItem(QStringLiteral("Song"), 200, fMusic);
    }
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
    bool Edit(std::function<void(TEditPlaylistItemForm*)> iAct)
    {
        WhenShown<TEditPlaylistItemForm>(std::move(iAct));
        return EditPlaylistItemWindows().EditModalFor(
            nullptr, fGui.Self(), LibraryItem(), nullptr, false);
    }
    static QTreeWidgetItem* Folder(TDBEditPlaylistItemPageForm* iPage, const QString& iName)
    {
        return iPage->View()
            ->vstFolders->findItems(iName, Qt::MatchExactly | Qt::MatchRecursive)
            .value(0);
    }
    static TDBEditPlaylistItemPageForm* SchedulingPage(TEditPlaylistItemForm* iForm)
    {
        return dynamic_cast<TDBEditPlaylistItemPageForm*>(iForm->AnyPage(QStringLiteral("DB")));
    }
    QString StoredFolders(const QString& iStation = QStringLiteral("1"))
    {
        return fAccess
            ->ProcessRequestForStation(QStringLiteral("GET"),
                QStringLiteral("/items/%1/folders").arg(fItemID), iStation, {}, {}, nullptr)
            ->AsJSon();
    }

    TDBGuiInstance fGui;
    TEditorServices fEditors;
    QString fMusic;
    QString fJingles;
    QString fItemID;
};

TEST_F(DBItemPagesGuiTest, TheSchedulingTabStoresTheFoldersOnOK)
{
    bool shown = false;
    const bool saved = Edit([&](TEditPlaylistItemForm* iForm) {
        shown = true;
        EXPECT_TRUE(iForm->VisibleTabs().contains(QStringLiteral("Scheduling")))
            << iForm->VisibleTabs().join(u',').toStdString();
        TDBEditPlaylistItemPageForm* page = SchedulingPage(iForm);
        ASSERT_TRUE(page && page->View());
        iForm->pcMain->setCurrentWidget(page);
        EXPECT_EQ(Folder(page, QStringLiteral("Music"))->checkState(0), Qt::Checked);
        QTreeWidget* folders = page->View()->vstFolders;
        folders->setFocus();
        folders->setCurrentItem(Folder(page, QStringLiteral("Jingles")));
        QTest::keyClick(folders, Qt::Key_Space);
        QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(saved);
    const QString stored = StoredFolders();
    EXPECT_TRUE(stored.contains(fJingles) && stored.contains(fMusic)) << stored.toStdString();
}

TEST_F(DBItemPagesGuiTest, TheConnectionOptionHidesTheTab)
{
    TDBOptions options = fConnection->GetOptions();
    options.Include(dboDisableSchedulingTab);
    fConnection->SetOptions(options);
    bool shown = false;
    Edit([&](TEditPlaylistItemForm* iForm) {
        shown = true;
        EXPECT_FALSE(iForm->VisibleTabs().contains(QStringLiteral("Scheduling")));
        EXPECT_FALSE(SchedulingPage(iForm)->Presenter());
        QTest::mouseClick(iForm->btnCancel, Qt::LeftButton);
    });
    EXPECT_TRUE(shown);
}

TEST_F(DBItemPagesGuiTest, AnUnknownStationFallsBackToTheDefaultStation)
{
    TDBEditPlaylistItemPageForm::SetNextStation(QStringLiteral("no such station"));
    bool shown = false;
    Edit([&](TEditPlaylistItemForm* iForm) {
        shown = true;
        TDBEditPlaylistItemPageForm* page = SchedulingPage(iForm);
        EXPECT_EQ(page->Station(), QStringLiteral("no such station"));
        EXPECT_EQ(page->Presenter()->EffectiveStation(), fAccess->GetDefaultStation());
        QTest::mouseClick(iForm->btnCancel, Qt::LeftButton);
    });
    EXPECT_TRUE(shown);
}

} // namespace
