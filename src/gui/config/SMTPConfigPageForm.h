#pragma once

// TSMTPConfigPageForm: the page "Miscellaneous\E-Mail" (also offered while the program
// runs): the SMTP server the system sends its mails through, the password masked, and
// "Send test e-mail", which saves the page first (after asking), asks for the recipient
// (the last one offered again) and sends one mail off the main thread while a progress
// window shows; the outcome is shown to the user. Main thread only.

#include "gui/config/SMTPConfigPresenter.h"
#include "gui/framework/BaseConfigPageForm.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TSMTPConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TSMTPConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void SaveSettings() override;
    // The fields as they stand.
    TSMTPSettings Settings() const;

    void btnTestClick();

    // The recipient question ("Send test e-mail", "Recipient:"): false for Cancel; tests
    // put their own here.
    std::function<bool(QString& ioRecipient)> AskRecipient;

    QLineEdit* edHost;
    QLineEdit* edPort;
    QComboBox* cbEncryption;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QLineEdit* edSenderAddress;
    QLineEdit* edDefaultRecipient;
    QPushButton* btnTest;

protected:
    void FormCreate() override;

private:
    TSMTPConfigPresenter fPresenter;
};
