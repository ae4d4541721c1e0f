/*
 * Builds the three-column command table and closes its cell editor on demand. New creates an item
 * for each cell, so callers can use item() on any row without a null check. Text still being typed
 * is not in the item yet, so EndEdit has to run before the cells are read.
 */
#include "gui/config/remotes/CommandTable.h"

#include "gui/framework/ComboBoxItemDelegate.h"

#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>

namespace commandtable {

QTableWidget* New(QWidget* iPage, const char* iName, const QString& iFirstColumn, int iRows,
    const Ref<IStrings>& iCommands)
{
    auto* list = new QTableWidget(iRows, 3, iPage);
    list->setObjectName(QString::fromLatin1(iName));
    list->setHorizontalHeaderLabels({ iFirstColumn, _("On"), _("Off") });
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list->horizontalHeader()->setSectionResizeMode(kOnColumn, QHeaderView::Stretch);
    list->horizontalHeader()->setSectionResizeMode(kOffColumn, QHeaderView::Stretch);
    list->setSelectionBehavior(QAbstractItemView::SelectItems);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    QStringList commands;
    // The templates are copied into the delegates' list now; a null list just offers nothing.
    if (iCommands)
        for (std::int32_t i = 0; i < iCommands->GetCount(); ++i)
            commands.append(iCommands->GetItem(i));
    // A view does not own its delegates, so the table is given as their parent and they are
    // destroyed with it.
    list->setItemDelegateForColumn(kOnColumn, new TComboBoxItemDelegate(commands, false, list));
    list->setItemDelegateForColumn(kOffColumn, new TComboBoxItemDelegate(commands, false, list));
    for (int r = 0; r < iRows; ++r) {
        auto* caption = new QTableWidgetItem;
        // Leaving out ItemIsEditable makes the caption read-only while it can still be selected.
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        list->setItem(r, 0, caption);
        list->setItem(r, kOnColumn, new QTableWidgetItem);
        list->setItem(r, kOffColumn, new QTableWidgetItem);
    }
    if (iPage->layout())
        iPage->layout()->addWidget(list);
    return list;
}

void EndEdit(QTableWidget* iTable)
{
    const QModelIndex current = iTable->currentIndex();
    if (QWidget* editor = current.isValid() ? iTable->indexWidget(current) : nullptr) {
        // Both slots are protected in QAbstractItemView, so they are invoked by name. The commit
        // comes first, since closing the editor alone would drop the typed text.
        QMetaObject::invokeMethod(iTable, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(iTable, "closeEditor", Q_ARG(QWidget*, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

} // namespace commandtable
