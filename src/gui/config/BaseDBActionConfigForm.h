#pragma once

// TBaseDBActionConfigForm: the database settings of the actions that work on a music
// database of this system: only such connections are offered. Main thread only.

#include "gui/config/DatabaseActionConfigForm.h"

class TBaseDBActionConfigForm : public TDatabaseActionConfigForm {
    Q_OBJECT
public:
    // Supports IDBAction.
    static const TConfigFormClass& Class();

    TBaseDBActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

protected:
    bool AcceptsDatabase(const Ref<IDatabase>& iDatabase) override;
};
