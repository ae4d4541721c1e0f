/*
 * Edits one hour template through two pages that reach it in different ways. The item page works
 * on the template itself, while the fields of the general page are copied into controls at
 * construction and copied back only by OkClick. The dialog ends with true only after OkClick has
 * accepted the input; otherwise it stays open or is cancelled. The right to edit comes from the
 * item page's CanEdit, which disables the controls here and is asked again on OK.
 */
#include "gui/database/dialogs/DBAdminTemplateEditForm.h"

#include "gui/database/dialogs/DBTemplateTreeView.h"
#include "gui/database/dialogs/EditDBTemplateForm.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "scheduler/model/DBTemplateIntf.h"

#include "core/FileRoutines.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The item page is built before the fields are enabled, because it is the one that answers
// CanEdit.
TDBAdminTemplateEditForm::TDBAdminTemplateEditForm(QWidget* iOwner, bool iIsNew,
    const Ref<IDBTemplate>& iTemplate, const QString& iStation, const Ref<IDBAccess>& iDatabase,
    const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDatabase, iInstance)
    , fTemplate(iTemplate)
    , fStation(iStation)
    , fIsNew(iIsNew)
{
    setWindowTitle(_("Edit Hour Template"));
    auto* layout = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain, 1);

    tsGeneral = new QWidget(pcMain);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    auto* general = new QFormLayout(tsGeneral);
    general->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    edName = new QLineEdit(tsGeneral);
    edName->setObjectName(QStringLiteral("edName"));
    general->addRow(_("Name:"), edName);
    memDescription = new QPlainTextEdit(tsGeneral);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    general->addRow(_("Description:"), memDescription);
    auto* options = new QGroupBox(_("Options"), tsGeneral);
    options->setObjectName(QStringLiteral("clbOptions"));
    auto* optionsLayout = new QVBoxLayout(options);
    cbAutoFloat = new QCheckBox(_("Perform auto float after scheduling"), options);
    cbAutoFloat->setObjectName(QStringLiteral("cbAutoFloat"));
    optionsLayout->addWidget(cbAutoFloat);
    general->addRow(options);
    auto* script = new QGroupBox(_("Postprocessing Script"), tsGeneral);
    script->setObjectName(QStringLiteral("gbPostprocessingScript"));
    auto* scriptLayout = new QHBoxLayout(script);
    edPostprocessingScript = new QLineEdit(script);
    edPostprocessingScript->setObjectName(QStringLiteral("edPostprocessingScript"));
    btnSelectPostprocessingScript = new QPushButton(QStringLiteral("..."), script);
    btnSelectPostprocessingScript->setObjectName(QStringLiteral("btnSelectPostprocessingScript"));
    btnSelectPostprocessingScript->setFixedWidth(32);
    scriptLayout->addWidget(edPostprocessingScript, 1);
    scriptLayout->addWidget(btnSelectPostprocessingScript);
    general->addRow(script);
    pcMain->addTab(tsGeneral, _("General"));

    tsItems = new QWidget(pcMain);
    tsItems->setObjectName(QStringLiteral("tsItems"));
    auto* items = new QVBoxLayout(tsItems);
    items->setContentsMargins(0, 0, 0, 0);
    fEditForm
        = TBaseConfigPageForm::New<TEditDBTemplateForm>(tsItems, iStation, iDatabase, iInstance);
    // Makes the form a plain child widget; with a window flag it would open as a window of its own
    // instead of lying in the tab.
    fEditForm->setWindowFlags(Qt::Widget);
    // The template itself is the list, so changes to items take effect in it before OK is pressed.
    fEditForm->SetList(Ref<IBaseList>(fTemplate.get()));
    items->addWidget(fEditForm);
    pcMain->addTab(tsItems, _("Items"));

    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;

    // Without a template the fields stay empty, and OkClick refuses to finish.
    if (fTemplate) {
        edName->setText(fTemplate->GetName());
        memDescription->setPlainText(fTemplate->GetDescription());
        edPostprocessingScript->setText(fTemplate->GetPostprocessingScript());
        cbAutoFloat->setChecked(fTemplate->GetOptions().Contains(toAutoFloat));
        if (!fTemplate->GetName().isEmpty())
            setWindowTitle(_("Edit Hour Template - %1").arg(fTemplate->GetName()));
    }
    // Cancel is not in this list, so a user without the right to edit can still look at the
    // template and close the dialog. The element type is spelled out because the controls have
    // different pointer types, from which none could be deduced.
    const bool canEdit = fEditForm->CanEdit();
    for (QWidget* control : std::initializer_list<QWidget*> { btnOk, edName, memDescription,
             edPostprocessingScript, btnSelectPostprocessingScript, cbAutoFloat })
        control->setEnabled(canEdit);
    pcMain->setCurrentWidget(fIsNew ? tsGeneral : tsItems);

    // A refused OK leaves the dialog open with the input as it was.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (OkClick())
            EndModal(true);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    connect(btnSelectPostprocessingScript, &QPushButton::clicked, this, [this] {
        ChooseFileInto(edPostprocessingScript, _("Postprocessing Script"), GetScriptFileFilter());
    });
}

TDBAdminTemplateEditForm::~TDBAdminTemplateEditForm() = default;

// Every check comes before the first setter, so a refused OK leaves the template's general fields
// unchanged. It also returns false, without a message, when editing is not allowed or there is no
// template.
bool TDBAdminTemplateEditForm::OkClick()
{
    if (!fEditForm->CanEdit() || !fTemplate)
        return false;
    // A cell of the grid may still have an open editor. Qt's delegates commit their text when the
    // editor loses focus, so this brings the last typed value into the items before the dialog
    // ends.
    if (QWidget* editor = fEditForm->Grid()->indexWidget(fEditForm->Grid()->currentIndex()))
        editor->clearFocus();
    // Trimming serves the test only: a name of three blanks is refused, while " News" passes and
    // is stored with its leading blank.
    if (edName->text().trimmed().isEmpty()) {
        QMessageBox::warning(this, windowTitle(), _("You must enter a name."));
        edName->setFocus();
        return false;
    }
    fTemplate->SetName(edName->text());
    fTemplate->SetDescription(memDescription->toPlainText());
    fTemplate->SetPostprocessingScript(edPostprocessingScript->text());
    // Starts from the options already set and changes just the one that has a check box, so the
    // others survive the edit.
    TDBTemplateOptions options = fTemplate->GetOptions();
    if (cbAutoFloat->isChecked())
        options.Include(toAutoFloat);
    else
        options.Exclude(toAutoFloat);
    fTemplate->SetOptions(options);
    return true;
}
