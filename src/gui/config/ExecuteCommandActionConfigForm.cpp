/*
 * Builds the edit form for a command action: one editable combo box, filled from the instance's
 * command list and bound to the property "Command". The list only offers suggestions, as any other
 * text can be typed.
 */
#include "gui/config/ExecuteCommandActionConfigForm.h"

#include "app/actions/ActionsIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QComboBox>

const TConfigFormClass& TExecuteCommandActionConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TExecuteCommandActionConfigForm>("TExecuteCommandActionConfigForm",
            TBaseActionConfigForm::Class(), { IExecuteCommandAction::IID });
    return sClass;
}

TExecuteCommandActionConfigForm::TExecuteCommandActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TLinkedActionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class(), _("Action"))
{
    cbCommand = new QComboBox(tsGeneral);
    cbCommand->setObjectName(QStringLiteral("cbCommand"));
    cbCommand->setEditable(true);
    cbCommand->setMaxVisibleItems(20);
    // Both the instance and its command list may be null; the box then has no entries but still
    // accepts typed text.
    if (const Ref<IStrings> commands = iInstance ? iInstance->GetCommandList() : Ref<IStrings>())
        for (int i = 0; i < commands->GetCount(); ++i)
            cbCommand->addItem(commands->GetItem(i));
    AddBoundRow(_("Command:"), cbCommand, QStringLiteral("Command"));
}
