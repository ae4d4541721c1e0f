/*
 * Adds a context menu to a check-list box that sets its marks all at once or puts back a
 * remembered state. Attach creates the menu as a child of the box, so the box deletes it and Of
 * can find it again without a registry. The remembered marks are kept by row number.
 */
#include "gui/framework/CheckListPopupMenu.h"

#include "core/Translate.h"

#include <QAction>
#include <QListWidget>

TCheckListPopupMenu::TCheckListPopupMenu(QListWidget* iBox)
    : QMenu(iBox)
    , fBox(iBox)
{
    fSelectAll = addAction(_("Select all"));
    fSelectNone = addAction(_("Select none"));
    fRestore = addAction(_("Reset selection"));
    connect(fSelectAll, &QAction::triggered, this, &TCheckListPopupMenu::SelectAll);
    connect(fSelectNone, &QAction::triggered, this, &TCheckListPopupMenu::SelectNone);
    connect(fRestore, &QAction::triggered, this, &TCheckListPopupMenu::RestoreInitial);
    // Nobody can be connected to the new menu yet, so the signal sent by this first call goes
    // unheard.
    RememberInitial();
}

TCheckListPopupMenu* TCheckListPopupMenu::Of(QListWidget* iBox)
{
    return iBox ? iBox->findChild<TCheckListPopupMenu*>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

TCheckListPopupMenu* TCheckListPopupMenu::Attach(QListWidget* iBox)
{
    if (!iBox)
        return nullptr;
    // Makes a second Attach harmless; this must precede the policy test, which our own menu would
    // fail.
    if (TCheckListPopupMenu* existing = Of(iBox))
        return existing;
    if (iBox->contextMenuPolicy() != Qt::DefaultContextMenu)
        return nullptr; // the box has a popup of its own
    auto* menu = new TCheckListPopupMenu(iBox);
    iBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(iBox, &QWidget::customContextMenuRequested, menu,
        [menu, iBox](const QPoint& iPos) { menu->popup(iBox->viewport()->mapToGlobal(iPos)); });
    return menu;
}

void TCheckListPopupMenu::SetAll(bool iChecked)
{
    for (int i = 0; i < fBox->count(); ++i)
        fBox->item(i)->setCheckState(iChecked ? Qt::Checked : Qt::Unchecked);
    emit SelectionChanged(this);
}

void TCheckListPopupMenu::SelectAll()
{
    SetAll(true);
}

void TCheckListPopupMenu::SelectNone()
{
    SetAll(false);
}

void TCheckListPopupMenu::RestoreInitial()
{
    // Rows added since the marks were remembered have no stored value and keep their current mark.
    for (int i = 0; i < fBox->count() && i < fInitial.size(); ++i)
        fBox->item(i)->setCheckState(fInitial[i] ? Qt::Checked : Qt::Unchecked);
    emit SelectionChanged(this);
}

void TCheckListPopupMenu::RememberInitial()
{
    fInitial.clear();
    for (int i = 0; i < fBox->count(); ++i)
        fInitial.append(fBox->item(i)->checkState() == Qt::Checked);
    emit SelectionChanged(this);
}
