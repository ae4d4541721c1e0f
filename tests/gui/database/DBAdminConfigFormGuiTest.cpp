// The database configuration dialog on a SQLite music library made by the test, driven
// by clicks and typing: what a user below the administrator sees and may not change, the
// sub-playlists edited in place with the gap refused, the active station kept, the artist
// group dialog, the restart message, the attribute list that cannot be read, and the
// import settings of the database and of the station edited through the program's own
// import settings form.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBAdminArtistGroupEditForm.h"
#include "gui/database/dialogs/DBAdminConfigForm.h"
#include "gui/database/dialogs/DBAdminConfigModel.h"
#include "gui/database/dialogs/DBStorageTreeView.h"

#include "gui/config/dbimporter/DBImportSettingsConfigForm.h"
#include "gui/config/dbimporter/DBImporterFolderConfigForm.h"

#include "gui/framework/EditStandardAttributesForm.h"
#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBImportSettings.h"

#include "core/ConfigIntf.h"
#include "core/StringsIntf.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Each test builds the dialog over the fixture's library, works its widgets as a user would, and
// then reads the stored values back through a database access, so that what the dialog shows and
// what it saves are checked apart. Information messages go into fInformation instead of a message
// box. A dialog opened from this one is served by a callback given to WhenShown before the click
// that opens it. The edits wait in the form's model until OK, except for an added station, which
// is stored at once.
class DBAdminConfigFormGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines below use its fInstance.
        DBLibraryGuiTest::SetUp();
        // The windows find the program's configuration forms in the library's factory.
        RegisterDBImporterConfigClasses(fInstance->Factory());
        fGui.UseFactory(&fInstance->Factory());
        // The sink holds a pointer to this fixture, so TearDown has to take it away again.
        SetInformationSink([this](const QString& iText) { fInformation << iText; });
    }
    void TearDown() override
    {
        // An empty function removes the sink. Left in place, it would write into fInformation of a
        // fixture that no longer exists.
        SetInformationSink({});
        DBLibraryGuiTest::TearDown();
    }
    // What an in-place edit of the cell commits: the list's item takes the text (the
    // editor's own keys are Qt's; the dialog sees the item's change).
    static void TypeIntoCell(QTreeWidget* iList, int iRow, int iColumn, const QString& iText)
    {
        // setText would also change a cell the user cannot edit, so the two assertions first make
        // sure that a double click could open it. A failed assertion leaves only this helper, and
        // the calling test goes on with the cell unchanged.
        ASSERT_TRUE(iList->editTriggers() & QAbstractItemView::DoubleClicked);
        QTreeWidgetItem* item = iList->topLevelItem(iRow);
        ASSERT_TRUE(item->flags() & Qt::ItemIsEditable);
        // The change signal is handled before setText returns, so callers can check the
        // reformatted cell and the model on the next line.
        item->setText(iColumn, iText);
    }
    // The in-place editor open in the list.
    static QLineEdit* OpenEditor(QTreeWidget* iList)
    {
        // Item views place their editors inside the viewport. A closed editor may still exist
        // until Qt deletes it, hence the test for visibility; null means that no cell is being
        // edited.
        QLineEdit* open = nullptr;
        for (QLineEdit* editor : iList->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                open = editor;
        return open;
    }
    QString AllConfig() { return fAccess->GetAllConfigValues()->GetText(); }

    TGuiModuleInstance fGui;
    // Messages in the order they were given. Tests compare the whole list, so they clear it before
    // a second step that has its own message.
    QStringList fInformation;
};

