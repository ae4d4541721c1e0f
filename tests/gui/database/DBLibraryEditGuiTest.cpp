// The library page's editing in the database program's main window on a SQLite library
// made by the test, driven as a user drives it: rows clicked in the item list, Del pressed,
// the context menu's and tool bar's entries clicked, the questions answered as they come
// up. Deleting in a folder offers to remove from the folder first; deleting from the
// database asks per file (Yes, Yes to All, No, No to All) and an item that cannot be
// deleted asks Abort, Retry or Ignore; a local file item is not duplicated; a file becomes
// a dummy after its copy was saved (the archived names newest first); a replacing file
// takes the old name with its own extension; a file already in the library is refused and
// a new one replaces a dummy; the Synchronize menu lists the storages and opens one window
// per storage; the inbox's count drops as its files are imported; New Item imports files;
// Mass Edit stores the two items it changed; the list exports its files with and without
// side-car files; the library exports and imports through the registered classes.

#include "../WaitExpect.h"
#include "DBLibraryGuiTest.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBEditCampaignForm.h"
#include "gui/database/DBMainActions.h"
#include "gui/database/DBMainForm.h"
#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/dialogs/DBImportPreviewForm.h"
#include "gui/database/dialogs/PreviewTextPlaylistTreeView.h"
#include "gui/database/dialogs/DBSyncForm.h"
#include "gui/database/dialogs/DBTransferDialogQuestions.h"
#include "gui/database/common/DBImportFilesForm.h"
#include "gui/database/library/DBInbox.h"
#include "gui/database/library/DBLibraryEditing.h"
#include "gui/database/library/DBLibraryPage.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditorServices.h"
#include "gui/editors/GeneralEditPlaylistItemPageForm.h"
#include "gui/editors/MassEditItemForm.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/InputQueryHistoryForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ProgressForm.h"
#include "gui/framework/SelectSingleItemForm.h"

#include "app/IniFileConfiguration.h"
#include "db/intf/DatabaseTreeIntf.h"
#include "db/transfer/DBLibraryTransferClasses.h"
#include "db/transfer/DBTransferQuestionsIntf.h"
#include "scheduler/advertising/DBAdvertisingModule.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/StreamPlaylistItem.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include "support/SilentWave.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

