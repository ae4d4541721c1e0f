#pragma once

// TDBStorageTreeView: the storages of the database, as "/storages" answers them for the
// station: columns "ID", "Name" (it takes the room left), "Default Location" and "Items"
// (right-aligned, 0 where the answer has no count, sorted by value). Each row holds the
// storage's object. Main thread only.

#include "gui/database/common/DBQueryTreeView.h"

class TDBStorageTreeView : public TDBQueryTreeView {
    Q_OBJECT
public:
    TDBStorageTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IDBAccess>& iDBAccess, const QString& iStation);
    ~TDBStorageTreeView() override;

protected:
    QString CellText(const Ref<IPersistentObject>& iRow, int iColumn) const override;
    TDBQueryRows::TSortKey SortKey(const Ref<IPersistentObject>& iRow, int iColumn) const override;
    QVariant CellRole(const Ref<IPersistentObject>& iRow, int iColumn, int iRole) const override;
};
