// The page properties dialog on a real page: drops between and within the lists (a
// drop from the available list onto itself is refused), the keyboard moves, Apply, OK
// and Cancel.

#include "CartwallGuiTestSupport.h"

#include "gui/cartwall/CartwallPageSequence.h"
#include "gui/cartwall/EditCartwallPageForm.h"

#include "core/StringsIntf.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace cartwallguitest;

// Drives the dialog as a user would, through drops, keys and buttons, on a page of three carts in
// one row. The lists show captions, while the page's sequence holds IDs, so a test reads the lists
// with Texts and the page with PageSequence. Edits stay in the dialog until Apply or OK writes
// them to the page.
class EditCartwallPageGuiTest : public CartwallGuiFixture {
protected:
    EditCartwallPageGuiTest()
    {
        MakeCartwall({ QStringLiteral("PlayerCountX=3"), QStringLiteral("PlayerCountY=1") });
        // Caption and ID share a number, so Cart 2 in a list corresponds to ID2 in the page's
        // sequence.
        for (int i = 0; i < 3; ++i)
            AddCart(fPage, i, 0, 1, 1, QStringLiteral("Cart %1").arg(i + 1))
                ->SetID(QStringLiteral("ID%1").arg(i + 1));
    }
    static QStringList Texts(QListWidget* iList)
    {
        QStringList texts;
        for (int i = 0; i < iList->count(); ++i)
            texts << iList->item(i)->text();
        return texts;
    }
};

TEST_F(EditCartwallPageGuiTest, DropsKeysAndTheButtons)
{
    TEditCartwallPageForm form(nullptr, fPage, Instance());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cartwall Page Properties"));
    EXPECT_EQ(Texts(form.lbAvailableItems), QStringList({ "Cart 1", "Cart 2", "Cart 3" }));

    form.lbAvailableItems->setCurrentRow(1);
    // The entry dropped is the source list's current row, so the row is set before each drop; -1
    // appends. Once Cart 2 has left, row 1 is Cart 3, which the next drop puts at position 0,
    // ahead of Cart 2.
    form.DropEntry(form.lbAvailableItems, form.lbSequence, -1);
    form.lbAvailableItems->setCurrentRow(1);
    form.DropEntry(form.lbAvailableItems, form.lbSequence, 0);
    EXPECT_EQ(Texts(form.lbSequence), QStringList({ "Cart 3", "Cart 2" }));
    // The available list takes nothing from itself.
    form.lbAvailableItems->setCurrentRow(0);
    form.DropEntry(form.lbAvailableItems, form.lbAvailableItems, 0);
    EXPECT_EQ(Texts(form.lbAvailableItems), QStringList({ "Cart 1" }));

    // Keys: Enter appends the available entry, Ctrl+Up moves it up, Delete gives it back.
    form.lbAvailableItems->setFocus();
    form.lbAvailableItems->setCurrentRow(0);
    QTest::keyClick(form.lbAvailableItems, Qt::Key_Return);
    EXPECT_EQ(Texts(form.lbSequence), QStringList({ "Cart 3", "Cart 2", "Cart 1" }));
    form.lbSequence->setCurrentRow(2);
    QTest::keyClick(form.lbSequence, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Texts(form.lbSequence), QStringList({ "Cart 3", "Cart 1", "Cart 2" }));
    // The selection follows the moved entry from row 2 to row 1, so a repeated Ctrl+Up would go on
    // moving the same cart.
    EXPECT_EQ(form.lbSequence->currentRow(), 1);
    form.lbSequence->setCurrentRow(0);
    QTest::keyClick(form.lbSequence, Qt::Key_Delete);
    EXPECT_EQ(Texts(form.lbSequence), QStringList({ "Cart 1", "Cart 2" }));
    EXPECT_EQ(Texts(form.lbAvailableItems), QStringList({ "Cart 3" }));

    // Five changes to the sequence list so far, and the page still has none of them.
    EXPECT_EQ(PageSequence(), QStringList());
    form.btnApply->click();
    EXPECT_EQ(PageSequence(), QStringList({ "ID1", "ID2" }));
}

TEST_F(EditCartwallPageGuiTest, OKAppliesAndCancelKeepsWhatWasApplied)
{
    {
        TEditCartwallPageForm form(nullptr, fPage, Instance());
        form.lbAvailableItems->setCurrentRow(0);
        form.DropEntry(form.lbAvailableItems, form.lbSequence, -1);
        // The click is queued before ShowModal, as nothing after that call runs until the dialog
        // has closed. The modal event loop then delivers it.
        QTimer::singleShot(0, &form, [&] { form.btnOk->click(); });
        EXPECT_TRUE(form.ShowModal());
    }
    EXPECT_EQ(PageSequence(), QStringList({ "ID1" }));
    {
        TEditCartwallPageForm form(nullptr, fPage, Instance());
        // A new dialog starts from the sequence the first one wrote. Cart 1 is therefore no longer
        // available, and row 0 below is Cart 2.
        EXPECT_EQ(Texts(form.lbSequence), QStringList({ "Cart 1" }));
        form.lbAvailableItems->setCurrentRow(0);
        form.DropEntry(form.lbAvailableItems, form.lbSequence, -1);
        QTimer::singleShot(0, &form, [&] { form.btnCancel->click(); });
        EXPECT_FALSE(form.ShowModal());
    }
    // Cart 2 was added only in the cancelled dialog, so the page keeps just the ID1 written by the
    // earlier OK.
    EXPECT_EQ(PageSequence(), QStringList({ "ID1" }));
}

} // namespace
