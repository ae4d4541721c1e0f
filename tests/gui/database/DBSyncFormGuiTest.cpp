// The storage synchronisation window and the file-name matching dialog on a SQLite music
// library made by the test, whose storage is the test's folder: the scan when first shown,
// join, delete, auto-repair through the matching dialog and the import, driven by clicks.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "db/sync/SyncTestData.h"

#include "gui/database/dialogs/DBSyncForm.h"
#include "gui/database/dialogs/FuzzyCompareFilenamesForm.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/PersistentStorageIntf.h"
#include "support/SilentWave.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Messages and questions are collected as text instead of being shown, so a click that raises one
// returns to the test, which then compares the lists. The window is held by a QPointer, which
// turns null by itself if the window is deleted before TearDown().
class DBSyncFormGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        fInstance->Factory().RegisterAudioFileExtension(QStringLiteral("mp3"));
        fInstance->Factory().RegisterAudioFileExtension(QStringLiteral("wav"));
        fGui.UseFactory(&fInstance->Factory());
        SetInformationSink([this](const QString& iText) { fInformation << iText; });
        // Each question is answered with yes, so a deletion goes ahead. The recorded text is the
        // proof that the user was asked.
        SetConfirmationAnswerer([this](const QString& iText) {
            fQuestions << iText;
            return true;
        });
    }
    void TearDown() override
    {
        // Both functions capture this fixture and are installed outside it, so they are taken back
        // before the fixture is destroyed.
        SetInformationSink({});
        SetConfirmationAnswerer({});
        if (fForm)
            fForm->close();
        // A deletion scheduled by closing the window waits for an event loop that no longer runs
        // here. Delivering it now destroys the window while the library it works on still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DBLibraryGuiTest::TearDown();
    }
    void MakeFile(const QString& iPath)
    {
        // A failed assertion leaves only this helper. The test is marked as failed but continues
        // with its next line.
        ASSERT_TRUE(synctest::MakeStorageFile(fDir.Path(), iPath));
    }
    QString AddFileItem(const QString& iPath)
    {
        // The path is relative to the test's folder and the file need not exist: an item without a
        // file is how the tests produce a missing one. The result is the item's ID.
        return synctest::AddStorageItem(fInstance->Factory(), *fAccess, fDir.Path(), iPath);
    }
    // The window for the storage, shown and scanned.
    TDBSyncForm& Open()
    {
        fForm = new TDBSyncForm(nullptr, fGui.Self(), fAccess, QStringLiteral("1"));
        fForm->show();
        // The scan needs the event loop, so events are served until the status line reports the
        // end. ASSERT_TRUE works only in functions returning void, so a timeout is recorded here,
        // with the last status text, and the caller still gets the window.
        EXPECT_TRUE(ServeEventsUntil(
            [this] { return fForm->lblStatus->text().startsWith(QStringLiteral("Scan complete")); },
            std::chrono::seconds(30)))
            << fForm->lblStatus->text().toStdString();
        return *fForm;
    }
    static QStringList Rows(QListWidget* iList)
    {
        // A trailing "*" marks a selected row, so one comparison covers the order, the text and
        // the selection.
        QStringList rows;
        for (int i = 0; i < iList->count(); ++i)
            rows << iList->item(i)->text() + (iList->item(i)->isSelected() ? "*" : "");
        return rows;
    }
    static void ClickRow(QListWidget* iList, int iRow)
    {
        // Item views receive the mouse on their viewport, so the click goes there, to the middle
        // of the row. Without a modifier it leaves this row as the only one selected.
        QTest::mouseClick(iList->viewport(), Qt::LeftButton, {},
            iList->visualItemRect(iList->item(iRow)).center());
    }
    QString StoredFile(const QString& iID)
    {
        // Asks the database and not the window, so it shows what was really stored.
        return fAccess->CreatePlaylistItem(iID, false)->AsFile()->GetFilename();
    }

    TGuiModuleInstance fGui;
    QPointer<TDBSyncForm> fForm;
    QStringList fInformation;
    QStringList fQuestions;
};

TEST(DBSyncActionsTest, TheSelectionsDecideTheButtons)
{
    struct Case {
        int New;
        int Missing;
        TDBSyncActions Expected;
    };
    // The first flag needs a new file and the second a missing one. The third needs exactly one on
    // each side, the fourth at least one on each: 2 new and 1 missing lose the third but keep the
    // fourth.
    for (const Case& c :
        { Case { 0, 0, {} }, Case { 2, 0, { true, false, false, false } },
            Case { 0, 3, { false, true, false, false } }, Case { 1, 1, { true, true, true, true } },
            Case { 2, 1, { true, true, false, true } } }) {
        SCOPED_TRACE(testing::Message() << c.New << " " << c.Missing);
        EXPECT_EQ(TDBSyncActions::For(c.New, c.Missing), c.Expected);
    }
}

