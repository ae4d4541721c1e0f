// The database dialogs' helpers and pickers on a SQLite music database made by the test:
// the sub-playlist combo box, the folder tree with a deep folder preselected, the item pick
// field through "Select Item" (a search typed and confirmed with real key events, a
// double-click on nothing, cancel), an item that cannot be read, and the pick-one-line
// dialog of the whole program.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/DBSelectItemForm.h"
#include "gui/database/common/DBSelectItemTreeView.h"
#include "gui/database/common/ItemPickEdit.h"

#include "gui/framework/SelectSingleItemForm.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBTestInstance.h"
#include "db/intf/FolderTreeNode.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs iAct on the next visible top-level widget of class T while a modal loop runs.
template <class T> void WhenUp(std::function<void(T*)> iAct)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, iAct] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<T*>(widget); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                iAct(window);
                return;
            }
    });
    timer->start(10);
}

class DBPickersGuiTest : public DBLibraryGuiTest {
protected:
    // The windows' instance (with the core GUI module); the database's is its own.
    TGuiModuleInstance fGui;
};

TEST_F(DBPickersGuiTest, TheSubPlaylistComboSelectsWithinItsEntries)
{
    const TDBSubPlaylistInfoArray subPlaylists { { QStringLiteral("Master"), 0 },
        { QStringLiteral("News"), 0 }, { QStringLiteral("Ads"), 0 } };
    const struct {
        int Index;
        int Selected;
    } cases[] = { { -1, 0 }, { 0, 0 }, { 3, 3 }, { 4, -1 }, { 9, -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        QComboBox combo;
        combo.addItem(QStringLiteral("kept"));
        FillSubPlaylistComboBox(subPlaylists, &combo, c.Index);
        EXPECT_EQ(combo.count(), 4) << "the entries there stay";
        EXPECT_EQ(combo.currentIndex(), c.Selected);
    }
}

TEST_F(DBPickersGuiTest, AFolderDeepInTheTreeIsShownSelectedAndFocused)
{
    TDBFolderTreeNode root(TDBFolderTreeNode::kRootID, QStringLiteral("Root"));
    TDBFolderTreeNode* music = root.AddSubfolder(
        std::make_unique<TDBFolderTreeNode>(QStringLiteral("1"), QStringLiteral("Music")));
    TDBFolderTreeNode* rock = music->AddSubfolder(
        std::make_unique<TDBFolderTreeNode>(QStringLiteral("2"), QStringLiteral("Rock")));
    rock->AddSubfolder(
        std::make_unique<TDBFolderTreeNode>(QStringLiteral("Deep"), QStringLiteral("Deep")));
    root.AddSubfolder(
        std::make_unique<TDBFolderTreeNode>(QStringLiteral("4"), QStringLiteral("Jingles")));
    const struct {
        const char* Select;
        const char* Found;
    } cases[] = { { "Deep", "Deep" }, { "deep", nullptr }, { "", nullptr }, { "99", nullptr } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Select);
        QTreeWidget tree;
        tree.resize(200, 60);
        FillFolderTree(&tree, root, QString::fromLatin1(c.Select));
        ASSERT_EQ(tree.topLevelItemCount(), 2) << "the root itself has no row";
        const TDBFolderTreeNode* focused = FolderOfItem(tree.currentItem());
        if (!c.Found) {
            EXPECT_EQ(focused, nullptr);
            EXPECT_TRUE(tree.selectedItems().isEmpty());
            EXPECT_FALSE(tree.topLevelItem(0)->isExpanded());
            continue;
        }
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->ID(), QString::fromLatin1(c.Found));
        EXPECT_TRUE(tree.currentItem()->isSelected());
        for (QTreeWidgetItem* item = tree.currentItem(); item; item = item->parent())
            EXPECT_TRUE(item->isExpanded()) << item->text(0).toStdString();
    }
}