namespace {

// Answers the message boxes as they come up, each by the caption of the next answer, and
// keeps what each asked ("instruction|content", without an empty part) and its default
// button.
class TBoxAnswers {
public:
    // Each entry is a button caption without its mnemonic ampersand. Create the object before the
    // call that opens a box: that call blocks until the box is answered.
    explicit TBoxAnswers(QStringList iAnswers)
        : fAnswers(std::move(iAnswers))
    {
        // A modal box runs its own event loop, and the timer keeps firing inside it. That is how
        // Poll gets its turn while the test's own code is still waiting for the box to close.
        fTimer = new QTimer(qApp);
        QObject::connect(fTimer, &QTimer::timeout, qApp, [this] { Poll(); });
        fTimer->start(10);
    }
    // The timer's lambda holds this object's address, so the timer has to go with it. The QPointer
    // turns null if the application has already deleted its child, and deleting null does nothing.
    ~TBoxAnswers() { delete fTimer.data(); }
    QStringList Asked;
    QStringList Defaults;

private:
    // Turns a caption such as "&Yes" into "Yes", whatever letter the mnemonic sits on. It takes
    // the text by value because remove() changes the string in place.
    static QString Plain(QString iText) { return iText.remove(u'&'); }
    void Poll()
    {
        // Another modal window, such as a form, makes the cast null and is left for the test's own
        // handlers.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || fSeen.count(box) || !box->isVisible())
            return;
        // Recorded before the button is clicked, because the click runs the box's handlers at once
        // and the timer may fire again while the same box is still up.
        fSeen.insert(box);
        QStringList parts { box->text(), box->informativeText() };
        // A null QString compares equal to an empty one, so a box without informative text yields
        // its main text alone, with no trailing bar.
        parts.removeAll(QString());
        Asked.append(parts.join(u'|'));
        Defaults.append(box->defaultButton() ? Plain(box->defaultButton()->text()) : QString());
        // Every new box uses up one answer, in order. Once the list is empty the answer is an
        // empty string, which leads to the reject below unless a button has an empty caption.
        const QString answer = fAnswers.isEmpty() ? QString() : fAnswers.takeFirst();
        for (QAbstractButton* button : box->buttons())
            if (Plain(button->text()) == answer) {
                button->click();
                return;
            }
        // No button has the wanted caption. The box is closed as by Escape so that the test goes
        // on and fails on its expectations instead of hanging in the modal loop.
        box->reject();
    }
    QStringList fAnswers;
    std::set<const void*> fSeen;
    QPointer<QTimer> fTimer;
};

// Fixture that owns the main window and replaces the program's information, confirmation and file
// dialogs with hooks recorded in its fields. A test adds its items, calls Open, selects a node
// with Browse, waits for the rows, sets up the answers and only then triggers the action, since an
// action may block in a dialog. Message boxes are not covered by the hooks and need a TBoxAnswers.
class DBLibraryEditGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // A skip inside the base's SetUp only returns from that function, so it has to be checked
        // here before the instance is used.
        if (IsSkipped())
            return;
        // The messages pile up over the whole test. A test that checks several steps clears the
        // list between them or compares the total.
        SetInformationSink([this](const QString& iText) { fInformation.append(iText); });
        fInstance->Factory().RegisterAudioFileExtension(QStringLiteral("wav"));
        // The window works on the library's own instance: its factory makes the items,
        // the core GUI module colours the lists, and with the advertising module the list
        // offers Duplicate.
        fConfig = Ref<IConfiguration>(TIniFileConfiguration::Create(fConfigDir.Path()));
        fInstance->UseConfig(fConfig.get());
        fModule = NewObject<TCoreGUIModule>(fInstance->Instance());
        fInstance->GetModules()->Add(Ref<IModule>(fModule));
        // Paired with Finalize in TearDown, which is why this module is kept in a field while the
        // advertising module is handed straight to the module list.
        fModule->Initialize();
        fInstance->GetModules()->Add(
            Ref<IModule>(NewObject<TDBAdvertisingModule>(fInstance->Instance())));
    }
    void TearDown() override
    {
        // A progress window is a top-level widget of its own and would otherwise still be on
        // screen when the next test looks for its active or modal window.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<TProgressForm*>(widget);
                progress && progress->isVisible())
                progress->close();
        // Windows that asked to be deleted later are deleted now, while the main window, the
        // modules and the instance they may refer to still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window works on the instance and the access, so it goes before the module is
        // finalized and the base takes the library down.
        fForm.reset();
        // The hooks are global and their lambdas hold this fixture's address or locals of the
        // test. Left in place, they would be called by a later test after those are gone.
        SetInformationSink({});
        SetConfirmationAnswerer({});
        SetFileDialogRunner({});
        // Null when SetUp returned early because the test was skipped.
        if (fModule)
            fModule->Finalize();
        fModule = nullptr;
        DBLibraryGuiTest::TearDown();
    }
    // The window stays in fForm, and the returned reference is valid until fForm is reset.
    // Assigning a new window would destroy the previous one only after the new one was built, so
    // tests that open several reset fForm between them.
    TDBMainForm& Open(const Ref<IDBAccess>& iAccess)
    {
        fForm = std::make_unique<TDBMainForm>(nullptr, iAccess, fInstance->Instance());
        fForm->show();
        fForm->activateWindow();
        // Keyboard focus works only in an active window, and the tests press keys such as Del and
        // Ctrl+A.
        EXPECT_TRUE(QTest::qWaitForWindowActive(fForm.get()));
        return *fForm;
    }
    // Needs a window from Open; fForm is dereferenced without a check.
    TDBItemTreeView* List() const { return fForm->LibraryPage()->ItemList(); }
    // Clicks the browser's node: "Everything", or a folder.
    void Browse(const QString& iFolder = {})
    {
        // The browser's first top-level row is the database. "Everything" lies directly below it,
        // while a folder lies one level deeper, below "Folders".
        TDBBrowserTreeView* browser = fForm->LibraryPage()->Browser();
        const QModelIndex database = browser->model()->index(0, 0);
        const QModelIndex node = iFolder.isEmpty()
            ? Child(browser, database, QStringLiteral("Everything"))
            : Child(browser, Child(browser, database, QStringLiteral("Folders")), iFolder);
        // The assertion ends this helper only, not the test that called it. The caller's wait for
        // the row count then fails as well.
        ASSERT_TRUE(node.isValid());
        browser->setFocus();
        // visualRect is empty for a node under a collapsed parent. Child has expanded every parent
        // on the way here, so the centre is a point that can be clicked.
        QTest::mouseClick(
            browser->viewport(), Qt::LeftButton, {}, browser->visualRect(node).center());
    }
    // Returns the first child in column 0 whose text is exactly the caption, or an invalid index
    // when there is none. It expands the parent first, which leaves the found node laid out for a
    // click.
    static QModelIndex Child(QTreeView* iTree, const QModelIndex& iParent, const QString& iCaption)
    {
        iTree->expand(iParent);
        for (int i = 0; i < iTree->model()->rowCount(iParent); ++i)
            if (iTree->model()->index(i, 0, iParent).data().toString() == iCaption)
                return iTree->model()->index(i, 0, iParent);
        return {};
    }
    // The point is in the coordinates of the viewport, so mouse events using it have to be sent to
    // List()->viewport() and not to the list itself.
    QPoint RowPoint(int iRow) const
    {
        return List()->visualRect(List()->model()->index(iRow, 1)).center();
    }
    // With Qt::ControlModifier the row is added to the selection, which is how the tests select
    // two rows out of three. Without a modifier it replaces the selection.
    void ClickRow(int iRow, Qt::KeyboardModifiers iModifiers = {})
    {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, iModifiers, RowPoint(iRow));
    }
    void SelectAll()
    {
        // The click gives the list the keyboard focus that Ctrl+A needs. The list must already
        // have a row, so tests wait for the row count first.
        ClickRow(0);
        QTest::keyClick(List(), Qt::Key_A, Qt::ControlModifier);
    }
    // Del in the list, once the window's actions saw the list's focus and selection.
    void PressDelete()
    {
        fForm->UpdateActions();
        // Returns when the deletion is through, with its questions asked and answered from within
        // this call. The tests can therefore check the list and the database right after it.
        QTest::keyClick(List(), Qt::Key_Delete);
    }
    // A right click on the row, then a click on the menu's entry.
    void ChooseFromMenu(int iRow, const QString& iCaption)
    {
        const QPoint at = RowPoint(iRow);
        QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, at);
        // QTest's right click delivers only the mouse press and release; the context menu event
        // that the window system would add has to be sent by hand.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, List()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(List()->viewport(), &event);
        QMenu* menu = List()->ContextMenu();
        // The entries' geometry is read next, so the menu has to be on screen. The sendEvent above
        // returns with the menu open, so the click can follow in plain sequence without a timer.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        // The caption must match in full, including trailing dots: "Export..." and "Export with
        // QMD..." are different entries. Hidden entries are passed over.
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->text() == iCaption) {
                // The chosen action runs inside this click, with whatever dialogs it opens.
                // Answers and WhenShown handlers therefore have to be set before ChooseFromMenu is
                // called.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        // An open popup would catch the mouse and key events of the steps that follow.
        menu->hide();
        FAIL() << "no entry " << iCaption.toStdString();
    }
    void AnswerFileDialog(const QString& iFile)
    {
        // Accepts every file dialog with the same file until another runner is set or TearDown
        // removes it. The file name is captured by value, so the caller's string may go.
        SetFileDialogRunner([this, iFile](const TFileDialogRequest& iRequest) {
            fFileRequests.append(iRequest.Title);
            TFileDialogResult result;
            result.Accepted = true;
            result.Files = { iFile };
            return result;
        });
    }
    // Answers AskConfirmation in turn (No once they run out); fAsked gets the questions.
    void AskedConfirmations(QList<bool> iAnswers)
    {
        // The list is shared with the lambda, so questions asked after a later call of this method
        // cannot end up in the earlier list. Each call starts with an empty one.
        auto asked = std::make_shared<QStringList>();
        fAsked = asked;
        // mutable lets the lambda use up its own copy of the answers. With { true }, the first
        // question gets yes and a second one gets no, so an unexpected extra question is declined
        // but still recorded.
        SetConfirmationAnswerer([asked, iAnswers](const QString& iText) mutable {
            asked->append(iText);
            return iAnswers.isEmpty() ? false : iAnswers.takeFirst();
        });
    }
    // An unknown ID counts as missing whether the access returns a null item or throws a standard
    // exception, so a test need not care which one happens.
    bool Exists(const QString& iID)
    {
        try {
            return static_cast<bool>(fAccess->CreatePlaylistItem(iID, false));
        } catch (const std::exception&) {
            return false;
        }
    }
    static void WriteFile(const QString& iFile, const QByteArray& iBytes)
    {
        // The file is closed, and so written out, when f goes out of scope. Its bytes are on disk
        // by the time the helper returns.
        QFile f(iFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << iFile.toStdString();
        f.write(iBytes);
    }
    // The tests use this path for the item that AddItem made with the same title.
    QString FileOf(const QString& iTitle) const
    {
        return fDir.File(iTitle + QStringLiteral(".wav"));
    }

    // Declared before fConfig, so it is destroyed after it: the folder outlives this reference to
    // the configuration that was created in it.
    testsupport::TempDir fConfigDir;
    Ref<IConfiguration> fConfig;
    Ref<ICoreGUIModule> fModule;
    std::unique_ptr<TDBMainForm> fForm;
    QStringList fInformation;
    QStringList fFileRequests;
    // Null until AskedConfirmations is called for the first time, so it may be dereferenced only
    // after that. It then points to the questions of the latest call.
    std::shared_ptr<QStringList> fAsked;
};

TEST_F(DBLibraryEditGuiTest, DelInAFolderRemovesFromTheFolderByDefaultAndKeepsTheItems)
{
    const QString rock = fAccess->CreateFolder(QStringLiteral("Rock"), QStringLiteral("root"));
    const QString a = AddItem(QStringLiteral("A"), 60, rock);
    const QString b = AddItem(QStringLiteral("B"), 60, rock);
    Open(fAccess);
    Browse(QStringLiteral("Rock"));
    // The rows may come in after the click on the node, so the count is awaited. Without the wait
    // SelectAll could click into an empty list.
    EXPECT_SOON_EQ(List()->RowCount(), 2);
    SelectAll();
    TBoxAnswers answers({ QStringLiteral("Remove from folder") });
    PressDelete();
    // Stops the test here if no box came up, because the next lines read the first entry.
    ASSERT_EQ(answers.Asked.size(), 1);
    EXPECT_EQ(answers.Asked[0],
        QStringLiteral("Delete from Library|Do you want to delete the selected items from the "
                       "database or remove them from this folder only?"));
    EXPECT_EQ(answers.Defaults[0], QStringLiteral("Remove from folder"));
    EXPECT_EQ(List()->RowCount(), 0);
    // The link to the folder is gone for both items, while the checks below show that the items
    // themselves and A's file are still there.
    EXPECT_EQ(fAccess->GetFolderContent(rock)->GetCount(), 0);
    EXPECT_TRUE(Exists(a));
    EXPECT_TRUE(Exists(b));
    EXPECT_TRUE(QFile::exists(FileOf(QStringLiteral("A"))));
}

