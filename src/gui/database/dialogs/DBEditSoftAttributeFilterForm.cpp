/*
 * Builds a dialog over two stores: the name, priority and penalty live in their widgets, while the
 * value rows live in fModel and reach the tree view through a grid model that calls back into it.
 * SetFilter fills both sides and GetFilter joins them again. When a method here changes the rows
 * in fModel, it then resets the grid and refreshes the Remove button, in that order. OK passes the
 * name to the model's check before it closes.
 */
#include "gui/database/dialogs/DBEditSoftAttributeFilterForm.h"

#include "gui/database/dialogs/DBSoftAttributeFilterModel.h"
#include "gui/database/dialogs/DBTextGridModel.h"

#include "gui/database/common/DBRequestWait.h"

#include "gui/framework/ComboBoxItemDelegate.h"
#include "gui/framework/DialogButtons.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBAttributeValues.h"

#include "app/StandardAttributeServices.h"

#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

TDBEditSoftAttributeFilterForm::TDBEditSoftAttributeFilterForm(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance)
    , fModel(std::make_unique<TDBSoftAttributeFilterModel>())
{
    setObjectName(QStringLiteral("DBEditSoftAttributeFilterForm"));
    setWindowTitle(_("Edit Soft Attribute Filter"));
    resize(520, 420);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    cbName = new QComboBox;
    cbName->setObjectName(QStringLiteral("cbName"));
    cbName->setEditable(true);
    // Without a list the combo box stays empty but editable, so a name can still be typed.
    if (const Ref<IStandardAttributeList> all = GetAllStandardAttributes(iInstance))
        cbName->addItems(all->GetNames()->ToStringArray());
    // Adding items to an empty combo box makes the first one current; clearing the text keeps a
    // new form from starting with an attribute that nobody chose.
    cbName->setCurrentText(QString());
    fields->addRow(_("Attribute:"), cbName);
    udPriority = new QSpinBox;
    udPriority->setObjectName(QStringLiteral("edPriority"));
    udPriority->setRange(0, TDBSoftAttributeFilterModel::kMaxPriority);
    udPriority->setValue(0);
    fields->addRow(_("Priority:"), udPriority);
    edPenalty = new QLineEdit;
    edPenalty->setObjectName(QStringLiteral("edPenalty"));
    // Accepts an empty field or up to nine digits; the largest entry, 999999999, still fits a
    // 32-bit int.
    edPenalty->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,9}")), edPenalty));
    fields->addRow(_("Penalty"), edPenalty);
    layout->addLayout(fields);

    auto* values = new QGroupBox(_("Values"));
    auto* valuesLayout = new QVBoxLayout(values);
    auto* actions = new QHBoxLayout;
    btnAddValue = new QPushButton(_("Add..."));
    btnAddValue->setObjectName(QStringLiteral("btnAddValue"));
    btnRemoveValue = new QPushButton(_("Remove"));
    btnRemoveValue->setObjectName(QStringLiteral("btnRemoveValue"));
    actions->addWidget(btnAddValue);
    actions->addWidget(btnRemoveValue);
    actions->addStretch(1);
    valuesLayout->addLayout(actions);
    vstValues = new QTreeView;
    vstValues->setObjectName(QStringLiteral("vstValues"));
    vstValues->setRootIsDecorated(false);
    vstValues->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vstValues->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed);
    // The grid's callbacks keep this raw pointer, so fModel must stay the same object while the
    // grid can call them. SetFilter therefore replaces the model's content, not the model.
    TDBSoftAttributeFilterModel* model = fModel.get();
    auto* table = new TDBTextGridModel({ _("Value"), _("Modifier"), _("Max #"), _("Weight") },
        { [model] { return model->ValueCount(); },
            [model](int iRow, int iColumn) { return model->ValueText(iRow, iColumn); },
            [](int) { return true; },
            [model](int iRow, int iColumn, const QString& iText) {
                // An edited cell goes straight into the model, so GetFilter has no cells to
                // collect from the grid.
                return model->SetValueText(iRow, iColumn, iText);
            },
            { TDBSoftAttributeFilterModel::colMaxCount, TDBSoftAttributeFilterModel::colWeight } },
        vstValues);
    fValueTable = table;
    vstValues->setModel(table);
    vstValues->header()->resizeSection(TDBSoftAttributeFilterModel::colValue, 160);
    vstValues->header()->resizeSection(TDBSoftAttributeFilterModel::colModifier, 90);
    vstValues->header()->resizeSection(TDBSoftAttributeFilterModel::colMaxCount, 70);
    // The delegate's lambda outlives the constructor, so it needs its own reference; capturing the
    // parameter iDBAccess by reference would dangle.
    const Ref<IDBAccess> access = iDBAccess;
    vstValues->setItemDelegateForColumn(TDBSoftAttributeFilterModel::colValue,
        new TComboBoxItemDelegate(
            [this, access](const QModelIndex&) {
                // The name is read when the suggestions are asked for, so they follow the
                // attribute that is in the combo box at that moment.
                return fModel->ValueSuggestions(cbName->currentText(), [&](const QString& iName) {
                    QStringList found;
                    // The inner lambda fills the local list by reference and the list is returned
                    // right after, so this relies on the call coming back only when the request
                    // has ended.
                    RunRequestOffGuiThread(QStringLiteral("SoftFilterValues"),
                        [&] { found = GetDBAttributeValues(access, iName); });
                    return found;
                });
            },
            false, vstValues));
    valuesLayout->addWidget(vstValues, 1);
    layout->addWidget(values, 1);

    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = buttons.Cancel;
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    connect(btnAddValue, &QPushButton::clicked, this, [this] { AddValue(); });
    connect(btnRemoveValue, &QPushButton::clicked, this, [this] { RemoveValues(); });
    // setModel creates the view's selection model, so this connection must come after it. Another
    // setModel call would bring a new selection model without this connection.
    connect(vstValues->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { UpdateActions(); });
    UpdateActions();
}

