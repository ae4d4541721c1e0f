#pragma once

// The instance's mail sender: each mail through a new TSSLEmail made from the SMTP
// settings, category "Quorvane", section "SMTP": "Host", "Port" (25), "Encryption" (a
// TSMTPEncryption key, "None"), "User", "Password" (the stored password form),
// "SenderAddress", "DefaultRecipient" (for mails without a recipient) and
// "AllowLoginWithoutTLS" (off: a login is never sent over an unencrypted connection).
// Without a sender address, the address is "K&V.STROVEL@" and the computer's name: the
// name of the program made a valid local part (ValidMailLocalPart).
//
// The server's certificate is checked against the system's authorities, or against those
// of a PEM file given at construction (the tests' own authority).
//
// Threads: any; the settings are read anew for every mail, so a change applies to the
// next one.

#include "app/MailSenderIntf.h"
#include "core/RefCountedImpl.h"

class IInstanceData;

class TSMTPMailSender : public TRefCountedImpl<IMailSender> {
public:
    explicit TSMTPMailSender(const Ref<IInstanceData>& iInstance, const QString& iCAFile = {});

    void SendEmail(
        const QString& iRecipient, const QString& iSubject, const QString& iBody) override;

    // A valid local part of an address for iText: every run of characters that may not
    // stand in an unquoted local part becomes one ".", with no "." at either end; "mail"
    // when nothing is left.
    static QString ValidMailLocalPart(const QString& iText);
    // The sender address without a configured one.
    static QString DefaultSenderAddress();

private:
    Ref<IInstanceData> fInstance;
    QString fCAFile;
};
