/*
 * Adds one page of connection fields to the database form and registers each field in fLinks under
 * the name of the property it edits. The class has no load or save code of its own; the link list
 * is all it contributes to that. Descendants pass their own class record to the constructor and
 * get the same page.
 */
#include "gui/config/BaseConfigurableSQLDatabaseConfigForm.h"

#include "app/ForeignDatabaseIntf.h"

#include "core/Translate.h"

#include "platform/sql/SQLIntf.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

const TConfigFormClass& TBaseConfigurableSQLDatabaseConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TBaseConfigurableSQLDatabaseConfigForm>(
            "TBaseConfigurableSQLDatabaseConfigForm", TBaseDatabaseConfigForm::Class(),
            { IConfigurableSQLDatabase::IID });
    return sClass;
}

TBaseConfigurableSQLDatabaseConfigForm::TBaseConfigurableSQLDatabaseConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDatabaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    // Every field gets an object name equal to its member name, so it can be found by name in the
    // widget tree.
    QFormLayout* page = AddPage(QStringLiteral("tsDatabaseConnection"), _("Database Connection"));
    QFormLayout* group = AddGroup(page, QStringLiteral("gbConnection"), _("Connection Parameters"));
    cbProtocol = new QComboBox;
    cbProtocol->setObjectName(QStringLiteral("cbProtocol"));
    // Editable, so a driver name that is not among the listed ones can still be shown and typed,
    // for example when the configuration comes from a computer with other drivers.
    cbProtocol->setEditable(true);
    QStringList drivers;
    GetSQLDriverIDs(drivers);
    cbProtocol->addItems(drivers);
    group->addRow(_("Protocol:"), cbProtocol);
    edHost = new QLineEdit;
    edHost->setObjectName(QStringLiteral("edHost"));
    group->addRow(_("Host name:"), edHost);
    edDatabase = new QLineEdit;
    edDatabase->setObjectName(QStringLiteral("edDatabase"));
    group->addRow(_("Database:"), edDatabase);
    edUser = new QLineEdit;
    edUser->setObjectName(QStringLiteral("edUser"));
    group->addRow(_("User:"), edUser);
    edPassword = new QLineEdit;
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    group->addRow(_("Password:"), edPassword);
    // The names in quotes are property names, not captions: they must match the edited object's
    // properties exactly and must not be translated. A field without a link here would appear on
    // the page with nothing in this class to fill it.
    fLinks.append({ cbProtocol, { QStringLiteral("Protocol"), {}, {} } });
    fLinks.append({ edHost, { QStringLiteral("Host"), {}, {} } });
    fLinks.append({ edDatabase, { QStringLiteral("Database"), {}, {} } });
    fLinks.append({ edUser, { QStringLiteral("User"), {}, {} } });
    fLinks.append({ edPassword, { QStringLiteral("Password"), {}, {} } });
}