TEST_F(DBSyncFormGuiTest, TheScanListsNewAndMissingFilesAndJoinLinksAPair)
{
    // kept.wav has both a file and an item, so it appears in neither list. Two files without an
    // item are new, and two items without a file are missing.
    MakeFile(QStringLiteral("moved/Song.wav"));
    MakeFile(QStringLiteral("other.wav"));
    MakeFile(QStringLiteral("kept.wav"));
    AddFileItem(QStringLiteral("kept.wav"));
    const QString old = AddFileItem(QStringLiteral("old/song.wav"));
    const QString gone = AddFileItem(QStringLiteral("gone.wav"));
    TDBSyncForm& form = Open();
    EXPECT_EQ(
        form.lblStatus->text(), QStringLiteral("Scan complete, 2 files are new, 2 are missing."));
    EXPECT_EQ(Rows(form.lbNewFiles), (QStringList { "moved/Song.wav*", "other.wav*" }));
    // Missing rows carry the item's ID. gone.wav comes first although its item was added last, so
    // the order is not that of adding.
    EXPECT_EQ(Rows(form.lbMissingFiles),
        (QStringList { QStringLiteral("gone.wav (%1)*").arg(gone),
            QStringLiteral("old/song.wav (%1)*").arg(old) }));
    // After the scan everything is selected, two rows on each side. That is too many for a join,
    // which takes one pair, but enough for auto-repair.
    EXPECT_FALSE(form.btnJoin->isEnabled());
    EXPECT_TRUE(form.btnAutoRepair->isEnabled());
    EXPECT_EQ(form.cbSelectAllNew->checkState(), Qt::Checked);

    // The two clicks reduce the selection to one new and one missing file, the pair to be joined.
    ClickRow(form.lbNewFiles, 0);
    ClickRow(form.lbMissingFiles, 1);
    EXPECT_EQ(form.cbSelectAllNew->checkState(), Qt::PartiallyChecked);
    ASSERT_TRUE(form.btnJoin->isEnabled());
    QTest::mouseClick(form.btnJoin, Qt::LeftButton);
    EXPECT_EQ(Rows(form.lbNewFiles), (QStringList { "other.wav" }));
    EXPECT_EQ(form.lbMissingFiles->count(), 1);
    // The item keeps its ID and only its file name changes, to the path found on disk.
    EXPECT_EQ(StoredFile(old), fDir.Path() + QStringLiteral("/moved/Song.wav"));

    // Delete asks first, then removes the item.
    QTest::mouseClick(form.cbSelectAllMissing, Qt::LeftButton);
    ASSERT_TRUE(form.btnDelete->isEnabled());
    QTest::mouseClick(form.btnDelete, Qt::LeftButton);
    EXPECT_EQ(fQuestions, (QStringList { "Delete selected items? This cannot be undone." }));
    EXPECT_EQ(form.lbMissingFiles->count(), 0);
    // The item is gone from the database as well, not just from the list: asking for its ID
    // throws.
    EXPECT_ANY_THROW(fAccess->CreatePlaylistItem(gone, false));
}

TEST_F(DBSyncFormGuiTest, AutoRepairJoinsThePairsTheMatchingDialogConfirms)
{
    // "Track 01" differs from "track 01" in case only, which is distance 0. "Trak 02" lacks one
    // letter, which is distance 1. The folders "new" and "old" do not count.
    MakeFile(QStringLiteral("new/Track 01.wav"));
    MakeFile(QStringLiteral("new/Trak 02.wav"));
    MakeFile(QStringLiteral("new/unrelated.wav"));
    const QString one = AddFileItem(QStringLiteral("old/track 01.wav"));
    const QString two = AddFileItem(QStringLiteral("old/track 02.wav"));
    TDBSyncForm& form = Open();
    QStringList seen;
    // Once the dialog is up and done with its first computation (shown at distance 0: only
    // the name equal without regard to case pairs up): one step of the slider, then OK.
    auto* poll = new QTimer(&form);
    // The click on auto-repair does not return while the matching dialog is open, so the dialog is
    // operated from a timer that fires inside its event loop.
    QObject::connect(poll, &QTimer::timeout, &form, [poll, &seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* compare = qobject_cast<TFuzzyCompareFilenamesForm*>(widget);
            // A dialog not yet shown, still computing or without a pair is left alone until the
            // next tick, 20 ms later.
            if (!compare || !compare->isVisible() || !compare->isEnabled()
                || compare->lbMatches->count() == 0)
                continue;
            // Stopped before the clicks, so that no later tick operates the dialog a second time.
            poll->stop();
            seen << QString::number(compare->lbMatches->count());
            QTest::keyClick(compare->tbAccuracy, Qt::Key_Right);
            seen << QString::number(compare->lbMatches->count());
            QTest::mouseClick(compare->btnOK, Qt::LeftButton);
            return;
        }
    });
    poll->start(20);
    QTest::mouseClick(form.btnAutoRepair, Qt::LeftButton);
    EXPECT_EQ(seen, (QStringList { "1", "2" }));
    // The file without a partner stays in the list and remains selected, ready for an import.
    EXPECT_EQ(Rows(form.lbNewFiles), (QStringList { "new/unrelated.wav*" }));
    EXPECT_EQ(form.lbMissingFiles->count(), 0);
    EXPECT_EQ(StoredFile(one), fDir.Path() + QStringLiteral("/new/Track 01.wav"));
    EXPECT_EQ(StoredFile(two), fDir.Path() + QStringLiteral("/new/Trak 02.wav"));
}

