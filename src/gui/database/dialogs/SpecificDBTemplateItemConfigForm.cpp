/*
 * Edits the one library item that a template position places. fItemID is the value being edited
 * and edItem displays it: DoLoad fills both, the pick and clear handlers work on both, and DoSave
 * writes the ID back. The handlers do not touch the edited object themselves.
 */
#include "gui/database/dialogs/SpecificDBTemplateItemConfigForm.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/ItemPickEdit.h"

#include "scheduler/model/DBTemplateIntf.h"

#include "core/Translate.h"

#include <QFormLayout>

const TConfigFormClass& TSpecificDBTemplateItemConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TSpecificDBTemplateItemConfigForm>("TSpecificDBTemplateItemConfigForm",
            TBaseDBTemplateItemConfigForm::Class(), { ISpecificDBTemplateItem::IID });
    return sClass;
}

// A null iClass stands for this form's own Class(), so a derived form can pass its own through.
TSpecificDBTemplateItemConfigForm::TSpecificDBTemplateItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBTemplateItemConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* group = AddGeneralGroup(QStringLiteral("gbItem"), _("Item"));
    edItem = new TItemPickEdit(tsGeneral);
    edItem->setObjectName(QStringLiteral("edItem"));
    edItem->setPlaceholderText(_("Select..."));
    group->addRow(_("Item:"), edItem);
    connect(edItem, &TItemPickEdit::PickRequested, this, [this] {
        // The shown duration follows the pick only when the selection returns true; otherwise it
        // stays as it is.
        double duration = 0;
        if (SelectItemForEditEx(Instance(), fDBAccess, edItem, duration, fItemID))
            SetShownDuration(duration);
    });
    connect(edItem, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(fDBAccess, edItem, fItemID); });
}

TSpecificDBTemplateItemConfigForm::~TSpecificDBTemplateItemConfigForm() = default;

void TSpecificDBTemplateItemConfigForm::DoLoad()
{
    TBaseDBTemplateItemConfigForm::DoLoad();
    if (const auto item = Supports<ISpecificDBTemplateItem>(EditedObject()))
        fItemID = item->GetItem();
    // Runs for an object without the interface too, with fItemID unchanged.
    ShowItemInEdit(fDBAccess, edItem, fItemID);
}

void TSpecificDBTemplateItemConfigForm::DoSave()
{
    TBaseDBTemplateItemConfigForm::DoSave();
    // The ID is stored, not the text of the edit.
    if (const auto item = Supports<ISpecificDBTemplateItem>(EditedObject()))
        item->SetItem(fItemID);
}
