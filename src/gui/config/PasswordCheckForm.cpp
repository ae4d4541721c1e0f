/*
 * Builds a small password dialog in code and runs it in a loop until the entry matches or the user
 * gives up. CheckPassword is the entry point: it creates the dialog, reads the text through
 * GetPassword and leaves the comparison to TPasswordHash.
 */
#include "gui/config/PasswordCheckForm.h"

#include "gui/framework/MessageDialogs.h"

#include "app/PasswordHash.h"

#include "core/Translate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TPasswordCheckForm::TPasswordCheckForm(QWidget* iOwner)
    : QDialog(iOwner)
{
    setObjectName(QStringLiteral("PasswordCheckForm"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Label2"));
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    label->setBuddy(edPassword);
    row->addWidget(label);
    row->addWidget(edPassword, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // As the default button, OK is also triggered by Enter in the password edit.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    label->setText(_(QStringLiteral("Password:")));
    btnOk->setText(_(QStringLiteral("OK")));
    btnCancel->setText(_(QStringLiteral("Cancel")));
    FormCreate();
}

void TPasswordCheckForm::FormCreate()
{
    setWindowTitle(_(QStringLiteral("Enter Password")));
    resize(366, 70);
}

QString TPasswordCheckForm::GetPassword() const
{
    return edPassword->text();
}

bool TPasswordCheckForm::CheckPassword(const QString& iPassword)
{
    // With nothing required, access is granted before a dialog is created.
    if (iPassword.isEmpty())
        return true;
    for (;;) {
        auto prompt = std::make_unique<TPasswordCheckForm>();
        // exec blocks in its own event loop. Every result other than Accepted ends the check with
        // a refusal, which covers Cancel, Escape and the close box alike.
        if (prompt->exec() != QDialog::Accepted)
            return false;
        if (TPasswordHash::MatchesStored(prompt->GetPassword(), iPassword))
            return true;
        // Destroys the rejected prompt before the message appears, so the two are not on screen
        // together; the next pass creates a new one with an empty edit.
        prompt.reset();
        ShowInformation(_(QStringLiteral("Invalid password. Try again.")));
    }
}
