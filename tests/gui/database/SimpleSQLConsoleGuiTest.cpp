// The SQL console on a SQLite music library made by the test, opened as the program opens it
// and driven by keys and clicks: a typed query run with Ctrl+Return fills the grid, a
// statement run with "Execute" gives its count, an error shows in the status bar over the
// rows before it, "Save results..." writes the rows with their header, and a user below the
// administrator's level neither opens it nor runs anything in it.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/SQLConsoleModel.h"
#include "gui/database/dialogs/SimpleSQLConsoleForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

class SimpleSQLConsoleGuiTest : public DBLibraryGuiTest {
protected:
    void TearDown() override
    {
        SetFileDialogRunner({});
        DBLibraryGuiTest::TearDown();
    }
    static void Run(TSimpleSQLConsoleForm* iForm, const QString& iText, bool iByKey)
    {
        iForm->memQuery->selectAll();
        QTest::keyClick(iForm->memQuery, Qt::Key_Delete);
        QTest::keyClicks(iForm->memQuery, iText);
        if (iByKey)
            QTest::keyClick(iForm->memQuery, Qt::Key_Return, Qt::ControlModifier);
        else
            QTest::mouseClick(iForm->btnExecute, Qt::LeftButton);
    }
    static QString Header(QTableWidget* iGrid, int iColumn)
    {
        return iGrid->horizontalHeaderItem(iColumn) ? iGrid->horizontalHeaderItem(iColumn)->text()
                                                    : QString();
    }
    TGuiModuleInstance fGui;
};

TEST_F(SimpleSQLConsoleGuiTest, RunsWhatIsTypedAndSavesTheRows)
{
    const QString file = fDir.File(QStringLiteral("rows.csv"));
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        EXPECT_TRUE(iRequest.Save);
        EXPECT_EQ(iRequest.DefaultSuffix, QStringLiteral("csv"));
        return TFileDialogResult { true, { file }, 1 };
    });
    bool acted = false;
    WhenShown<TSimpleSQLConsoleForm>([&](TSimpleSQLConsoleForm* iForm) {
        acted = true;
        EXPECT_EQ(iForm->windowTitle(), QStringLiteral("SQL Console"));
        EXPECT_EQ(iForm->vstResult->columnCount(), 0);
        Run(iForm, QStringLiteral("INSERT INTO config (name, value) VALUES ('shown', 'a, b')"),
            false);
        EXPECT_EQ(iForm->sbStatus->currentMessage(),
            QStringLiteral("Query executed succesfully, 1 rows affected"));

        Run(iForm, QStringLiteral("   select name, value from config where name = 'shown'"), true);
        EXPECT_EQ(iForm->sbStatus->currentMessage(), QStringLiteral("1 rows"));
        ASSERT_EQ(iForm->vstResult->columnCount(), 2);
        EXPECT_EQ(Header(iForm->vstResult, 0), QStringLiteral("name"));
        EXPECT_EQ(Header(iForm->vstResult, 1), QStringLiteral("value"));
        ASSERT_EQ(iForm->vstResult->rowCount(), 1);
        EXPECT_EQ(iForm->vstResult->item(0, 1)->text(), QStringLiteral("a, b"));

        Run(iForm, QStringLiteral("select nothing from nowhere"), true);
        EXPECT_TRUE(iForm->sbStatus->currentMessage().startsWith(QStringLiteral("Error: ")));
        EXPECT_EQ(iForm->vstResult->rowCount(), 1);

        QTest::mouseClick(iForm->btnSaveResults, Qt::LeftButton);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("name,value\r\nshown,\"a, b\"\r\n"));
        iForm->EndModal(true);
    });
    EXPECT_TRUE(OpenSQLConsole(nullptr, fAccess, fGui.Self()));
    EXPECT_TRUE(acted);
}

TEST_F(SimpleSQLConsoleGuiTest, BelowTheAdministratorNothingOpensOrRuns)
{
    const Ref<IDBAccess> manager = SignedIn(ulManager);
    EXPECT_FALSE(OpenSQLConsole(nullptr, manager, fGui.Self()));
    bool said = false;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            said = box->text() == QStringLiteral("The SQL console is for the administrator only.");
            box->close();
        }
    EXPECT_TRUE(said);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<TSimpleSQLConsoleForm*>(widget) && widget->isVisible());

    // Made directly, the console still runs nothing for the manager.
    TSimpleSQLConsoleForm form(nullptr, manager, fGui.Self());
    form.show();
    Run(&form, QStringLiteral("DELETE FROM config"), true);
    EXPECT_EQ(form.sbStatus->currentMessage(),
        QStringLiteral("Error: The SQL console is for the administrator only."));
    EXPECT_FALSE(fDB->DatabaseID().isEmpty());
}

} // namespace
