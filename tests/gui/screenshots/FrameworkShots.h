#pragma once

// The framework's windows and menus for the screenshot program, each from its real class:
// the base form at a stored placement, a check-list box of an enumeration set, screen
// objects from their configuration laid out by the screen-object layout, the action form
// of a configured action, the list configuration page of the item-log outputs, and the
// context menus of the check-list box, the list view, the list page's Add button and the
// database search fields.

#include "core/Interface.h"

class IInstanceData;
class QWidget;

QWidget* MakeBaseFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCheckListShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeScreenObjectShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeScreenObjectDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeListPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCheckListMenuShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeListViewMenuShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAddMenuShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSearchFieldMenuShot(const Ref<IInstanceData>& iInstance);
