#pragma once

// TDBSelectItemForm: "Select Item", the dialog that finds one library item by text: Enter
// in the search box (or its button) lists the items that "/items" finds for the text
// (nothing is asked while the box is empty); a double-click on a row accepts it; Escape
// cancels. SelectedItem and SelectedItemDuration are the focused row's "DatabaseID" and
// "Duration" (empty and 0 without a focused row). Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

class QLineEdit;
class TDBSelectItemTreeView;

class TDBSelectItemForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBSelectItemForm(
        QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBSelectItemForm() override;

    QString SelectedItem() const;
    double SelectedItemDuration() const;
    // As Enter in the search box does.
    void Search();

    TDBSelectItemTreeView* TreeView() const { return fTreeView; }
    QLineEdit* edSearch;

private:
    TDBSelectItemTreeView* fTreeView;
};
