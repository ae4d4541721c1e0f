#pragma once

// TSimpleAuthChangePasswordForm: "Change Password": the old password (unless only a first
// one is asked for), the new one and its confirmation, all masked. OK refuses two that
// differ ("Password do not match.") and, when changing one, an empty new password
// ("Password must not be empty."); a first one may be left empty (set-up then makes one
// up). Main thread only.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TSimpleAuthChangePasswordForm : public QDialog {
    Q_OBJECT
public:
    // iAskOld false: only the new password and its confirmation (a first password, which
    // may be empty).
    TSimpleAuthChangePasswordForm(QWidget* iOwner, bool iAskOld);
    ~TSimpleAuthChangePasswordForm() override;

    QString OldPassword() const;
    QString NewPassword() const;
    // The text OK refuses the entries with; empty when they are fine.
    QString Refusal() const;

    QLineEdit* edOldPassword;
    QLineEdit* edNewPassword;
    QLineEdit* edConfirmPassword;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    bool fAskOld;
};
