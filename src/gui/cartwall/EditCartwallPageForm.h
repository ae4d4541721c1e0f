#pragma once

// TEditCartwallPageForm: the modal "Cartwall Page Properties" dialog of a page: on its
// "Sequence" tab the carts the NEXT function starts, in order, above the carts available
// for it. Entries are dragged from the available list into the sequence (before the entry
// under the drop point, at the end below the last), within the sequence, and back. From
// the keyboard, Enter on an available entry appends it to the sequence, Delete on a
// sequence entry gives it back, and Ctrl+Up and Ctrl+Down move it in the sequence. Apply
// writes the sequence to the page, OK applies and closes, Cancel closes (what was applied
// stays). What the lists show is its presenter's (TCartwallPageSequence). Main thread only.

#include "gui/framework/BaseInstanceForm.h"

#include <memory>

class ICartwallPageControl;
class QEventLoop;
class QListWidget;
class QPushButton;
class QTabWidget;
class TCartwallPageSequence;

class TEditCartwallPageForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TEditCartwallPageForm(QWidget* iOwner, const Ref<ICartwallPageControl>& iPage,
        const Ref<IInstanceData>& iInstance);
    ~TEditCartwallPageForm() override;

    TCartwallPageSequence& Sequence() const { return *fSequence; }
    // Shows the dialog modally until OK or Cancel: true for OK.
    bool ShowModal();

    QTabWidget* pcMain = nullptr;
    QListWidget* lbSequence = nullptr;
    QListWidget* lbAvailableItems = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;

    // A drop of the selected entry of iSource onto row iTargetRow of iTarget (-1: below
    // the last entry), as the lists' drops do.
    void DropEntry(QListWidget* iSource, QListWidget* iTarget, int iTargetRow);

protected:
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void Refresh(QListWidget* iFocus, int iRow);
    void Finish(bool iOK);

    std::unique_ptr<TCartwallPageSequence> fSequence;
    QEventLoop* fLoop = nullptr;
    bool fResult = false;
};
