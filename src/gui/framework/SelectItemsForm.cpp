#include "gui/framework/SelectItemsForm.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/CheckListPopupMenu.h"
#include "gui/framework/Translations.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSelectItemsForm::TSelectItemsForm(QWidget* iOwner)
    : QDialog(iOwner)
{
    setWindowTitle(QStringLiteral("Select Items"));
    auto* layout = new QVBoxLayout(this);
    clbItems = new QListWidget(this);
    layout->addWidget(clbItems);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 360);
    TranslateComponent(this);
}

void TSelectItemsForm::SetItems(const QStringList& iItems)
{
    clbItems->clear();
    for (const QString& text : iItems) {
        auto* item = new QListWidgetItem(text, clbItems);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (TCheckListPopupMenu* menu = TCheckListPopupMenu::Attach(clbItems))
        menu->RememberInitial();
}

bool TSelectItemsForm::GetSelected(int iIndex) const
{
    const QListWidgetItem* item = clbItems->item(iIndex);
    return item && item->checkState() == Qt::Checked;
}

void TSelectItemsForm::SetSelected(int iIndex, bool iChecked)
{
    if (QListWidgetItem* item = clbItems->item(iIndex))
        item->setCheckState(iChecked ? Qt::Checked : Qt::Unchecked);
    if (TCheckListPopupMenu* menu = TCheckListPopupMenu::Of(clbItems))
        menu->RememberInitial();
}
