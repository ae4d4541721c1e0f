#include "gui/config/SendEmailActionConfigForm.h"

#include "app/actions/ActionsIntf.h"
#include "core/Translate.h"

#include <QLineEdit>
#include <QPlainTextEdit>

const TConfigFormClass& TSendEmailActionConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TSendEmailActionConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseActionConfigForm::Class().Form;
        c.Parent = &TBaseActionConfigForm::Class();
        c.SupportsObject = { ISendEmailAction::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TSendEmailActionConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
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
