#include "gui/config/SendEmailActionConfigForm.h"

#include "app/actions/ActionsIntf.h"
#include "core/Translate.h"

#include <QLineEdit>
#include <QPlainTextEdit>

const TConfigFormClass& TSendEmailActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TSendEmailActionConfigForm>(
        "TSendEmailActionConfigForm", TBaseActionConfigForm::Class(), { ISendEmailAction::IID });
    return sClass;
}

TSendEmailActionConfigForm::TSendEmailActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TLinkedActionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class(), _("General"))
{
    edRecipient = new QLineEdit(tsGeneral);
    edRecipient->setObjectName(QStringLiteral("edRecipient"));
    AddBoundRow(_("Recipients:"), edRecipient, QStringLiteral("Recipient"));
    edSubject = new QLineEdit(tsGeneral);
    edSubject->setObjectName(QStringLiteral("edSubject"));
    AddBoundRow(_("Subject:"), edSubject, QStringLiteral("Subject"));
    memBody = new QPlainTextEdit(tsGeneral);
    memBody->setObjectName(QStringLiteral("memBody"));
    AddBoundRow(_("Body:"), memBody, QStringLiteral("Body"));
}
