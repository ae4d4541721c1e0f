/*
 * Mails one message for each logging event: DoLog expands the subject and body templates against
 * the event and hands the result to the shared mail routine, using the instance's mail settings.
 */
#include "encoder/EmailLogInterface.h"

#include "app/MailRoutine.h"
#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"

const TClassInfo& TEmailLogInterface::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TEmailLogInterface, TBaseLogInterface>(
        "TEmailLogInterface",
        Attributes(ClassIDAttribute("Email"), ClassDescriptionAttribute("E-Mail"),
            PersistentFields(
                Field(&TEmailLogInterface::fRecipient, PersistentStringAttribute("Recipient", "")),
                Field(&TEmailLogInterface::fSubject, PersistentStringAttribute("Subject", "")),
                Field(&TEmailLogInterface::fBody, PersistentStringAttribute("Body", "")))));
    return sInfo;
}

HRESULT TEmailLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEmailLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseLogInterface::QueryInterface(iIID, oObject);
}

void TEmailLogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    // Subject and body are expanded separately against the same event, while the recipient is
    // passed on as stored, so placeholders in it are not replaced.
    SendEmail(fInstance, fRecipient, FormatText(fSubject, iEvent), FormatText(fBody, iEvent));
}
