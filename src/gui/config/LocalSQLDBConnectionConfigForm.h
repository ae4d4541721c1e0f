#pragma once

// TLocalSQLDBConnectionConfigForm: the form of a music database in a local SQLite file:
// group "Database File" (the file, "Open existing database...", "Create new
// database..."), the synchronous mode on "Advanced", a backup copy of the file offered
// before an upgrade, and VACUUM on "Maintenance". OK is enabled once the form has a file.
// The form's own work always runs in synchronous mode "FULL". Main thread only.

#include "gui/config/BaseSQLDBConnectionConfigForm.h"

class QComboBox;

class TLocalSQLDBConnectionConfigForm : public TBaseSQLDBConnectionConfigForm {
    Q_OBJECT
public:
    // Supports ILocalSQLDBConnection.
    static const TConfigFormClass& Class();

    TLocalSQLDBConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    // The buttons' work on a file already chosen (the dialogs come before).
    bool CreateDatabaseFile(const QString& iFilename, const QString& iAdminPassword = {});
    bool OpenDatabaseFile(const QString& iFilename);
    void Vacuum();
    bool OkEnabled() const;

    QLineEdit* edFilename;
    QPushButton* btnSelectFilename;
    QPushButton* btnNew;
    QComboBox* cbSynchronousMode;
    QPushButton* btnVacuum;
    QPushButton* btnConvertToUnicode;

protected:
    TDBSQLServerType GetServerType() override { return stSQLite; }
    QString GetConnectionString() override;
    bool BeforeUpgrade(QString& ioBackupFile) override;
    void UpgradeDone(const QString& iBackupFile) override;
    void SetupDone() override;
    void DoLoad() override;
    void DoSave() override;

private:
    void WarnIfOldFileFormat();
    void WarnIfNetworkShare();
};
