#pragma once

// TDBServerUserConfigForm ("Configure Database User"): an account of the database
// server's own configuration: page "General" with the user name, a new password (empty
// keeps the stored one; "Generate random" fills in a random eight-digit number) and the
// description; page "Permissions" with the form of the account's permission set,
// embedded. Main thread only.

#include "gui/framework/BaseConfigForm.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

class TDBServerUserConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IDBServerUser.
    static const TConfigFormClass& Class();

    TDBServerUserConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QTabWidget* pcMain;
    QLineEdit* edLogin;
    QLineEdit* edPassword;
    QPushButton* btnGenerate;
    QLineEdit* edDescription;
    // The permission set's own form; null when none is registered.
    TBaseConfigForm* fPermissionsForm = nullptr;

protected:
    void DoLoad() override;
    void DoSave() override;
};
