#include "gui/database/dialogs/SimpleAuthConfigUserForm.h"

#include "app/SimpleAuthAdministration.h"
#include "app/SimpleAuthIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/Translate.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kThread = QStringLiteral("UserAdministration");

QString TimeText(TDateTime iTime)
{
    // The system's short date and long time.
    return iTime > 0 ? FormatDateTime(QStringLiteral("ddddd tt"), iTime) : QString();
}

} // namespace

TSimpleAuthConfigUserForm::TSimpleAuthConfigUserForm(QWidget* iOwner, int iID,
    TSimpleAuthAdministration& iAdmin, TEditPermissionsHandler iOnEditPermissions)
    : QDialog(iOwner)
    , fAdmin(iAdmin)
    , fOnEditPermissions(std::move(iOnEditPermissions))
{
    setObjectName(QStringLiteral("SimpleAuthConfigUserForm"));
    RunRequestOffGuiThread(
        kThread, [&] { fUser = std::make_unique<TAuthUserEdit>(fAdmin.LoadUser(iID)); });
    setWindowTitle(iID == 0 ? _("Create User") : _("Edit User"));

    edName = new QLineEdit(fUser->Name);
    edName->setObjectName(QStringLiteral("edName"));
    edDescription = new QLineEdit(fUser->Description);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    auto* general = new QGroupBox(_("General"));
    auto* generalForm = new QFormLayout(general);
    generalForm->addRow(_("Login:"), edName);
    generalForm->addRow(_("Description:"), edDescription);

    edPassword1 = new QLineEdit;
    edPassword1->setObjectName(QStringLiteral("edPassword1"));
    edPassword2 = new QLineEdit;
    edPassword2->setObjectName(QStringLiteral("edPassword2"));
    for (QLineEdit* edit : { edPassword1, edPassword2 })
        edit->setEchoMode(QLineEdit::Password);
    btnGenerate = new QPushButton(_("Generate random"));
    btnGenerate->setObjectName(QStringLiteral("btnGenerate"));
    auto* password = new QGroupBox(_("Change Password"));
    auto* passwordForm = new QFormLayout(password);
    passwordForm->addRow(_("New password:"), edPassword1);
    passwordForm->addRow(_("Repeat password:"), edPassword2);
    passwordForm->addRow(QString(), btnGenerate);

    QGroupBox* permissions = CreateAuthPermissionsGroup(this,
        _("Allow user to access this service"), fUser->HasScope, fOnEditPermissions,
        fUser->Permissions, cbHasScope, btnEditPermissions);

    auto* generalPage = new QWidget;
    auto* generalLayout = new QVBoxLayout(generalPage);
    generalLayout->addWidget(general);
    generalLayout->addWidget(password);
    generalLayout->addWidget(permissions);
    generalLayout->addStretch(1);

    auto* tokensPage = new QWidget;
    auto* toolbar = new QToolBar;
    btnAddToken = new QToolButton;
    btnAddToken->setObjectName(QStringLiteral("btnAddToken"));
    btnAddToken->setText(_("Add"));
    btnDeleteTokens = new QToolButton;
    btnDeleteTokens->setObjectName(QStringLiteral("btnDeleteTokens"));
    btnDeleteTokens->setText(_("Delete"));
    toolbar->addWidget(btnAddToken);
    toolbar->addWidget(btnDeleteTokens);
    lvTokens = new QTreeWidget;
    lvTokens->setObjectName(QStringLiteral("lvTokens"));
    lvTokens->setRootIsDecorated(false);
    lvTokens->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvTokens->setHeaderLabels({ _("Created"), _("Expires") });
    lvTokens->header()->setSectionResizeMode(QHeaderView::Stretch);
    auto* tokensLayout = new QVBoxLayout(tokensPage);
    tokensLayout->addWidget(toolbar);
    tokensLayout->addWidget(lvTokens, 1);

    pcMain = new QTabWidget;
    pcMain->addTab(generalPage, _("General"));
    pcMain->addTab(tokensPage, _("Tokens"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    btnOk = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcMain, 1);
    layout->addWidget(buttons);

    connect(btnGenerate, &QPushButton::clicked, this, [this] { GenerateRandom(); });
    connect(edPassword1, &QLineEdit::textEdited, this, [this] {
        // A change after a generated password hides it again.
        if (fShowsGenerated) {
            fShowsGenerated = false;
            edPassword1->setEchoMode(QLineEdit::Password);
            edPassword1->end(false);
        }
    });
    connect(btnAddToken, &QToolButton::clicked, this, [this] { AddToken(); });
    connect(btnDeleteTokens, &QToolButton::clicked, this, [this] { DeleteTokens(); });
    connect(lvTokens, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });

    if (iID == 0) {
        pcMain->setTabVisible(1, false);
        GenerateRandom();
    } else {
        LoadTokens();
    }
    UpdateActions();
    resize(sizeHint().expandedTo(QSize(460, 420)));
}

TSimpleAuthConfigUserForm::~TSimpleAuthConfigUserForm() = default;

void TSimpleAuthConfigUserForm::showEvent(QShowEvent* iEvent)
{
    QDialog::showEvent(iEvent);
    if (fUser->ID == 0)
        edName->setFocus();
}