TEST_F(DBPickersGuiTest, TheItemFieldPicksThroughSelectItemAndKeepsItsItemOnCancel)
{
    const QString song = AddItem(QStringLiteral("Morning Song"), 185.5);
    AddItem(QStringLiteral("Evening News"), 60);
    TItemPickEdit edit(nullptr);
    QString id;
    ShowItemInEdit(fAccess, &edit, id);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_FALSE(edit.ClearAction()->isVisible());

    // Enter with an empty box lists nothing; a search typed and confirmed lists the song; a
    // double-click on nothing does not close; a double-click on the row accepts it.
    int rowsAfterEmptyEnter = -1;
    WhenUp<TDBSelectItemForm>([&](TDBSelectItemForm* iForm) {
        QTest::keyClick(iForm->edSearch, Qt::Key_Return);
        rowsAfterEmptyEnter = iForm->TreeView()->RowCount();
        QTest::keyClicks(iForm->edSearch, QStringLiteral("Morning"));
        QTest::keyClick(iForm->edSearch, Qt::Key_Return);
        EXPECT_EQ(iForm->TreeView()->RowCount(), 1);
        QTest::mouseDClick(iForm->TreeView()->viewport(), Qt::LeftButton, {},
            QPoint(5, iForm->TreeView()->viewport()->height() - 3));
        EXPECT_TRUE(iForm->isVisible()) << "a double-click on nothing does nothing";
        const QRect row = iForm->TreeView()->visualRect(iForm->TreeView()->model()->index(0, 1));
        QTest::mouseClick(iForm->TreeView()->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(iForm->TreeView()->viewport(), Qt::LeftButton, {}, row.center());
    });
    double duration = 0;
    ASSERT_TRUE(SelectItemForEditEx(fGui.Self(), fAccess, &edit, duration, id));
    EXPECT_EQ(rowsAfterEmptyEnter, 0);
    EXPECT_EQ(id, song);
    EXPECT_DOUBLE_EQ(duration, 185.5);
    EXPECT_EQ(edit.text(), song + QStringLiteral(": Morning Song"));
    EXPECT_TRUE(edit.ClearAction()->isVisible());

    // Cancelled (Escape): the field keeps its item.
    WhenUp<TDBSelectItemForm>(
        [](TDBSelectItemForm* iForm) { QTest::keyClick(iForm->edSearch, Qt::Key_Escape); });
    EXPECT_FALSE(SelectItemForEdit(fGui.Self(), fAccess, &edit, id));
    EXPECT_EQ(id, song);
    EXPECT_EQ(edit.text(), song + QStringLiteral(": Morning Song"));

    ClearItemEdit(fAccess, &edit, id);
    EXPECT_TRUE(id.isEmpty());
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_FALSE(edit.ClearAction()->isVisible());

    ShowItemInEdit(fAccess, &edit, QStringLiteral("98765"));
    EXPECT_EQ(edit.text(), QStringLiteral("98765: ?")) << "an item that cannot be read";
}

TEST_F(DBPickersGuiTest, ThePickOneLineDialogWantsALineAndOpensWhereItWasClosed)
{
    // An empty list: OK stays disabled, only Cancel closes.
    bool okEnabled = true;
    WhenUp<TSelectSingleItemForm>([&](TSelectSingleItemForm* iForm) {
        okEnabled = iForm->btnOk->isEnabled();
        iForm->btnCancel->click();
    });
    int index = 7;
    EXPECT_FALSE(SelectSingleItem(QStringLiteral("Select Item"), {}, index));
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(index, 7);

    // A preselected line, moved by the keyboard, taken with Enter; the dialog moved and
    // resized is where the next one opens.
    QRect moved;
    bool enabledAtStart = false;
    WhenUp<TSelectSingleItemForm>([&](TSelectSingleItemForm* iForm) {
        enabledAtStart = iForm->btnOk->isEnabled();
        iForm->setGeometry(QRect(60, 70, 333, 222));
        moved = iForm->geometry();
        iForm->lbItems->setFocus();
        QTest::keyClick(iForm->lbItems, Qt::Key_Down);
        QTest::keyClick(iForm->lbItems, Qt::Key_Return);
    });
    EXPECT_TRUE(SelectSingleItem(QStringLiteral("Pick"), { "a", "b", "c" }, index, 1));
    EXPECT_TRUE(enabledAtStart);
    EXPECT_EQ(index, 2);
    QRect reopened;
    WhenUp<TSelectSingleItemForm>([&](TSelectSingleItemForm* iForm) {
        reopened = iForm->geometry();
        EXPECT_FALSE(iForm->btnOk->isEnabled()) << "past the end selects nothing";
        iForm->reject();
    });
    EXPECT_FALSE(SelectSingleItem(QStringLiteral("Pick"), { "a" }, index, 5));
    EXPECT_EQ(reopened.size(), moved.size());
}

} // namespace
