/*
 * Moves a set of enumeration values into the check marks of a list box or menu and back. Each
 * unfiltered method calls its filtered twin with all values. Entries are created only while the
 * widget is empty; later calls just renew the marks. Both directions pair value and entry by
 * position alone, so fill and read calls on one widget need the same filter, and no foreign entry
 * may stand among its entries.
 */
#pragma once

// Sets of an enumeration in check-list boxes and menus. GUI thread only.
//
// A check-list box is a QListWidget whose items are checkable; item k stands for the
// k-th value of the filter in ordinal order. A sub-menu is a QMenu whose actions stand
// for the filter's values the same way, each carrying the value's ordinal as its data.

#include "core/EnumRoutines.h"
#include "gui/framework/CheckListPopupMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QListWidget>
#include <QMenu>

#include <functional>

template <class T> class TGUIEnumSet : public TEnumSet<T> {
public:
    using S = TSet<T>;
    using TClickHandler = std::function<void(QAction* iSender)>;
    TGUIEnumSet() = delete;

    static void ToCheckListBox(QListWidget* iBox, S iSet)
    {
        ToCheckListBoxFiltered(iBox, iSet, TEnumSet<T>::AllValues());
    }
    static void ToCheckListBoxFiltered(QListWidget* iBox, S iSet, S iFilter)
    {
        const QList<T> values = TEnumSet<T>::FilterValues(iFilter);
        // A filled box keeps its items and captions even if iFilter has changed since.
        if (iBox->count() == 0) {
            QStringList captions;
            TEnumSet<T>::CaptionsToStringsFiltered(captions, iFilter);
            for (const QString& c : captions) {
                auto* item = new QListWidgetItem(c, iBox);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        }
        for (int k = 0; k < values.size() && k < iBox->count(); ++k)
            iBox->item(k)->setCheckState(iSet.Contains(values[k]) ? Qt::Checked : Qt::Unchecked);
        // Comes after the loop, so the check states from iSet are already in place when
        // RememberInitial runs.
        if (TCheckListPopupMenu* menu = TCheckListPopupMenu::Attach(iBox))
            menu->RememberInitial();
    }
    static S FromCheckListBox(QListWidget* iBox)
    {
        return FromCheckListBoxFiltered(iBox, TEnumSet<T>::AllValues());
    }
    static S FromCheckListBoxFiltered(QListWidget* iBox, S iFilter)
    {
        // With a filter of three values and only items 0 and 2 checked, the result holds the first
        // and third value of the filter.
        const QList<T> values = TEnumSet<T>::FilterValues(iFilter);
        S r;
        for (int k = 0; k < values.size() && k < iBox->count(); ++k)
            if (iBox->item(k)->checkState() == Qt::Checked)
                r.Include(values[k]);
        return r;
    }

    static void ToSubMenu(QMenu* iParent, const TClickHandler& iOnClick, S iSet, bool iRadioItems)
    {
        ToSubMenuFiltered(iParent, iOnClick, iSet, TEnumSet<T>::AllValues(), iRadioItems);
    }
    static void ToSubMenuFiltered(
        QMenu* iParent, const TClickHandler& iOnClick, S iSet, S iFilter, bool iRadioItems)
    {
        const QList<T> values = TEnumSet<T>::FilterValues(iFilter);
        if (iParent->actions().isEmpty()) {
            QActionGroup* group = nullptr;
            if (iRadioItems) {
                group = new QActionGroup(iParent);
                group->setExclusive(true);
            }
            for (T v : values) {
                QAction* a = iParent->addAction(TEnum<T>::ToCaption(v));
                a->setCheckable(true);
                if (group)
                    group->addAction(a);
                // The handler is bound only when an action is created, so a later call on the
                // filled menu does not replace it. The triggered signal comes from user
                // activation, not from setChecked, so filling the menu never runs the handler.
                if (iOnClick)
                    QObject::connect(
                        a, &QAction::triggered, iParent, [a, iOnClick]() { iOnClick(a); });
            }
        }
        const QList<QAction*> actions = iParent->actions();
        for (int k = 0; k < values.size() && k < actions.size(); ++k) {
            actions[k]->setData(TEnum<T>::ToOrd(values[k]));
            // In an exclusive group each newly checked action unchecks the one before; if iSet
            // holds several values, the last one in order stays checked.
            actions[k]->setChecked(iSet.Contains(values[k]));
        }
    }
    static S FromSubMenu(QMenu* iParent)
    {
        return FromSubMenuFiltered(iParent, TEnumSet<T>::AllValues());
    }
    static S FromSubMenuFiltered(QMenu* iParent, S iFilter)
    {
        const QList<T> values = TEnumSet<T>::FilterValues(iFilter);
        const QList<QAction*> actions = iParent->actions();
        S r;
        for (int k = 0; k < values.size() && k < actions.size(); ++k)
            if (actions[k]->isChecked())
                r.Include(values[k]);
        return r;
    }
};
