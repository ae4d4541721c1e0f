/*
 * Lists the storages answered by "/storages" and gives the item count its own handling. The
 * constructor sets up the columns and the address; CellText, SortKey and CellRole treat the count
 * column as a number and leave the other columns to TDBQueryTreeView.
 */
#include "gui/database/dialogs/DBStorageTreeView.h"

#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <QHeaderView>

namespace {

// The values are column positions and must follow the order of the AddColumn calls in the
// constructor.
enum TStorageColumn { scID, scName, scLocation, scItems };

} // namespace

TDBStorageTreeView::TDBStorageTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDBAccess, const QString& iStation)
    : TDBQueryTreeView(iOwner, iStation, iDBAccess, iInstance)
{
    setObjectName(QStringLiteral("vstStorages"));
    AddColumn(_("ID"), QStringLiteral("ID"));
    AddColumn(_("Name"), QStringLiteral("Name"));
    AddColumn(_("Default Location"), QStringLiteral("DefaultLocation"));
    AddColumn(_("Items"), QStringLiteral("ItemCount"));
    header()->setStretchLastSection(false);
    header()->resizeSection(scID, 50);
    header()->resizeSection(scName, 100);
    header()->resizeSection(scLocation, 200);
    header()->resizeSection(scItems, 80);
    header()->setSectionResizeMode(scName, QHeaderView::Stretch);
    header()->setSortIndicatorShown(true);
    SetURL(QStringLiteral("/storages"));
}

TDBStorageTreeView::~TDBStorageTreeView() = default;

QString TDBStorageTreeView::CellText(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    // A storage without a count shows "0" instead of an empty cell, matching the 0 that SortKey
    // uses.
    if (iColumn == scItems)
        return QString::number(iRow->FindInteger(QStringLiteral("ItemCount"), 0));
    return TDBQueryTreeView::CellText(iRow, iColumn);
}

TDBQueryRows::TSortKey TDBStorageTreeView::SortKey(
    const Ref<IPersistentObject>& iRow, int iColumn) const
{
    if (iColumn != scItems)
        return TDBQueryTreeView::SortKey(iRow, iColumn);
    TDBQueryRows::TSortKey key;
    // Sorting by number puts 9 before 10, which a comparison of the texts would reverse.
    key.IsNumber = true;
    key.Number = static_cast<double>(iRow->FindInteger(QStringLiteral("ItemCount"), 0));
    return key;
}

QVariant TDBStorageTreeView::CellRole(
    const Ref<IPersistentObject>& iRow, int iColumn, int iRole) const
{
    if (iColumn == scItems && iRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return TDBQueryTreeView::CellRole(iRow, iColumn, iRole);
}