TEST_F(DBLibraryEditGuiTest, DeletedItemsOfferTheirFilesOneByOneUntilYesToAllOrNoToAll)
{
    struct TCase {
        const char* Name;
        QStringList Answers;
        // The number of file questions expected, which is smaller than the number of files when an
        // answer for all cuts the row short.
        int Questions;
        // Of A, B, C: whether each file is left.
        std::array<bool, 3> Left;
    };
    // In the second case A gets No and keeps its file. B gets Yes to All, which deletes B's file
    // and C's without a third question: two questions, and only A's file is left. The third case
    // mirrors it: A's file goes, and No to All keeps B's and C's.
    const TCase cases[] = {
        { "Yes, No, Yes", { "Yes", "No", "Yes" }, 3, { false, true, false } },
        { "No, Yes to All", { "No", "Yes to All" }, 2, { true, false, false } },
        { "Yes, No to All", { "Yes", "No to All" }, 2, { false, true, true } },
    };
    for (const TCase& c : cases) {
        // Each round deletes all three items from the database, so the next one adds them anew and
        // gets new IDs.
        QStringList ids;
        for (const char* title : { "A", "B", "C" })
            ids.append(AddItem(QLatin1String(title), 60));
        Open(fAccess);
        Browse();
        EXPECT_SOON_EQ(List()->RowCount(), 3);
        SelectAll();
        // The deletion from the database is confirmed through the confirmation hook, while the
        // questions about files are message boxes that TBoxAnswers handles. Both have to be ready
        // before Del is pressed.
        AskedConfirmations({ true });
        TBoxAnswers answers(c.Answers);
        PressDelete();
        EXPECT_EQ(*fAsked,
            QStringList {
                QStringLiteral("Delete selected items from database? This cannot be undone.") })
            << c.Name;
        // The check does not stop the test, so the first question is read only if there is one.
        EXPECT_EQ(answers.Asked.size(), c.Questions) << c.Name;
        if (!answers.Asked.isEmpty()) {
            EXPECT_EQ(answers.Asked[0],
                QStringLiteral("Delete file \"%1\" from disk?").arg(FileOf(QStringLiteral("A"))))
                << c.Name;
            EXPECT_EQ(answers.Defaults[0], QStringLiteral("No")) << c.Name;
        }
        EXPECT_EQ(List()->RowCount(), 0) << c.Name;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(Exists(ids[i])) << c.Name << i;
            // Index 0, 1 and 2 give the titles A, B and C, in the order the items were added.
            const QString file = FileOf(QString(QChar(u'A' + i)));
            EXPECT_EQ(QFile::exists(file), c.Left[std::size_t(i)]) << c.Name << " " << i;
            // Files kept by a No are removed here so that the next round does not start with
            // leftovers. Where the file is already gone, the call just returns false.
            QFile::remove(file);
        }
        fForm.reset();
    }
}

TEST_F(DBLibraryEditGuiTest, AnItemThatCannotBeDeletedAsksAbortRetryOrIgnore)
{
    struct TCase {
        const char* Name;
        QStringList Answers;
        // How many boxes about B come up before the first question about a file.
        int ErrorQuestions;
        bool CDeleted;
    };
    // In the first case A is deleted, B fails, Retry fails again and Abort ends the run before C:
    // two error boxes. In the second case one Ignore skips B and C is deleted as well.
    const TCase cases[] = {
        // Retry tries B again; Abort keeps C, and A's file is still offered.
        { "Retry, Abort", { "Retry", "Abort" }, 2, false },
        { "Ignore", { "Ignore" }, 1, true },
    };
    for (const TCase& c : cases) {
        const QString a = AddItem(QStringLiteral("A"), 60);
        const QString b = AddItem(QStringLiteral("B"), 60);
        const QString cc = AddItem(QStringLiteral("C"), 60);
        Open(fAccess);
        Browse();
        EXPECT_SOON_EQ(List()->RowCount(), 3);
        SelectAll();
        // B goes behind the list's back.
        fAccess->DeletePlaylistItem(b);
        AskedConfirmations({ true });
        QStringList answers = c.Answers;
        // Answers the first question about a file after the error boxes. It covers the remaining
        // files too: in the Ignore case both A and C were deleted, yet one answer is enough.
        answers << QStringLiteral("No to All");
        TBoxAnswers boxes(answers);
        PressDelete();
        // One error box per expected failure plus at least one file question. The assertion
        // protects the indexing below.
        ASSERT_GE(boxes.Asked.size(), c.ErrorQuestions + 1) << c.Name;
        for (int i = 0; i < c.ErrorQuestions; ++i)
            EXPECT_TRUE(
                boxes.Asked[i].startsWith(QStringLiteral("Error deleting item %1: ").arg(b)))
                << c.Name << " " << boxes.Asked[i].toStdString();
        // The index of the first box after the errors: 2 in the first case, 1 in the second. That
        // it names A's file shows that an aborted run still offers the files of what it had
        // deleted.
        EXPECT_EQ(boxes.Asked[c.ErrorQuestions],
            QStringLiteral("Delete file \"%1\" from disk?").arg(FileOf(QStringLiteral("A"))))
            << c.Name;
        EXPECT_FALSE(Exists(a)) << c.Name;
        EXPECT_EQ(Exists(cc), !c.CDeleted) << c.Name;
        // NodeOfID gives a negative number for an item the list does not hold. The list has to
        // agree with the database, so C keeps its row exactly when it was not deleted.
        EXPECT_EQ(List()->NodeOfID(cc) >= 0, !c.CDeleted) << c.Name;
        fForm.reset();
        // After Abort, C is still in the database and would make four rows in the next round,
        // which waits for three.
        if (Exists(cc))
            fAccess->DeletePlaylistItem(cc);
    }
}

TEST_F(DBLibraryEditGuiTest, ALocalFileItemIsNotDuplicatedAndAnAddressItemIs)
{
    AddItem(QStringLiteral("Local"), 60);
    Ref<IPlaylistItem> remote = NewItem(QStringLiteral("Remote"), QStringLiteral("Band"), 30);
    // With an HTTP address as its file name the item is still a file item, but not one on the
    // local disk. That difference decides whether it may be duplicated.
    remote->AsFile()->SetFilename(QStringLiteral("http://127.0.0.1:9/remote.mp3"));
    fAccess->AddPlaylistItem(remote, {});
    Open(fAccess);
    Browse();
    EXPECT_SOON_EQ(List()->RowCount(), 2);
    // The test relies on the row order: "Local" in row 0 and "Remote" in row 1.
    ClickRow(0);
    ChooseFromMenu(0, QStringLiteral("Duplicate"));
    EXPECT_EQ(fInformation, QStringList { QStringLiteral("File items cannot be duplicated.") });
    EXPECT_EQ(List()->RowCount(), 2);
    ClickRow(1);
    ChooseFromMenu(1, QStringLiteral("Duplicate"));
    EXPECT_SOON_EQ(List()->RowCount(), 3);
    // Still the one message from the local item, so duplicating the remote one was not refused.
    EXPECT_EQ(fInformation.size(), 1);
    // Counts in the database as well, to show that the copy was stored and is not just a row in
    // the list.
    EXPECT_EQ(fAccess->GetPlaylistItemDataAll(false, nullptr)->GetCount(), 3);
}

