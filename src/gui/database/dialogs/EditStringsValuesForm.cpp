#include "gui/database/dialogs/EditStringsValuesForm.h"

#include "gui/framework/DialogButtons.h"

#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TEditStringsValuesForm::TEditStringsValuesForm(QWidget* iOwner)
    : QDialog(iOwner)
{
    setObjectName(QStringLiteral("EditStringsValuesForm"));
    auto* layout = new QVBoxLayout(this);
    vleValues = new QTableWidget(0, 2, this);
    vleValues->setObjectName(QStringLiteral("vleValues"));
    vleValues->setHorizontalHeaderLabels({ _("Name"), _("Value") });
    vleValues->verticalHeader()->hide();
    vleValues->horizontalHeader()->setStretchLastSection(true);
    vleValues->horizontalHeader()->resizeSection(0, 200);
    vleValues->setSelectionMode(QAbstractItemView::SingleSelection);
    vleValues->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(vleValues, 1);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 360);
}

TEditStringsValuesForm::~TEditStringsValuesForm() = default;

void TEditStringsValuesForm::SetStrings(const Ref<IStrings>& iStrings)
{
    const int count = iStrings ? iStrings->GetCount() : 0;
    vleValues->setRowCount(count);
    for (int i = 0; i < count; ++i) {
        auto* name = new QTableWidgetItem(iStrings->GetName(i));
        name->setFlags(Qt::ItemIsEnabled);
        vleValues->setItem(i, 0, name);
        vleValues->setItem(i, 1, new QTableWidgetItem(iStrings->GetValueFromIndex(i)));
    }
    if (count > 0)
        vleValues->setCurrentCell(0, 1);
}

Ref<IStrings> TEditStringsValuesForm::GetStrings() const
{
    Ref<IStrings> list = CreateStrings();
    for (int i = 0; i < vleValues->rowCount(); ++i) {
        const QTableWidgetItem* value = vleValues->item(i, 1);
        list->AddValueOrEmpty(vleValues->item(i, 0)->text(), value ? value->text() : QString());
    }
    return list;
}
