#include "gui/config/NetworkSQLDBConnectionConfigForm.h"

#include "gui/framework/MessageDialogs.h"

#include "db/intf/SQLDBConnectionIntf.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const TConfigFormClass& TNetworkSQLDBConnectionConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TNetworkSQLDBConnectionConfigForm>("TNetworkSQLDBConnectionConfigForm",
            TBaseSQLDBConnectionConfigForm::Class(), { INetworkSQLDBConnection::IID });
    return sClass;
}

TNetworkSQLDBConnectionConfigForm::TNetworkSQLDBConnectionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseSQLDBConnectionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* server = AddConnectionGroup(QStringLiteral("gbServer"), _("Server Connection"));
    cbServerType = new QComboBox;
    cbServerType->setObjectName(QStringLiteral("cbServerType"));
    // In the order of the server types, which the index stands for; SQLite is no server.
    cbServerType->addItems(SQLServerTypeCaptions().mid(0, stSQLite));
    server->addRow(_("Server type:"), cbServerType);
    const auto edit = [](const QString& iName) {
        auto* e = new QLineEdit;
        e->setObjectName(iName);
        return e;
    };
    edHostname = edit(QStringLiteral("edHostname"));
    server->addRow(_("Host:"), edHostname);
    edPort = edit(QStringLiteral("edPort"));
    edPort->setPlaceholderText(_("leave empty to use default"));
    server->addRow(_("Port:"), edPort);
    edDatabase = edit(QStringLiteral("edDatabase"));
    server->addRow(_("Database:"), edDatabase);
    edUser = edit(QStringLiteral("edUser"));
    server->addRow(_("User:"), edUser);
    edPassword = edit(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setContextMenuPolicy(Qt::NoContextMenu);
    server->addRow(_("Password:"), edPassword);
    btnTestSQLConnection = new QPushButton(_("Test SQL Connection"));
    btnTestSQLConnection->setObjectName(QStringLiteral("btnTestSQLConnection"));
    server->addRow(btnTestSQLConnection);
    connect(btnTestSQLConnection, &QPushButton::clicked, this, [this] {
        QString answer;
        if (Guarded([&] { answer = TestSQLConnection(); }))
            ShowInformation(answer);
    });

    QFormLayout* setup = AddPage(QStringLiteral("tsSetup"), _("Setup"));
    QFormLayout* initial = AddGroup(setup, QStringLiteral("gbInitialSetup"), _("Initial Setup"));
    auto* note = new QLabel(_("Before you can use the database, it must be populated with the "
                              "required table structures. Press the button below to do this now."));
    note->setWordWrap(true);
    initial->addRow(note);
    btnSetup = new QPushButton(_("Perform Initial Setup"));
    btnSetup->setObjectName(QStringLiteral("btnSetup"));
    initial->addRow(btnSetup);
    connect(btnSetup, &QPushButton::clicked, this, [this] { SetupDatabase(); });

    fLinks.append({ edHostname, { QStringLiteral("Host"), {}, {} } });
    fLinks.append({ edPort, { QStringLiteral("Port"), {}, {} } });
    fLinks.append({ edDatabase, { QStringLiteral("Database"), {}, {} } });
    fLinks.append({ edUser, { QStringLiteral("User"), {}, {} } });
    fLinks.append({ edPassword, { QStringLiteral("Password"), {}, {} } });
    fLinks.append({ cbServerType, { QStringLiteral("ServerType"), {}, {} } });
}

TDBSQLServerType TNetworkSQLDBConnectionConfigForm::GetServerType()
{
    return static_cast<TDBSQLServerType>(std::max(0, cbServerType->currentIndex()));
}

QString TNetworkSQLDBConnectionConfigForm::GetConnectionString()
{
    return DBConnectionTools().NetworkConnectionString(GetServerType(), edHostname->text(),
        edPort->text(), edDatabase->text(), edUser->text(), edPassword->text(),
        edExtraConnectionOptions->text());
}

QString TNetworkSQLDBConnectionConfigForm::TestSQLConnection()
{
    int version = -1;
    QString failure;
    IDBConnectionTools& tools = DBConnectionTools();
    RunOnConnection(_("Test SQL Connection"), [&](const SQLConnectionPtr& iConnection) {
        try {
            version = tools.SchemaVersion(iConnection);
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    });
    if (!failure.isEmpty())
        return _("SQL connection is working, but config table not found or inaccessible. If you "
                 "are creating a new database, please setup tables on the Setup tab. Error "
                 "message: %1")
            .arg(failure);
    if (version == tools.RequiredSchemaVersion())
        return _("SQL connection OK.");
    return _("SQL connection is working, but the schema version does not match. Please follow "
             "the instructions on the Upgrade tab.");
}
