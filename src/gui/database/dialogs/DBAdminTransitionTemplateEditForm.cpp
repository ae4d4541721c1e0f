#include "gui/database/dialogs/DBAdminTransitionTemplateEditForm.h"

#include "gui/database/dialogs/EditDBTransitionRuleListForm.h"

#include "gui/framework/DialogButtons.h"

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

    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto* form = new QFormLayout(general);
    edName = new QLineEdit;
    edName->setObjectName(QStringLiteral("edName"));
    memDescription = new QPlainTextEdit;
    memDescription->setObjectName(QStringLiteral("memDescription"));
    form->addRow(_("Name:"), edName);
    form->addRow(_("Description:"), memDescription);
    pcPages->addTab(general, _("General"));

    auto* pnlTransitions = new QWidget;
    pnlTransitions->setObjectName(QStringLiteral("pnlTransitions"));
    auto* transitions = new QVBoxLayout(pnlTransitions);
    transitions->setContentsMargins(0, 0, 0, 0);
    fTransitionsConfigForm = TBaseConfigPageForm::New<TEditDBTransitionRuleListForm>(
        pnlTransitions, iDatabase, iInstance);
    fTransitionsConfigForm->setWindowFlags(Qt::Widget);
    transitions->addWidget(fTransitionsConfigForm);
    fTransitionsConfigForm->show();
    pcPages->addTab(pnlTransitions, _("Transitions"));

    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = buttons.Cancel;
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (fTemplate)
            BindLinkToControlsSave(fLinks, Ref<ISerializable>(fTemplate.get()));
        EndModal(true);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });

    fLinks = { { edName, { QStringLiteral("Name"), {}, {} } },
        { memDescription, { QStringLiteral("Description"), {}, {} } } };
    if (fTemplate) {
        fTransitionsConfigForm->SetList(Ref<IBaseList>(fTemplate->GetRules().get()));
        BindLinkToControlsLoad(fLinks, Ref<ISerializable>(fTemplate.get()));
    }
    pcPages->setCurrentIndex(fIsNew ? 0 : 1);
}

TDBAdminTransitionTemplateEditForm::~TDBAdminTransitionTemplateEditForm() = default;
