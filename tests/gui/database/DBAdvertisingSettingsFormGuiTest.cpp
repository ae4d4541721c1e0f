// "Advertising Settings" on a SQLite library signed in as its administrator: the block
// count through the up-down, details typed into the focused block, Apply storing the
// station's value, and the file round trip through Export and Import.

#include "DBLibraryGuiTest.h"

#include "../GuiApplication.h"

#include "db/AuthTestSupport.h"

#include "gui/database/dialogs/DBAdvertisingSettingsForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBAdvertisingSettingsModel.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Fixture for the settings window, opened for the library's default station with whatever fAccess
// is signed in. What the window shows is checked on its widgets, what it saved through Stored, so
// the two can be told apart before and after Apply.
class DBAdvertisingSettingsFormGuiTest : public DBLibraryGuiTest {
protected:
    // The tests' file dialog runners capture locals by reference, so the runner is cleared before
    // the next test.
    void TearDown() override
    {
        SetFileDialogRunner({});
        DBLibraryGuiTest::TearDown();
    }

    // Builds the window on the current fAccess, so a test that signs in as another user does that
    // first. The caller owns the window.
    std::unique_ptr<TDBAdvertisingSettingsForm> Open()
    {
        auto form = std::make_unique<TDBAdvertisingSettingsForm>(
            nullptr, fAccess->GetDefaultStation(), fAccess, fGui.Self());
        form->show();
        return form;
    }
    // Each key press changes the count by one, so the list passes through all the counts in
    // between, as it does for a user.
    void Step(QSpinBox* iSpin, Qt::Key iKey, int iTimes)
    {
        for (int i = 0; i < iTimes; ++i)
            QTest::keyClick(iSpin, iKey);
    }
    void ClickRow(QListWidget* iList, int iRow)
    {
        QTest::mouseClick(iList->viewport(), Qt::LeftButton, {},
            iList->visualItemRect(iList->item(iRow)).center());
    }
    // The station's value as text. The default is empty, so an empty result means that nothing has
    // been stored yet.
    QString Stored()
    {
        return fAccess->GetStationConfigValue(
            fAccess->GetDefaultStation(), QStringLiteral("AdvertisingConfig"), QString());
    }

    // The windows' instance (with the core GUI module); the database's is its own.
    TGuiModuleInstance fGui;
};

// Follows one definition from the widgets to the station and back into a new window. The list's
// rows count from 0 and the blocks from 1, so row 4 is Block 5.
TEST_F(DBAdvertisingSettingsFormGuiTest, CountDetailsAndApplyReachTheStation)
{
    auto form = Open();
    ASSERT_EQ(form->vstBlocks->count(), 4);
    EXPECT_TRUE(form->btnOk->isEnabled());
    EXPECT_TRUE(form->btnApply->isEnabled());
    EXPECT_TRUE(form->btnImport->isEnabled());
    // The details belong to the chosen block, and none is chosen yet.
    EXPECT_FALSE(form->edBlockName->isEnabled());

    Step(form->udBlockCount, Qt::Key_Up, 2);
    ASSERT_EQ(form->vstBlocks->count(), 6);
    ClickRow(form->vstBlocks, 4);
    ASSERT_TRUE(form->edBlockName->isEnabled());
    EXPECT_EQ(form->edBlockName->placeholderText(), "Block 5");
    QTest::keyClicks(form->edBlockName, QStringLiteral("Gone"));
    // The row follows the typing at once, before anything is applied.
    EXPECT_EQ(form->vstBlocks->item(4)->text(), "Block 5: Gone\nInternal");
    // Going down to 4 drops blocks 5 and 6, and going up again makes new ones: the name typed into
    // Block 5 must not come back.
    Step(form->udBlockCount, Qt::Key_Down, 2);
    Step(form->udBlockCount, Qt::Key_Up, 2);
    EXPECT_EQ(form->vstBlocks->item(4)->text(), "Block 5: \nInternal");

    ClickRow(form->vstBlocks, 1);
    QTest::keyClicks(form->edBlockName, QStringLiteral("News"));
    form->cbBlockSource->setFocus();
    // Down moves the source from "Internal" to the next entry, "Source 1". An imported source is
    // what enables the configure button.
    QTest::keyClick(form->cbBlockSource, Qt::Key_Down);
    EXPECT_EQ(form->vstBlocks->item(1)->text(), "Block 2: News\nSource 1");
    EXPECT_TRUE(form->btnConfigureSource->isEnabled());
    // Empties the number field. It is stored as 2, the block's own number, as checked below.
    form->edBlockAliasNumber->selectAll();
    QTest::keyClick(form->edBlockAliasNumber, Qt::Key_Delete);
    // All the changes so far are in the window alone.
    EXPECT_TRUE(Stored().isEmpty());
    QTest::mouseClick(form->btnApply, Qt::LeftButton);

    // Reads the stored text back as a definition, so the checks do not depend on how the text is
    // laid out.
    TDBAdvertisingConfig stored(fInstance->Instance(), Stored());
    ASSERT_EQ(stored.GetBlockCount(), 6);
    // Blocks counts from 1, so this is row 1 of the list.
    EXPECT_EQ(stored.Blocks[2].Name, "News");
    EXPECT_EQ(stored.Blocks[2].Source, 1);
    EXPECT_EQ(stored.Blocks[2].ImportBlockNumber, 2);
    EXPECT_TRUE(stored.Blocks[5].Name.isEmpty());

    // The next opening shows what was stored.
    form = Open();
    EXPECT_EQ(form->vstBlocks->count(), 6);
    EXPECT_EQ(form->vstBlocks->item(1)->text(), "Block 2: News\nSource 1");
}

