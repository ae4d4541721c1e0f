/*
 * Adds the "General" tab with the mail's recipients, subject and body in front of "Categories";
 * the base class transfers the fields by key.
 */
#include "gui/config/logging/EmailSystemLogInterfaceConfigForm.h"

#include "app/LogInterfaceIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

const TConfigFormClass& TEmailSystemLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TEmailSystemLogInterfaceConfigForm>(
        "TEmailSystemLogInterfaceConfigForm", TBaseSystemLogInterfaceConfigForm::Class(),
        { IEmailSystemLogInterface::IID });
    return sClass;
}

TEmailSystemLogInterfaceConfigForm::TEmailSystemLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseSystemLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    QFormLayout* rows = AddSettingsTab(_("General"), "tsGeneral");
    // AddSettingsTab returns only the layout, so the tab that is to own the fields is taken from
    // it.
    QWidget* tab = rows->parentWidget();
    // This base has no helper that does it all, so each field is named, bound and given its row
    // separately; a field without the Bind call would show but never be loaded or saved.
    edRecipient = new QLineEdit(tab);
    edRecipient->setObjectName(QStringLiteral("edRecipient"));
    Bind(edRecipient, QStringLiteral("Recipient"));
    rows->addRow(_("Recipients:"), edRecipient);
    edSubject = new QLineEdit(tab);
    edSubject->setObjectName(QStringLiteral("edSubject"));
    Bind(edSubject, QStringLiteral("Subject"));
    rows->addRow(_("Subject:"), edSubject);
    mmBody = new QPlainTextEdit(tab);
    mmBody->setObjectName(QStringLiteral("mmBody"));
    Bind(mmBody, QStringLiteral("Body"));
    rows->addRow(_("Body:"), mmBody);
}
