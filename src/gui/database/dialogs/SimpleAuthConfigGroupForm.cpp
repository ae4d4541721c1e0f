#include "gui/database/dialogs/SimpleAuthConfigGroupForm.h"

#include "app/SimpleAuthAdministration.h"
#include "app/SimpleAuthIntf.h"
#include "core/Translate.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSimpleAuthConfigGroupForm::TSimpleAuthConfigGroupForm(QWidget* iOwner, int iID,
    TSimpleAuthAdministration& iAdmin, TEditPermissionsHandler iOnEditPermissions)
    : QDialog(iOwner)
    , fAdmin(iAdmin)
    , fOnEditPermissions(std::move(iOnEditPermissions))
{
    setObjectName(QStringLiteral("SimpleAuthConfigGroupForm"));
    RunRequestOffGuiThread(QStringLiteral("UserAdministration"),
        [&] { fGroup = std::make_unique<TAuthGroupEdit>(fAdmin.LoadGroup(iID)); });
    setWindowTitle(iID == 0 ? _("Create Group") : _("Edit Group"));

    edName = new QLineEdit(fGroup->Name);
    edName->setObjectName(QStringLiteral("edName"));
    edDescription = new QLineEdit(fGroup->Description);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    auto* general = new QGroupBox(_("General"));
    auto* generalForm = new QFormLayout(general);
    generalForm->addRow(_("Name:"), edName);
    generalForm->addRow(_("Description:"), edDescription);

    QGroupBox* permissions = CreateAuthPermissionsGroup(this,
        _("Allow group to access this service"), iID == 0 || fGroup->HadScope,
        fOnEditPermissions, fGroup->Permissions, cbHasScope, btnEditPermissions);

    clbMembers = new QListWidget;
    clbMembers->setObjectName(QStringLiteral("clbMembers"));
    for (const TAuthMember& member : fGroup->Members) {
        auto* row = new QListWidgetItem(
            QStringLiteral("%1 (%2)").arg(member.Name, member.Description), clbMembers);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        row->setCheckState(member.Member ? Qt::Checked : Qt::Unchecked);
    }
    auto* members = new QGroupBox(_("Members"));
    auto* membersLayout = new QVBoxLayout(members);
    membersLayout->addWidget(clbMembers);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(permissions);
    layout->addWidget(members, 1);
    layout->addWidget(buttons);

    resize(sizeHint().expandedTo(QSize(420, 440)));
}

TSimpleAuthConfigGroupForm::~TSimpleAuthConfigGroupForm() = default;

void TSimpleAuthConfigGroupForm::showEvent(QShowEvent* iEvent)
{
    QDialog::showEvent(iEvent);
    if (fGroup->ID == 0)
        edName->setFocus();
}

void TSimpleAuthConfigGroupForm::accept()
{
    fGroup->Name = edName->text();
    fGroup->Description = edDescription->text();
    fGroup->HasScope = cbHasScope->isChecked();
    for (int i = 0; i < clbMembers->count(); ++i)
        fGroup->Members[std::size_t(i)].Member = clbMembers->item(i)->checkState() == Qt::Checked;
    if (TSimpleAuthAdministration::RevokesScope(fGroup->ID, fGroup->HadScope, fGroup->HasScope)
        && !AskConfirmation(this,
            _("Are you sure that you want to revoke the permission to use this service?"), false))
        return;
    try {
        RunRequestOffGuiThread(
            QStringLiteral("UserAdministration"), [&] { fGroup->ID = fAdmin.SaveGroup(*fGroup); });
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    QDialog::accept();
}