// The definition is exported, changed on screen and imported again. The import must replace what
// is shown without storing it.
TEST_F(DBAdvertisingSettingsFormGuiTest, ExportAndImportExchangeTheDefinitionWithAFile)
{
    const QString file = fDir.File(QStringLiteral("ads.json"));
    TFileDialogRequest asked;
    // Answers both dialogs with the same file and keeps the last request, so the titles and the
    // save flag can be checked after each click.
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        asked = iRequest;
        return TFileDialogResult { true, { file }, 1 };
    });
    auto form = Open();
    Step(form->udBlockCount, Qt::Key_Up, 3);
    ClickRow(form->vstBlocks, 6);
    QTest::keyClicks(form->edBlockName, QStringLiteral("Late"));
    QTest::mouseClick(form->btnExport, Qt::LeftButton);
    EXPECT_EQ(asked.Title, "Export Advertising Settings");
    EXPECT_TRUE(asked.Save);
    EXPECT_EQ(asked.DefaultSuffix, "json");

    // 7 blocks less 5 leaves 2, so the 7 expected after the import can only come from the file.
    Step(form->udBlockCount, Qt::Key_Down, 5);
    ASSERT_EQ(form->vstBlocks->count(), 2);
    QTest::mouseClick(form->btnImport, Qt::LeftButton);
    EXPECT_EQ(asked.Title, "Import Advertising Settings");
    EXPECT_FALSE(asked.Save);
    ASSERT_EQ(form->vstBlocks->count(), 7);
    // The up-down has to follow the imported count, or its next step would start from the old
    // number 2.
    EXPECT_EQ(form->udBlockCount->value(), 7);
    EXPECT_EQ(form->vstBlocks->item(6)->text(), "Block 7: Late\nInternal");
    // Importing stores nothing until Apply or OK.
    EXPECT_TRUE(Stored().isEmpty());
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    EXPECT_EQ(TDBAdvertisingConfig(fInstance->Instance(), Stored()).GetBlockCount(), 7);
}

// A user below administrator can look at the definition, change the count on screen and export,
// but nothing may reach the station.
TEST_F(DBAdvertisingSettingsFormGuiTest, BelowAdministratorTheDefinitionIsOnlyShownAndExported)
{
    // Stored while fAccess is still the administrator's. One block, unlike the four default ones,
    // shows that the window reads the stored value.
    fAccess->SetStationConfigValue(fAccess->GetDefaultStation(),
        QStringLiteral("AdvertisingConfig"), QStringLiteral("{\"Blocks\":[{\"Name\":\"Kept\"}]}"));
    // A manager of the library: one level below the administrator.
    const SQLConnectionPtr db = fDB->Connect();
    const int scope = ScopeID(db, QStringLiteral(""));
    ASSERT_GE(scope, 0);
    AddUser(db, scope, QStringLiteral("manager"), QStringLiteral("salt"),
        QStringLiteral("4F4ACB4186A001F273A42E2B9D0F7771"),
        LevelText(fInstance->Instance(), ulManager));
    // Replaces the fixture's access, so the window and Stored both work as the manager from here
    // on.
    fAccess = fConnection->CreateAccessWithAuthentication(
        TDBAuthData::NewCredentials(QStringLiteral("manager"), QStringLiteral("Secret")), true);
    const QString file = fDir.File(QStringLiteral("view.json"));
    SetFileDialogRunner([&](const TFileDialogRequest&) {
        return TFileDialogResult { true, { file }, 1 };
    });

    auto form = Open();
    ASSERT_EQ(form->vstBlocks->count(), 1);
    EXPECT_FALSE(form->btnOk->isEnabled());
    EXPECT_FALSE(form->btnApply->isEnabled());
    EXPECT_FALSE(form->btnImport->isEnabled());
    EXPECT_TRUE(form->btnExport->isEnabled());
    ClickRow(form->vstBlocks, 0);
    EXPECT_EQ(form->edBlockName->text(), "Kept");
    // A row is chosen here, and for an administrator that enables the details, so it is the user's
    // level that keeps them disabled.
    EXPECT_FALSE(form->edBlockName->isEnabled());
    EXPECT_FALSE(form->cbBlockSource->isEnabled());
    // The count still changes on screen.
    Step(form->udBlockCount, Qt::Key_Up, 1);
    EXPECT_EQ(form->vstBlocks->count(), 2);
    QTest::mouseClick(form->btnExport, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(file));
    // Called directly because the button is disabled: Apply itself must refuse as well.
    EXPECT_FALSE(form->Apply());
    // The screen shows 2 blocks by now; the station still has the 1 stored at the start.
    EXPECT_EQ(TDBAdvertisingConfig(fInstance->Instance(), Stored()).GetBlockCount(), 1);
}

} // namespace
