#pragma once

// What sends mail for an instance: the mail client builds it (app/MailRoutine.h hands it
// out); tests install their own.

#include "core/Exception.h"
#include "core/Interface.h"

#include <QString>

class IMailSender : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6D0C8E52-3A41-4F7B-9E2D-58B1C7A0F934}");

    // Sends one mail; an empty iRecipient means the configured default recipient. Raises
    // on every failure (connection, TLS, authentication, sender or recipient refused).
    virtual void SendEmail(const QString& iRecipient, const QString& iSubject, const QString& iBody)
        = 0;
};

class EMailError : public Exception {
public:
    using Exception::Exception;
};
