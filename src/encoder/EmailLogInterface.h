#pragma once

// The e-mail output ("Email", "E-Mail"): a plain-text UTF-8 mail per event, "Subject" and
// "Body" expanded for it, sent to "Recipient" (the mail settings' default recipient when
// empty) through the instance's mail routine (app/MailRoutine.h), which connects, sends
// and disconnects within the call. A mail that cannot be sent raises; it is not retried.
// The mail goes out on the thread that logs, inside the output's lock.

#include "encoder/BaseLogInterface.h"

class TEmailLogInterface : public TBaseLogInterface, public virtual IEmailLogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseLogInterface::TBaseLogInterface;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TEmailLogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;

private:
    QString fRecipient;
    QString fSubject;
    QString fBody;
};
