#include "gui/config/BaseSQLDBConnectionConfigForm.h"

#include "gui/config/SimpleAuthChangePasswordForm.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "db/intf/DBAuthClientIntf.h"
#include "db/intf/DatabaseIntf.h"
#include "db/intf/SQLDBConnectionIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

namespace {

QPushButton* Button(const QString& iName, const QString& iCaption)
{
    auto* button = new QPushButton(iCaption);
    button->setObjectName(iName);
    return button;
}

QLabel* Note(const QString& iText)
{
    auto* label = new QLabel(iText);
    label->setWordWrap(true);
    return label;
}

const char* const kMaintenanceQuestion = "Perform maintenance task? This may take a few minutes.";

} // namespace

const TConfigFormClass& TBaseSQLDBConnectionConfigForm::Class()
{
    // Abstract: its descendants are the forms of the two kinds of SQL connections.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseSQLDBConnectionConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseDBConfigForm::Class().Form;
        c.Parent = &TBaseDBConfigForm::Class();
        c.SupportsObject = { ISQLDBConnection::IID };
        return c;
    }();
    return sClass;
}

TBaseSQLDBConnectionConfigForm::TBaseSQLDBConnectionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    // Upgrade.
    fUpgrade = AddPage(QStringLiteral("tsUpgrade"), _("Upgrade"));
    QFormLayout* schema = AddGroup(fUpgrade, QStringLiteral("gbSchema"), _("Database Schema"));
    lblUpgradeRequired = new QLabel(QString::number(DBConnectionTools().RequiredSchemaVersion()));
    lblUpgradeRequired->setObjectName(QStringLiteral("lblUpgradeRequired"));
    schema->addRow(_("Required version:"), lblUpgradeRequired);
    lblUpgradeCurrent = new QLabel(QStringLiteral("?"));
    lblUpgradeCurrent->setObjectName(QStringLiteral("lblUpgradeCurrent"));
    schema->addRow(_("Current version:"), lblUpgradeCurrent);
    btnUpgradeCheck = Button(QStringLiteral("btnUpgradeCheck"), _("Check now"));
    btnUpgradeUpgrade = Button(QStringLiteral("btnUpgradeUpgrade"), _("Upgrade"));
    btnUpgradeUpgrade->setEnabled(false);
    schema->addRow(btnUpgradeCheck);
    schema->addRow(btnUpgradeUpgrade);
    QFormLayout* indices = AddGroup(fUpgrade, QStringLiteral("gbIndices"), _("Check Indices"));
    indices->addRow(Note(_("Ensure that all SQL indices are up to date for maximum performance.")));
    btnCheckIndices = Button(QStringLiteral("btnCheckIndices"), _("Perform now"));
    indices->addRow(btnCheckIndices);
    connect(btnUpgradeCheck, &QPushButton::clicked, this,
        [this] { Guarded([this] { CheckSchema(); }); });
    connect(btnUpgradeUpgrade, &QPushButton::clicked, this,
        [this] { Guarded([this] { UpgradeSchema(); }); });
    connect(btnCheckIndices, &QPushButton::clicked, this,
        [this] { Guarded([this] { CheckIndicesNow(); }); });

    // Maintenance.
    fMaintenance = AddPage(QStringLiteral("tsMaintenance"), _("Maintenance"));
    QFormLayout* playlists
        = AddGroup(fMaintenance, QStringLiteral("gbOldPlaylists"), _("Delete old playlists"));
    udPlaylistsMaxAge = new QSpinBox;
    udPlaylistsMaxAge->setObjectName(QStringLiteral("udPlaylistsMaxAge"));
    udPlaylistsMaxAge->setRange(0, 3600);
    udPlaylistsMaxAge->setValue(180);
    btnDeleteOldPlaylists = Button(QStringLiteral("btnDeleteOldPlaylists"), _("Perform now"));
    playlists->addRow(_("Maximum age (days):"), udPlaylistsMaxAge);
    playlists->addRow(btnDeleteOldPlaylists);
    QFormLayout* history
        = AddGroup(fMaintenance, QStringLiteral("gbOldHistory"), _("Clean up playback history"));
    udHistoryMaxAge = new QSpinBox;
    udHistoryMaxAge->setObjectName(QStringLiteral("udHistoryMaxAge"));
    udHistoryMaxAge->setRange(0, 36000);
    udHistoryMaxAge->setValue(180);
    btnDeleteOldHistory = Button(QStringLiteral("btnDeleteOldHistory"), _("Perform now"));
    history->addRow(_("Maximum age (days):"), udHistoryMaxAge);
    history->addRow(btnDeleteOldHistory);
    QFormLayout* icons
        = AddGroup(fMaintenance, QStringLiteral("gbIcons"), _("Delete playlist item icons"));
    btnDeleteIcons = Button(QStringLiteral("btnDeleteIcons"), _("Perform now"));
    icons->addRow(btnDeleteIcons);
    QFormLayout* admin = AddGroup(
        fMaintenance, QStringLiteral("gbAdminPassword"), _("Change Administrator Password"));
    admin->addRow(Note(_("Change the password for the built-in \"admin\" user.")));
    btnChangeAdminPassword = Button(QStringLiteral("btnChangeAdminPassword"), _("Perform Now"));
    admin->addRow(btnChangeAdminPassword);
    fMaintenance->addRow(Note(_("We strongly recommend that you make a backup of your database "
                                "before peforming any of the above tasks.")));
    connect(btnDeleteOldPlaylists, &QPushButton::clicked, this,
        [this] { Guarded([this] { DeleteOldPlaylists(); }); });
    connect(btnDeleteOldHistory, &QPushButton::clicked, this,
        [this] { Guarded([this] { DeleteOldHistory(); }); });
    connect(btnDeleteIcons, &QPushButton::clicked, this,
        [this] { Guarded([this] { DeleteIcons(); }); });
    connect(btnChangeAdminPassword, &QPushButton::clicked, this, [this] { ChangeAdminPassword(); });

    // The connection string's extra options, on "Advanced".
    if (auto* advanced = pcMain->findChild<QWidget*>(QStringLiteral("tsAdvanced")))
        if (auto* layout = qobject_cast<QFormLayout*>(advanced->layout())) {
            QFormLayout* extra = AddGroup(
                layout, QStringLiteral("gbExtraOptions"), _("Extra SQL Connection Options"));
            edExtraConnectionOptions = new QLineEdit;
            edExtraConnectionOptions->setObjectName(QStringLiteral("edExtraConnectionOptions"));
            extra->addRow(edExtraConnectionOptions);
        }
    fLinks.append(
        { edExtraConnectionOptions, { QStringLiteral("ExtraConnectionOptions"), {}, {} } });
}

