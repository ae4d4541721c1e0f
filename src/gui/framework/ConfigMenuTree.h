#pragma once

// The menu tree of a configuration container (the control panel, the configuration
// program): each node keeps the index of the sheet it shows, -1 for a folder without one.
//
// A page is placed by its config path, levels separated by "\" and each translated: the
// first level is looked for among all nodes of the tree in tree order, each further level
// among the children of the node before; the first node of that text is taken when more
// levels follow or when it is a folder, else a new node of that text is added (as the last
// child, or as the last top-level node). So equal paths give nodes of the same text side
// by side, and a page whose path ends at a folder made for a deeper path takes the folder
// over. Main thread only.

#include "core/Interface.h"

#include <QString>

#include <functional>

class IConfigPageAdapter;
class IInstanceData;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;
class TBaseConfigPageForm;

// The sheet index a node shows; -1 for a folder or no node.
int ConfigMenuPageIndex(const QTreeWidgetItem* iNode);
void SetConfigMenuPageIndex(QTreeWidgetItem* iNode, int iPageIndex);
// Every node in tree order, each followed by its subtree, until iVisit returns true.
void ForEachConfigMenuNode(QTreeWidget* iTree, const std::function<bool(QTreeWidgetItem*)>& iVisit);
// The node that now shows sheet iPageIndex.
QTreeWidgetItem* PlaceConfigPageNode(
    QTreeWidget* iTree, const QString& iConfigPath, int iPageIndex);
// The client area of a container: the menu tree ("tvMenu", at most iMenuWidth wide) on the
// left, the sheets ("pcConfig") on the right; the window's layout, for the buttons below.
QVBoxLayout* NewConfigMenuArea(
    QWidget* iWindow, int iMenuWidth, QTreeWidget*& oMenu, QStackedWidget*& oSheets);
// A new sheet of iSheets holding a new page of the adapter's class (oIndex: the sheet's
// index); null, and no sheet, when the class makes no page.
TBaseConfigPageForm* AddConfigPageSheet(QStackedWidget* iSheets, IConfigPageAdapter& iAdapter,
    const Ref<IInstanceData>& iInstance, bool iRuntime, int& oIndex);