void TSimpleAuthConfigUserForm::GenerateRandom()
{
    const QString password = TSimpleAuthAdministration::RandomPassword();
    edPassword1->setText(password);
    edPassword2->setText(password);
    edPassword1->setEchoMode(QLineEdit::Normal);
    fShowsGenerated = true;
}

void TSimpleAuthConfigUserForm::UpdateActions()
{
    btnAddToken->setEnabled(fUser->HadScope);
    btnDeleteTokens->setEnabled(!lvTokens->selectedItems().isEmpty());
}

void TSimpleAuthConfigUserForm::LoadTokens()
{
    std::vector<TAuthTokenInfo> tokens;
    RunRequestOffGuiThread(kThread, [&] { tokens = fAdmin.Tokens(fUser->ID); });
    lvTokens->clear();
    for (const TAuthTokenInfo& token : tokens) {
        auto* row
            = new QTreeWidgetItem(lvTokens, { TimeText(token.Created), TimeText(token.Expires) });
        row->setData(0, Qt::UserRole, token.ID);
    }
    UpdateActions();
}

void TSimpleAuthConfigUserForm::AddToken()
{
    QString token;
    try {
        RunRequestOffGuiThread(kThread, [&] { token = fAdmin.AddToken(fUser->ID); });
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    LoadTokens();
    ShowNewToken(this, token);
}

void TSimpleAuthConfigUserForm::DeleteTokens()
{
    const QList<QTreeWidgetItem*> selected = lvTokens->selectedItems();
    if (selected.isEmpty()
        || !AskConfirmation(this,
            _("Delete selected tokens? This will lock out all clients using any of these tokens."),
            false))
        return;
    std::vector<int> ids;
    for (QTreeWidgetItem* row : selected)
        ids.push_back(row->data(0, Qt::UserRole).toInt());
    try {
        RunRequestOffGuiThread(kThread, [&] { fAdmin.DeleteTokens(ids); });
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    LoadTokens();
}

void TSimpleAuthConfigUserForm::accept()
{
    fUser->Name = edName->text();
    fUser->Description = edDescription->text();
    fUser->Password = edPassword1->text();
    fUser->Repeated = edPassword2->text();
    fUser->HasScope = cbHasScope->isChecked();
    const QString refusal = fAdmin.CheckUser(*fUser);
    if (!refusal.isEmpty()) {
        ShowErrorBox(this, refusal);
        return;
    }
    if (TSimpleAuthAdministration::RevokesScope(fUser->ID, fUser->HadScope, fUser->HasScope)
        && !AskConfirmation(this,
            _("Are you sure that you want to revoke the permission to use this service?") + u' '
                + _("This will delete all active tokens and require the user to re-login later."),
            false))
        return;
    try {
        RunRequestOffGuiThread(kThread, [&] { fUser->ID = fAdmin.SaveUser(*fUser); });
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    QDialog::accept();
}

QGroupBox* CreateAuthPermissionsGroup(QWidget* iOwner, const QString& iCaption, bool iChecked,
    const TEditPermissionsHandler& iEditor, Ref<ISimpleAuthPermissions>& ioPermissions,
    QCheckBox*& oHasScope, QPushButton*& oEditPermissions)
{
    auto* hasScope = new QCheckBox(iCaption);
    hasScope->setObjectName(QStringLiteral("cbHasScope"));
    hasScope->setChecked(iChecked);
    auto* edit = new QPushButton(_("Edit Permissions..."));
    edit->setObjectName(QStringLiteral("btnEditPermissions"));
    auto* group = new QGroupBox(_("Permissions"));
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(hasScope, 1);
    layout->addWidget(edit);
    const auto update = [hasScope, edit, on = iEditor != nullptr] {
        edit->setEnabled(hasScope->isChecked() && on);
    };
    QObject::connect(hasScope, &QCheckBox::toggled, edit, update);
    QObject::connect(edit, &QPushButton::clicked, iOwner, [iOwner, iEditor, &ioPermissions] {
        if (!iEditor)
            return;
        try {
            iEditor(iOwner, ioPermissions);
        } catch (const std::exception& e) {
            ShowErrorBox(iOwner, QString::fromUtf8(e.what()));
        }
    });
    update();
    oHasScope = hasScope;
    oEditPermissions = edit;
    return group;
}

void ShowNewToken(QWidget* iOwner, const QString& iToken)
{
    QDialog box(iOwner);
    box.setObjectName(QStringLiteral("NewTokenForm"));
    box.setWindowTitle(_("New Token"));
    auto* text = new QLabel(_("Copy the new token now: it is not kept and cannot be shown again."));
    text->setWordWrap(true);
    auto* edit = new QLineEdit(iToken);
    edit->setObjectName(QStringLiteral("edToken"));
    edit->setReadOnly(true);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(iToken) + 24);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* copy = buttons->addButton(_("Copy"), QDialogButtonBox::ActionRole);
    QObject::connect(copy, &QPushButton::clicked, &box,
        [iToken] { QApplication::clipboard()->setText(iToken); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    edit->selectAll();
    box.exec();
}
