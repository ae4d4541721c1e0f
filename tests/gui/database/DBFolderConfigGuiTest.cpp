// The folder properties dialog on a SQLite music library made by the test, driven by mouse
// and keys: a folder never configured, the separation page shown with its box, a typed
// separation limited to its range, the folder's import settings edited through the
// program's own import settings form, what OK stores, a store the server refuses, and a
// user below the folder manager's level.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/common/DBFolderConfigForm.h"
#include "gui/database/common/DBFolderConfigPresenter.h"
#include "gui/database/common/EditDBSchedulerSettingsForm.h"
#include "gui/database/common/ItemPickEdit.h"

#include "gui/config/dbimporter/DBImportSettingsConfigForm.h"
#include "gui/config/dbimporter/DBImporterFolderConfigForm.h"

#include "db/intf/DBImportSettings.h"

#include "core/PersistentStorageIntf.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Each test opens TDBFolderConfigForm on a newly created folder, works its controls, and compares
// the widgets with the configuration text that Stored reads from the library. Edits pass through
// three stages: a control, the dialog's own state, and the library once OK is accepted. Open takes
// another access where a test needs a user with fewer rights, while Stored does not depend on the
// dialog's access. SetUp must connect the GUI module to the library's factory before a dialog
// opens, since the nested import settings form is found through it.
class DBFolderConfigGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // The windows find the program's configuration forms in the library's factory.
        RegisterDBImporterConfigClasses(fInstance->Factory());
        fGui.UseFactory(&fInstance->Factory());
        fFolder = fAccess->CreateFolder(QStringLiteral("Jingles"), QString());
    }
    void TearDown() override
    {
        // fGui holds a plain pointer to the library instance's factory, so it is cleared before
        // the base class takes its turn.
        fGui.UseFactory(nullptr);
        DBLibraryGuiTest::TearDown();
    }
    std::unique_ptr<TDBFolderConfigForm> Open(const Ref<IDBAccess>& iAccess = {})
    {
        // An empty access means the fixture's own sign-in.
        auto form = std::make_unique<TDBFolderConfigForm>(
            nullptr, fFolder, QStringLiteral("1"), iAccess ? iAccess : fAccess, fGui.Self());
        form->show();
        return form;
    }
    QString Stored() { return StoredFolderConfig(fFolder); }
    static void Tick(QCheckBox* iBox)
    {
        // Clicks 8 pixels from the left, on the indicator. A check box stretched by its layout
        // ignores clicks beyond its label, so its centre is not a reliable target.
        QTest::mouseClick(iBox, Qt::LeftButton, {}, QPoint(8, iBox->height() / 2));
    }
    static void Retype(QLineEdit* iEdit, const QString& iText)
    {
        iEdit->setFocus();
        // Selects the whole text so that the first typed key replaces it. The keys arrive one by
        // one, and the edit reacts to each intermediate text.
        QTest::keyClick(iEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(iEdit, iText);
    }

    TGuiModuleInstance fGui;
    QString fFolder;
};

