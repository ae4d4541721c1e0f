/*
 * Edits one transition template on two pages. Name and description pass through fLinks, loaded at
 * the end of the constructor and saved by the OK handler, while the rule page works directly on
 * the template's rule list and needs no save step.
 */
#include "gui/database/dialogs/DBAdminTransitionTemplateEditForm.h"

#include "gui/database/dialogs/EditDBTransitionRuleListForm.h"

#include "gui/database/dialogs/DBTemplateFormParts.h"

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TDBAdminTransitionTemplateEditForm::TDBAdminTransitionTemplateEditForm(QWidget* iOwner, bool iIsNew,
    const Ref<IDBTransitionTemplate>& iTemplate, const Ref<IDBAccess>& iDatabase,
    const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDatabase, iInstance)
    , fTemplate(iTemplate)
    , fIsNew(iIsNew)
{
    setObjectName(QStringLiteral("DBAdminTransitionTemplateEditForm"));
    setWindowTitle(_("Edit Transision Template"));
    resize(640, 460);
    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pcPages, 1);

    const TDBTemplateGeneralPage general = NewDBTemplateGeneralPage();
    edName = general.Name;
    memDescription = general.Description;
    pcPages->addTab(general.Page, _("General"));

    // The panel serves as the tab page itself, so the rule list fills the whole tab.
    QWidget* pnlTransitions = NewDBTemplatePagePanel(QStringLiteral("pnlTransitions"));
    fTransitionsConfigForm = TBaseConfigPageForm::New<TEditDBTransitionRuleListForm>(
        pnlTransitions, iDatabase, iInstance);
    EmbedDBTemplatePage(pnlTransitions, fTransitionsConfigForm);
    pcPages->addTab(pnlTransitions, _("Transitions"));

    // No other check: an empty name is the caller's to refuse.
    const TDBTemplateDialogButtons buttons = AddDBTemplateDialogButtons(this, layout, [this] {
        if (fTemplate)
            BindLinkToControlsSave(fLinks, Ref<ISerializable>(fTemplate.get()));
    });
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;

    // Filled after the OK handler was set up, which works because the handler captures this and
    // reads the list only when it runs.
    fLinks = { { edName, { QStringLiteral("Name"), {}, {} } },
        { memDescription, { QStringLiteral("Description"), {}, {} } } };
    // Without a template both pages stay unbound, and the OK handler writes nothing.
    if (fTemplate) {
        fTransitionsConfigForm->SetList(Ref<IBaseList>(fTemplate->GetRules().get()));
        BindLinkToControlsLoad(fLinks, Ref<ISerializable>(fTemplate.get()));
    }
    // A new template opens at index 0, where it gets its name, and an existing one at index 1, its
    // rules.
    pcPages->setCurrentIndex(fIsNew ? 0 : 1);
}

TDBAdminTransitionTemplateEditForm::~TDBAdminTransitionTemplateEditForm() = default;
