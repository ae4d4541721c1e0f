#include "gui/config/remotes/RemoteCommandTable.h"

#include "gui/framework/ComboBoxItemDelegate.h"

#include "core/StringsIntf.h"

#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>

QTableWidget* TRemoteCommandTable::Create(QWidget* iPage, const char* iName,
    const QStringList& iHeaders, int iRows, const Ref<IStrings>& iCommands)
{
    const int columns = static_cast<int>(iHeaders.size());
    auto* table = new QTableWidget(iRows, columns, iPage);
    table->setObjectName(QString::fromLatin1(iName));
    table->setHorizontalHeaderLabels(iHeaders);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    QStringList commands;
    if (iCommands)
        for (std::int32_t i = 0; i < iCommands->GetCount(); ++i)
            commands.append(iCommands->GetItem(i));
    for (int c = 1; c < columns; ++c) {
        table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        table->setItemDelegateForColumn(c, new TComboBoxItemDelegate(commands, false, table));
    }
    for (int r = 0; r < iRows; ++r) {
        auto* caption = new QTableWidgetItem;
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(r, 0, caption);
        for (int c = 1; c < columns; ++c)
            table->setItem(r, c, new QTableWidgetItem);
    }
    if (QLayout* layout = iPage->layout())
        layout->addWidget(table);
    return table;
}

void TRemoteCommandTable::EndEdit(QTableWidget* iTable)
{
    const QModelIndex current = iTable->currentIndex();
    if (QWidget* editor = current.isValid() ? iTable->indexWidget(current) : nullptr) {
        QMetaObject::invokeMethod(iTable, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(iTable, "closeEditor", Q_ARG(QWidget*, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

void TRemoteCommandTable::SetCaption(QTableWidget* iTable, int iRow, const QString& iCaption)
{
    iTable->item(iRow, 0)->setText(iCaption);
}