TEST_F(DBLibraryEditGuiTest, AFileBecomesADummyAfterItsCopyWasSavedNewestArchiveFirst)
{
    // The setting names the item attribute that collects the archived file names. This test calls
    // it "Archive" and reads it back at the end.
    fAccess->SetConfigValue(
        QStringLiteral("ArchivedFilenamesAttribute"), QStringLiteral("Archive"));
    Ref<IPlaylistItem> item = NewItem(QStringLiteral("Song"), QStringLiteral("Band"), 60);
    const QString file = fDir.File(QStringLiteral("Song.mp3"));
    WriteFile(file, "the song's bytes");
    item->AsFile()->SetFilename(file);
    // An older archived name is there from the start, so the test can tell whether the new one is
    // put before or after it.
    item->GetAttributes()->SetValue(QStringLiteral("Archive"), QStringLiteral("/old/Song.mp3"));
    const QString id = fAccess->AddPlaylistItem(item, {});
    QDir().mkpath(fDir.File(QStringLiteral("archive")));
    const QString copy = fDir.File(QStringLiteral("archive/Song copy.mp3"));
    Open(fAccess);
    Browse();
    EXPECT_SOON_EQ(List()->RowCount(), 1);

    // No copy, and no to deleting without one: nothing changes.
    ClickRow(0);
    // The first no declines the copy, and the second declines deleting without one. Both are
    // needed to leave the file alone.
    AskedConfirmations({ false, false });
    ChooseFromMenu(0, QStringLiteral("Convert into dummy"));
    EXPECT_EQ(*fAsked,
        (QStringList { QStringLiteral("This will delete the original audio file from disk. Do "
                                      "you want to save a copy before doing so?"),
            QStringLiteral("Really delete %1 without saving a copy first?").arg(file) }));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(fAccess->CreatePlaylistItem(id, false)->IsFile());

    // A single yes: the copy is wanted. The save dialog then gets the name of the copy, and any
    // further question would be answered no.
    AskedConfirmations({ true });
    AnswerFileDialog(copy);
    ChooseFromMenu(0, QStringLiteral("Convert into dummy"));
    const Ref<IPlaylistItem> dummy = fAccess->CreatePlaylistItem(id, false);
    EXPECT_FALSE(dummy->IsFile());
    EXPECT_EQ(dummy->GetTitle(), QStringLiteral("Song"));
    // The names are separated by a carriage return, so the value is the new copy's path, "\r" and
    // then "/old/Song.mp3".
    EXPECT_EQ(dummy->GetAttributes()->GetValue(QStringLiteral("Archive")),
        copy + QStringLiteral("\r/old/Song.mp3"));
    EXPECT_FALSE(QFile::exists(file));
    // The original has just been shown to be gone. Comparing the bytes proves that its content
    // lives on in the copy.
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("the song's bytes"));
}

TEST_F(DBLibraryEditGuiTest, AReplacingFileTakesTheOldNameWithItsOwnExtensionAndItsDuration)
{
    // The item claims a duration of 60, which the checks below use to tell the old item's value
    // from the one read from the new file.
    Ref<IPlaylistItem> item = NewItem(QStringLiteral("Song"), QStringLiteral("Band"), 60);
    const QString old = fDir.File(QStringLiteral("Song.mp3"));
    WriteFile(old, "the old bytes");
    item->AsFile()->SetFilename(old);
    const QString id = fAccess->AddPlaylistItem(item, {});
    // The replacement lies in a subfolder under a different name, so a file left at its own place
    // or under its own name would be noticed.
    QDir().mkpath(fDir.File(QStringLiteral("in")));
    const QString replacement = fDir.File(QStringLiteral("in/take 2.wav"));
    const QByteArray wave = testsupport::SilentWave(2 * 44100);
    WriteFile(replacement, wave);
    Open(fAccess);
    Browse();
    EXPECT_SOON_EQ(List()->RowCount(), 1);
    ClickRow(0);
    AnswerFileDialog(replacement);
    ChooseFromMenu(0, QStringLiteral("Replace audio file"));
    // "Song" comes from the old file Song.mp3 and ".wav" from "take 2.wav".
    const QString target = fDir.File(QStringLiteral("Song.wav"));
    QFile placed(target);
    ASSERT_TRUE(placed.open(QIODevice::ReadOnly)) << "written under the old name, new extension";
    EXPECT_EQ(placed.readAll(), wave);
    EXPECT_FALSE(QFile::exists(old));
    // The replacing file is copied; the user's original stays where it was.
    EXPECT_TRUE(QFile::exists(replacement));
    const Ref<IPlaylistItem> stored = fAccess->CreatePlaylistItem(id, false);
    EXPECT_EQ(stored->AsFile()->GetFilename(), target);
    // The duration the file's item reads, not the old item's.
    const double read = fInstance->Factory()
                            .CreateFilePlaylistItem(replacement, DefaultFileImportTasks)
                            ->GetDuration();
    EXPECT_NEAR(stored->GetDuration(), read, 0.01);
    EXPECT_NE(stored->GetDuration(), 60.0);
    EXPECT_TRUE(fInformation.isEmpty()) << fInformation.join(u'\n').toStdString();
}

TEST_F(DBLibraryEditGuiTest, AFileAlreadyInTheLibraryCannotReplaceADummyAndANewOneInAStorageCan)
{
    const QString song = AddItem(QStringLiteral("Song"), 60);
    Ref<IPlaylistItem> dummy = fInstance->Factory().CreateDummyPlaylistItem();
    dummy->SetTitle(QStringLiteral("Placeholder"));
    const QString id = fAccess->AddPlaylistItem(dummy, {});
    Open(fAccess);
    Browse();
    EXPECT_SOON_EQ(List()->RowCount(), 2);
    // The row is looked up by ID, so the test does not depend on how the list sorts the two items.
    const int row = List()->NodeOfID(id);
    ASSERT_GE(row, 0);
    ClickRow(row);
    // Chooses the very file that the "Song" item already uses.
    AnswerFileDialog(FileOf(QStringLiteral("Song")));
    ChooseFromMenu(row, QStringLiteral("Upload audio file for dummy"));
    EXPECT_EQ(fInformation,
        QStringList { QStringLiteral("This file cannot be used because it is already contained "
                                     "in the datababase (ID: %1).")
                          .arg(song) });
    EXPECT_FALSE(fAccess->CreatePlaylistItem(id, false)->IsFile());

    // A new file in the storage: the dummy becomes a file item and keeps its own data.
    const QString fresh = fDir.File(QStringLiteral("Placeholder take.wav"));
    WriteFile(fresh, testsupport::SilentWave(4410));
    // Removes the refusal from the first attempt, so that an empty list afterwards means the
    // second one was accepted without a message.
    fInformation.clear();
    AnswerFileDialog(fresh);
    // The row is looked up again, since the list may have changed since the first attempt.
    ChooseFromMenu(List()->NodeOfID(id), QStringLiteral("Upload audio file for dummy"));
    EXPECT_TRUE(fInformation.isEmpty()) << fInformation.join(u'|').toStdString();
    const Ref<IPlaylistItem> replaced = fAccess->CreatePlaylistItem(id, false);
    ASSERT_TRUE(replaced->IsFile());
    // The file already lies in the storage's folder, so it is used in place, under its own name
    // and without a copy.
    EXPECT_EQ(replaced->AsFile()->GetFilename(), fresh);
    EXPECT_EQ(replaced->GetTitle(), QStringLiteral("Placeholder"));
}

