#pragma once

// TBaseDBAccessForm: the base of every window of the database program that talks to the
// database. It holds the access object it is made with (that of the signed-in user) for
// its whole life; a subclass's construction finds it set, so every request of the window
// and of the dialogs it opens works as that user. A dialog among them runs with ShowModal
// until it ends with OK or Cancel (closing the window, or Escape, is Cancel). Main thread
// only.

#include "gui/framework/BaseInstanceForm.h"

class IDBAccess;
class QEventLoop;

class TBaseDBAccessForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TBaseDBAccessForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance, const TFormClass* iClass = nullptr);
    ~TBaseDBAccessForm() override;

    const Ref<IDBAccess>& DBAccess() const { return fDBAccess; }

    // Shows the window application-modal until EndModal: true for OK.
    bool ShowModal();
    // Ends ShowModal with OK (true) or Cancel, and hides the window.
    void EndModal(bool iOK);

protected:
    void keyPressEvent(QKeyEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;

private:
    Ref<IDBAccess> fDBAccess;
    QEventLoop* fLoop = nullptr;
    bool fResult = false;
};
