/*
 * Builds the sign-in dialog and keeps its boxes in step with the presenter. An edit goes from the
 * box to the presenter, and ShowPresenter then copies back what else that changed, so the rules
 * about credentials stay in the presenter. Accepting only closes the dialog; no sign-in is tried
 * here. The presenter is held by reference and has to outlive the form.
 */
#include "gui/database/common/DBLoginForm.h"

#include "gui/database/common/DBLoginPresenter.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/Translations.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

TDBLoginForm::TDBLoginForm(QWidget* iOwner, TDBLoginPresenter& iPresenter)
    : QDialog(iOwner)
    , fPresenter(iPresenter)
{
    setObjectName(QStringLiteral("DBLoginForm"));
    setWindowTitle(QStringLiteral("K&V STROVEL ") + _("Database Login"));
    auto* layout = new QVBoxLayout(this);
    lbDatabases = new QListWidget(this);
    lbDatabases->setObjectName(QStringLiteral("lbDatabases"));
    lbDatabases->setAccessibleName(_("Database"));
    lbDatabases->addItems(fPresenter.Captions());
    layout->addWidget(lbDatabases, 1);
    auto* fields = new QFormLayout;
    edUser = new QLineEdit(this);
    edUser->setObjectName(QStringLiteral("edUser"));
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setContextMenuPolicy(Qt::NoContextMenu);
    edPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* userLabel = new QLabel(_("User:"), this);
    userLabel->setBuddy(edUser);
    auto* passwordLabel = new QLabel(_("Password:"), this);
    passwordLabel->setBuddy(edPassword);
    fields->addRow(userLabel, edUser);
    fields->addRow(passwordLabel, edPassword);
    layout->addLayout(fields);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // A new row can empty or fill both boxes, hence the refresh. While ShowPresenter sets the row
    // itself this does nothing; otherwise Select would run again and overwrite what was typed.
    connect(lbDatabases, &QListWidget::currentRowChanged, this, [this](int iRow) {
        if (fShowing)
            return;
        fPresenter.Select(iRow);
        ShowPresenter();
    });
    connect(lbDatabases, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    // textEdited reports typing but not setText, so ShowPresenter cannot call back into here. A
    // changed name empties the presenter's password, and the refresh empties its box too.
    connect(edUser, &QLineEdit::textEdited, this, [this](const QString& iText) {
        fPresenter.SetUser(iText);
        ShowPresenter();
    });
    connect(edPassword, &QLineEdit::textEdited, this,
        [this](const QString& iText) { fPresenter.SetPassword(iText); });

    ShowPresenter();
    TranslateComponent(this);
    adjustSize();
    resize(std::max(width(), 360), std::max(height(), 300));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TDBLoginForm::~TDBLoginForm()
{
    // clear() raises no textEdited, so the presenter keeps its password after the dialog is gone.
    edPassword->clear();
}

void TDBLoginForm::ShowPresenter()
{
    fShowing = true;
    lbDatabases->setCurrentRow(fPresenter.Selected());
    // setText moves the cursor to the end, so a box that already matches is left alone while the
    // user types.
    if (edUser->text() != fPresenter.User())
        edUser->setText(fPresenter.User());
    if (edPassword->text() != fPresenter.Password())
        edPassword->setText(fPresenter.Password());
    fShowing = false;
}
