// The storage list and the storage edit dialog on a SQLite music library made by the test.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"

#include "gui/database/dialogs/AdminStoragesEditForm.h"
#include "gui/database/dialogs/DBStorageTreeView.h"

#include "core/PersistentStorageIntf.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The windows are built directly on fAccess and fGui, so the fixture adds just two readers: one
// for what a view displays and one for what a persistent object holds.
class DBStorageFormsGuiTest : public DBLibraryGuiTest {
protected:
    // Reads through the view's own model, so a row number follows the current sort order and not
    // the storage's ID. A row or column out of range reads as an empty string.
    QString Cell(TDBStorageTreeView& iView, int iRow, int iColumn)
    {
        return iView.model()->index(iRow, iColumn).data().toString();
    }

    // "Other", "Name", "Description" and "DefaultLocation", "-" for an absent key.
    static QString Fields(const Ref<IPersistentObject>& iObject)
    {
        // The "-" default tells a key that was never written from one written empty:
        // "kept|Music||/x" has an empty Description, while "-|Music||/x" has no "Other" at all.
        QStringList fields;
        for (const char* key : { "Other", "Name", "Description", "DefaultLocation" })
            fields << iObject->FindString(QString::fromLatin1(key), QStringLiteral("-"));
        return fields.join(u'|');
    }

    TGuiModuleInstance fGui;
};

TEST_F(DBStorageFormsGuiTest, TheListShowsEachStorageWithItsItemCount)
{
    // Both items count for the first storage and none for Jingles, which gives the two rows
    // different counts, 2 and 0.
    AddItem(QStringLiteral("one"), 1);
    AddItem(QStringLiteral("two"), 1);
    fAccess->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/storages"), {},
        JSONToPersistentStorage(R"({"Name": "Jingles", "DefaultLocation": "/jingles"})"), nullptr);
    TDBStorageTreeView view(nullptr, fGui.Self(), fAccess, QStringLiteral("1"));
    // An assertion, because the cells below would otherwise be read from rows that do not exist.
    ASSERT_EQ(view.RowCount(), 2);
    EXPECT_EQ(Cell(view, 0, 1), QStringLiteral("Music"));
    EXPECT_EQ(Cell(view, 0, 2), fDir.Path());
    EXPECT_EQ(Cell(view, 0, 3), QStringLiteral("2"));
    EXPECT_EQ(view.model()->index(0, 3).data(Qt::TextAlignmentRole).toInt(),
        int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(Cell(view, 1, 3), QStringLiteral("0"));
    // Column 3 is the item count. Sorted this way 0 comes before 2, so Jingles moves from the
    // second row to the first.
    view.SetSort(3, true);
    EXPECT_EQ(Cell(view, 0, 1), QStringLiteral("Jingles"));
}

TEST_F(DBStorageFormsGuiTest, OKNeedsADefaultLocationAndThePickedFolderNamesTheStorage)
{
    const Ref<IPersistentObject> storage = CreatePersistentObject();
    // The test changes this key nowhere in the form, so it shows whether OK preserves what the
    // user did not edit.
    storage->SetString(QStringLiteral("Other"), QStringLiteral("kept"));
    TAdminStoragesEditForm form(nullptr, fGui.Self(), fAccess, storage);
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.edName->isEnabled());
    EXPECT_FALSE(form.edRedirect->isEnabled());
    QTest::keyClicks(form.edDefaultLocation, QStringLiteral("/x"));
    EXPECT_TRUE(form.btnOk->isEnabled());
    form.edDefaultLocation->clear();
    EXPECT_FALSE(form.btnOk->isEnabled());
    // Replaces the folder question, so the click below needs no dialog answered. The name is taken
    // from the last part of the path, here after a backslash: "D:\Audio\Music" gives "Music".
    form.ChooseFolder = [](const QString&) { return QStringLiteral("D:\\Audio\\Music"); };
    QTest::mouseClick(form.btnDefaultLocation, Qt::LeftButton);
    EXPECT_EQ(form.edName->text(), QStringLiteral("Music"));
    EXPECT_TRUE(form.btnOk->isEnabled());
    // A name given stays when another folder is picked.
    form.ChooseFolder = [](const QString&) { return QStringLiteral("/srv/audio/jingles/"); };
    QTest::mouseClick(form.btnDefaultLocation, Qt::LeftButton);
    EXPECT_EQ(form.edName->text(), QStringLiteral("Music"));
    bool accepted = false;
    // ShowModal() does not return until the form closes, so the click on OK is queued beforehand
    // and runs in the form's own event loop.
    QTimer::singleShot(0, &form, [&form] { QTest::mouseClick(form.btnOk, Qt::LeftButton); });
    accepted = form.ShowModal();
    EXPECT_TRUE(accepted);
    // "Other" is untouched, the name comes from the first folder picked, the description is
    // written although empty, and the location is the second folder with its trailing slash.
    EXPECT_EQ(Fields(storage), QStringLiteral("kept|Music||/srv/audio/jingles/"));
    // The root has no last part to take a name from, so the name is empty.
    EXPECT_EQ(TAdminStoragesEditForm::FolderName(QStringLiteral("/")), QStringLiteral(""));
}

TEST_F(DBStorageFormsGuiTest, BelowTheAdministratorTheBoxesAreDisabledAndOKWritesThemBack)
{
    const Ref<IPersistentObject> storage = CreatePersistentObject();
    storage->SetString(QStringLiteral("Name"), QStringLiteral("Music"));
    storage->SetString(QStringLiteral("DefaultLocation"), QStringLiteral("/music"));
    TAdminStoragesEditForm form(nullptr, fGui.Self(), SignedIn(ulManager), storage);
    for (QWidget* w : std::initializer_list<QWidget*> {
             form.edName, form.edDescription, form.edDefaultLocation, form.btnDefaultLocation })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // OK is available because the location is already filled in. It has to be an assertion: a
    // click on a disabled button would not close the form, and ShowModal() would never return.
    ASSERT_TRUE(form.btnOk->isEnabled());
    QTimer::singleShot(0, &form, [&form] { QTest::mouseClick(form.btnOk, Qt::LeftButton); });
    EXPECT_TRUE(form.ShowModal());
    EXPECT_EQ(Fields(storage), QStringLiteral("-|Music||/music"));
    EXPECT_TRUE(storage->FindString(QStringLiteral("Description"), QStringLiteral("-")).isEmpty());
}

} // namespace
