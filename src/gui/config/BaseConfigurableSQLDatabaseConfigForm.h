#pragma once

// TBaseConfigurableSQLDatabaseConfigForm: the form of the SQL library browsers whose
// connection is configured: page "Database Connection" with the driver (the drivers this
// installation can open), host, database, user and the password (masked). Main thread only.

#include "gui/config/BaseDatabaseConfigForm.h"

class QComboBox;

class TBaseConfigurableSQLDatabaseConfigForm : public TBaseDatabaseConfigForm {
    Q_OBJECT
public:
    // Supports IConfigurableSQLDatabase.
    static const TConfigFormClass& Class();

    TBaseConfigurableSQLDatabaseConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QComboBox* cbProtocol;
    QLineEdit* edHost;
    QLineEdit* edDatabase;
    QLineEdit* edUser;
    QLineEdit* edPassword;
};
