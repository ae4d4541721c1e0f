#pragma once

// TPasswordCheckForm: the small modal prompt that guards a protected action (opening the
// configuration program; elsewhere, leaving a window that needs the shutdown password).
// The caller reads the required password and hands it over; the prompt only compares.
//
// CheckPassword asks as often as needed: an empty required password passes without a
// prompt; Cancel, Escape or the close box refuse at once; a wrong entry (an empty one too)
// says "Invalid password. Try again." and a fresh, empty prompt comes back. The required
// password is either the salted digest that new passwords are stored as or, from older
// files, the password itself; both are compared in constant time, letter case included.
//
// Main thread.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TPasswordCheckForm : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordCheckForm(QWidget* iOwner = nullptr);

    // True when access is granted.
    static bool CheckPassword(const QString& iPassword);

    QString GetPassword() const;

    QLineEdit* edPassword;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void FormCreate();
};
