#pragma once

// TBaseDBAccessForm: the base of every window of the database program that talks to the
// database. It holds the access object it is made with (that of the signed-in user) for
// its whole life; a subclass's construction finds it set, so every request of the window
// and of the dialogs it opens works as that user. Main thread only.

#include "gui/framework/BaseInstanceForm.h"

class IDBAccess;

class TBaseDBAccessForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TBaseDBAccessForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance, const TFormClass* iClass = nullptr);
    ~TBaseDBAccessForm() override;

    const Ref<IDBAccess>& DBAccess() const { return fDBAccess; }

private:
    Ref<IDBAccess> fDBAccess;
};
