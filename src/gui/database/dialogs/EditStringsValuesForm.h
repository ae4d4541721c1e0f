#pragma once

// TEditStringsValuesForm: a modal dialog that edits the values of a list of name=value
// pairs in a two-column grid: the names as they were given, in their order, only the
// values editable. OK (the default button) accepts, Cancel or Escape discards. Main
// thread only.

#include "core/Interface.h"

#include <QDialog>

class IStrings;
class QPushButton;
class QTableWidget;

class TEditStringsValuesForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditStringsValuesForm(QWidget* iOwner);
    ~TEditStringsValuesForm() override;

    void SetStrings(const Ref<IStrings>& iStrings);
    // A new list of the grid's pairs.
    Ref<IStrings> GetStrings() const;

    QTableWidget* vleValues = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
