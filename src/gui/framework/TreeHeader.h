#pragma once

// The remembered layout of a tree or list header (column widths, hidden columns, order
// and sort) and the column chooser. The keys, behind a caller's prefix: "ColumnWidths"
// (one width per column in column order, "0" for a hidden one), "ColumnOrder" (the column
// shown at each position) and, when the header shows a sort indicator, "SortColumn" and
// "SortDirection" ("Ascending" or "Descending"). Main thread only.

#include "core/Interface.h"

#include <QString>

#include <functional>

class IConfiguration;
class QHeaderView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

void SaveTreeHeader(const Ref<IConfiguration>& iConfig, const QString& iCategory,
    const QString& iSection, QHeaderView* iHeader, const QString& iPrefix);
// False, with the header untouched, when no widths are stored.
bool LoadTreeHeader(const Ref<IConfiguration>& iConfig, const QString& iCategory,
    const QString& iSection, QHeaderView* iHeader, const QString& iPrefix);

// "Select Columns": every column's caption, checked when shown; OK shows the checked ones.
// False on Cancel.
bool SelectColumnsDialog(QHeaderView* iHeader, QWidget* iOwner);

// Every item, each before its children, siblings in order.
void ForEachTreeNode(QTreeWidget* iTree, const std::function<void(QTreeWidgetItem*)>& iVisit);
