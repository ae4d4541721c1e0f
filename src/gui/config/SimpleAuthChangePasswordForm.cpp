#include "gui/config/SimpleAuthChangePasswordForm.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/MessageDialogs.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* PasswordEdit(QWidget* iOwner, const QString& iName)
{
    auto* edit = new QLineEdit(iOwner);
    edit->setObjectName(iName);
    edit->setEchoMode(QLineEdit::Password);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

} // namespace

TSimpleAuthChangePasswordForm::TSimpleAuthChangePasswordForm(QWidget* iOwner, bool iAskOld)
    : QDialog(iOwner)
    , fAskOld(iAskOld)
{
    setObjectName(QStringLiteral("SimpleAuthChangePasswordForm"));
    setWindowTitle(_("Change Password"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    edOldPassword = PasswordEdit(this, QStringLiteral("edOldPassword"));
    edNewPassword = PasswordEdit(this, QStringLiteral("edNewPassword"));
    edConfirmPassword = PasswordEdit(this, QStringLiteral("edConfirmPassword"));
    if (iAskOld)
        fields->addRow(_("Old password:"), edOldPassword);
    else
        edOldPassword->hide();
    fields->addRow(_("New password:"), edNewPassword);
    fields->addRow(_("Confirm new password:"), edConfirmPassword);
    layout->addLayout(fields);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        const QString refusal = Refusal();
        if (refusal.isEmpty())
            accept();
        else
            ShowErrorBox(this, refusal);
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, sizeHint().height());
}

TSimpleAuthChangePasswordForm::~TSimpleAuthChangePasswordForm()
{
    edOldPassword->clear();
    edNewPassword->clear();
    edConfirmPassword->clear();
}

QString TSimpleAuthChangePasswordForm::OldPassword() const
{
    return edOldPassword->text();
}

QString TSimpleAuthChangePasswordForm::NewPassword() const
{
    return edNewPassword->text();
}

QString TSimpleAuthChangePasswordForm::Refusal() const
{
    if (fAskOld && edNewPassword->text().isEmpty())
        return _("Password must not be empty.");
    if (edNewPassword->text() != edConfirmPassword->text())
        return _("Password do not match.");
    return {};
}
