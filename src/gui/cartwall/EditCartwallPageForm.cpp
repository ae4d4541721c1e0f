/*
 * Lets the user order the carts of a page in two lists that are plain views of a
 * TCartwallPageSequence. Drops and keys are caught in eventFilter and end in DropEntry, which
 * changes the presenter and then has Refresh rebuild both lists from it. The list widgets
 * therefore never hold state of their own, and the page is written through Apply. ShowModal runs a
 * local event loop that Finish ends, with fResult carrying the answer.
 */
#include "gui/cartwall/EditCartwallPageForm.h"

#include "gui/cartwall/CartwallPageSequence.h"

#include "core/Translate.h"
#include "playout/CartwallIntf.h"

#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TEditCartwallPageForm::TEditCartwallPageForm(
    QWidget* iOwner, const Ref<ICartwallPageControl>& iPage, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance)
    , fSequence(std::make_unique<TCartwallPageSequence>(iPage))
{
    setWindowTitle(_("Cartwall Page Properties"));
    auto* layout = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    auto* tsSequence = new QWidget(pcMain);
    pcMain->addTab(tsSequence, _("Sequence"));
    auto* tabLayout = new QVBoxLayout(tsSequence);
    auto* gnNextItems = new QGroupBox(_("Item sequence for NEXT function"), tsSequence);
    auto* nextLayout = new QVBoxLayout(gnNextItems);
    lbSequence = new QListWidget(gnNextItems);
    nextLayout->addWidget(lbSequence);
    auto* groupBox1 = new QGroupBox(_("Available items"), tsSequence);
    auto* availableLayout = new QVBoxLayout(groupBox1);
    lbAvailableItems = new QListWidget(groupBox1);
    availableLayout->addWidget(lbAvailableItems);
    tabLayout->addWidget(gnNextItems, 2);
    tabLayout->addWidget(groupBox1, 3);
    layout->addWidget(pcMain);
    // The filter goes on both objects of a list because Qt delivers drag and drop events to the
    // viewport and key presses to the list itself.
    for (QListWidget* list : { lbSequence, lbAvailableItems }) {
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::MoveAction);
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(_("OK"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(_("Cancel"), this);
    btnApply = new QPushButton(_("Apply"), this);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnApply);
    layout->addLayout(buttons);
    // The sequence is applied before Finish ends the loop, so the page is up to date when
    // ShowModal returns true.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        fSequence->Apply();
        Finish(true);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(btnApply, &QPushButton::clicked, this, [this] { fSequence->Apply(); });
    resize(473, 547);
    Refresh(nullptr, -1);
}

// Defaulted here rather than in the header because the unique_ptr needs the complete
// TCartwallPageSequence to delete it.
TEditCartwallPageForm::~TEditCartwallPageForm() = default;

// Clearing loses the current row, so the caller passes the list and row to select afterwards. The
// row is clamped: 5 in a list of 3 selects row 2. An empty list or a null iFocus selects nothing,
// and keyboard focus is not moved.
void TEditCartwallPageForm::Refresh(QListWidget* iFocus, int iRow)
{
    lbSequence->clear();
    lbSequence->addItems(fSequence->SequenceCaptions());
    lbAvailableItems->clear();
    lbAvailableItems->addItems(fSequence->AvailableCaptions());
    if (iFocus && iFocus->count() > 0)
        iFocus->setCurrentRow(std::clamp(iRow, 0, iFocus->count() - 1));
}

void TEditCartwallPageForm::DropEntry(QListWidget* iSource, QListWidget* iTarget, int iTargetRow)
{
    // The entry to move is the current row of the source list; with none selected nothing happens.
    // A pair of lists without a branch below, such as available to available, is ignored too.
    const int row = iSource->currentRow();
    if (row < 0)
        return;
    if (iTarget == lbSequence && iSource == lbAvailableItems) {
        fSequence->AddToSequence(row, iTargetRow);
        // count() is read before Refresh refills the list, so it is the old length and thus the
        // row of an appended entry: with 3 entries the new one lands in row 3.
        Refresh(lbSequence, iTargetRow < 0 ? lbSequence->count() : iTargetRow);
    } else if (iTarget == lbSequence && iSource == lbSequence) {
        fSequence->MoveInSequence(row, iTargetRow);
        // A move leaves the length unchanged, so the last row is count() - 1 here.
        Refresh(lbSequence, iTargetRow < 0 ? lbSequence->count() - 1 : iTargetRow);
    } else if (iTarget == lbAvailableItems && iSource == lbSequence) {
        fSequence->RemoveFromSequence(row);
        Refresh(lbAvailableItems, lbAvailableItems->count());
    }
}

bool TEditCartwallPageForm::eventFilter(QObject* iObject, QEvent* iEvent)
{
    QListWidget* target = iObject == lbSequence->viewport() ? lbSequence
        : iObject == lbAvailableItems->viewport()           ? lbAvailableItems
                                                            : nullptr;
    if (target
        && (iEvent->type() == QEvent::DragEnter || iEvent->type() == QEvent::DragMove
            || iEvent->type() == QEvent::Drop)) {
        // The cast holds for the three event types tested, since QDragEnterEvent and
        // QDragMoveEvent derive from QDropEvent.
        auto* drop = static_cast<QDropEvent*>(iEvent);
        // A drag from another widget or program gives a null source or a list that matches neither
        // of these two, and is refused.
        auto* source = qobject_cast<QListWidget*>(drop->source());
        // The sequence takes entries from both lists, the available list only from the
        // sequence.
        const bool accepted
            = source == lbSequence || (source == lbAvailableItems && target == lbSequence);
        if (!accepted) {
            // Returning true keeps the event from the list widget, whose own handling could
            // otherwise accept the drag.
            drop->ignore();
            return true;
        }
        if (iEvent->type() == QEvent::Drop) {
            // itemAt() returns null below the last entry, which becomes row -1, the append
            // position of DropEntry.
            const QListWidgetItem* under = target->itemAt(drop->position().toPoint());
            DropEntry(source, target, under ? target->row(under) : -1);
            // The lists are refilled: the view must not move anything itself.
            drop->setDropAction(Qt::IgnoreAction);
        }
        drop->accept();
        return true;
    }
    if (iEvent->type() == QEvent::KeyPress
        && (iObject == lbSequence || iObject == lbAvailableItems)) {
        auto* key = static_cast<QKeyEvent*>(iEvent);
        const int row = lbSequence->currentRow();
        if (iObject == lbAvailableItems
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // No check for a selected row is needed, as DropEntry returns when there is none.
            DropEntry(lbAvailableItems, lbSequence, -1);
            lbAvailableItems->setFocus();
            return true;
        }
        if (iObject == lbSequence && key->key() == Qt::Key_Delete) {
            DropEntry(lbSequence, lbAvailableItems, -1);
            lbSequence->setFocus();
            return true;
        }
        if (iObject == lbSequence && (key->modifiers() & Qt::ControlModifier) && row >= 0
            && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // Up stops at row 0. Down on the last of 4 entries gives 4, which fails the test
            // below, so nothing moves; the key is still consumed and does not reach the list's own
            // navigation.
            const int to = key->key() == Qt::Key_Up ? std::max(row - 1, 0) : row + 1;
            if (to < lbSequence->count())
                DropEntry(lbSequence, lbSequence, to);
            return true;
        }
    }
    return TBaseInstanceForm::eventFilter(iObject, iEvent);
}

bool TEditCartwallPageForm::ShowModal()
{
    // Reset first, so a second showing does not return the answer of the one before.
    fResult = false;
    // Set before show(), because Qt applies a change of modality to a visible window only once it
    // is hidden and shown again.
    setWindowModality(Qt::ApplicationModal);
    show();
    lbSequence->setFocus();
    QEventLoop loop;
    // The loop lives on this stack frame, so fLoop may point to it only while exec() runs; Finish
    // tests the pointer before calling quit().
    fLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    fLoop = nullptr;
    return fResult;
}

// Hides the form without closing it, so a result of true is not overwritten by closeEvent, which
// finishes with false. The form is not deleted here.
void TEditCartwallPageForm::Finish(bool iOK)
{
    fResult = iOK;
    hide();
    if (fLoop)
        fLoop->quit();
}

void TEditCartwallPageForm::keyPressEvent(QKeyEvent* iEvent)
{
    if (iEvent->key() == Qt::Key_Escape) {
        Finish(false);
        return;
    }
    TBaseInstanceForm::keyPressEvent(iEvent);
}

void TEditCartwallPageForm::closeEvent(QCloseEvent* iEvent)
{
    Finish(false);
    iEvent->accept();
}
