#include "gui/database/dialogs/SelectHoursForm.h"

#include "gui/framework/DialogButtons.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TSelectHoursForm::TSelectHoursForm(QWidget* iOwner)
    : QDialog(iOwner)
{
    setObjectName(QStringLiteral("SelectHoursForm"));
    setWindowTitle(_("Select Hours"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int h = 0; h < 24; ++h) {
        auto* box = new QCheckBox(QString::number(h), this);
        box->setObjectName(QStringLiteral("clbHours%1").arg(h));
        grid->addWidget(box, h / 6, h % 6);
        clbHours[static_cast<std::size_t>(h)] = box;
        connect(box, &QCheckBox::toggled, this, [this] { UpdateSelectAll(); });
    }
    layout->addLayout(grid);
    cbSelectAll = new QCheckBox(_("Select all"), this);
    cbSelectAll->setObjectName(QStringLiteral("cbSelectAll"));
    layout->addWidget(cbSelectAll);
    // A click checks every hour or none; the greyed state is only shown, so a click on
    // an unchecked box checks them all rather than greying it.
    connect(cbSelectAll, &QCheckBox::clicked, this, [this] {
        const bool all = cbSelectAll->checkState() != Qt::Unchecked;
        fUpdating = true;
        for (QCheckBox* box : clbHours)
            box->setChecked(all);
        fUpdating = false;
        UpdateSelectAll();
    });
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateSelectAll();
}

Qt::CheckState TSelectHoursForm::SelectAllState(int iChecked)
{
    if (iChecked <= 0)
        return Qt::Unchecked;
    return iChecked >= 24 ? Qt::Checked : Qt::PartiallyChecked;
}

void TSelectHoursForm::SetHours(const std::set<int>& iHours)
{
    fUpdating = true;
    for (int h = 0; h < 24; ++h)
        clbHours[static_cast<std::size_t>(h)]->setChecked(iHours.count(h) > 0);
    fUpdating = false;
    UpdateSelectAll();
}

std::set<int> TSelectHoursForm::GetHours() const
{
    std::set<int> hours;
    for (int h = 0; h < 24; ++h)
        if (clbHours[static_cast<std::size_t>(h)]->isChecked())
            hours.insert(h);
    return hours;
}

void TSelectHoursForm::UpdateSelectAll()
{
    if (fUpdating)
        return;
    const QSignalBlocker block(cbSelectAll);
    cbSelectAll->setCheckState(SelectAllState(static_cast<int>(GetHours().size())));
}
