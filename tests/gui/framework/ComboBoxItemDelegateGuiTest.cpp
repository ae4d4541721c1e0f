// The combo-box cell editor in a real tree view: Enter stores the typed text, also one that
// is no suggestion, Escape keeps the cell's old text, and the list variant offers only its
// strings, with the cell's text selected when it is one of them.

#include "../GuiFixture.h"

#include "gui/framework/ComboBoxItemDelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

class ComboBoxItemDelegateTest : public ::testing::Test {
protected:
    ComboBoxItemDelegateTest()
    {
        fModel.appendRow(new QStandardItem(QStringLiteral("PLAYER 1-1 START")));
        fView.setModel(&fModel);
        fView.show();
    }
    // The editor of the cell, opened as a double click opens it.
    QComboBox* Edit(TComboBoxItemDelegate& ioDelegate)
    {
        fView.setItemDelegate(&ioDelegate);
        fView.edit(fModel.index(0, 0));
        auto* combo = fView.findChild<QComboBox*>(QStringLiteral("cbCellEditor"));
        if (combo)
            combo->setFocus();
        return combo;
    }
    QString Cell() const { return fModel.index(0, 0).data().toString(); }
    static void Press(QComboBox* iCombo, Qt::Key iKey)
    {
        QWidget* target = iCombo->isEditable() ? static_cast<QWidget*>(iCombo->lineEdit()) : iCombo;
        QTest::keyClick(target, iKey);
        QApplication::processEvents();
        // The closed editor goes now, so that the next edit finds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The application comes before the view.
    struct TApplication {
        TApplication() { EnsureWidgetApplication(); }
    } fApplication;
    const QStringList kWords { "PLAYER 1-1 START", "PLAYER 1-1 STOP", "DARKMODE ON" };
    QStandardItemModel fModel;
    QTreeView fView;
};

TEST_F(ComboBoxItemDelegateTest, FreeTextStoresWhatIsTypedAndEscapeKeepsTheOldText)
{
    TComboBoxItemDelegate delegate(kWords, false);
    QComboBox* combo = Edit(delegate);
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), QStringLiteral("PLAYER 1-1 START"));
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->maxVisibleItems(), 24);
    combo->setEditText(QStringLiteral("CARTWALL SHOW"));
    Press(combo, Qt::Key_Escape);
    EXPECT_EQ(Cell(), QStringLiteral("PLAYER 1-1 START"));

    combo = Edit(delegate);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert) << "what is typed joins no list";
    combo->setEditText(QStringLiteral("CARTWALL SHOW"));
    Press(combo, Qt::Key_Return);
    EXPECT_EQ(Cell(), QStringLiteral("CARTWALL SHOW")) << "no suggestion, stored all the same";
}

TEST_F(ComboBoxItemDelegateTest, TheListOffersOnlyItsStrings)
{
    TComboBoxItemDelegate delegate(kWords, true);
    QComboBox* combo = Edit(delegate);
    ASSERT_TRUE(combo);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), 0);
    combo->setCurrentIndex(2);
    Press(combo, Qt::Key_Return);
    EXPECT_EQ(Cell(), QStringLiteral("DARKMODE ON"));

    // A text that is none of the strings selects nothing.
    fModel.setData(fModel.index(0, 0), QStringLiteral("SOMETHING ELSE"));
    combo = Edit(delegate);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentIndex(), -1);
    Press(combo, Qt::Key_Escape);
    EXPECT_EQ(Cell(), QStringLiteral("SOMETHING ELSE"));
}

} // namespace
