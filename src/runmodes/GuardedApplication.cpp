#include "runmodes/GuardedApplication.h"

#include "runmodes/EscapedException.h"

#include "core/Translate.h"

#include <QMessageBox>

TGuardedApplication::TGuardedApplication(int& ioArgc, char** iArgv)
    : QApplication(ioArgc, iArgv)
{
    SetEscapedExceptionDisplay([](const QString& iText) {
        QMessageBox::critical(QApplication::activeWindow(), _("Error"), iText);
    });
}

bool TGuardedApplication::notify(QObject* iReceiver, QEvent* iEvent)
{
    try {
        return QApplication::notify(iReceiver, iEvent);
    } catch (...) {
        ReportEscapedException(iReceiver, iEvent);
        return false;
    }
}
