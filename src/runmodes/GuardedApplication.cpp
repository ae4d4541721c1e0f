#include "runmodes/GuardedApplication.h"

#include "runmodes/EscapedException.h"

#include "app/startup/Startup.h"
#include "core/Translate.h"

#include <QMessageBox>

TGuardedApplication::TGuardedApplication(int& ioArgc, char** iArgv)
    : QApplication(ioArgc, iArgv)
{
    // Window titles and message boxes show the product's title; its folders are named by
    // the application name that start-up sets.
    setApplicationDisplayName(QString::fromUtf8(ApplicationTitle));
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
