#pragma once

// TDatabaseLogInterfaceConfigForm: the SQL output's form. Tab "General": the connection
// string (with an SQLite and a PostgreSQL example) and the statement run for each event.
// The string's password is shown as asterisks; while they stand, saving keeps the stored
// password, and a password typed over them replaces it. Main thread only.

#include "gui/config/logging/BaseLogInterfaceConfigForm.h"

class QLineEdit;
class QPlainTextEdit;

class TDatabaseLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IDatabaseLogInterface.
    static const TConfigFormClass& Class();

    TDatabaseLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edURL;
    QPlainTextEdit* mmStatement;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    // The connection string as stored, and as shown.
    QString fStoredURL;
    QString fShownURL;
};
