// "Edit Music Template" on a SQLite library with folders Music > Pop, Jingles and Songs:
// the block list's texts and their shortening from the left (tables), the 16 working
// copies of the blocks and the import settings that OK writes and Cancel drops, the
// source's "Configure...", and entries made by a double click and by a drop of folders
// from the dialog's folder tree.

#include "DBTemplateEditorsGuiTest.h"

#include "../WhenShown.h"

#include "gui/config/PlaylistImportSettingsConfigForm.h"
#include "gui/config/ServicePageClasses.h"
#include "gui/database/dialogs/DBAdminMusicTemplateEditForm.h"
#include "gui/database/dialogs/DBFolderDragTree.h"
#include "gui/database/dialogs/DBMusicBlockConfigItemConfigForm.h"
#include "gui/database/dialogs/DBMusicBlockCells.h"
#include "gui/database/dialogs/DBMusicBlockTreeView.h"
#include "gui/database/dialogs/DBMusicTemplateEditModel.h"
#include "gui/database/dialogs/EditDBMusicBlockConfigForm.h"

#include "scheduler/model/DBMusicBlockConfigItem.h"
#include "scheduler/model/DBMusicTemplate.h"

#include "playlist/storage/PlaylistImportSettings.h"

#include "db/intf/FolderTreeNode.h"

#include "core/StringsIntf.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The mode stays as the new entry has it. EntryTexts depends on that: its first entry never gets a
// mode and still shows a folder path, while its second has to be switched to imSpecificItem.
Ref<IDBMusicBlockConfigItem> FolderEntry(
    const Ref<IInstanceData>& iInstance, const QString& iFolder, bool iRecursive)
{
    Ref<IDBMusicBlockConfigItem> entry(
        static_cast<IDBMusicBlockConfigItem*>(NewObject<TDBMusicBlockConfigItem>(iInstance)));
    entry->SetFolder(iFolder);
    entry->SetRecursive(iRecursive);
    return entry;
}

