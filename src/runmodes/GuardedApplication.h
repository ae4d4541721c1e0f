#pragma once

// The application object of the windowed run modes: a QApplication whose notify catches
// an exception that escapes an event handler or slot, logs it and shows it in a message
// box (runmodes/EscapedException.h), and the event loop goes on.

#include <QApplication>

class TGuardedApplication : public QApplication {
public:
    // Shows escaped exceptions in a message box from now on.
    TGuardedApplication(int& ioArgc, char** iArgv);
    bool notify(QObject* iReceiver, QEvent* iEvent) override;
};
