// "Clone Database" on a SQLite music library made by the test, opened as the program opens
// it and driven by clicks and keys: a file chosen with "..." picks the local target even
// after "SQL database", No to the question and a missing file name keep the dialog open
// with nothing written, Yes copies with the typed history limit and closes with OK; a user
// below the administrator's level gets no dialog.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBAdminDumpForm.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class DBAdminDumpGuiTest : public DBLibraryGuiTest {
protected:
    void TearDown() override
    {
        SetFileDialogRunner({});
        SetConfirmationAnswerer({});
        DBLibraryGuiTest::TearDown();
    }
    // The text of the error box shown now (closing it), or empty.
    static QString ErrorShown()
    {
        QString text;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                text = box->text();
                box->close();
            }
        return text;
    }
    TGuiModuleInstance fGui;
};

TEST_F(DBAdminDumpGuiTest, CopiesIntoTheChosenFileAfterYes)
{
    AddItem(QStringLiteral("One"), 180);
    AddItem(QStringLiteral("Two"), 200);
    const QString file = fDir.File(QStringLiteral("clone.qvdb"));
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        EXPECT_EQ(iRequest.Title, QStringLiteral("Dump Database to Local Database File"));
        EXPECT_EQ(iRequest.DefaultSuffix, QStringLiteral("qvdb"));
        return TFileDialogResult { true, { file }, 1 };
    });
    bool answer = false;
    int asked = 0;
    SetConfirmationAnswerer([&](const QString& iText) {
        ++asked;
        EXPECT_EQ(iText,
            QStringLiteral("This will override all data in the target database. Do you really "
                           "want to continue?"));
        return answer;
    });
    bool acted = false;
    WhenShown<TDBAdminDumpForm>([&](TDBAdminDumpForm* iForm) {
        acted = true;
        EXPECT_EQ(iForm->windowTitle(), QStringLiteral("Clone Database"));
        EXPECT_TRUE(iForm->rbSQLite->isChecked());
        EXPECT_FALSE(iForm->cbChangeDatabaseID->isChecked());
        EXPECT_FALSE(iForm->edDatabaseID->text().isEmpty());

        // No file yet: said, and the dialog stays.
        answer = true;
        QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
        EXPECT_EQ(ErrorShown(), QStringLiteral("Please select an output file first."));
        EXPECT_TRUE(iForm->isVisible());

        QTest::mouseClick(iForm->rbNetworked, Qt::LeftButton, {}, QPoint(8, 8));
        EXPECT_TRUE(iForm->rbNetworked->isChecked());
        QTest::mouseClick(iForm->btnSelectFilename, Qt::LeftButton);
        EXPECT_EQ(iForm->edFilename->text(), file);
        EXPECT_TRUE(iForm->rbSQLite->isChecked());

        // A date typed into the history's picker limits it.
        QTest::mouseClick(iForm->dtpHistoryLimit, Qt::LeftButton, {},
            QPoint(6, iForm->dtpHistoryLimit->height() / 2));
        QTest::keyClick(iForm->dtpHistoryLimit, Qt::Key_Up);
        EXPECT_TRUE(iForm->cbLimitHistory->isChecked());

        answer = false;
        QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
        EXPECT_TRUE(iForm->isVisible());
        EXPECT_FALSE(QFileInfo::exists(file));

        answer = true;
        QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(OpenDBAdminDump(nullptr, fAccess, fGui.Self()));
    EXPECT_TRUE(acted);
    EXPECT_EQ(asked, 3);
    ASSERT_TRUE(QFileInfo::exists(file));
    TSQLMusicDatabase copy(QStringLiteral("SQLite"), fDir.Path(), QStringLiteral("clone.qvdb"));
    const SQLResultSetPtr items
        = copy.Connect()
              ->PrepareStatement(QStringLiteral("SELECT COUNT(*) FROM items"))
              ->ExecuteQueryPrepared();
    ASSERT_TRUE(items->First());
    EXPECT_EQ(items->GetInt(1), 2);
    EXPECT_EQ(copy.DatabaseID(), fDB->DatabaseID());
}

TEST_F(DBAdminDumpGuiTest, BelowTheAdministratorNoDialog)
{
    EXPECT_FALSE(OpenDBAdminDump(nullptr, SignedIn(ulManager), fGui.Self()));
    EXPECT_EQ(ErrorShown(), QStringLiteral("Only the administrator may copy the database."));
}

} // namespace
