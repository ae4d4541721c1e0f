#include "gui/config/SMTPConfigPageForm.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const TConfigPageClass& TSMTPConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TSMTPConfigPageForm");
        c.Form.Description = QStringLiteral("E-Mail");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Miscellaneous\\E-Mail");
        c.RuntimePage = true;
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TSMTPConfigPageForm>(iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TSMTPConfigPageForm::TSMTPConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    setWindowTitle(_("E-Mail"));
    AskRecipient = [this](QString& ioRecipient) {
        bool ok = false;
        const QString answer = QInputDialog::getText(
            this, _("Send test e-mail"), _("Recipient:"), QLineEdit::Normal, ioRecipient, &ok);
        if (ok)
            ioRecipient = answer;
        return ok;
    };
    auto* layout = new QVBoxLayout(pnlMain);
    auto* form = new QFormLayout();
    auto edit = [this, form](const char* iName, const QString& iCaption) {
        auto* e = new QLineEdit(pnlMain);
        e->setObjectName(QLatin1String(iName));
        form->addRow(iCaption, e);
        return e;
    };
    edHost = edit("edHost", _("Host:"));
    edPort = edit("edPort", _("Port:"));
    cbEncryption = new QComboBox(pnlMain);
    cbEncryption->setObjectName(QStringLiteral("cbEncryption"));
    for (int i = 0; i < TEnum<TSMTPEncryption>::Count(); ++i)
        cbEncryption->addItem(
            TEnum<TSMTPEncryption>::ToCaption(TEnum<TSMTPEncryption>::FromOrd(i)));
    form->addRow(_("Encryption:"), cbEncryption);
    edUser = edit("edUser", _("User:"));
    edPassword = edit("edPassword", _("Password:"));
    edPassword->setEchoMode(QLineEdit::Password);
    edSenderAddress = edit("edSenderAddress", _("Sender address:"));
    edDefaultRecipient = edit("edDefaultRecipient", _("Default recipient:"));
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout();
    btnTest = new QPushButton(_("Send test e-mail"), pnlMain);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    buttons->addWidget(btnTest);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    connect(btnTest, &QPushButton::clicked, this, [this] { btnTestClick(); });
}

void TSMTPConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    const TSMTPSettings s
        = TSMTPConfigPresenter::Load(Instance() ? Instance()->GetConfig() : Ref<IConfiguration>());
    edHost->setText(s.Host);
    edPort->setText(s.Port);
    cbEncryption->setCurrentIndex(TEnum<TSMTPEncryption>::ToOrd(s.Encryption));
    edUser->setText(s.User);
    edPassword->setText(s.Password);
    edSenderAddress->setText(s.SenderAddress);
    edDefaultRecipient->setText(s.DefaultRecipient);
}

TSMTPSettings TSMTPConfigPageForm::Settings() const
{
    TSMTPSettings s;
    s.Host = edHost->text().trimmed();
    s.Port = edPort->text();
    s.Encryption = TEnum<TSMTPEncryption>::FromOrd(std::max(0, cbEncryption->currentIndex()));
    s.User = edUser->text();
    s.Password = edPassword->text();
    s.SenderAddress = edSenderAddress->text().trimmed();
    s.DefaultRecipient = edDefaultRecipient->text().trimmed();
    return s;
}

void TSMTPConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    TSMTPConfigPresenter::Save(
        Instance() ? Instance()->GetConfig() : Ref<IConfiguration>(), Settings());
}

void TSMTPConfigPageForm::btnTestClick()
{
    if (!AskConfirmation(
            this, _("Configuration will be saved before sending the test e-mail. Continue?"), true))
        return;
    SaveSettings();
    QString recipient = fPresenter.TestRecipient(edDefaultRecipient->text().trimmed());
    if (!AskRecipient || !AskRecipient(recipient))
        return;
    recipient = recipient.trimmed();
    fPresenter.RememberRecipient(recipient);
    try {
        const Ref<IInstanceData> instance = Instance();
        TProgressFormIndicator progress(instance, _("Send test e-mail"), false, acAlways, window());
        if (!progress.Run([instance, recipient](const Ref<IProgressIndicator>&) {
                TSMTPConfigPresenter::SendTestMail(instance, recipient);
            }))
            return;
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    ShowInformation(_("Test e-mail sent successfully."));
}
