/*
 * Describes an action and its three stored texts as class metadata, answers requests for its
 * interface, and when executed passes recipient, subject and body to the mail routine of its
 * instance.
 */
#include "app/SendEmailAction.h"

#include "app/MailRoutine.h"
#include "core/ClassAttributes.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/TextTemplate.h"

const TClassInfo& TSendEmailAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TSendEmailAction, TBaseAction>(
        "TSendEmailAction",
        Attributes(ClassIDAttribute("SendEmail"), ClassCategoryAttribute("Miscellaneous"),
            ClassDescriptionAttribute("Send e-mail"),
            PersistentFields(
                Field(&TSendEmailAction::fRecipient, PersistentStringAttribute("Recipient", "")),
                Field(&TSendEmailAction::fSubject, PersistentStringAttribute("Subject", "")),
                Field(&TSendEmailAction::fBody, PersistentStringAttribute("Body", "")))));
    return sInfo;
}

HRESULT TSendEmailAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The action's own interface is tried first; any other request goes on to the base class.
    if (QueryInterfaceOf<ISendEmailAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}

void TSendEmailAction::DoExecute(std::int32_t, std::int32_t)
{
    // Expansion works on copies, so the stored templates keep their variables for the next run.
    QString subject = fSubject;
    QString body = fBody;
    if (GetOptions().Contains(aoUseVariables)) {
        // One time serves both texts, so subject and body cannot show different moments.
        const TDateTime now = InstanceNow(fInstance);
        subject = ExpandTextTemplate(subject, fInstance, 0, QString(), now, 0);
        body = ExpandTextTemplate(body, fInstance, 0, QString(), now, 0);
    }
    SendEmail(fInstance, fRecipient, subject, body);
}
