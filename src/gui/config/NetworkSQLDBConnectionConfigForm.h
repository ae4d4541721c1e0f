#pragma once

// TNetworkSQLDBConnectionConfigForm: the form of a music database on a PostgreSQL, MS SQL
// Server or MySQL/MariaDB server: group "Server Connection" (server type, host, port,
// database, user, password) with "Test SQL Connection", and the page "Setup" whose button
// sets up an empty database. Main thread only.

#include "gui/config/BaseSQLDBConnectionConfigForm.h"

class QComboBox;

class TNetworkSQLDBConnectionConfigForm : public TBaseSQLDBConnectionConfigForm {
    Q_OBJECT
public:
    // Supports INetworkSQLDBConnection.
    static const TConfigFormClass& Class();

    TNetworkSQLDBConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    // "Test SQL Connection": the answer it shows.
    QString TestSQLConnection();

    QComboBox* cbServerType;
    QLineEdit* edHostname;
    QLineEdit* edPort;
    QLineEdit* edDatabase;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QPushButton* btnTestSQLConnection;
    QPushButton* btnSetup;

protected:
    TDBSQLServerType GetServerType() override;
    QString GetConnectionString() override;
};
