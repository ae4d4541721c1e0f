#include "gui/config/logging/DatabaseLogInterfaceConfigForm.h"

#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

const TConfigFormClass& TDatabaseLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TDatabaseLogInterfaceConfigForm>("TDatabaseLogInterfaceConfigForm",
            TBaseLogInterfaceConfigForm::Class(), { IDatabaseLogInterface::IID });
    return sClass;
}

TDatabaseLogInterfaceConfigForm::TDatabaseLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    QWidget* tab = AddSettingsTab(_("General"), "tsGeneral");
    QFormLayout* connection = AddGroup(tab, _("Database Connection String"), "gbConnection");
    connection->addRow(new QLabel(_("Examples:"), tab));
    for (const char* example : { "DriverID=SQLite;Database=/var/lib/quorvane/logging.db",
             "DriverID=PG;Server=127.0.0.1;Database=logging;User_Name=quorvane;Password=..." }) {
        auto* label = new QLabel(QString::fromLatin1(example), tab);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        connection->addRow(label);
    }
    edURL = new QLineEdit(tab);
    edURL->setObjectName(QStringLiteral("edURL"));
    Bind(edURL, QStringLiteral("URL"));
    connection->addRow(edURL);
    QFormLayout* statement = AddGroup(tab, _("SQL Statement"), "gbStatement");
    mmStatement = new QPlainTextEdit(tab);
    mmStatement->setObjectName(QStringLiteral("mmStatement"));
    Bind(mmStatement, QStringLiteral("Statement"));
    statement->addRow(mmStatement);
}
