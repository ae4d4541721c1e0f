/*
 * Edits the settings of an HTTP output. The single-value fields are tied to named properties in
 * the constructor through Bound, while the parameter table has no such tie and is carried by hand.
 * DoLoad turns the output's string list into rows and DoSave builds a new list of name=value lines
 * from them, each after the base method has run. Until DoSave, adding, deleting or editing a row
 * changes the table alone.
 */
#include "gui/config/logging/HTTPLogInterfaceConfigForm.h"

#include "encoder/LogOutputIntf.h"

#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

const TConfigFormClass& THTTPLogInterfaceConfigForm::Class()
{
    // Built on the first call and kept at one address from then on; the constructor hands that
    // address to the base class as the descriptor of this form.
    static const TConfigFormClass sClass
        = ConfigFormClassOf<THTTPLogInterfaceConfigForm>("THTTPLogInterfaceConfigForm",
            TBaseLogInterfaceConfigForm::Class(), { IBaseHTTPLogInterface::IID });
    return sClass;
}

THTTPLogInterfaceConfigForm::THTTPLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    QWidget* general = AddSettingsTab(_("General"), "tsGeneral");
    edBaseURL = Bound(AddGroup(general, _("Base URL"), "gbBaseURL"), QString(), "edBaseURL",
        QStringLiteral("BaseURL"), new QLineEdit(general));
    edBaseURL->setPlaceholderText(QStringLiteral("https://www.example.com/nowplaying"));

    QFormLayout* parameters = AddGroup(general, _("Parameters"), "gbParameters");
    vleParameters = new QTableWidget(0, 2, general);
    vleParameters->setObjectName(QStringLiteral("vleParameters"));
    vleParameters->setHorizontalHeaderLabels({ _("Name"), _("Value") });
    vleParameters->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    vleParameters->horizontalHeader()->setStretchLastSection(true);
    vleParameters->setColumnWidth(0, 140);
    vleParameters->verticalHeader()->hide();
    vleParameters->setSelectionBehavior(QAbstractItemView::SelectRows);
    vleParameters->setMinimumHeight(140);
    parameters->addRow(vleParameters);
    auto* buttons = new QHBoxLayout;
    btnAddParameter = new QPushButton(_("Add"), general);
    btnAddParameter->setObjectName(QStringLiteral("btnAddParameter"));
    btnDeleteParameter = new QPushButton(_("Delete"), general);
    btnDeleteParameter->setObjectName(QStringLiteral("btnDeleteParameter"));
    buttons->addWidget(btnAddParameter);
    buttons->addWidget(btnDeleteParameter);
    buttons->addStretch(1);
    parameters->addRow(buttons);
    connect(btnAddParameter, &QPushButton::clicked, this, [this] { AddParameter(); });
    connect(btnDeleteParameter, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no cell is current, for example in an empty table, and Delete
        // then does nothing.
        if (vleParameters->currentRow() >= 0)
            vleParameters->removeRow(vleParameters->currentRow());
    });
    // The row label is empty because the check box carries its own caption.
    cbUTF8Encoding = Bound(parameters, QString(), "cbUTF8Encoding", QStringLiteral("UTF8Encoding"),
        new QCheckBox(_("Use UTF-8 encoding"), general));

    QFormLayout* login = AddGroup(general, _("Authentication"), "gbAuthentication");
    edUser = Bound(login, _("User:"), "edUser", QStringLiteral("User"), new QLineEdit(general));
    edPassword = Bound(
        login, _("Password:"), "edPassword", QStringLiteral("Password"), new QLineEdit(general));
    edPassword->setEchoMode(QLineEdit::Password);
}

void THTTPLogInterfaceConfigForm::AddParameter()
{
    // The row count is also the index of the row about to be added: with rows 0 to 2 present the
    // new one is row 3.
    const int row = vleParameters->rowCount();
    vleParameters->insertRow(row);
    // insertRow leaves the cells without items, so both are created here; editItem below needs a
    // real item for the name cell.
    vleParameters->setItem(row, 0, new QTableWidgetItem);
    vleParameters->setItem(row, 1, new QTableWidgetItem);
    vleParameters->setCurrentCell(row, 0);
    vleParameters->editItem(vleParameters->item(row, 0));
}

void THTTPLogInterfaceConfigForm::DoLoad()
{
    TBaseLogInterfaceConfigForm::DoLoad();
    const Ref<IBaseHTTPLogInterface> output = Supports<IBaseHTTPLogInterface>(EditedObject());
    const Ref<IStrings> lines = output ? output->GetParameters() : nullptr;
    // Emptying the table first keeps a second load from appending to the old rows, and leaves it
    // empty when the object or its list is missing.
    vleParameters->setRowCount(0);
    for (int i = 0; lines && i < lines->GetCount(); ++i) {
        vleParameters->insertRow(i);
        vleParameters->setItem(i, 0, new QTableWidgetItem(lines->GetName(i)));
        vleParameters->setItem(i, 1, new QTableWidgetItem(lines->GetValueFromIndex(i)));
    }
}

void THTTPLogInterfaceConfigForm::DoSave()
{
    TBaseLogInterfaceConfigForm::DoSave();
    const Ref<IBaseHTTPLogInterface> output = Supports<IBaseHTTPLogInterface>(EditedObject());
    if (!output)
        return;
    // The rows go into a fresh list in table order, and repeated names are kept as separate lines.
    const Ref<IStrings> lines = CreateStrings();
    for (int row = 0; row < vleParameters->rowCount(); ++row) {
        const QTableWidgetItem* name = vleParameters->item(row, 0);
        const QTableWidgetItem* value = vleParameters->item(row, 1);
        // A cell may have no item, which counts as empty text. The name is trimmed but the value
        // is not: name " title " with value "x " is stored as "title=x ".
        const QString key = name ? name->text().trimmed() : QString();
        if (!key.isEmpty())
            lines->Add(key + u'=' + (value ? value->text() : QString()));
    }
    output->SetParameters(lines);
}
