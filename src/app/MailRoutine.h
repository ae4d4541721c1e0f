#pragma once

// The instance's mail routine: one plain-text mail sent with the instance's SMTP settings
// (server, port, encryption, credentials, sender address). Mails go through the SMTP
// sender (app/SMTPMailSender.h) unless a factory installed with SetMailSenderFactory
// builds another (tests install their own). The system log's e-mail output, the e-mail
// action and scripts send through it.
//
// Threads: SendEmail may be called from any thread and waits until the mail has been
// handed to the server or has failed; callers on threads that must not wait send from a
// worker. The factory is installed once, before the instances start.

#include "app/MailSenderIntf.h"

#include <functional>

class IInstanceData;

using TMailSenderFactory = std::function<Ref<IMailSender>(const Ref<IInstanceData>& iInstance)>;

// Replaces the factory (an empty one removes it); returns the one it replaced.
TMailSenderFactory SetMailSenderFactory(TMailSenderFactory iFactory);

// Sends one mail for the instance; raises whatever the sender raises (EMailError).
void SendEmail(const Ref<IInstanceData>& iInstance, const QString& iRecipient,
    const QString& iSubject, const QString& iBody);
