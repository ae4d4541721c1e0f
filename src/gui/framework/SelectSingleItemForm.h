#pragma once

// TSelectSingleItemForm: "Select Item", the dialog that picks one line of a list of texts:
// OK (the default button) is enabled exactly while a line is selected; a double-click on a
// line accepts it, on nothing it does nothing. It opens where the last one of the run was
// closed (kept in memory only). SelectSingleItem shows one. Main thread only.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class TSelectSingleItemForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectSingleItemForm(QWidget* iOwner);
    ~TSelectSingleItemForm() override;

    void SetItems(const QStringList& iItems);
    // -1 or past the end selects nothing.
    void SetItemIndex(int iValue);
    int GetItemIndex() const;

    QListWidget* lbItems;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* iEvent) override;

private:
    void UpdateOk();

    bool fShown = false;
};

// True with the chosen line's index in oIndex when the dialog closed with OK (oIndex
// untouched otherwise); iIndex is preselected.
bool SelectSingleItem(const QString& iCaption, const QStringList& iItems, int& oIndex,
    int iIndex = -1, QWidget* iOwner = nullptr);
