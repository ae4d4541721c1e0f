// The database program's run mode ("-mode db") through start-up as the program runs it, in
// this process on the offscreen platform, on SQLite music databases of the test's own: when
// it signs in without asking, when the sign-in dialog comes up and how it answers what the
// user types (real key events into the focused widget), a wrong password, Cancel, and no
// connection at all. The signed-in window is the run's main window; closing it ends the
// run with status 0.

#include "WindowedProgramTests.h"
#include "InProcessStartup.h"

#include "gui/WhenShown.h"

#include "runmodes/GuardedApplication.h"
#include "runmodes/ProgramModules.h"
#include "runmodes/RunModeOffers.h"

#include "gui/database/DBMainForm.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/common/DBLoginForm.h"
#include "gui/database/library/DBLibraryPage.h"
#include "gui/editors/EditPlaylistItemForm.h"

#include "db/intf/DBAccessIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"

#include "app/startup/Startup.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/ConfigStringList.h"
#include "core/InstanceDataIntf.h"
#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct TConnection {
    const char* Caption;
    bool Enabled = true;
    // "ManagementLogin" and the like, on.
    QStringList Options;
};

class DBProgramITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(fRoot + QStringLiteral("/config"));
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fDir.Path());
        fDB->Setup(kAdminPassword, fDir.Path());
        fScope = std::make_unique<TInProcessRunScope>(fDir.File(QStringLiteral("nowhere")),
            [this](const QString& iText) { fMessages.append(iText); });
    }
    void TearDown() override { fScope.reset(); }

    // The connections of the root folder's configuration, each on the test's database with
    // the administrator's stored credentials.
    void Configure(const QList<TConnection>& iConnections)
    {
        QString ini;
        for (int i = 0; i < iConnections.size(); ++i) {
            const TConnection& c = iConnections[i];
            ini += QStringLiteral("[Database%1]\r\nType=DBLocalSQL\r\nCustomCaption=%2\r\n"
                                  "Enabled=%3\r\nFilename=%4\r\nDatabaseID=%5\r\n"
                                  "AuthUser=admin\r\nAuthPassword=%6\r\nPlaylistCacheHours=0\r\n")
                       .arg(i)
                       .arg(QLatin1String(c.Caption), c.Enabled ? "on" : "off", fDB->Database,
                           fDB->DatabaseID(), TConfigStringList::PasswordToText(kAdminPassword));
            for (const QString& option : c.Options)
                ini += option + QStringLiteral("=on\r\n");
        }
        testsupport::WriteFileBytes(fRoot + QStringLiteral("/config/database.ini"), ini.toUtf8());
    }
    int Run()
    {
        const TRunModeOffers offers(nullptr);
        const TStartupEnvironment environment = InProcessStartup(offers, fMessages);
        return RunApplication({ QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), fRoot,
                                  QStringLiteral("-mode"), QStringLiteral("db") },
            environment);
    }
    // Focuses iTarget and types into it, as the keyboard would (key events to the widget,
    // which is where a focused widget gets them: the display need not be focused).
    static void Type(QWidget* iTarget, const QString& iText)
    {
        iTarget->setFocus();
        QTest::keyClicks(iTarget, iText);
    }
    static void Press(QWidget* iTarget, Qt::Key iKey)
    {
        iTarget->setFocus();
        QTest::keyClick(iTarget, iKey);
    }
    // What the signed-in window says, and closes it.
    void CloseMainForm()
    {
        WhenShown<TDBMainForm>([this](TDBMainForm* iForm) {
            fSignedIn = iForm->windowTitle();
            fDatabaseID = iForm->DatabaseID();
            fLevel = iForm->UserLevel();
            for (const TAudioRoutingNode& node :
                iForm->Instance()->GetPlaybackRouting()->GetNodes())
                if (node.NodeID == QLatin1String("QuorvaneDB"))
                    fNodePath = node.ReadablePath;
            iForm->close();
        });
    }

    testsupport::TempDir fDir;
    QString fRoot = fDir.File(QStringLiteral("root"));
    std::unique_ptr<TSQLMusicDatabase> fDB;
    std::unique_ptr<TInProcessRunScope> fScope;
    QStringList fMessages;
    QString fSignedIn;
    QString fDatabaseID;
    TDBUserLevel fLevel = ulReadOnly;
    QString fNodePath;
};

TEST_F(DBProgramITest, OneConnectionThatAsksForNoLoginOpensTheWindowWithoutADialog)
{
    Configure(
        { { "Library", true, {} }, { "Spare", false, { QStringLiteral("ManagementLogin") } } });
    bool asked = false;
    const QPointer<QTimer> poll = WhenShown<TDBLoginForm>([&](TDBLoginForm* iForm) {
        asked = true;
        iForm->reject();
    });
    CloseMainForm();
    EXPECT_EQ(Run(), 0) << fMessages.join(u'\n').toStdString();
    delete poll.data();
    EXPECT_FALSE(asked) << "the disabled connection is not offered";
    EXPECT_EQ(fSignedIn, QStringLiteral("QuorvaneDB - Library"));
    EXPECT_EQ(fDatabaseID, fDB->DatabaseID());
    EXPECT_EQ(fLevel, ulAdmin);
    EXPECT_EQ(fNodePath, QStringLiteral("PFL\\Database Window"));
}

