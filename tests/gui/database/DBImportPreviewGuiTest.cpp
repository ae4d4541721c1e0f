// "Import Preview" over what the CSV importer reports from a file on a SQLite library made
// by the test: the tab it opens on, the list of each tab, the choices for new items by
// clicks and keys, and the choices kept per database for the next import.

#include "DBLibraryGuiTest.h"
#include "../WhenShown.h"

#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/dialogs/DBImportPreviewForm.h"
#include "gui/database/dialogs/PreviewTextPlaylistTreeView.h"
#include "gui/framework/CoreGUIModule.h"

#include "db/transfer/DBLibraryImporterIntf.h"
#include "db/transfer/DBLibraryTransferClasses.h"

#include "app/IniFileConfiguration.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// Feeds small CSV files through the real importer and checks what the import preview makes of the
// two lists it reports. Import() sorts the records into modified library items and new ones, and
// the form is built on both lists. Its choices go to a configuration in a temporary folder, where
// later forms of the same test find them again. Dialogs that block are answered by WhenShown()
// callbacks, which have to be armed before the call that opens the dialog.
class DBImportPreviewGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // A skip in the base set-up leaves only that function, so this one has to stop by itself
        // before it builds on what was not set up.
        if (IsSkipped())
            return;
        fConfig = Ref<IConfiguration>(TIniFileConfiguration::Create(fConfigDir.Path()));
        fInstance->UseConfig(fConfig.get());
        // The lists of the framework take their colours from the core GUI module.
        fModule = NewObject<TCoreGUIModule>(fInstance->Instance());
        fInstance->GetModules()->Add(Ref<IModule>(fModule));
        fModule->Initialize();
        // Import() asks the factory for an importer by the name CSV, so the classes have to be
        // registered first.
        RegisterDBLibraryTransferClasses(fInstance->Factory());
        fModified = fInstance->Factory().CreatePlaylist();
        fNew = fInstance->Factory().CreatePlaylist();
    }
    void TearDown() override
    {
        // The module is still null when the set-up was skipped. Otherwise it is finalized before
        // the base class takes the instance down.
        if (fModule)
            fModule->Finalize();
        fModule = nullptr;
        DBLibraryGuiTest::TearDown();
    }
    // What the CSV importer reports for the records after the header "ID,Title,Artist".
    void Import(const QString& iRecords)
    {
        // The two lists are not emptied here, so a test that imports more than once clears them
        // itself before each call.
        const QString file = fDir.File(QStringLiteral("import.csv"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ID,Title,Artist\r\n" + iRecords.toUtf8());
        f.close();
        Supports<IDBLibraryImporter>(fInstance->Factory().CreateObjectByClassID(
                                         IDBLibraryImporter::IID, QStringLiteral("CSV")))
            ->ImportFile(fAccess, file, fModified, fNew, {});
    }
    // On its box: the check box spans the dialog, its text does not.
    static void ClickBox(QCheckBox* iBox)
    {
        QTest::mouseClick(iBox, Qt::LeftButton, {}, QPoint(6, iBox->height() / 2));
    }
    int Rows(TDBImportPreviewForm& iForm) { return iForm.fTreeView->model()->rowCount(); }
    QString PreferenceSection() const
    {
        // The database's ID is part of the section name, which keeps the choices of different
        // databases apart.
        return QStringLiteral("DBImportPreview %1").arg(fAccess->GetDatabaseID());
    }

    testsupport::TempDir fConfigDir;
    Ref<IConfiguration> fConfig;
    Ref<ICoreGUIModule> fModule;
    Ref<IPlaylist> fModified;
    Ref<IPlaylist> fNew;
};

TEST_F(DBImportPreviewGuiTest, OpensOnTheTabThatHasItems)
{
    const QString one = AddItem(QStringLiteral("One"), 180);
    const QString two = AddItem(QStringLiteral("Two"), 180);
    // The second tab opens first only when there are new items and no modified ones; with nothing
    // at all it is the first tab. In the last case %1 and %2 become real IDs: One gets a new title
    // and counts as modified, Two matches the library and counts nowhere, and the record without
    // an ID is unidentified.
    const struct {
        const char* Records;
        int Tab;
        const char* Captions;
        int Rows;
    } cases[] = {
        { "", 0, "Modified Items (0)|Unidentified Items (0)", 0 },
        { ",New Song,Band\r\n,Other,Band\r\n", 1, "Modified Items (0)|Unidentified Items (2)", 2 },
        { "%1,One Changed,\r\n%2,Two,\r\n,New Song,Band\r\n", 0,
            "Modified Items (1)|Unidentified Items (1)", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Records);
        fModified->Clear();
        fNew->Clear();
        Import(QString::fromUtf8(c.Records)
                   .replace(QStringLiteral("%1"), one)
                   .replace(QStringLiteral("%2"), two));
        TDBImportPreviewForm form(nullptr, fInstance->Instance(), fAccess, fModified, fNew);
        EXPECT_EQ(form.tcItems->currentIndex(), c.Tab);
        EXPECT_EQ(form.tcItems->tabText(0) + u'|' + form.tcItems->tabText(1),
            QString::fromUtf8(c.Captions));
        EXPECT_EQ(Rows(form), c.Rows);
        EXPECT_TRUE(form.btnOk->isEnabled());
    }
}

TEST_F(DBImportPreviewGuiTest, TheChoicesForNewItemsAreMadeAndKept)
{
    const QString one = AddItem(QStringLiteral("One"), 180);
    const QString music = fAccess->CreateFolder(QStringLiteral("Music"), QString());
    Import(QStringLiteral("%1,One Changed,\r\n,New Song,Band\r\n,Other,Band\r\n").arg(one));
    bool accepted = false;
    {
        TDBImportPreviewForm form(nullptr, fInstance->Instance(), fAccess, fModified, fNew);
        EXPECT_TRUE(form.cbAddNew->isChecked()) << "on by default";
        EXPECT_EQ(form.cbType->currentIndex(), 0);
        EXPECT_EQ(form.edFolder->text(), QString());
        WhenShown<TDBImportPreviewForm>([&](TDBImportPreviewForm* iForm) {
            EXPECT_EQ(Rows(*iForm), 1);
            QTest::mouseClick(
                iForm->tcItems, Qt::LeftButton, {}, iForm->tcItems->tabRect(1).center());
            EXPECT_EQ(Rows(*iForm), 2) << "the unidentified items";
            // Off locks the type and the folder button; the second click unlocks them for the
            // steps that follow.
            ClickBox(iForm->cbAddNew);
            EXPECT_FALSE(iForm->cbType->isEnabled());
            EXPECT_FALSE(iForm->btnFolder->isEnabled());
            ClickBox(iForm->cbAddNew);
            EXPECT_TRUE(iForm->btnFolder->isEnabled());
            WhenShown<TDBSelectFolderForm>([&](TDBSelectFolderForm* iSelect) {
                const auto found = iSelect->vstFolders->findItems(
                    QStringLiteral("Music"), Qt::MatchExactly | Qt::MatchRecursive);
                ASSERT_EQ(found.size(), 1);
                iSelect->vstFolders->setCurrentItem(found[0]);
                QTest::mouseClick(iSelect->btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(iForm->btnFolder, Qt::LeftButton);
            EXPECT_EQ(iForm->edFolder->text(), QStringLiteral("Music"));
            iForm->cbType->setFocus();
            // The box starts at entry 0 and its entries follow the enum's order, so as many steps
            // down as the jingle's ordinal land on it.
            for (int i = 0; i < TEnum<TPlaylistItemType>::ToOrd(pitJingle); ++i)
                QTest::keyClick(iForm->cbType, Qt::Key_Down);
            QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
        });
        accepted = form.ShowModal();
        EXPECT_TRUE(form.GetAddNew());
        // The field shows the folder's name, while the caller gets its ID.
        EXPECT_EQ(form.GetAddFolder(), music);
        EXPECT_EQ(form.GetAddType(), TEnum<TPlaylistItemType>::ToOrd(pitJingle));
    }
    EXPECT_TRUE(accepted);
    // The type is stored as its key, not as its position in the list.
    EXPECT_EQ(fConfig->ReadString(QStringLiteral("preferences"), PreferenceSection(),
                  QStringLiteral("AddType"), {}),
        TEnum<TPlaylistItemType>::ToKey(pitJingle));
    {
        TDBImportPreviewForm again(nullptr, fInstance->Instance(), fAccess, fModified, fNew);
        EXPECT_EQ(again.edFolder->text(), QStringLiteral("Music"));
        EXPECT_EQ(again.cbType->currentIndex(), TEnum<TPlaylistItemType>::ToOrd(pitJingle));
        again.show();
        // This form ends without OK, and the next one still finds the box off.
        ClickBox(again.cbAddNew);
    }
    // Off is kept; a type that is no item type's key gives the first entry.
    fConfig->WriteString(QStringLiteral("preferences"), PreferenceSection(),
        QStringLiteral("AddType"), QStringLiteral("NoSuchType"));
    // Built after the unknown key has been written, since a form takes over the stored choices
    // when it is constructed.
    TDBImportPreviewForm last(nullptr, fInstance->Instance(), fAccess, fModified, fNew);
    EXPECT_FALSE(last.cbAddNew->isChecked());
    EXPECT_FALSE(last.cbType->isEnabled());
    EXPECT_EQ(last.GetAddType(), 0);
    EXPECT_EQ(last.cbType->currentIndex(), 0);
}

} // namespace