// Defaulted here because the header only forward-declares the model class, and unique_ptr needs
// the complete type to delete it.
TDBEditSoftAttributeFilterForm::~TDBEditSoftAttributeFilterForm() = default;

void TDBEditSoftAttributeFilterForm::SetFilter(const TSoftAttributeFilter& iFilter)
{
    fModel->SetFilter(iFilter);
    cbName->setCurrentText(iFilter.Name);
    // The spin box clamps a priority outside its range, so GetFilter then passes on the clamped
    // number and not the one given here.
    udPriority->setValue(iFilter.Priority);
    edPenalty->setText(TDBSoftAttributeFilterModel::PenaltyText(iFilter.Penalty));
    static_cast<TDBTextGridModel*>(fValueTable)->Reset();
    // Qt drops the selection on a model reset without sending selectionChanged, so the button is
    // refreshed by hand.
    UpdateActions();
}

TSoftAttributeFilter TDBEditSoftAttributeFilterForm::GetFilter() const
{
    // Reads the widgets as they are now, whether or not OK was clicked. The penalty is handed over
    // as text, the counterpart of PenaltyText in SetFilter.
    return fModel->GetFilter(cbName->currentText(), udPriority->value(), edPenalty->text());
}

void TDBEditSoftAttributeFilterForm::AddValue()
{
    const int row = fModel->AddValue();
    // The grid must learn of the new row before an index for it is requested, and the selection
    // has to follow the reset, which would clear it.
    static_cast<TDBTextGridModel*>(fValueTable)->Reset();
    const QModelIndex index = fValueTable->index(row, 0);
    vstValues->setFocus();
    vstValues->setCurrentIndex(index);
    // Selects the whole row, because RemoveValues uses selectedRows, which leaves out rows with
    // only some cells selected.
    vstValues->selectionModel()->select(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    UpdateActions();
}

void TDBEditSoftAttributeFilterForm::RemoveValues()
{
    // The row numbers are gathered before anything is removed and passed on in one call, so they
    // all refer to the same state of the model.
    std::vector<int> rows;
    for (const QModelIndex& index : vstValues->selectionModel()->selectedRows())
        rows.push_back(index.row());
    fModel->RemoveValues(rows);
    static_cast<TDBTextGridModel*>(fValueTable)->Reset();
    UpdateActions();
}

void TDBEditSoftAttributeFilterForm::UpdateActions()
{
    btnRemoveValue->setEnabled(vstValues->selectionModel()->hasSelection());
}

// Only the name is checked here; priority and penalty are already limited by their widgets.
void TDBEditSoftAttributeFilterForm::OkClick()
{
    // An open cell editor has given its text already: it lost the focus to the button.
    if (const QString problem = TDBSoftAttributeFilterModel::CheckName(cbName->currentText());
        !problem.isEmpty()) {
        QMessageBox::warning(this, _("Warning"), problem);
        return;
    }
    EndModal(true);
}