TEST_F(DBProgramITest, AConnectionThatAsksForTheLoginShowsTheDialogUntilTheSignInSucceeds)
{
    Configure({ { "Library", true, { QStringLiteral("ManagementLogin") } } });
    QStringList boxes;
    QString userAfterFailure;
    QString passwordAfterFailure;
    WhenShown<TDBLoginForm>([&](TDBLoginForm* iForm) {
        EXPECT_EQ(iForm->lbDatabases->count(), 1);
        EXPECT_TRUE(iForm->edUser->text().isEmpty()) << "a connection that asks starts empty";
        EXPECT_TRUE(iForm->edPassword->text().isEmpty());
        Type(iForm->edUser, QStringLiteral("admin"));
        Type(iForm->edPassword, QStringLiteral("wrong"));
        // The failure's box, answered; then the dialog again with what was typed.
        WhenShown<QMessageBox>([&](QMessageBox* iBox) {
            boxes.append(iBox->text());
            WhenShown<TDBLoginForm>([&](TDBLoginForm* iAgain) {
                userAfterFailure = iAgain->edUser->text();
                passwordAfterFailure = iAgain->edPassword->text();
                iAgain->edPassword->selectAll();
                Type(iAgain->edPassword, kAdminPassword);
                Press(iAgain->edPassword, Qt::Key_Return);
            });
            iBox->accept();
        });
        Press(iForm->edPassword, Qt::Key_Return);
    });
    CloseMainForm();
    EXPECT_EQ(Run(), 0) << fMessages.join(u'\n').toStdString();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Connection to database failed: ")))
        << boxes[0].toStdString();
    EXPECT_EQ(userAfterFailure, QStringLiteral("admin"));
    EXPECT_EQ(passwordAfterFailure, QStringLiteral("wrong"));
    EXPECT_TRUE(fSignedIn.contains(QStringLiteral("Library"))) << fSignedIn.toStdString();
}

TEST_F(DBProgramITest, SeveralConnectionsAlwaysAskAndCancelEndsTheRun)
{
    Configure(
        { { "Library", true, { QStringLiteral("ManagementLogin") } }, { "Archive", true, {} } });
    QStringList entries;
    QString archiveUser;
    QString archivePassword;
    QString passwordAfterTyping = QStringLiteral("unset");
    bool opened = false;
    WhenShown<TDBLoginForm>([&](TDBLoginForm* iForm) {
        for (int i = 0; i < iForm->lbDatabases->count(); ++i)
            entries.append(iForm->lbDatabases->item(i)->text());
        EXPECT_EQ(iForm->lbDatabases->currentRow(), 0);
        // Down to the connection that asks for no login: its stored credentials.
        Press(iForm->lbDatabases, Qt::Key_Down);
        archiveUser = iForm->edUser->text();
        archivePassword = iForm->edPassword->text();
        // Typing in the user box empties the password box.
        Type(iForm->edUser, QStringLiteral("x"));
        passwordAfterTyping = iForm->edPassword->text();
        Press(iForm->edUser, Qt::Key_Escape);
    });
    const QPointer<QTimer> poll = WhenShown<TDBMainForm>([&](TDBMainForm* iForm) {
        opened = true;
        iForm->close();
    });
    EXPECT_EQ(Run(), 0);
    delete poll.data();
    EXPECT_FALSE(opened);
    EXPECT_EQ(entries, (QStringList { "Library", "Archive" }));
    EXPECT_EQ(archiveUser, QStringLiteral("admin"));
    EXPECT_EQ(archivePassword, kAdminPassword);
    EXPECT_TRUE(passwordAfterTyping.isEmpty()) << passwordAfterTyping.toStdString();
}

// A double-click on an item of the library page, in the properties mode the window starts
// in, opens the editors' properties window of that item, as the run mode composes them.
TEST_F(DBProgramITest, ADoubleClickOnALibraryItemOpensItsPropertiesWindow)
{
    Configure({ { "Library", true, {} } });
    QString edited;
    bool readOnly = true;
    WhenShown<TDBMainForm>([&](TDBMainForm* iForm) {
        const Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        const Ref<IPlaylistItem> item
            = iForm->Instance()->GetFactory()->CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(QStringLiteral("Song"));
        item->SetDuration(100);
        item->AsFile()->SetFilename(fDir.File(QStringLiteral("song.mp3")));
        iForm->DBAccess()->AddPlaylistItem(item, {});
        TDBItemTreeView* list = iForm->LibraryPage()->ItemList();
        list->SetItemFilter(nullptr);
        ASSERT_EQ(list->RowCount(), 1);
        WhenShown<TEditPlaylistItemForm>([&, iForm](TEditPlaylistItemForm* iWindow) {
            edited = iWindow->Item()->GetTitle();
            readOnly = !iWindow->Presenter().CanCommit();
            iWindow->close();
            iForm->close();
        });
        const QPoint at = list->visualRect(list->model()->index(0, 2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    });
    EXPECT_EQ(Run(), 0) << fMessages.join(u'\n').toStdString();
    EXPECT_EQ(edited, QStringLiteral("Song"));
    EXPECT_FALSE(readOnly) << "the administrator edits";
}

TEST_F(DBProgramITest, NoConnectionSaysSoAndEndsTheRun)
{
    Configure({ { "Spare", false, {} } });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(fMessages.contains(QStringLiteral("No database connections found.")))
        << fMessages.join(u'\n').toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowedProgramTests(argc, argv);
}