TEST(DBMusicBlockCells, PathsShortenFromTheLeft)
{
    // A cell of so many characters.
    const auto fits = [](int iWidth) {
        // The width is captured by value because the returned predicate outlives the call to fits
        // that holds the parameter.
        return [iWidth](const QString& iShown) { return iShown.size() <= iWidth; };
    };
    struct Case {
        const char* Text;
        int Width;
        const char* Shown;
    };
    // The first text has 26 characters, so it is whole at 40 but loses "Music" at 25, where "... >
    // Pop (+ subfolders)" takes 24. "A > B > C > Pop" has 15: at 13 "... > C > Pop" fits exactly,
    // at 12 only the 9 characters of "... > Pop" do. The last folder is never cut, so at 3 the
    // result is wider than the cell, and "Jingles", with no parent to drop, comes back unchanged.
    const Case cases[] = {
        { "Music > Pop (+ subfolders)", 40, "Music > Pop (+ subfolders)" },
        { "Music > Pop (+ subfolders)", 25, "... > Pop (+ subfolders)" },
        { "A > B > C > Pop", 13, "... > C > Pop" },
        { "A > B > C > Pop", 12, "... > Pop" },
        { "A > B > C > Pop", 9, "... > Pop" },
        { "A > B > C > Pop", 3, "... > Pop" },
        { "Jingles", 3, "Jingles" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDBMusicBlockCells::ElideLeft(QString::fromLatin1(c.Text), fits(c.Width)),
            QString::fromLatin1(c.Shown))
            << c.Text << " in " << c.Width;
}

TEST(DBMusicBlockCells, EntryTexts)
{
    const Ref<IInstanceData> instance = NewDBTestInstance();
    TDBFolderTreeNode root(TDBFolderTreeNode::kRootID, QString());
    // The root owns its subfolders through the unique_ptr passed in; the raw pointer that comes
    // back is only good while the root lives.
    TDBFolderTreeNode* music
        = root.AddSubfolder(std::make_unique<TDBFolderTreeNode>(QStringLiteral("1"), "Music"));
    music->AddSubfolder(std::make_unique<TDBFolderTreeNode>(QStringLiteral("2"), "Pop"));
    const Ref<IDBMusicBlockConfigItem> pop = FolderEntry(instance, QStringLiteral("2"), true);
    pop->SetItemType(pitJingle);
    Ref<IStrings> attributes = CreateStrings();
    attributes->Add(QStringLiteral("Genre=Rock"));
    pop->SetAttributes(attributes);
    // Same folder as the first entry, but with an item set. The folder must then no longer appear
    // in the folder/item column, nor anything in the filter column.
    const Ref<IDBMusicBlockConfigItem> item = FolderEntry(instance, QStringLiteral("2"), false);
    item->SetMode(imSpecificItem);
    item->SetItem(QStringLiteral("44"));
    // Takes the place of a database lookup, so the cell texts can be checked without a connection:
    // ID "44" becomes "44: Song".
    const auto describe = [](const QString& iID) { return iID + QStringLiteral(": Song"); };
    using C = TDBMusicBlockCells;
    // Rows count from 0 and the shown position from 1, so row 2 reads "3".
    EXPECT_EQ(C::Text(pop, C::colPosition, 2, &root, describe), "3");
    // The path starts at "Music": the unnamed root adds neither a name nor a leading separator.
    EXPECT_EQ(C::Text(pop, C::colFolderItem, 0, &root, describe), "Music > Pop (+ subfolders)");
    EXPECT_EQ(C::Text(pop, C::colFilter, 0, &root, describe), "Type=Jingle, Genre=Rock");
    EXPECT_EQ(C::Text(item, C::colFolderItem, 0, &root, describe), "44: Song");
    EXPECT_EQ(C::Text(item, C::colFilter, 0, &root, describe), "") << "nothing for an item";
}

class DBMusicTemplateEditorGuiTest : public DBTemplateEditorsGuiTest {
protected:
    void SetUp() override
    {
        DBTemplateEditorsGuiTest::SetUp();
        // A skip in the base fixture only leaves the base's SetUp, so it has to be asked for here
        // before anything below uses what that SetUp prepares.
        if (IsSkipped())
            return;
        fTemplate = Ref<IDBMusicTemplate>(
            static_cast<IDBMusicTemplate*>(NewObject<TDBMusicTemplate>(fGui.Self())));
        fTemplate->SetName(QStringLiteral("Hits"));
        // Block numbers start at 1 while the dialog's tabs start at 0: this entry shows up under
        // tab 0, and tab 2 edits GetBlockConfig(3).
        fTemplate->GetBlockConfig(1)->Add(FolderEntry(fGui.Self(), fPop, true));
        // The import settings' dialog, as the run modes register it.
        RegisterServicePageClasses(fInstance->Factory());
    }
    static QStringList Column(QTreeView* iView, int iColumn)
    {
        QStringList texts;
        for (int row = 0; row < iView->model()->rowCount(); ++row)
            texts << Cell(iView, row, iColumn);
        return texts;
    }
    // A real click in the tab bar's own coordinates, so the switch takes the same path as a
    // user's.
    static void ClickTab(QTabBar* iTabs, int iIndex)
    {
        QTest::mouseClick(iTabs, Qt::LeftButton, {}, iTabs->tabRect(iIndex).center());
    }
    // Uses the arrow keys because setCurrentIndex would not emit the combo box's activated signal,
    // which a user's choice does. iIndex must be an entry the keys can reach, as the loops end
    // only when the box gets there.
    static void ChooseIndex(QComboBox* iBox, int iIndex)
    {
        iBox->setFocus();
        while (iBox->currentIndex() < iIndex)
            QTest::keyClick(iBox, Qt::Key_Down);
        while (iBox->currentIndex() > iIndex)
            QTest::keyClick(iBox, Qt::Key_Up);
    }
    // A drag of the folder tree's selection dropped on the upper half of the row.
    static void DropOnRow(TDBMusicBlockTreeView* iView, QMimeData* iData, int iRow)
    {
        const QRect rect = iView->visualRect(iView->model()->index(iRow, 1));
        // Two pixels below the row's top edge is well inside the upper half, which makes the drop
        // insert before the row and not after it.
        const QPoint at(rect.center().x(), rect.top() + 2);
        // Enter, move and drop are sent in the order of a real drag, to the viewport, whose
        // coordinates visualRect uses.
        QDragEnterEvent enter(at, Qt::CopyAction, iData, Qt::LeftButton, {});
        QApplication::sendEvent(iView->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, iData, Qt::LeftButton, {});
        QApplication::sendEvent(iView->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, iData, Qt::LeftButton, {});
        QApplication::sendEvent(iView->viewport(), &drop);
        // sendEvent returns only after the event is handled, and a drop event does not own its
        // data, so the helper frees it here. Callers pass a heap object and must not use it
        // afterwards.
        delete iData;
    }

    Ref<IDBMusicTemplate> fTemplate;
};

TEST_F(DBMusicTemplateEditorGuiTest, OkWritesEveryBlockAndCancelNone)
{
    // Both passes edit the same fTemplate, so Cancel has to come first: after an OK pass the name
    // would be "Changed" and the checks for an untouched template would fail.
    for (const bool ok : { false, true }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        QStringList first;
        QString narrow;
        QStringList afterDrop;
        std::vector<bool> configure;
        // Set up before the dialog exists; the steps run while EditDBMusicTemplate further down
        // blocks in the dialog. The results go into locals captured by reference and are compared
        // after it has closed.
        WhenShown<TDBAdminMusicTemplateEditForm>([&](TDBAdminMusicTemplateEditForm* iForm) {
            EXPECT_EQ(iForm->pcPages->currentIndex(), 1)
                << "an existing template opens on its blocks";
            TDBMusicBlockTreeView* view = iForm->BlockPage()->BlockView();
            EXPECT_TRUE(ServeEventsUntil([&] { return view->model()->rowCount() == 1; }));
            first = Column(view, 1);
            // The available width is measured with the view's own font, just enough for the
            // shortened text, so the result does not depend on the platform's font.
            narrow = view->ShownText(view->model()->index(0, 1),
                view->fontMetrics().horizontalAdvance(QStringLiteral("... > Pop (+ subfolders)"))
                    + 2,
                view->fontMetrics());
            configure.push_back(iForm->btnConfigureImportSettings->isEnabled());
            ChooseIndex(iForm->cbBlockSource, msHybrid);
            configure.push_back(iForm->btnConfigureImportSettings->isEnabled());
            ChooseIndex(iForm->cbBlockSource, msInternal);
            configure.push_back(iForm->btnConfigureImportSettings->isEnabled());
            // Leaves block 1 on a source that enables "Configure...", which the click below needs.
            ChooseIndex(iForm->cbBlockSource, msExternal);
            ChooseIndex(iForm->cbFolderMode, mbmRandom);
            // The import settings of outside schedulers, one set for all blocks.
            WhenShown<TPlaylistImportSettingsConfigForm>(
                [&](TPlaylistImportSettingsConfigForm* iSettings) {
                    Type(iSettings->edFilenameFormat, QStringLiteral("yyyymmdd-hh.txt"));
                    Click(Button(iSettings, QStringLiteral("OK")));
                });
            Click(iForm->btnConfigureImportSettings);

            // Block 3: a double-clicked folder, then two folders dropped above it.
            ClickTab(iForm->tcBlock, 2);
            EXPECT_EQ(view->model()->rowCount(), 0);
            // The button follows the block on display: block 1 was just left on msExternal, but
            // the untouched block 3 gives false.
            configure.push_back(iForm->btnConfigureImportSettings->isEnabled());
            const QList<QTreeWidgetItem*> songs = iForm->vstFolders->findItems(
                QStringLiteral("Songs"), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(songs.size(), 1);
            ClickFolder(iForm->vstFolders, QStringLiteral("Songs"));
            QTest::mouseDClick(iForm->vstFolders->viewport(), Qt::LeftButton, {},
                iForm->vstFolders->visualItemRect(songs.front()).center());
            EXPECT_TRUE(ServeEventsUntil([&] { return view->model()->rowCount() == 1; }));
            // Otherwise "Songs" would still be selected and could travel along in the drag.
            iForm->vstFolders->clearSelection();
            // Music first, then Jingles, which the tree lists above it.
            ClickFolder(iForm->vstFolders, QStringLiteral("Music"));
            const QList<QTreeWidgetItem*> jingles = iForm->vstFolders->findItems(
                QStringLiteral("Jingles"), Qt::MatchExactly | Qt::MatchRecursive);
            // Control adds to the selection, so two folders are dragged at once.
            QTest::mouseClick(iForm->vstFolders->viewport(), Qt::LeftButton, Qt::ControlModifier,
                iForm->vstFolders->visualItemRect(jingles.front()).center());
            DropOnRow(view, iForm->vstFolders->DragData(), 0);
            EXPECT_TRUE(ServeEventsUntil([&] { return view->model()->rowCount() == 2; }));
            afterDrop = Column(view, 1);

            // Block 1 kept its edits while block 3 was shown.
            ClickTab(iForm->tcBlock, 0);
            // The combo boxes are shared by all blocks, so these values must have been stored on
            // leaving tab 0 and loaded again on return.
            EXPECT_EQ(iForm->cbBlockSource->currentIndex(), msExternal);
            EXPECT_EQ(iForm->cbFolderMode->currentIndex(), mbmRandom);
            Type(iForm->edName, QStringLiteral("Changed"));
            Click(ok ? iForm->btnOk : iForm->btnCancel);
        });
        EXPECT_EQ(EditDBMusicTemplate(nullptr, false, fTemplate, fAccess, fGui.Self()), ok);
        EXPECT_EQ(first, QStringList { "Music > Pop (+ subfolders)" });
        EXPECT_EQ(narrow, "... > Pop (+ subfolders)");
        // In order: block 1 as opened, on msHybrid, back on msInternal, then block 3.
        EXPECT_EQ(configure, (std::vector<bool> { false, true, false, false }));
        EXPECT_EQ(afterDrop, (QStringList { "Jingles", "Songs" }))
            << "one entry, for the first selected folder in the tree, at the drop";
        const Ref<IDBMusicBlockConfig> one = fTemplate->GetBlockConfig(1);
        const Ref<IDBMusicBlockConfig> three = fTemplate->GetBlockConfig(3);
        const QString format = fTemplate->GetImportSettings()->GetFilenameFormat();
        if (!ok) {
            // Compared by difference only, so the test does not fix what the default format is.
            EXPECT_NE(format, "yyyymmdd-hh.txt");
            EXPECT_EQ(fTemplate->GetName(), "Hits");
            EXPECT_EQ(one->GetSource(), msInternal);
            EXPECT_EQ(one->GetMode(), mbmExactRepeat);
            EXPECT_EQ(three->GetCount(), 0);
            continue;
        }
        EXPECT_EQ(format, "yyyymmdd-hh.txt");
        EXPECT_EQ(fTemplate->GetName(), "Changed");
        EXPECT_EQ(one->GetSource(), msExternal);
        EXPECT_EQ(one->GetMode(), mbmRandom);
        EXPECT_EQ(one->GetCount(), 1);
        // Stops here on a wrong count, since the lines below read entries 0 and 1.
        ASSERT_EQ(three->GetCount(), 2);
        EXPECT_EQ(three->GetItem(0)->GetFolder(), fJingles);
        EXPECT_EQ(three->GetItem(1)->GetFolder(), fSongs);
        EXPECT_EQ(three->GetItem(1)->GetMode(), imFolder);
    }
}

// Add... opens the entry's dialog; an entry is kept only when it is closed with OK.
TEST_F(DBMusicTemplateEditorGuiTest, AddKeepsAnEntryOnlyOnOk)
{
    // Stays -1 if the dialog never appears, so the check at the end cannot pass by accident.
    int rows = -1;
    WhenShown<TDBAdminMusicTemplateEditForm>([&](TDBAdminMusicTemplateEditForm* iForm) {
        EXPECT_EQ(iForm->pcPages->currentIndex(), 0) << "a new template opens on General";
        iForm->pcPages->setCurrentIndex(1);
        TDBMusicBlockTreeView* view = iForm->BlockPage()->BlockView();
        auto* add = iForm->BlockPage()->findChild<QToolButton*>(QStringLiteral("tbAdd"));
        // The block starts with the one entry from SetUp. Cancel must leave 1 and OK makes it 2; a
        // cancelled entry that stayed would give 3.
        for (const char* answer : { "Cancel", "OK" }) {
            // Set up anew in each round, before the click that opens the entry's dialog.
            WhenShown<TDBMusicBlockConfigItemConfigForm>(
                [&](TDBMusicBlockConfigItemConfigForm* iEntry) {
                    Click(Button(iEntry, QString::fromLatin1(answer)));
                });
            Click(add);
        }
        EXPECT_TRUE(ServeEventsUntil([&] { return view->model()->rowCount() == 2; }));
        rows = view->model()->rowCount();
        Click(iForm->btnOk);
    });
    // The second argument marks the template as new, which is why the dialog opens on page 0 here
    // and on page 1 in the test above.
    EXPECT_TRUE(EditDBMusicTemplate(nullptr, true, fTemplate, fAccess, fGui.Self()));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(fTemplate->GetBlockConfig(1)->GetCount(), 2);
}

} // namespace
