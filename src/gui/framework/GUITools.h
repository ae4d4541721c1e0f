#pragma once

// Small routines the windows share: the abort/retry/ignore question as a number, the
// skin values of a section, the combo boxes of timings and item types with their icons,
// the grouped menu of factory classes, the menu of database search fields, a control's enabled look
// a grid panel's cells and a form row of a field with its button. Main thread only.

#include "app/DatabaseSearchField.h"

#include "core/ConfigIntf.h"
#include "core/InstanceObjectIntf.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class IInstanceData;
class QAction;
class QComboBox;
class QGridLayout;
class QMenu;
class QWidget;

// Brings a window that is open to the front: restored when minimised, shown, raised and
// activated.
void BringWindowForward(QWidget* iWindow);

// The Abort/Retry/Ignore warning (Abort the default; caption "Warning" when iCaption is
// empty): 0 for Abort, 1 for Retry, 2 for Ignore. Raises "Unexpected dialog result" for
// any other answer.
int AskRetryOrAbort(const QString& iText, const QString& iCaption = QString());
// The skin manager's values of that section, or an empty list without a skin manager.
Ref<IConfigValues> GetSkinValues(const Ref<IInstanceData>& iInstance, const QString& iSection);

// One icon per timing ("timing\\hard" ...) and per item type ("itemtype\\stationid" ...),
// in enumeration order; disabled icons are drawn greyed.
QList<QIcon> CreateTimingImageList();
QList<QIcon> CreateItemTypeImageList();
// Clears the box and adds every timing, or every item type, with its caption and icon:
// the item index is the value.
void FillTimingComboBox(QComboBox* iBox);
void FillItemTypeComboBox(QComboBox* iBox);

// Clears the menu, adds a group entry per class category in the order they first appear,
// then one entry per class (its description) under its category's group, or directly for a
// class without one; iClick receives the class's index in iClasses.
void BuildGroupedMenu(QMenu* iMenu, const QList<Ref<IFactoryClass>>& iClasses,
    const std::function<void(int iIndex)>& iClick);
// The group entry of that caption, or none.
QMenu* FindGroupMenuItem(QMenu* iMenu, const QString& iCaption);

// Clears the menu first when asked, then adds a checkable entry per search field (its
// caption; the field's ordinal as the entry's data), checked when the field is in iSet.
// Each entry's check mark toggles when clicked, before iClick receives the entry.
void BuildSearchFieldMenu(QMenu* iMenu, TDatabaseSearchFields iSet, bool iClear,
    const std::function<void(QAction* iSender)>& iClick);
// The fields whose entries are checked, among the search-field entries from index
// iFirstIndex of the menu on.
TDatabaseSearchFields GetSearchFieldMenuSet(QMenu* iMenu, int iFirstIndex);

// Enables or disables the control; its texts take the palette's normal or disabled
// colours, which follow the mode.
void SetControlEnabledLook(QWidget* iControl, bool iEnabled);
// The panel's grid: iColumns by iRows cells sharing the room equally (the panel gets a grid
// layout when it has none). Raises an assertion failure for a count below 1.
QGridLayout* SetGridPanelLayout(QWidget* iPanel, int iColumns, int iRows);
// A row of a form: the field taking the room, the button at its right.
QWidget* FieldWithButton(QWidget* iField, QWidget* iButton);
