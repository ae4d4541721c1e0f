/*
 * Fills check list boxes and menus from sets of enum values and reads the sets back from their
 * check marks. A filter decides which values get a row or an action, and the same filter has to be
 * passed when reading. Filling a list box also attaches a popup that marks all, none or the
 * original choice, unless the box already has a menu of its own. Filling a widget a second time
 * changes its marks but keeps its entries.
 */
#include "../GuiApplication.h"

#include "gui/framework/GUIEnumSet.h"

#include "core/QuorvaneTypes.h"

#include <QApplication>
#include <QContextMenuEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using G = TGUIEnumSet<TCuePositionType>;

class GUIEnumSetTest : public ::testing::Test {
protected:
    // Widgets need an application object, so it is made once before the first test of the suite.
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
};

TEST_F(GUIEnumSetTest, CheckListBoxWithPopup)
{
    QWidget window;
    auto* box = new QListWidget(&window);
    const TCuePositionTypes filter { ptCueIn, ptRamp2, ptOutro, ptCueOut };
    // The filter gives four rows: Cue In, Ramp 2, Outro and Cue Out at 0 to 3. ptAnchor is in the
    // set but not in the filter, so it gets no row and is missing when the set is read back.
    G::ToCheckListBoxFiltered(box, { ptRamp2, ptCueOut, ptAnchor }, filter);
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->item(0)->text(), "Cue In");
    EXPECT_EQ(box->item(2)->text(), "Outro");
    EXPECT_EQ(box->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(box->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(G::FromCheckListBoxFiltered(box, filter), TCuePositionTypes({ ptRamp2, ptCueOut }));

    TCheckListPopupMenu* menu = TCheckListPopupMenu::Of(box);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(box->contextMenuPolicy(), Qt::CustomContextMenu);

    menu->SelectAllAction()->trigger();
    EXPECT_EQ(G::FromCheckListBoxFiltered(box, filter), filter);
    menu->SelectNoneAction()->trigger();
    EXPECT_EQ(G::FromCheckListBoxFiltered(box, filter), TCuePositionTypes());
    // Restore goes back to the marks the box was filled with, not to the full selection that came
    // before "none".
    menu->RestoreAction()->trigger();
    EXPECT_EQ(G::FromCheckListBoxFiltered(box, filter), TCuePositionTypes({ ptRamp2, ptCueOut }));

    // A box that already holds items only gets its check marks; the popup stays one.
    box->item(0)->setText("kept");
    G::ToCheckListBoxFiltered(box, { ptCueIn }, filter);
    EXPECT_EQ(box->count(), 4);
    EXPECT_EQ(box->item(0)->text(), "kept");
    EXPECT_EQ(G::FromCheckListBoxFiltered(box, filter), TCuePositionTypes({ ptCueIn }));
    EXPECT_EQ(box->findChildren<TCheckListPopupMenu*>().size(), 1);

    // The menu opens on a context-menu request.
    window.show();
    // The signal is emitted directly, which opens the popup without a real right click.
    emit box->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(GUIEnumSetTest, BoxWithItsOwnPopupKeepsIt)
{
    QListWidget box;
    // A policy other than the default tells the filler that the box has its own menu, so no popup
    // is attached and the policy stays.
    box.setContextMenuPolicy(Qt::ActionsContextMenu);
    G::ToCheckListBox(&box, G::AllValues());
    EXPECT_EQ(box.count(), 17);
    EXPECT_EQ(TCheckListPopupMenu::Of(&box), nullptr);
    EXPECT_EQ(box.contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(G::FromCheckListBox(&box), G::AllValues());
}

TEST_F(GUIEnumSetTest, SubMenus)
{
    QMenu menu;
    QList<QAction*> clicked;
    const TCuePositionTypes filter { ptFadeIn, ptHookIn, ptAnchor };
    // The last argument chooses the kind of marks: with false each action toggles on its own, with
    // true marking one clears the others.
    G::ToSubMenuFiltered(
        &menu, [&](QAction* a) { clicked.append(a); }, { ptHookIn }, filter, false);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[1]->text(), "Hook In");
    EXPECT_EQ(actions[2]->data().toInt(), int(ptAnchor));
    EXPECT_EQ(G::FromSubMenuFiltered(&menu, filter), TCuePositionTypes({ ptHookIn }));
    actions[0]->trigger(); // toggles its own mark
    EXPECT_EQ(G::FromSubMenuFiltered(&menu, filter), TCuePositionTypes({ ptFadeIn, ptHookIn }));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0], actions[0]);

    QMenu radio;
    G::ToSubMenuFiltered(&radio, {}, { ptFadeIn }, filter, true);
    // Action 2 is ptAnchor. Its mark replaces that of ptFadeIn, so the set read back has one
    // value, not two.
    radio.actions()[2]->trigger();
    EXPECT_EQ(G::FromSubMenuFiltered(&radio, filter), TCuePositionTypes({ ptAnchor }));
    // Filling again only sets the marks.
    G::ToSubMenuFiltered(&radio, {}, { ptHookIn }, filter, true);
    EXPECT_EQ(radio.actions().size(), 3);
    EXPECT_EQ(G::FromSubMenuFiltered(&radio, filter), TCuePositionTypes({ ptHookIn }));
}

} // namespace
