#pragma once

// TDBSelectItemTreeView: the result list of the item selection dialog: a query view with
// the columns "ID" (the row's "DatabaseID") and "Title". Main thread only.

#include "gui/database/common/DBQueryTreeView.h"

class TDBSelectItemTreeView : public TDBQueryTreeView {
    Q_OBJECT
public:
    TDBSelectItemTreeView(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
};
