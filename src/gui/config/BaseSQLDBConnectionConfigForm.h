#pragma once

// TBaseSQLDBConnectionConfigForm: the form of every connection that reaches the music
// database over SQL, and the one place where a music database is set up, checked and
// upgraded. Beside the pages of a database connection it has "Upgrade" (the schema
// version this program needs and the one found, "Check now", "Upgrade", "Check Indices")
// and "Maintenance" (delete old playlists, clean up the playback history, delete the
// items' icons, change the built-in administrator's password), and the extra options of
// the connection string on "Advanced".
//
// Every action opens a connection of its own from the values as typed (not as saved) and
// runs off the main thread behind a progress window; failures are shown as error boxes.
// Set-up asks for the administrator's password (none: a random one, shown once); only its
// salted digest is stored. Main thread only.

#include "gui/config/BaseDBConfigForm.h"

#include "db/intf/DBConnectionToolsIntf.h"

#include "platform/sql/SQLIntf.h"

class QLabel;

class TBaseSQLDBConnectionConfigForm : public TBaseDBConfigForm {
    Q_OBJECT
public:
    // Supports ISQLDBConnection through its descendants.
    static const TConfigFormClass& Class();

    TBaseSQLDBConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TBaseSQLDBConnectionConfigForm() override;

    // The buttons' work. SetupDatabase asks for the administrator password; with
    // iAdminPassword given it does not ask. True when it was set up.
    bool SetupDatabase(const QString& iAdminPassword = {});
    void CheckSchema();
    void UpgradeSchema();
    void CheckIndicesNow();
    void DeleteOldPlaylists();
    void DeleteOldHistory();
    void DeleteIcons();
    void ChangeAdminPassword();

    QLabel* lblUpgradeRequired;
    QLabel* lblUpgradeCurrent;
    QPushButton* btnUpgradeCheck;
    QPushButton* btnUpgradeUpgrade;
    QPushButton* btnCheckIndices;
    QSpinBox* udPlaylistsMaxAge;
    QSpinBox* udHistoryMaxAge;
    QPushButton* btnDeleteOldPlaylists;
    QPushButton* btnDeleteOldHistory;
    QPushButton* btnDeleteIcons;
    QPushButton* btnChangeAdminPassword;
    QLineEdit* edExtraConnectionOptions;

protected:
    virtual TDBSQLServerType GetServerType() = 0;
    // The connection string of the values as typed; raises when they name no database.
    virtual QString GetConnectionString() = 0;
    // A new connection of that string.
    virtual SQLConnectionPtr GetSQLConnection();
    // Before an upgrade (after the question): the local form's backup file, which the
    // upgrade writes first; false stops it.
    virtual bool BeforeUpgrade(QString& ioBackupFile) { return true; }
    // After a successful upgrade, before its message.
    virtual void UpgradeDone(const QString& iBackupFile) { }
    // Called when set-up succeeded.
    virtual void SetupDone() { }

    Ref<IDBBackend> CreateBackend() override;
    Ref<IDBAuthClient> CreateAuthClient() override;

    // Runs iWork on a new connection off the main thread behind a progress window titled
    // iTitle; its failure raises here, a cancel raises EProgressAborted.
    void RunOnConnection(
        const QString& iTitle, const std::function<void(const SQLConnectionPtr&)>& iWork);
    // "Perform maintenance task? This may take a few minutes." then iStatement (with the
    // date parameter when iMaxAgeDays >= 0) and "Task completed.".
    void MaintenanceTask(const QString& iStatement, int iMaxAgeDays);
    // The page "Maintenance", for the descendants' groups.
    QFormLayout* MaintenancePage() const { return fMaintenance; }
    QFormLayout* UpgradePage() const { return fUpgrade; }

private:
    QFormLayout* fUpgrade = nullptr;
    QFormLayout* fMaintenance = nullptr;
};
