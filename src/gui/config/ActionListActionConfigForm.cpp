/*
 * Adds a tab with an action list editor to the base action form. DoLoad has the editor make a copy
 * of the action's nested list and keeps it in fActions; DoSave copies its contents back into the
 * action, so edits stay out of the action until then.
 */
#include "gui/config/ActionListActionConfigForm.h"

#include "gui/framework/EditActionListForm.h"

#include "app/actions/ActionsIntf.h"

#include "core/Translate.h"

#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TActionListActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TActionListActionConfigForm>(
        "TActionListActionConfigForm", TBaseActionConfigForm::Class(), { IActionListAction::IID });
    return sClass;
}

TActionListActionConfigForm::TActionListActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseActionConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    auto* page = new QWidget(pcMain);
    page->setObjectName(QStringLiteral("tsActionList"));
    // Inserting a tab in front keeps the previously current page current, so the new tab has to be
    // selected explicitly.
    pcMain->insertTab(0, page, _("Action List"));
    pcMain->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(page);
    fActionForm = TBaseConfigPageForm::New<TEditActionListForm>(page, iInstance);
    layout->addWidget(fActionForm);
    resize(460, 420);
}

// The editor goes first: it observes the copy through the instance's queues, which the
// owner of the instance may free once this form reports its destruction.
TActionListActionConfigForm::~TActionListActionConfigForm()
{
    delete fActionForm;
}

const Ref<IActionList>& TActionListActionConfigForm::EditedActions() const
{
    return fActions;
}

void TActionListActionConfigForm::DoLoad()
{
    TBaseActionConfigForm::DoLoad();
    const Ref<IActionListAction> owner = Supports<IActionListAction>(EditedObject());
    // An object that does not support IActionListAction hands the editor a null list instead of
    // skipping the call, so fActions is set from the editor on each load.
    fActions = fActionForm->EditCopyOf(owner ? owner->GetActionList() : Ref<IActionList>());
}

void TActionListActionConfigForm::DoSave()
{
    TBaseActionConfigForm::DoSave();
    const Ref<IActionListAction> action = Supports<IActionListAction>(EditedObject());
    // The action keeps its own list object and receives the contents, which needs the action, the
    // copy and the action's list to exist; otherwise only the base part is saved.
    if (action && fActions && action->GetActionList())
        action->GetActionList()->Copy(Ref<ISerializableList>(fActions.get()));
}