TEST_F(DBFolderConfigGuiTest, WhatIsShownAndTypedIsWhatOKStores)
{
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Folder Properties (ID: %1)").arg(fFolder));
    EXPECT_EQ(form->pcMain->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(form->edOpener->text(), QString());
    EXPECT_EQ(form->edCloser->text(), QString());
    EXPECT_FALSE(form->cbImportSettingsOverride->isChecked());
    EXPECT_FALSE(form->btnEditStationImportSettings->isEnabled());

    form->pcMain->setCurrentWidget(form->tsScheduler);
    TEditDBSchedulerSettingsForm* page = form->SchedulerSettingsForm();
    EXPECT_FALSE(form->cbSchedulerSettings->isChecked());
    EXPECT_FALSE(page->isVisible()) << "the database's settings, hidden";
    // The stored names checked below show which edit is which: 0 is TrackSeparation, 1 is
    // TrackSeparationPenalty and 6 is MaxPenalty.
    EXPECT_EQ(page->Edit(0)->text(), QStringLiteral("3"));
    Tick(form->cbSchedulerSettings);
    ASSERT_TRUE(page->isVisible());
    // 200 is above the upper limit, so both the spin box and the edit end at 168, which is also
    // what gets stored.
    Retype(page->Edit(0), QStringLiteral("200"));
    EXPECT_EQ(page->UpDown(0)->value(), 168);
    EXPECT_EQ(page->Edit(0)->text(), QStringLiteral("168"));
    Retype(page->Edit(1), QStringLiteral("12"));
    Retype(page->Edit(1), QStringLiteral("ab"));
    EXPECT_EQ(page->UpDown(1)->value(), 12) << "letters keep the value";
    // Three pixels below the top edge is the upper arrow, which steps the value up.
    QTest::mouseClick(page->UpDown(6), Qt::LeftButton, {}, QPoint(page->UpDown(6)->width() / 2, 3));
    EXPECT_EQ(page->Edit(6)->text(), QStringLiteral("1")) << "the arrow writes the edit";

    // The folder's import settings in the program's own form for them.
    form->pcMain->setCurrentWidget(form->tsGeneral);
    Tick(form->cbImportSettingsOverride);
    ASSERT_TRUE(form->btnEditStationImportSettings->isEnabled());
    bool shown = false;
    // Set up before the click that opens the form, because this handler fills the form in and
    // presses its OK. The shown flag proves that it ran.
    WhenShown<TDBImportSettingsConfigForm>([&](TDBImportSettingsConfigForm* iSettings) {
        shown = true;
        Retype(iSettings->edStorageSubfolder, QStringLiteral("%Y/%a"));
        for (QPushButton* button : iSettings->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("OK"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnEditStationImportSettings, Qt::LeftButton);
    EXPECT_TRUE(shown);
    // OK in the nested form hands its values to the folder dialog alone; the library still has the
    // empty configuration until the dialog's own OK.
    EXPECT_EQ(Stored(), QStringLiteral("{}")) << "nothing before OK";

    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    const QString stored = Stored();
    SCOPED_TRACE(stored.toStdString());
    // The stored text is JSON with its slashes escaped, so "%Y/%a" is searched for as "%Y\/%a".
    // The presenter gives it back unescaped after reopening.
    for (const char* pair :
        { R"("SchedulerSettingsOverride":"on")", R"("ImportSettingsOverride":"on")",
            R"("TrackSeparation":"168")", R"("TrackSeparationPenalty":"12")", R"("MaxPenalty":"1")",
            R"("Import.StorageSubfolder":"%Y\/%a")" })
        EXPECT_TRUE(stored.contains(QString::fromLatin1(pair))) << pair;

    // Opened again: as stored.
    form = Open();
    EXPECT_TRUE(form->cbSchedulerSettings->isChecked());
    EXPECT_EQ(form->SchedulerSettingsForm()->Edit(0)->text(), QStringLiteral("168"));
    EXPECT_TRUE(form->btnEditStationImportSettings->isEnabled());
    EXPECT_EQ(form->Presenter().ImportSettings()->GetStorageSubfolder(), QStringLiteral("%Y/%a"));
    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DBFolderConfigGuiTest, ARefusedStoreKeepsTheDialogOpenAndLowerLevelsSeeItDisabled)
{
    // The folder manager's level, but not the right to edit folders: the server refuses.
    auto form = Open(SignedIn(ulFolderManager, { lpMoveItems }));
    // The level alone enables OK, so the missing right shows only when the store is attempted.
    ASSERT_TRUE(form->btnOk->isEnabled());
    // Makes a change, so that an unchanged "{}" at the end means the store was refused and not
    // that there was nothing to save.
    Tick(form->cbImportSettingsOverride);
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    QMessageBox* box = nullptr;
    // Takes a box that is visible now, as a child box may also be hidden.
    for (QMessageBox* b : form->findChildren<QMessageBox*>())
        if (b->isVisible())
            box = b;
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->text().isEmpty());
    box->button(QMessageBox::Ok)->click();
    EXPECT_EQ(Stored(), QStringLiteral("{}"));

    form = Open(SignedIn(ulVTDJ, {}));
    // The list's type is spelled out because the controls are of different classes and need
    // QWidget as their common pointer type.
    for (QWidget* control : std::initializer_list<QWidget*> { form->edOpener, form->edCloser,
             form->cbImportSettingsOverride, form->btnEditStationImportSettings,
             form->cbSchedulerSettings, form->btnOk })
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Cancel stays usable, so a user who may not edit can still look and leave.
    EXPECT_TRUE(form->btnCancel->isEnabled());
}

} // namespace