TEST_F(DBLibraryEditGuiTest, TheSynchronizeMenuOpensOneWindowPerFolderStorage)
{
    // Adds a second storage whose location is an HTTP address instead of a folder. It is listed in
    // the menu but cannot be synchronized.
    Ref<IPersistentStorage> web = fAccess->ProcessRequest(QStringLiteral("POST"),
        QStringLiteral("/storages"), {},
        JSONToPersistentStorage(
            QStringLiteral(R"({"Name": "Web", "DefaultLocation": "http://127.0.0.1:9/files/"})")),
        nullptr);
    // The answer to the request carries the new storage's ID, which is needed below to ask for its
    // window directly.
    const QString webID = web->AsObject()->FindString(QStringLiteral("ID"), {});
    TDBMainForm& form = Open(SignedIn(ulManager));
    form.UpdateActions();
    QAction* synchronize = form.Actions().Action(TDBMainActionRules::maSynchronize);
    auto* button = qobject_cast<QToolButton*>(form.tbLibrary->widgetForAction(synchronize));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QStringList captions;
    QList<bool> enabled;
    for (QAction* action : form.mnuSynchronize->actions())
        if (!action->isSeparator()) {
            captions.append(action->text());
            enabled.append(action->isEnabled());
        }
    // The menu shows the folder without a trailing slash, so the expected caption is built from
    // the path with all of them cut off.
    QString location = fDir.Path();
    while (location.endsWith(u'/'))
        location.chop(1);
    EXPECT_EQ(captions, (QStringList { QStringLiteral("Music - ") + location, "Web" }));
    // The folder storage can be chosen, while the one with the HTTP address is listed but
    // disabled.
    EXPECT_EQ(enabled, (QList<bool> { true, false }));

    // Clicking the button opens the menu and does not return while it is open. The timer is set
    // first and fires inside the menu's own event loop, where it clicks the entry.
    QTimer::singleShot(0, [&] {
        QMenu* menu = form.mnuSynchronize;
        // This index counts every action of the menu, including the separators that were left out
        // of the captions above.
        QTest::mouseClick(
            menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(1)).center());
    });
    QTest::mouseClick(button, Qt::LeftButton);
    TDBLibraryEditing& editing = form.LibraryPage()->Editing();
    EXPECT_SOON(editing.SyncFormOf(QStringLiteral("1")) != nullptr);
    // The QPointer turns null when the window is deleted, which is what the wait after close()
    // looks for.
    QPointer<TDBSyncForm> sync = editing.SyncFormOf(QStringLiteral("1"));
    EXPECT_SOON(sync->isVisible());
    // Asking again for a storage whose window is open returns that window instead of a second one.
    EXPECT_EQ(editing.OpenSyncForm(QStringLiteral("1")), sync.data()) << "the same window";
    sync->close();
    EXPECT_SOON(sync.isNull());
    // The editing object has let go of the closed window, so a later request cannot get a pointer
    // to a deleted one.
    EXPECT_EQ(editing.SyncFormOf(QStringLiteral("1")), nullptr);

    // Calls the method directly, because the disabled menu entry cannot be clicked. It refuses the
    // storage itself, with a null result and a message.
    EXPECT_EQ(editing.OpenSyncForm(webID), nullptr);
    EXPECT_EQ(fInformation,
        QStringList { QStringLiteral("The storage http://127.0.0.1:9/files/ is not a directory "
                                     "and cannot be synchronized.") });
}

TEST_F(DBLibraryEditGuiTest, TheInboxCountsItsAudioFilesAndItsCountDropsAsTheyAreImported)
{
    const QString inbox = fDir.File(QStringLiteral("inbox"));
    QDir().mkpath(inbox + QStringLiteral("/later"));
    for (const char* name : { "one.wav", "two.wav", "later/three.wav" }) {
        WriteFile(inbox + u'/' + QLatin1String(name), testsupport::SilentWave(4410));
    }
    {
        // A file that is not audio: the count must stay at 3 although four files lie in the inbox.
        // The inner block closes the file before the inbox is used.
        QFile notes(inbox + QStringLiteral("/notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    }
    fAccess->SetConfigValue(QStringLiteral("Import.Storage"), QStringLiteral("1"));
    // Set before the window is opened. The trailing slash is given on purpose; the message checked
    // at the end shows the folder without it.
    fConnection->SetInboxFolder(inbox + u'/');
    TDBMainForm& form = Open(
        fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true));
    QAction* action = form.LibraryPage()->Editing().InboxAction();
    ASSERT_TRUE(action->isEnabled());
    // Two files at the top and one in "later", so subfolders count too. The number is awaited
    // because the scan takes place in the background.
    EXPECT_SOON_EQ(action->text(), QStringLiteral("Inbox (3)"));
    Browse();
    EXPECT_SOON_EQ(List()->RowCount(), 0);

    QStringList shown;
    // Registered before the click, because the import form appears while the click is being
    // handled. The file names are noted before Import is pressed.
    WhenShown<TDBImportFilesForm>([&](TDBImportFilesForm* iForm) {
        for (int i = 0; i < iForm->lbFiles->count(); ++i)
            shown << iForm->lbFiles->item(i)->text();
        QTest::mouseClick(iForm->btnImport, Qt::LeftButton);
    });
    QTest::mouseClick(form.tbLibrary->widgetForAction(action), Qt::LeftButton);
    EXPECT_SOON_EQ(shown.size(), 3);
    EXPECT_SOON_EQ(action->text(), QStringLiteral("Inbox"));
    // With an empty second argument the result is not limited to audio files, as notes.txt shows.
    // So the comparison proves that it is the one file left, in the subfolder as well.
    EXPECT_EQ(TDBInbox::AudioFiles(inbox, {}), QStringList { inbox + QStringLiteral("/notes.txt") })
        << "the imported files went, the others stay";
    EXPECT_SOON_EQ(List()->RowCount(), 3);

    // With nothing left to import, the same button gives a message.
    QTest::mouseClick(form.tbLibrary->widgetForAction(action), Qt::LeftButton);
    EXPECT_SOON_EQ(fInformation,
        QStringList {
            QStringLiteral("There are no new audio files in your inbox folder (%1).").arg(inbox) });
}

TEST_F(DBLibraryEditGuiTest, NewItemsImportFilesIntoTheFocusedFolderAndKeepTheOriginals)
{
    const QString rock = fAccess->CreateFolder(QStringLiteral("Rock"), QStringLiteral("root"));
    fAccess->SetConfigValue(QStringLiteral("Import.Storage"), QStringLiteral("1"));
    const QString sources = fDir.File(QStringLiteral("sources"));
    QDir().mkpath(sources);
    QStringList files;
    for (const char* name : { "first.wav", "second.wav" }) {
        files << sources + u'/' + QLatin1String(name);
        WriteFile(files.last(), testsupport::SilentWave(4410));
    }
    TDBMainForm& form = Open(fAccess);
    // The focused folder decides where the imported items go, so it is chosen before the button is
    // used.
    Browse(QStringLiteral("Rock"));
    form.UpdateActions();
    QAction* newItem = form.Actions().Action(TDBMainActionRules::maNewItem);
    auto* button = qobject_cast<QToolButton*>(form.tbLibrary->widgetForAction(newItem));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QStringList entries;
    for (QAction* action : form.mnuLibraryNewItem->actions())
        if (!action->isSeparator())
            entries << action->text();
    EXPECT_EQ(entries, (QStringList { "Import Files...", "File on HTTP/FTP server..." }));

    // Returns both files at once. The lambda refers to the test's locals, which is fine because
    // TearDown removes it before any later test can open a dialog.
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        fFileRequests.append(iRequest.Title);
        return TFileDialogResult { true, files, 1 };
    });
    // The form handler and the timer for the menu are both in place before the button is clicked,
    // as everything after that click happens in nested event loops.
    WhenShown<TDBImportFilesForm>(
        [](TDBImportFilesForm* iForm) { QTest::mouseClick(iForm->btnImport, Qt::LeftButton); });
    QTimer::singleShot(0, [&] {
        QMenu* menu = form.mnuLibraryNewItem;
        QTest::mouseClick(
            menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(0)).center());
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(fFileRequests, QStringList { QStringLiteral("Insert Files") });
    EXPECT_SOON_EQ(fAccess->GetFolderContent(rock)->GetCount(), 2);
    // The freshly imported items end up selected in the list, which shows that it was refreshed
    // after the import.
    EXPECT_SOON_EQ(List()->SelectedRows().size(), 2);
    // The sources are still there, so the import copied them; the inbox, in contrast, is emptied
    // by its import.
    for (const QString& file : files)
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
}

// The New Item menu offers the classes the library takes before its file entries; a new
// item saved in its properties window lands in the focused folder, and a stream whose URL
// is not given is dropped before any window opens.
TEST_F(DBLibraryEditGuiTest, NewItemsOfAClassAreAddedToTheFocusedFolderOnceTheirWindowSavesThem)
{
    // Registered before the window is opened, so that the menu can offer the two classes. They
    // appear in this order, ahead of the file entries.
    fInstance->Factory().RegisterClass(IDBAddablePlaylistItem::IID,
        TDummyPlaylistItem::CreateAdapter(TDummyPlaylistItem::ClassInfo()), 0);
    fInstance->Factory().RegisterClass(IDBAddablePlaylistItem::IID,
        TStreamPlaylistItem::CreateAdapter(TStreamPlaylistItem::ClassInfo()), 0);
    TEditorServices::RegisterClasses(fInstance->Factory());
    // A local of the test, so it is destroyed before TearDown runs. The test therefore has to
    // close the window and uninstall the services itself.
    TEditorServices editors;
    editors.Install(fInstance->Instance());
    const QString rock = fAccess->CreateFolder(QStringLiteral("Rock"), QStringLiteral("root"));
    TDBMainForm& form = Open(fAccess);
    Browse(QStringLiteral("Rock"));
    QMenu* menu = form.mnuLibraryNewItem;
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text();
    EXPECT_EQ(entries,
        (QStringList { "Dummy", "Stream", "Import Files...", "File on HTTP/FTP server..." }));
    // Opens the New Item menu and clicks the entry with this index: 0 is Dummy and 1 is Stream.
    // The timer has to be set before the click on the button, which blocks while the menu is open.
    const auto choose = [&](int iEntry) {
        form.UpdateActions();
        auto* button = qobject_cast<QToolButton*>(
            form.tbLibrary->widgetForAction(form.Actions().Action(TDBMainActionRules::maNewItem)));
        ASSERT_NE(button, nullptr);
        QTimer::singleShot(0, [menu, iEntry] {
            QTest::mouseClick(menu, Qt::LeftButton, {},
                menu->actionGeometry(menu->actions().at(iEntry)).center());
        });
        QTest::mouseClick(button, Qt::LeftButton);
    };

    bool urlAsked = false;
    // Cancelling the question for the URL is how the stream ends up without one.
    WhenShown<TInputQueryHistoryForm>([&](TInputQueryHistoryForm* iBox) {
        urlAsked = true;
        QTest::mouseClick(iBox->btnCancel, Qt::LeftButton);
    });
    choose(1);
    EXPECT_SOON(urlAsked);
    // The properties window must not have come up for the dropped stream, and the folder must
    // still be empty.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TEditPlaylistItemForm*>(widget) && widget->isVisible());
    EXPECT_EQ(fAccess->GetFolderContent(rock)->GetCount(), 0);

    WhenShown<TEditPlaylistItemForm>([](TEditPlaylistItemForm* iForm) {
        auto* general = iForm->findChild<TGeneralEditPlaylistItemPageForm*>();
        ASSERT_NE(general, nullptr);
        QLineEdit* title = general->edTitle;
        title->setFocus();
        // Selects the title the form starts with, so that the typed text replaces it instead of
        // being added to it.
        QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(title, QStringLiteral("Station ID"));
        QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
    });
    choose(0);
    EXPECT_SOON_EQ(fAccess->GetFolderContent(rock)->GetCount(), 1);
    // The wait above does not stop the test when it fails, so the item is read only if it is
    // there.
    if (fAccess->GetFolderContent(rock)->GetCount() == 1) {
        EXPECT_EQ(
            fAccess->GetFolderContent(rock)->GetItem(0)->GetTitle(), QStringLiteral("Station ID"));
    }
    EXPECT_SOON_EQ(List()->SelectedRows().size(), 1);
    // The window goes before the editor services it works with are uninstalled. Leaving it to
    // TearDown would be too late, as editors is destroyed when the test body ends.
    fForm.reset();
    editors.Uninstall();
}

TEST_F(DBLibraryEditGuiTest, MassEditOfTwoRowsStoresBothItems)
{
    TEditorServices::RegisterClasses(fInstance->Factory());
    TEditorServices editors;
    editors.Install(fInstance->Instance());
    const QString a = AddItem(QStringLiteral("A"), 60);
    const QString b = AddItem(QStringLiteral("B"), 60);
    const QString c = AddItem(QStringLiteral("C"), 60);
    Open(fAccess);
    Browse();
    EXPECT_SOON_EQ(List()->RowCount(), 3);
    ClickRow(List()->NodeOfID(a));
    // The Ctrl click adds B to the selection. C stays outside it and serves as the control for the
    // checks below.
    ClickRow(List()->NodeOfID(b), Qt::ControlModifier);
    WhenShown<TMassEditItemForm>([](TMassEditItemForm* iForm) {
        iForm->edArtist->setFocus();
        QTest::keyClicks(iForm->edArtist, QStringLiteral("The Editors"));
        // The typed artist reaches the items through this button; the test then waits for OK to
        // become available before it presses it.
        QTest::mouseClick(iForm->btnApplyArtists, Qt::LeftButton);
        EXPECT_SOON(iForm->btnOK->isEnabled());
        QTest::mouseClick(iForm->btnOK, Qt::LeftButton);
    });
    // The right click on a selected row keeps both rows selected. The call returns after the form
    // was closed, so the stored items can be read at once.
    ChooseFromMenu(List()->NodeOfID(a), QStringLiteral("Mass Edit"));
    EXPECT_EQ(fAccess->CreatePlaylistItem(a, false)->GetArtist(), QStringLiteral("The Editors"));
    EXPECT_EQ(fAccess->CreatePlaylistItem(b, false)->GetArtist(), QStringLiteral("The Editors"));
    EXPECT_NE(fAccess->CreatePlaylistItem(c, false)->GetArtist(), QStringLiteral("The Editors"));
    fForm.reset();
    editors.Uninstall();
}

TEST_F(DBLibraryEditGuiTest, TheListExportsItsSelectedFilesIntoAFolderWithOrWithoutQMD)
{
    const QString a = AddItem(QStringLiteral("A"), 60);
    const QString b = AddItem(QStringLiteral("B"), 60);
    Ref<IPlaylistItem> dummy = fInstance->Factory().CreateDummyPlaylistItem();
    dummy->SetTitle(QStringLiteral("C Placeholder"));
    fAccess->AddPlaylistItem(dummy, {});
    TDBMainForm& form = Open(fAccess);
    Browse();
    EXPECT_SOON_EQ(List()->RowCount(), 3);
    QStringList chosen;
    // Stands in for the folder dialog. Each call creates and returns a folder of its own, "out1"
    // and then "out2", so the files of one export cannot be taken for those of the next.
    form.LibraryPage()->Editing().SetFolderChooser([&](const QString& iTitle, const QString&) {
        chosen.append(iTitle);
        const QString folder = fDir.File(QStringLiteral("out%1").arg(chosen.size()));
        QDir().mkpath(folder);
        return folder;
    });

    // With the dummy: nothing is exported.
    SelectAll();
    ChooseFromMenu(0, QStringLiteral("Export..."));
    EXPECT_EQ(fInformation, QStringList { QStringLiteral("Only file items can be exported.") });
    // The selection is checked before the user is asked for a folder.
    EXPECT_TRUE(chosen.isEmpty());

    struct TCase {
        const char* Entry;
        QStringList Suffixes;
        const char* Result;
    };
    // Without a metadata handler no side-car file can be written: each file's line says
    // so, the audio files are still exported and the result counts the failures.
    const TCase cases[] = {
        { "Export...", { "wav", "wav" }, "Successfully exported 2 file(s)." },
        { "Export with QMD...", { "wav", "wav" }, "Exported 0 of 2 file(s); 2 failed." },
    };
    for (const TCase& c : cases) {
        fInformation.clear();
        ClickRow(List()->NodeOfID(a));
        ClickRow(List()->NodeOfID(b), Qt::ControlModifier);
        ASSERT_EQ(List()->SelectedRows().size(), 2);
        // Compared with the count after the export to show that the folder was asked for exactly
        // once.
        const int before = int(chosen.size());
        ChooseFromMenu(List()->NodeOfID(a), QLatin1String(c.Entry));
        ASSERT_EQ(chosen.size(), before + 1) << c.Entry;
        EXPECT_EQ(chosen.last(), QStringLiteral("Destination folder"));
        // The chooser named the folder after the number of calls so far, and that number has not
        // changed since, so this is the folder of the current case.
        const QDir out(fDir.File(QStringLiteral("out%1").arg(chosen.size())));
        QStringList suffixes;
        for (const QFileInfo& file : out.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
            suffixes << file.suffix().toLower();
        suffixes.sort();
        EXPECT_EQ(suffixes, c.Suffixes) << c.Entry;
        for (const QFileInfo& file : out.entryInfoList({ QStringLiteral("*.wav") }, QDir::Files)) {
            QFile f(file.filePath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The content has to arrive byte for byte.
            EXPECT_EQ(f.readAll(), QByteArray("RIFF....WAVE")) << file.fileName().toStdString();
        }
        EXPECT_SOON_EQ(fInformation.join(u'|'), QLatin1String(c.Result));
    }
}

// The library's export and import through the registered transfer classes.
class DBLibraryTransferGuiTest : public DBLibraryEditGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryEditGuiTest::SetUp();
        if (IsSkipped())
            return;
        // Comes after the base's SetUp, which provides the instance, and before a test opens its
        // window.
        RegisterDBLibraryTransferClasses(fInstance->Factory());
        SetDBTransferQuestions(Ref<IDBTransferQuestions>(new TDBTransferDialogQuestions));
    }
    void TearDown() override
    {
        // The questions object is global, so it is taken out before the library goes.
        SetDBTransferQuestions({});
        DBLibraryEditGuiTest::TearDown();
    }
    // "Select Export Format" answered with the format of that caption.
    static void ChooseFormat(const QString& iCaption, QString* oPreselected)
    {
        WhenShown<TSelectSingleItemForm>([=](TSelectSingleItemForm* iForm) {
            // The preselection is read before the click below changes it. An item that is current
            // but not selected counts as none.
            const QListWidgetItem* current = iForm->lbItems->currentItem();
            *oPreselected = current && current->isSelected() ? current->text() : QString();
            const auto found = iForm->lbItems->findItems(iCaption, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            QTest::mouseClick(iForm->lbItems->viewport(), Qt::LeftButton, {},
                iForm->lbItems->visualItemRect(found[0]).center());
            QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
        });
    }
    // A file that cannot be opened reads as empty text, so the expectations on its content fail
    // with their own message.
    static QString Read(const QString& iFile)
    {
        QFile f(iFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(DBLibraryTransferGuiTest, AnExportKeepsItsExportersSettingsAndAnotherExporterStartsEmpty)
{
    AddItem(QStringLiteral("Alpha"), 60);
    AddItem(QStringLiteral("Beta"), 60);
    TDBMainForm& form = Open(fAccess);
    Browse();
    EXPECT_SOON_EQ(List()->RowCount(), 2);
    // Selects "Alpha" alone; the export of the selection must then leave "Beta" out.
    ClickRow(0);
    form.UpdateActions();
    QAction* exportSelection = form.Actions().Action(TDBMainActionRules::maExportSelection);
    ASSERT_TRUE(exportSelection->isEnabled());
    ASSERT_TRUE(form.mnuLibraryExport->actions().contains(exportSelection));
    ASSERT_TRUE(form.mnuDatabase->actions().contains(form.mnuLibraryExport->menuAction()));

    // Each case depends on the one before it, through the settings that the previous export left
    // behind.
    struct TCase {
        const char* Format;
        const char* Preselected;
        // The name the save dialog proposes.
        const char* Proposed;
        const char* Chosen;
    };
    // The first run has nothing to offer. The second gets the format and file name of the first.
    // The third is still offered "CSV file", the last one used, but chooses another format, whose
    // file name starts out empty instead of "two.csv".
    const TCase cases[] = {
        { "CSV file", "", "", "one.csv" },
        { "CSV file", "CSV file", "one.csv", "two.csv" },
        { "CSV file (without IDs)", "CSV file", "", "three.csv" },
    };
    for (const TCase& c : cases) {
        // Tells a save dialog that was never opened from one that proposed an empty name.
        QString proposed = QStringLiteral("?");
        const QString chosen = fDir.File(QLatin1String(c.Chosen));
        SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
            proposed = QFileInfo(iRequest.FileName).fileName();
            return TFileDialogResult { true, { chosen }, 1 };
        });
        QString preselected;
        // Has to be set up before the trigger, which returns after the format and the file were
        // chosen and the file was written.
        ChooseFormat(QLatin1String(c.Format), &preselected);
        exportSelection->trigger();
        EXPECT_EQ(preselected, QLatin1String(c.Preselected)) << c.Chosen;
        EXPECT_EQ(proposed, QLatin1String(c.Proposed)) << c.Chosen;
        const QString written = Read(chosen);
        EXPECT_TRUE(written.contains(QStringLiteral("Alpha"))) << c.Chosen;
        EXPECT_FALSE(written.contains(QStringLiteral("Beta"))) << "only the selection";
    }
    // The last exporter is remembered by its class name, under a key that contains the database's
    // ID, so each library has its own.
    EXPECT_EQ(fInstance->Instance()->GetConfig()->ReadString(QStringLiteral("preferences"),
                  QStringLiteral("DBMainExport ") + fAccess->GetDatabaseID(),
                  QStringLiteral("Class"), {}),
        QStringLiteral("CSVNoIDs"));

    // The whole library, whatever the list shows.
    const QString all = fDir.File(QStringLiteral("all.csv"));
    SetFileDialogRunner([&](const TFileDialogRequest&) {
        return TFileDialogResult { true, { all }, 1 };
    });
    QString preselected;
    ChooseFormat(QStringLiteral("CSV file"), &preselected);
    // "Alpha" is still the only selected row, so finding "Beta" in the file shows that the
    // selection plays no part here.
    form.LibraryPage()->Editing().ExportLibraryAction()->trigger();
    const QString written = Read(all);
    EXPECT_TRUE(
        written.contains(QStringLiteral("Alpha")) && written.contains(QStringLiteral("Beta")))
        << written.toStdString();
}

TEST_F(
    DBLibraryTransferGuiTest, ACSVImportUpdatesTheMatchesAndAddsTheNewItemsToTheChosenFolderAndType)
{
    const QString one = AddItem(QStringLiteral("One"), 60);
    const QString jingles
        = fAccess->CreateFolder(QStringLiteral("Jingles"), QStringLiteral("root"));
    const QString file = fDir.File(QStringLiteral("library.csv"));
    // The first line carries the ID of "One" and is matched with that item, changing its title.
    // The second has an empty ID and becomes a new item.
    WriteFile(file,
        QStringLiteral("ID,Title,Artist\r\n%1,One Changed,\r\n,New Song,Band\r\n")
            .arg(one)
            .toUtf8());
    // The preview's folder, kept from an earlier import.
    fInstance->Instance()->GetConfig()->WriteString(QStringLiteral("preferences"),
        QStringLiteral("DBImportPreview ") + fAccess->GetDatabaseID(), QStringLiteral("AddFolder"),
        jingles);
    TDBMainForm& form = Open(fAccess);
    QString filter;
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        filter = iRequest.Filter;
        // The CSV importer's filter.
        const QStringList parts = iRequest.Filter.split(u'|');
        // The filter is a list of caption and pattern pairs, and the index counts pairs from 1.
        // With "X|*.x|CSV file (*.csv)|*.csv", the first pass at i = 0 does not match, and the
        // second at i = 2 stops with index 2.
        int index = 1;
        for (int i = 0; i + 1 < parts.size(); i += 2, ++index)
            if (parts[i].startsWith(QStringLiteral("CSV file (")))
                break;
        return TFileDialogResult { true, { file }, index };
    });
    int rows = -1;
    WhenShown<TDBImportPreviewForm>([&](TDBImportPreviewForm* iForm) {
        rows = iForm->fTreeView->model()->rowCount();
        iForm->cbType->setFocus();
        // Each Down moves one entry on, so the type's ordinal is the number of presses. This
        // relies on the box starting at its first entry and listing the types in the order of the
        // enum.
        for (int i = 0; i < TEnum<TPlaylistItemType>::ToOrd(pitJingle); ++i)
            QTest::keyClick(iForm->cbType, Qt::Key_Down);
        QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
    });
    // Runs the whole import, file dialog and preview included, before it returns. Both handlers
    // are therefore set above.
    form.LibraryPage()->Editing().ImportAction()->trigger();
    EXPECT_TRUE(filter.contains(QStringLiteral("CSV file"))) << filter.toStdString();
    EXPECT_EQ(rows, 1) << "the modified item's tab";
    EXPECT_EQ(fAccess->CreatePlaylistItem(one, false)->GetTitle(), QStringLiteral("One Changed"));
    const Ref<IPlaylist> inFolder = fAccess->GetFolderContent(jingles);
    ASSERT_EQ(inFolder->GetCount(), 1);
    EXPECT_EQ(inFolder->GetItem(0)->GetTitle(), QStringLiteral("New Song"));
    // The folder came from the stored setting and the type from the box in the preview; both apply
    // to the new item.
    EXPECT_EQ(inFolder->GetItem(0)->GetItemType(), pitJingle);
    // The filter chosen in the dialog is remembered, with 0 as the default when nothing was
    // stored.
    EXPECT_EQ(fInstance->Instance()->GetConfig()->ReadInteger(QStringLiteral("preferences"),
                  QStringLiteral("ImportDatabase"), QStringLiteral("FilterIndex"), 0)
            > 0,
        true);
}

// "Create Advertising Campaign..." on an item opens the advertising page's editor of a new
// campaign; its Cancel stores none.
TEST_F(DBLibraryEditGuiTest, CreateAdvertisingCampaignOpensTheCampaignEditor)
{
    const QString spot = AddItem(QStringLiteral("Spot"), 30);
    Open(fAccess);
    Browse();
    EXPECT_SOON_EQ(List()->RowCount(), 1);
    ClickRow(0);
    int shown = 0;
    WhenShown<TDBEditCampaignForm>([&](TDBEditCampaignForm* iForm) {
        ++shown;
        // Ends the form with a negative result, as its Cancel would.
        iForm->EndModal(false);
    });
    ChooseFromMenu(0, QStringLiteral("Create Advertising Campaign..."));
    EXPECT_SOON_EQ(shown, 1);
    const Ref<IPersistentStorage> campaigns = fAccess->ProcessRequest(QStringLiteral("GET"),
        QStringLiteral("/items/%1/campaigns").arg(spot), nullptr, nullptr, nullptr);
    // A missing answer and an answer that is not an array both count as no campaigns.
    EXPECT_EQ(campaigns && campaigns->AsArray() ? campaigns->AsArray()->GetCount() : 0, 0);
}

} // namespace

TEST(DBInbox, TheFolderIsWalkedOnAWorkerThreadAndARequestDuringAScanRunsOnceMore)
{
    // The scan reports back through the event loop, and this test has no fixture that would have
    // created the application.
    EnsureWidgetApplication();
    testsupport::TempDir dir;
    QDir().mkpath(dir.File(QStringLiteral("sub")));
    for (const char* name : { "b.mp3", "a.wav", "sub/c.flac", "skip.txt" })
        QFile(dir.File(QLatin1String(name))).open(QIODevice::WriteOnly);
    // Atomic because the filter below is called from the scanning thread while the test reads the
    // value on its own.
    std::atomic<bool> onMain { false };
    const QThread* main = QThread::currentThread();
    // The filter decides which files count: here everything but .txt. The folder is given with a
    // trailing slash, which Folder() returns without.
    TDBInbox inbox(dir.Path() + u'/', [&](const QString& iFile) {
        if (QThread::currentThread() == main)
            onMain = true;
        return !iFile.endsWith(QLatin1String(".txt"));
    });
    EXPECT_EQ(inbox.Folder(), dir.Path());
    int scanned = 0;
    inbox.OnScanned = [&] { ++scanned; };
    inbox.Scan();
    // Busy from the moment Scan returns, so a caller can rely on it without waiting for the thread
    // to start.
    EXPECT_TRUE(inbox.Busy());
    // Asked again while it runs: one more scan, one report.
    inbox.Scan();
    EXPECT_SOON(!inbox.Busy());
    // The first scan's result is not reported, because a request was already waiting. Only the
    // repeat is, so two calls of Scan give one report.
    EXPECT_EQ(scanned, 1);
    EXPECT_FALSE(onMain);
    // The order is by path and not by creation: b.mp3 was made first but comes second. The file in
    // the subfolder is included and skip.txt was filtered out.
    EXPECT_EQ(inbox.Files(),
        (QStringList { dir.File(QStringLiteral("a.wav")), dir.File(QStringLiteral("b.mp3")),
            dir.File(QStringLiteral("sub/c.flac")) }));
    // Without files the caption has no number, so an empty inbox does not read "Inbox (0)".
    EXPECT_EQ(TDBInbox::Caption(0), QStringLiteral("Inbox"));
    EXPECT_EQ(TDBInbox::Caption(3), QStringLiteral("Inbox (3)"));
}
