/*
 * Wraps each event delivery in a try block; an exception is reported and the event then counts as
 * not handled.
 */
#include "runmodes/GuardedCoreApplication.h"

#include "runmodes/EscapedException.h"

TGuardedCoreApplication::TGuardedCoreApplication(int& ioArgc, char** iArgv)
    : QCoreApplication(ioArgc, iArgv)
{
}

bool TGuardedCoreApplication::notify(QObject* iReceiver, QEvent* iEvent)
{
    try {
        return QCoreApplication::notify(iReceiver, iEvent);
    } catch (...) {
        ReportEscapedException(iReceiver, iEvent);
        return false;
    }
}
