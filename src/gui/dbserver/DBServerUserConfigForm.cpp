/*
 * Lets a maintainer of the server's accounts edit one user through a form. The constructor lays
 * out both pages and embeds the permission set's own form, found through its adapter. DoLoad and
 * DoSave run the base class's step first and then copy the plain fields between the widgets and
 * the edited object, which they query for IDBServerUser each time. An object without that
 * interface leaves the fields and the object untouched.
 */
#include "gui/dbserver/DBServerUserConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/GUITools.h"

#include "db/intf/DatabaseIntf.h"
#include "db/server/intf/DBServerUserIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TDBServerUserConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TDBServerUserConfigForm>(
        "TDBServerUserConfigForm", TBaseConfigForm::Class(), { IDBServerUser::IID });
    return sClass;
}

TDBServerUserConfigForm::TDBServerUserConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    setWindowTitle(_("Configure Database User"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* general = new QWidget(pcMain);
    auto* form = new QFormLayout(general);
    edLogin = new QLineEdit;
    edLogin->setObjectName(QStringLiteral("edLogin"));
    form->addRow(_("Username:"), edLogin);
    edPassword = new QLineEdit;
    edPassword->setObjectName(QStringLiteral("edPassword"));
    btnGenerate = new QPushButton(_("Generate random"));
    btnGenerate->setObjectName(QStringLiteral("btnGenerate"));
    form->addRow(_("New Password:"), FieldWithButton(edPassword, btnGenerate));
    edDescription = new QLineEdit;
    edDescription->setObjectName(QStringLiteral("edDescription"));
    form->addRow(_("Description"), edDescription);
    pcMain->addTab(general, _("General"));
    connect(btnGenerate, &QPushButton::clicked, this, [this] {
        // The upper bound is exclusive, so the number lies between 10000000 and 99999999: eight
        // digits with no leading zero.
        edPassword->setText(
            QString::number(QRandomGenerator::system()->bounded(10000000, 100000000)));
    });

    auto* permissions = new QWidget(pcMain);
    auto* permissionsLayout = new QVBoxLayout(permissions);
    const Ref<IDBServerUser> user = Supports<IDBServerUser>(iObject);
    // The set is null when the object is no user. The page is added in either case and stays empty
    // when no adapter is found.
    const Ref<IInterface> set = user ? Ref<IInterface>(user->GetPermissions()) : Ref<IInterface>();
    if (const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(iInstance, set)) {
        fPermissionsForm = adapter->CreateEmbeddedConfigForm(permissions, iInstance, iContext, set);
        permissionsLayout->addWidget(fPermissionsForm);
    }
    pcMain->addTab(permissions, _("Permissions"));
    resize(460, 600);
}

void TDBServerUserConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    if (const Ref<IDBServerUser> user = Supports<IDBServerUser>(EditedObject())) {
        edLogin->setText(user->GetLogin());
        edDescription->setText(user->GetDescription());
        // The stored password is not shown. The field starts empty, which is also what DoSave
        // takes as "unchanged", so saving an untouched form keeps the password.
        edPassword->clear();
    }
}

void TDBServerUserConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<IDBServerUser> user = Supports<IDBServerUser>(EditedObject());
    if (!user)
        return;
    // The embedded form writes the permission set itself and has to be told to, as its fields are
    // not known here.
    if (fPermissionsForm)
        fPermissionsForm->Save();
    user->SetLogin(edLogin->text());
    user->SetDescription(edDescription->text());
    if (!edPassword->text().isEmpty())
        user->SetPassword(edPassword->text());
}