TBaseSQLDBConnectionConfigForm::~TBaseSQLDBConnectionConfigForm() = default;

SQLConnectionPtr TBaseSQLDBConnectionConfigForm::GetSQLConnection()
{
    return CreateSQLConnection(GetConnectionString());
}

Ref<IDBBackend> TBaseSQLDBConnectionConfigForm::CreateBackend()
{
    return DBConnectionTools().CreateSQLBackend(
        Instance(), GetServerType(), GetSQLConnection(), GetAuthData());
}

Ref<IDBAuthClient> TBaseSQLDBConnectionConfigForm::CreateAuthClient()
{
    return DBConnectionTools().CreateSQLAuthClient(Instance(), GetConnectionString());
}

void TBaseSQLDBConnectionConfigForm::RunOnConnection(
    const QString& iTitle, const std::function<void(const SQLConnectionPtr&)>& iWork)
{
    // The string from the controls on the main thread; the connection and the work off it.
    const QString connection = GetConnectionString();
    const TDBSQLServerType type = GetServerType();
    TProgressFormIndicator progress(Instance(), iTitle, false, acAlways, this);
    if (!progress.Run([&](const Ref<IProgressIndicator>&) {
            SQLConnectionPtr c = CreateSQLConnection(connection);
            if (type == stSQLite)
                c->PrepareStatement(QStringLiteral("PRAGMA foreign_keys=OFF"))
                    ->ExecuteUpdatePrepared();
            iWork(c);
        }))
        throw EProgressAborted();
}

bool TBaseSQLDBConnectionConfigForm::SetupDatabase(const QString& iAdminPassword)
{
    QString password = iAdminPassword;
    if (password.isEmpty()) {
        TSimpleAuthChangePasswordForm ask(this, false);
        ask.setWindowTitle(_("Administrator Password"));
        ask.edNewPassword->setPlaceholderText(_("(empty: a random password)"));
        if (ask.exec() != QDialog::Accepted)
            return false;
        password = ask.NewPassword();
    }
    const bool generated = password.isEmpty();
    QString set;
    QString databaseID;
    const TDBSQLServerType type = GetServerType();
    const bool done = Guarded([&] {
        IDBConnectionTools& tools = DBConnectionTools();
        RunOnConnection(_("Setup"), [&](const SQLConnectionPtr& iConnection) {
            set = tools.SetupDatabase(iConnection, type, password);
            SQLResultSetPtr r = iConnection
                                    ->PrepareStatement(QStringLiteral(
                                        "SELECT value FROM config WHERE name='dbid'"))
                                    ->ExecuteQueryPrepared();
            if (r->First())
                databaseID = r->GetString(1);
        });
    });
    if (!done)
        return false;
    edDatabaseID->setText(databaseID);
    SetupDone();
    ShowInformation(generated ? _("Setup completed successfully.") + u'\n'
                + _("The password of the administrator \"admin\" is: %1\nNote it now: it is "
                    "kept nowhere in the clear.")
                      .arg(set)
                              : _("Setup completed successfully."));
    return true;
}

