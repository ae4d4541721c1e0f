#include "gui/framework/ModalState.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QWidget>

TModalState::TModalState(QWidget* iWindow)
    : QObject(iWindow)
    , fWindow(iWindow)
{
    fWindow->installEventFilter(this);
}

TModalResult TModalState::Run()
{
    fResult = mrNone;
    fWindow->setWindowModality(Qt::ApplicationModal);
    fWindow->show();
    QEventLoop loop;
    fLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    fLoop = nullptr;
    fWindow->hide();
    return fResult;
}

void TModalState::SetResult(TModalResult iResult)
{
    fResult = iResult;
    if (iResult == mrNone)
        return;
    fWindow->hide();
    if (fLoop)
        fLoop->quit();
}

bool TModalState::eventFilter(QObject* iObject, QEvent* iEvent)
{
    if (iObject == fWindow && iEvent->type() == QEvent::Close && fLoop) {
        if (fResult == mrNone)
            fResult = mrCancel;
        fLoop->quit();
    }
    return QObject::eventFilter(iObject, iEvent);
}