TEST_F(DBAdminConfigFormGuiTest, BelowTheAdministratorEveryPageIsFilledAndOKWritesNothing)
{
    // Taken before the dialog is built, so a write made while opening it would be noticed as well
    // as one made by OK.
    const QString before = AllConfig();
    TDBAdminConfigForm form(nullptr, fGui.Self(), SignedIn(ulManager), QStringLiteral("1"));
    form.show();
    EXPECT_EQ(form.vstStations->topLevelItemCount(), 1);
    // Row 0 is the Master Playlist and rows 1 to 64 are the other sub-playlists, listed even when
    // nothing is stored for them.
    EXPECT_EQ(form.vstSubPlaylists->topLevelItemCount(), 65);
    EXPECT_EQ(form.vstSubPlaylists->topLevelItem(0)->text(1), QStringLiteral("Master Playlist"));
    EXPECT_EQ(form.vstStorages->RowCount(), 1);
    for (QWidget* w : std::initializer_list<QWidget*> { form.btnAddStation, form.btnAddStorage,
             form.btnRemoveStorage, form.cbFirstDayOfWeek, form.btnAddGroup,
             form.cbArchivedFilenamesAttribute, form.btnEditGlobalImportSettings,
             form.cbImportSettingsOverride, form.btnEditStationImportSettings })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Unlike adding or removing a storage, opening one stays possible at this level.
    EXPECT_TRUE(form.btnEditStorage->isEnabled());
    EXPECT_TRUE(form.fStandardAttributesForm->ReadOnly());
    EXPECT_EQ(form.vstSubPlaylists->editTriggers(), QAbstractItemView::NoEditTriggers);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    // OK closes the dialog as usual, and the empty message list shows that no restart is asked for
    // when nothing was written.
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(fInformation.isEmpty());
    EXPECT_EQ(AllConfig(), before);
}

TEST_F(DBAdminConfigFormGuiTest, ANamedSubPlaylistAfterAGapKeepsTheDialogOpen)
{
    TDBAdminConfigForm form(nullptr, fGui.Self(), fAccess, QStringLiteral("1"));
    form.show();
    form.pcPages->setCurrentIndex(2);
    // Row 4 is left without a name while row 5 has one, which makes the gap.
    for (int row : { 1, 2, 3, 5 })
        TypeIntoCell(form.vstSubPlaylists, row, 1, QStringLiteral("Sub %1").arg(row));
    // Two parts are read as minutes and seconds: 30 * 60 gives the 1800 seconds in the model, and
    // the cell is rewritten with hours.
    TypeIntoCell(form.vstSubPlaylists, 1, 3, QStringLiteral("30:00"));
    EXPECT_EQ(form.vstSubPlaylists->topLevelItem(1)->text(3), QStringLiteral("00:30:00"));
    EXPECT_EQ(form.Model().SubPlaylists()[1].TargetDuration, 1800);
    // Another page is chosen before OK, so that page 2 being current afterwards proves the dialog
    // turned to the faulty list itself.
    form.pcPages->setCurrentIndex(0);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    // The number counts from one with the Master Playlist included, so the nameless row 4 is
    // called 5. Row 5 itself has a name.
    EXPECT_EQ(fInformation, (QStringList { "You must specify a name for sub-playlist 5" }));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pcPages->currentIndex(), 2);
    // Only the Master Playlist is stored: rows 1 to 3 are not saved either, although they stand
    // before the gap.
    EXPECT_EQ(
        fAccess->ProcessRequest("GET", "/subplaylists", {}, {}, nullptr)->AsArray()->GetCount(), 1);

    fInformation.clear();
    TypeIntoCell(form.vstSubPlaylists, 4, 1, QStringLiteral("Sub 4"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.Model().SubPlaylists()[4].Name, QStringLiteral("Sub 4"));
    EXPECT_EQ(fInformation,
        (QStringList { "You must restart all running Quorvane instances for the changes to take "
                       "effect." }));
    EXPECT_FALSE(form.isVisible());
    const Ref<IPersistentArray> stored
        = fAccess->ProcessRequest("GET", "/subplaylists", {}, {}, nullptr)->AsArray();
    // The Master Playlist and rows 1 to 5.
    ASSERT_EQ(stored->GetCount(), 6);
    // The duration was typed before the refused OK, so this also shows that a refusal loses none
    // of the edits.
    EXPECT_EQ(stored->GetItem(1)->AsObject()->FindInteger("TargetDuration", 0), 1800);
}