void TBaseSQLDBConnectionConfigForm::CheckSchema()
{
    lblUpgradeCurrent->setText(QStringLiteral("?"));
    btnUpgradeUpgrade->setEnabled(false);
    int version = 0;
    IDBConnectionTools& tools = DBConnectionTools();
    RunOnConnection(_("Check now"),
        [&](const SQLConnectionPtr& iConnection) { version = tools.SchemaVersion(iConnection); });
    lblUpgradeCurrent->setText(QString::number(version));
    const int required = tools.RequiredSchemaVersion();
    if (version == required) {
        ShowInformation(_("Your database schema is up to date."));
    } else if (version < required) {
        btnUpgradeUpgrade->setEnabled(true);
        ShowInformation(_("Your database schema needs to be upgraded."));
    } else {
        ShowInformation(_("This software version is too old for database schema. Please "
                          "upgrade the %1 software.")
                            .arg(QStringLiteral("K&V STROVEL")));
    }
}

void TBaseSQLDBConnectionConfigForm::UpgradeSchema()
{
    if (!AskConfirmation(this,
            _("The schema upgrade cannot be undone, and the database will stop "
              "working with older program version once it has been upgraded. Please "
              "make sure that you have a backup. Continue with the upgrade?"),
            false))
        return;
    IDBConnectionTools& tools = DBConnectionTools();
    QString backupFile;
    if (!BeforeUpgrade(backupFile))
        return;
    lblUpgradeCurrent->setText(QStringLiteral("?"));
    btnUpgradeUpgrade->setEnabled(false);
    const TDBSQLServerType type = GetServerType();
    const Ref<IInstanceData> instance = Instance();
    int reached = 0;
    try {
        RunOnConnection(_("Upgrade"), [&](const SQLConnectionPtr& iConnection) {
            tools.UpgradeDatabase(instance, iConnection, type, backupFile);
            reached = tools.SchemaVersion(iConnection);
        });
    } catch (...) {
        // The versions done stay done: show where the database is now.
        try {
            RunOnConnection(_("Check now"), [&](const SQLConnectionPtr& iConnection) {
                reached = tools.SchemaVersion(iConnection);
            });
            lblUpgradeCurrent->setText(QString::number(reached));
        } catch (...) {
        }
        throw;
    }
    lblUpgradeCurrent->setText(QString::number(reached));
    UpgradeDone(backupFile);
    ShowInformation(_("Upgrade completed successfully."));
}

void TBaseSQLDBConnectionConfigForm::CheckIndicesNow()
{
    if (!AskConfirmation(this, _(kMaintenanceQuestion), true))
        return;
    const TDBSQLServerType type = GetServerType();
    IDBConnectionTools& tools = DBConnectionTools();
    RunOnConnection(_("Check Indices"),
        [&](const SQLConnectionPtr& iConnection) { tools.CheckIndices(iConnection, type); });
    ShowInformation(_("Task completed."));
}

void TBaseSQLDBConnectionConfigForm::MaintenanceTask(const QString& iStatement, int iMaxAgeDays)
{
    if (!AskConfirmation(this, _(kMaintenanceQuestion), true))
        return;
    // Today at midnight, that many days back.
    const TDateTime date = std::floor(Now()) - iMaxAgeDays;
    RunOnConnection(_("Maintenance"), [&](const SQLConnectionPtr& iConnection) {
        SQLStatementPtr s = iConnection->PrepareStatement(iStatement);
        if (iMaxAgeDays >= 0)
            s->SetDateByName(QStringLiteral("date"), date);
        s->ExecuteUpdatePrepared();
    });
    ShowInformation(_("Task completed."));
}

void TBaseSQLDBConnectionConfigForm::DeleteOldPlaylists()
{
    MaintenanceTask(
        QStringLiteral("DELETE FROM playlist WHERE slot<:date"), udPlaylistsMaxAge->value());
}

void TBaseSQLDBConnectionConfigForm::DeleteOldHistory()
{
    MaintenanceTask(
        QStringLiteral("DELETE FROM playlistlog WHERE starttime<:date"), udHistoryMaxAge->value());
}

void TBaseSQLDBConnectionConfigForm::DeleteIcons()
{
    MaintenanceTask(QStringLiteral("DELETE FROM item_icons"), -1);
}

void TBaseSQLDBConnectionConfigForm::ChangeAdminPassword()
{
    TSimpleAuthChangePasswordForm dialog(this, true);
    const Ref<IInstanceData> instance = Instance();
    while (dialog.exec() == QDialog::Accepted) {
        const QString oldPassword = dialog.OldPassword();
        const QString newPassword = dialog.NewPassword();
        if (Guarded([&] {
                IDBConnectionTools& tools = DBConnectionTools();
                RunOnConnection(_("Change Password"), [&](const SQLConnectionPtr& iConnection) {
                    tools.ChangeAdminPassword(instance, iConnection, oldPassword, newPassword);
                });
            })) {
            ShowInformation(_("Password changed successfully."));
            return;
        }
    }
}
