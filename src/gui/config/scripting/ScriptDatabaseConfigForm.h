#pragma once

// TScriptDatabaseConfigForm: the form of a database whose script carries out its
// operations: page "Settings" with the script file, typed or chosen. Main thread only.

#include "gui/config/BaseDatabaseConfigForm.h"

class TScriptDatabaseConfigForm : public TBaseDatabaseConfigForm {
    Q_OBJECT
public:
    // Supports IScriptDatabase.
    static const TConfigFormClass& Class();

    TScriptDatabaseConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QLineEdit* edFilename;
};