TEST_F(DBSyncFormGuiTest, TheStructureIntoUnsortedIsRefusedBeforeAnyImport)
{
    MakeFile(QStringLiteral("a/b/c.wav"));
    TDBSyncForm& form = Open();
    form.cbPreserveFolderStructure->setChecked(true);
    QTest::mouseClick(form.btnImport, Qt::LeftButton);
    EXPECT_EQ(fInformation,
        (QStringList { "Preserving the folder structure does not work with the \"Unsorted\" "
                       "folder. Please select a different one." }));
    // The file is still listed and the target folder is empty, so the refusal came before the
    // first file was touched.
    EXPECT_EQ(form.lbNewFiles->count(), 1);
    EXPECT_EQ(fAccess->GetFolderContent(QStringLiteral("unsorted"))->GetCount(), 0);
}

TEST_F(DBSyncFormGuiTest, ImportedFilesLeaveTheListAndTheSummaryIsShown)
{
    MakeFile(QStringLiteral("a/one.wav"));
    MakeFile(QStringLiteral("two.wav"));
    TDBSyncForm& form = Open();
    // The item type's number serves as the index in the combo box.
    form.cbItemType->setCurrentIndex(pitJingle);
    QTest::mouseClick(form.btnImport, Qt::LeftButton);
    EXPECT_EQ(form.lbNewFiles->count(), 0);
    ASSERT_EQ(fInformation.size(), 1);
    // The comparison stops before the seconds, which differ from run to run.
    EXPECT_TRUE(fInformation[0].startsWith(QStringLiteral("2 files imported (0 errors) in 00:00:")))
        << fInformation[0].toStdString();
    const Ref<IPlaylist> items = fAccess->GetFolderContent(QStringLiteral("unsorted"));
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(items->GetItem(0)->GetItemType(), pitJingle);
}

// The matching dialog on its own: each slider position is computed afresh, so moving it
// back drops the pairs again; without pairs OK stays disabled.
TEST_F(DBSyncFormGuiTest, TheMatchingDialogRecomputesOnEverySliderMove)
{
    // Both kinds of path separator occur. "Song" and "song" are at distance 0; "songA" and "songB"
    // are each two edits from "songCD", one letter replaced and one added.
    TFuzzyCompareFilenamesForm compare(nullptr, fAccess, fGui.Self(),
        { "Music\\Song.MP3", "a/songA.mp3", "b/songB.mp3" }, { "Old\\song.mp3", "old/songCD.mp3" });
    compare.show();
    ASSERT_TRUE(ServeEventsUntil(
        [&compare] { return compare.lbMatches->count() > 0; }, std::chrono::seconds(30)));
    EXPECT_EQ(
        compare.lbMatches->item(0)->text(), QStringLiteral("Music\\Song.MP3 -> Old\\song.mp3"));
    EXPECT_EQ(compare.lbLeftRest->count(), 2);
    EXPECT_TRUE(compare.btnOK->isEnabled());
    // Three steps allow a distance of 3, so the names at distance 2 pair up as well.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(compare.tbAccuracy, Qt::Key_Right);
    EXPECT_EQ(compare.lbMatches->count(), 2);
    EXPECT_EQ(compare.lbMatches->item(1)->text(), QStringLiteral("a/songA.mp3 -> old/songCD.mp3"));
    // songA and songB are equally close to songCD, but a name is used in one pair only. The
    // earlier songA gets it and songB is left over.
    EXPECT_EQ(compare.lbLeftRest->item(0)->text(), QStringLiteral("b/songB.mp3"));
    // Two steps back lead from 3 to 1, below the distance of 2, so the second pair is dropped and
    // only the exact one remains.
    QTest::keyClick(compare.tbAccuracy, Qt::Key_Left);
    QTest::keyClick(compare.tbAccuracy, Qt::Key_Left);
    EXPECT_EQ(compare.lbMatches->count(), 1);
    EXPECT_EQ(compare.lblAccuracy->text(), QStringLiteral("1"));

    TFuzzyCompareFilenamesForm empty(nullptr, fAccess, fGui.Self(), {}, {});
    empty.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(empty.btnOK->isEnabled());
}

} // namespace
