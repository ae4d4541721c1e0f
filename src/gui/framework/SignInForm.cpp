/*
 * Builds the sign-in dialog in code and hands its two entries to the caller through plain getters.
 * The caller may fill the fields first, then runs the dialog and reads them after OK, while the
 * form still exists. Cancel empties the password before exec returns, and destruction empties it
 * in either case.
 */
#include "gui/framework/SignInForm.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/Translations.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TSignInForm::TSignInForm(QWidget* iOwner)
    : QDialog(iOwner)
{
    setWindowTitle(QStringLiteral("Sign In"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("To sign in please enter login and password."), this));
    auto* fields = new QFormLayout;
    edUser = new QLineEdit(this);
    edPassword = new QLineEdit(this);
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setContextMenuPolicy(Qt::NoContextMenu);
    edPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    fields->addRow(new QLabel(QStringLiteral("Login:"), this), edUser);
    fields->addRow(new QLabel(QStringLiteral("Password:"), this), edPassword);
    layout->addLayout(fields);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOK = buttons.Ok;
    btnCancel = buttons.Cancel;
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The entered password does not outlive the dialog's answer: the caller reads it after
    // exec returns, before the form is freed.
    connect(this, &QDialog::rejected, edPassword, &QLineEdit::clear);
    // Runs once all labels and buttons exist; the size is fitted afterwards because translated
    // texts may be longer.
    TranslateComponent(this);
    adjustSize();
    // Widens only: a fitted width of 280 becomes 340, while 400 stays.
    resize(std::max(width(), 340), height());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The child edits are still alive here; QWidget deletes them only after this body has run.
TSignInForm::~TSignInForm()
{
    edPassword->clear();
}

QString TSignInForm::GetUser() const
{
    return edUser->text();
}

void TSignInForm::SetUser(const QString& iValue)
{
    edUser->setText(iValue);
}

QString TSignInForm::GetPassword() const
{
    return edPassword->text();
}

void TSignInForm::SetPassword(const QString& iValue)
{
    edPassword->setText(iValue);
}
