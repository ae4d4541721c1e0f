#pragma once

// The item-selection dialog: a check list of texts with the check-list popup menu, OK and
// Cancel. The caller sets the caption, fills the items, sets the checks, shows it modally
// (exec) and reads the checks after OK. Main thread only.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class TSelectItemsForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectItemsForm(QWidget* iOwner);

    // The entries become the texts, none checked; the box gets the check-list popup menu.
    void SetItems(const QStringList& iItems);
    bool GetSelected(int iIndex) const;
    // Also takes the current checks as those "Reset selection" goes back to.
    void SetSelected(int iIndex, bool iChecked);

    QListWidget* clbItems;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
