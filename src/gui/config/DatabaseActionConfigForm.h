#pragma once

// TDatabaseActionConfigForm: the form of the actions that work on a database of the
// instance: which connection ("(First active connection)", stored as the empty ID, or a
// configured database by its unique ID) and which sub-playlist (the master playlist or one
// of 64). An ID no longer configured opens as the first active connection. Main thread
// only.

#include "gui/framework/BaseActionConfigForm.h"

class IDatabase;

class TDatabaseActionConfigForm : public TBaseActionConfigForm {
    Q_OBJECT
public:
    // Supports IDatabaseAction.
    static const TConfigFormClass& Class();

    TDatabaseActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QComboBox* cbDatabase;
    QComboBox* cbSubPlaylist;

protected:
    void DoLoad() override;
    void DoSave() override;
    // Whether the connection list offers the database; every one here.
    virtual bool AcceptsDatabase(const Ref<IDatabase>& iDatabase) { return true; }

    QWidget* tsDatabase;
};
