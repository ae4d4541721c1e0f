#pragma once

// TDBEditSoftAttributeFilterForm: "Edit Soft Attribute Filter", the dialog of one soft
// attribute filter of a music block entry: the attribute, its priority (0 to 100) and
// penalty, and the wanted values in a grid whose cells are edited in place ("Value"
// offers the attribute's values in the library, read once per attribute name). OK refuses
// an empty attribute name with a message and keeps the dialog open. It renders
// TDBSoftAttributeFilterModel. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <memory>

class QAbstractItemModel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeView;
class TDBSoftAttributeFilterModel;
struct TSoftAttributeFilter;

class TDBEditSoftAttributeFilterForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBEditSoftAttributeFilterForm(
        QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBEditSoftAttributeFilterForm() override;

    void SetFilter(const TSoftAttributeFilter& iFilter);
    TSoftAttributeFilter GetFilter() const;
    TDBSoftAttributeFilterModel& Model() { return *fModel; }

    // "Add...": a new value, focused and selected; "Remove": the selected values.
    void AddValue();
    void RemoveValues();

    QComboBox* cbName;
    QSpinBox* udPriority;
    QLineEdit* edPenalty;
    QTreeView* vstValues;
    QPushButton* btnAddValue;
    QPushButton* btnRemoveValue;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void OkClick();
    void UpdateActions();

    std::unique_ptr<TDBSoftAttributeFilterModel> fModel;
    QAbstractItemModel* fValueTable = nullptr;
};
