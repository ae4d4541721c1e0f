/*
 * Adds an "Actions" page with an action list editor to the base cue entry form. DoLoad has the
 * editor make a working copy of the entry's list and keeps it in fActions; DoSave copies it back.
 * The base class handles the position in both directions and runs first.
 */
#include "gui/editors/ActionsCueDataItemConfigForm.h"

#include "gui/framework/EditActionListForm.h"

#include "playlist/intf/CueDataIntf.h"

#include "app/actions/ActionsIntf.h"

#include "core/Translate.h"

#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TActionsCueDataItemConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TActionsCueDataItemConfigForm>("TActionsCueDataItemConfigForm",
            TBaseCueDataItemConfigForm::Class(), { IActionsCueDataItem::IID }, "Edit Cue Data");
    return sClass;
}

TActionsCueDataItemConfigForm::TActionsCueDataItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseCueDataItemConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    auto* page = new QWidget(pcMain);
    page->setObjectName(QStringLiteral("tsActions"));
    pcMain->addTab(page, _("Actions"));
    auto* layout = new QVBoxLayout(page);
    fActionForm = TBaseConfigPageForm::New<TEditActionListForm>(page, iInstance);
    layout->addWidget(fActionForm);
    resize(440, 400);
}

// The editor goes first: it observes the copy through the instance's queues, which the
// owner of the instance may free once this form reports its destruction.
TActionsCueDataItemConfigForm::~TActionsCueDataItemConfigForm()
{
    // Deleting a child widget also takes it off its parent, so the base destructor does not delete
    // it a second time.
    delete fActionForm;
}

const Ref<IActionList>& TActionsCueDataItemConfigForm::EditedActions() const
{
    return fActions;
}

void TActionsCueDataItemConfigForm::DoLoad()
{
    TBaseCueDataItemConfigForm::DoLoad();
    const Ref<IActionsCueDataItem> owner = Supports<IActionsCueDataItem>(EditedObject());
    // An object that has no actions interface is edited as a null list.
    fActions = fActionForm->EditCopyOf(owner ? owner->GetActions() : Ref<IActionList>());
}

void TActionsCueDataItemConfigForm::DoSave()
{
    TBaseCueDataItemConfigForm::DoSave();
    const Ref<IActionsCueDataItem> entry = Supports<IActionsCueDataItem>(EditedObject());
    // The content is copied into the list the entry already holds; the entry keeps its list
    // object. Nothing is written when either side is missing.
    if (entry && entry->GetActions() && fActions)
        entry->GetActions()->Copy(Ref<ISerializableList>(fActions.get()));
}
