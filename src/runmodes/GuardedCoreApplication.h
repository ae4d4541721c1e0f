#pragma once

// The application object of the headless run modes: a QCoreApplication whose notify
// catches an exception that escapes an event handler or slot and reports it
// (runmodes/EscapedException.h) instead of ending the program.

#include <QCoreApplication>

class TGuardedCoreApplication : public QCoreApplication {
public:
    TGuardedCoreApplication(int& ioArgc, char** iArgv);
    bool notify(QObject* iReceiver, QEvent* iEvent) override;
};
