#pragma once

// The sign-in dialog: a login and a password, OK and Cancel. The password edit shows no
// characters and lets nothing be copied out of it; the form neither stores nor logs what
// is entered, clears the password on Cancel and when it is freed (the caller takes it with
// GetPassword after OK). Main thread only.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class TSignInForm : public QDialog {
    Q_OBJECT
public:
    explicit TSignInForm(QWidget* iOwner);
    ~TSignInForm() override;

    QString GetUser() const;
    void SetUser(const QString& iValue);
    QString GetPassword() const;
    void SetPassword(const QString& iValue);

    QLineEdit* edUser;
    QLineEdit* edPassword;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
