#pragma once

// TDatabaseLogInterfaceConfigForm: the SQL output's form. Tab "General": the connection
// string (with an SQLite and a PostgreSQL example; a password in it is shown as typed, as
// the string is one text) and the statement run for each event. Main thread only.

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
};
