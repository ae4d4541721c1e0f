#include "gui/database/common/BaseDBAccessForm.h"

#include "db/intf/DBAccessIntf.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>

TBaseDBAccessForm::TBaseDBAccessForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
    const Ref<IInstanceData>& iInstance, const TFormClass* iClass)
    : TBaseInstanceForm(iOwner, iInstance, iClass)
    , fDBAccess(iDBAccess)
{
}

TBaseDBAccessForm::~TBaseDBAccessForm()
{
    if (fLoop)
        fLoop->exit();
}

bool TBaseDBAccessForm::ShowModal()
{
    fResult = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    fLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    fLoop = nullptr;
    return fResult;
}

void TBaseDBAccessForm::EndModal(bool iOK)
{
    fResult = iOK;
    hide();
    if (fLoop)
        fLoop->exit();
}

void TBaseDBAccessForm::keyPressEvent(QKeyEvent* iEvent)
{
    if (fLoop && iEvent->key() == Qt::Key_Escape) {
        EndModal(false);
        return;
    }
    TBaseInstanceForm::keyPressEvent(iEvent);
}

void TBaseDBAccessForm::closeEvent(QCloseEvent* iEvent)
{
    if (fLoop)
        EndModal(false);
    TBaseInstanceForm::closeEvent(iEvent);
}