TEST_F(DBAdminConfigFormGuiTest, TheActiveStationIsKeptAndArtistGroupsAreEditedInTheirDialog)
{
    TDBAdminConfigForm form(nullptr, fGui.Self(), fAccess, QStringLiteral("1"));
    form.show();
    form.pcPages->setCurrentIndex(1);
    QTest::mouseClick(form.btnAddStation, Qt::LeftButton);
    ASSERT_TRUE(OpenEditor(form.vstStations));
    // Escape ends only the in-place editing. The new row stays, with the name it was given on
    // adding.
    QTest::keyClick(OpenEditor(form.vstStations), Qt::Key_Escape);
    ASSERT_EQ(form.vstStations->topLevelItemCount(), 2);
    EXPECT_EQ(form.vstStations->topLevelItem(1)->text(1), QStringLiteral("New station"));
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list.
    const QRect first = form.vstStations->visualItemRect(form.vstStations->topLevelItem(0));
    QTest::mouseClick(form.vstStations->viewport(), Qt::LeftButton, {}, first.center());
    // The button stays enabled for the active station; the refusal comes as a message after the
    // click.
    ASSERT_TRUE(form.btnRemoveStation->isEnabled());
    QTest::mouseClick(form.btnRemoveStation, Qt::LeftButton);
    EXPECT_EQ(
        fInformation, (QStringList { "You cannot remove the station that is currently active." }));
    // A new sign-in reads the stations anew. It finds two before OK was pressed, so adding writes
    // at once, and the refused removal took nothing away.
    EXPECT_EQ(fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true)
                  ->GetStations()
                  .size(),
        2U);

    form.pcPages->setCurrentIndex(3);
    // The callback has to be in place before the click on the add button, because the lines after
    // that click already expect the finished group.
    WhenShown<TDBAdminArtistGroupEditForm>([](TDBAdminArtistGroupEditForm* iEdit) {
        QTest::keyClicks(iEdit->mmArtists, QStringLiteral("Ann"));
        QTest::keyClick(iEdit->mmArtists, Qt::Key_Return);
        // The second Return leaves an empty line between the names, which must not become an
        // artist: the group ends up with two entries.
        QTest::keyClick(iEdit->mmArtists, Qt::Key_Return);
        QTest::keyClicks(iEdit->mmArtists, QStringLiteral("Ben & Co"));
        QTest::mouseClick(iEdit->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(form.btnAddGroup, Qt::LeftButton);
    ASSERT_EQ(form.lbArtistGroups->count(), 1);
    EXPECT_EQ(form.lbArtistGroups->item(0)->text(), QStringLiteral("Ann, Ben & Co"));
    // Drops the refusal from above, so that the count at the end covers only what OK reports.
    fInformation.clear();
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    // Stored as a JSON array with one inner array for the group.
    EXPECT_EQ(fAccess->GetAllConfigValues()->ReadString("ArtistGroups", {}),
        QStringLiteral(R"([["Ann","Ben & Co"]])"));
    // The station added counts as a change that needs a restart.
    EXPECT_EQ(fInformation.size(), 1);
}

TEST_F(DBAdminConfigFormGuiTest, AnAttributeListThatCannotBeReadIsShownReadOnlyWithANote)
{
    fAccess->SetConfigValue(QStringLiteral("StandardAttributes"), QStringLiteral("<broken"));
    TDBAdminConfigForm form(nullptr, fGui.Self(), fAccess, QStringLiteral("1"));
    form.show();
    form.pcPages->setCurrentIndex(4);
    // A widget on a page that is not current counts as invisible, so page 4 had to be opened
    // first.
    EXPECT_TRUE(form.lblStandardUnreadable->isVisible());
    EXPECT_TRUE(form.fStandardAttributesForm->ReadOnly());
    EXPECT_FALSE(form.lblPlaylistUnreadable->isVisibleTo(&form));
    // The two lists are judged apart: broken standard attributes leave the playlist attributes
    // editable.
    EXPECT_FALSE(form.fPlaylistAttributesForm->ReadOnly());
    EXPECT_FALSE(form.fPlaylistAttributesForm->AutoSetupAction()->isVisible());
    // The administrator's OK does save here, yet the unreadable text must come through it
    // unchanged.
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(fAccess->GetAllConfigValues()->ReadString("StandardAttributes", {}),
        QStringLiteral("<broken"));
}

TEST_F(DBAdminConfigFormGuiTest, TheImportSettingsOfTheDatabaseAndTheStationAreEditedAndKept)
{
    fAccess->SetStationConfigValue(
        QStringLiteral("1"), QStringLiteral("Import.StorageSubfolder"), QStringLiteral("old"));
    TDBAdminConfigForm form(nullptr, fGui.Self(), fAccess, QStringLiteral("1"));
    form.show();
    form.pcPages->setCurrentIndex(6);
    ASSERT_TRUE(form.btnEditGlobalImportSettings->isVisible());
    EXPECT_FALSE(form.cbImportSettingsOverride->isChecked());
    // The station's settings can be edited while the override is still off.
    EXPECT_TRUE(form.btnEditStationImportSettings->isEnabled());

    // Each "Edit..." opens the import settings form on its own settings; what is typed
    // there is kept until OK of the dialog.
    QStringList shown;
    const auto editWith = [&](QPushButton* iButton, const QString& iSubfolder, bool iOk) {
        WhenShown<TDBImportSettingsConfigForm>(
            [&, iSubfolder, iOk](TDBImportSettingsConfigForm* iSettings) {
                // Noted before typing, to show which settings the form was opened on.
                shown << iSettings->edStorageSubfolder->text();
                iSettings->edStorageSubfolder->setFocus();
                // Selects the old text so that the typing replaces it and is not added to it.
                QTest::keyClick(iSettings->edStorageSubfolder, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(iSettings->edStorageSubfolder, iSubfolder);
                for (QPushButton* button : iSettings->findChildren<QPushButton*>())
                    if (button->text() == QLatin1String(iOk ? "OK" : "Cancel"))
                        QTest::mouseClick(button, Qt::LeftButton);
            });
        QTest::mouseClick(iButton, Qt::LeftButton);
    };
    editWith(form.btnEditGlobalImportSettings, QStringLiteral("%Y"), true);
    editWith(form.btnEditStationImportSettings, QStringLiteral("cancelled"), false);
    editWith(form.btnEditStationImportSettings, QStringLiteral("Station/%Y"), true);
    // The third opening still shows "old", so the text typed before Cancel was dropped and did not
    // reach the dialog's model.
    EXPECT_EQ(shown, (QStringList { "", "old", "old" }));
    EXPECT_TRUE(fAccess->GetAllConfigValues()->ReadString("Import.StorageSubfolder", {}).isEmpty())
        << "nothing before OK";
    // A check box can be wider than the part that reacts to a click, so the click goes near its
    // left edge, where the box is drawn.
    QTest::mouseClick(form.cbImportSettingsOverride, Qt::LeftButton, {},
        QPoint(8, form.cbImportSettingsOverride->height() / 2));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_FALSE(form.isVisible());

    const Ref<IConfigValues> database = fAccess->GetAllConfigValues();
    const Ref<IConfigValues> station = fAccess->GetAllStationConfigValues(QStringLiteral("1"));
    EXPECT_EQ(database->ReadString("Import.StorageSubfolder", {}), QStringLiteral("%Y"));
    EXPECT_EQ(station->ReadString("Import.StorageSubfolder", {}), QStringLiteral("Station/%Y"));
    EXPECT_EQ(station->ReadString("ImportSettingsOverride", {}), QStringLiteral("on"));
    // The storage the form showed is stored with the rest of the settings.
    EXPECT_FALSE(database->ReadString("Import.Storage", {}).isEmpty());
    // And a file imported for the station now takes the station's settings.
    Ref<IDBImportSettings> effective(NewObject<TDBImportSettings>(fInstance->Instance()));
    // With the override on, the station's "Station/%Y" wins over the database's "%Y".
    effective->LoadForFolder(fAccess, QStringLiteral("1"), QString());
    EXPECT_EQ(effective->GetStorageSubfolder(), QStringLiteral("Station/%Y"));

    // This dialog is never shown: its constructor already loads the settings.
    TDBAdminConfigForm again(nullptr, fGui.Self(), fAccess, QStringLiteral("1"));
    EXPECT_TRUE(again.cbImportSettingsOverride->isChecked());
    EXPECT_EQ(again.Model().GlobalImportSettings()->GetStorageSubfolder(), QStringLiteral("%Y"));
}

} // namespace
