#include "gui/framework/SelectSingleItemForm.h"

#include "gui/framework/DialogButtons.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Where the last dialog of the run was closed; empty until then.
QRect& LastBounds()
{
    static QRect sBounds;
    return sBounds;
}

} // namespace

TSelectSingleItemForm::TSelectSingleItemForm(QWidget* iOwner)
    : QDialog(iOwner)
{
    // Tests and scripts find the dialog by this name.
    setObjectName(QStringLiteral("SelectSingleItem"));
    auto* layout = new QVBoxLayout(this);
    lbItems = new QListWidget(this);
    lbItems->setObjectName(QStringLiteral("lbItems"));
    layout->addWidget(lbItems, 1);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    btnOk->setDefault(true);
    connect(lbItems, &QListWidget::itemSelectionChanged, this, [this] { UpdateOk(); });
    connect(lbItems, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* iItem) {
        if (iItem && iItem->isSelected())
            accept();
    });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 360);
    UpdateOk();
}

TSelectSingleItemForm::~TSelectSingleItemForm()
{
    if (fShown)
        LastBounds() = geometry();
}

void TSelectSingleItemForm::SetItems(const QStringList& iItems)
{
    lbItems->clear();
    lbItems->addItems(iItems);
    UpdateOk();
}

void TSelectSingleItemForm::SetItemIndex(int iValue)
{
    if (iValue >= 0 && iValue < lbItems->count()) {
        lbItems->setCurrentRow(iValue, QItemSelectionModel::ClearAndSelect);
    } else {
        lbItems->clearSelection();
        lbItems->setCurrentRow(-1);
    }
    UpdateOk();
}

int TSelectSingleItemForm::GetItemIndex() const
{
    const QList<QListWidgetItem*> selected = lbItems->selectedItems();
    return selected.isEmpty() ? -1 : lbItems->row(selected.first());
}

void TSelectSingleItemForm::showEvent(QShowEvent* iEvent)
{
    if (!fShown && !LastBounds().isNull())
        setGeometry(LastBounds());
    fShown = true;
    QDialog::showEvent(iEvent);
}

void TSelectSingleItemForm::UpdateOk()
{
    btnOk->setEnabled(GetItemIndex() >= 0);
}

bool SelectSingleItem(
    const QString& iCaption, const QStringList& iItems, int& oIndex, int iIndex, QWidget* iOwner)
{
    TSelectSingleItemForm form(iOwner);
    form.setWindowTitle(iCaption);
    form.SetItems(iItems);
    form.SetItemIndex(iIndex);
    const bool accepted = form.exec() == QDialog::Accepted && form.GetItemIndex() >= 0;
    if (accepted)
        oIndex = form.GetItemIndex();
    return accepted;
}
