#pragma once

// TSMTPConfigPresenter: what the "E-Mail" page shows and keeps, without widgets: the SMTP
// settings of the main configuration (section "SMTP"), the password in the store's
// password form, and the recipient of the last test mail, which the page offers for the
// next one for as long as it lives. Sending the test mail waits for the server; the page
// calls it off the main thread. Load, Save and the recipient: main thread only.

#include "app/SSLEmail.h"

#include "core/Interface.h"

#include <QString>

class IConfiguration;
class IInstanceData;

struct TSMTPSettings {
    QString Host;
    // As typed; text that does not parse is saved as 25.
    QString Port = QStringLiteral("25");
    TSMTPEncryption Encryption = encNone;
    QString User;
    QString Password;
    QString SenderAddress;
    QString DefaultRecipient;
};

class TSMTPConfigPresenter {
public:
    static TSMTPSettings Load(const Ref<IConfiguration>& iConfig);
    // The seven keys in the order of the page.
    static void Save(const Ref<IConfiguration>& iConfig, const TSMTPSettings& iSettings);
    static std::int32_t PortOf(const QString& iText);

    // The recipient the test mail dialog starts with: the one of the last test, else the
    // default recipient field.
    QString TestRecipient(const QString& iDefaultRecipient) const;
    void RememberRecipient(const QString& iRecipient) { fRecipient = iRecipient; }

    // One test mail with the saved settings; raises what the mail routine raises. Any
    // thread.
    static void SendTestMail(const Ref<IInstanceData>& iInstance, const QString& iRecipient);

private:
    QString fRecipient;
};
