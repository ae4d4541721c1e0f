/*
 * Adds the "General" tab with the mail's recipients, subject and body in front of the common
 * output tabs; the base class loads and saves all three by key.
 */
#include "gui/config/logging/EmailLogInterfaceConfigForm.h"

#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

const TConfigFormClass& TEmailLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TEmailLogInterfaceConfigForm>("TEmailLogInterfaceConfigForm",
            TBaseLogInterfaceConfigForm::Class(), { IEmailLogInterface::IID });
    return sClass;
}

// The base constructor has already built pcMain and the common tabs, which AddSettingsTab depends
// on. Bound names each control, gives it a row and registers its key in one step.
TEmailLogInterfaceConfigForm::TEmailLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    QWidget* tab = AddSettingsTab(_("General"), "tsGeneral");
    QFormLayout* rows = AddGroup(tab, _("E-Mail"), "gbEmail");
    edRecipient = Bound(
        rows, _("Recipients:"), "edRecipient", QStringLiteral("Recipient"), new QLineEdit(tab));
    edSubject
        = Bound(rows, _("Subject:"), "edSubject", QStringLiteral("Subject"), new QLineEdit(tab));
    mmBody = Bound(rows, _("Body:"), "mmBody", QStringLiteral("Body"), new QPlainTextEdit(tab));
}
