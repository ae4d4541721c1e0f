#pragma once

// TDBMainWindow: the database program's run mode ("db"). Run names the application
// "QuorvaneDB", switches the remote controller on when the global option
// goRemotesForTagging asks for it, signs in (gui/database/common/SelectDatabaseAndLogin.h,
// login option "Management software requires login") and keeps that one access for the
// whole run: the connection hands it out as its current access. Then the main window until
// it closes; SIGTERM, SIGINT and SIGHUP close it as its close button does. No connection or
// a cancelled sign-in ends the run with status 0 and no window. Main thread.

#include "app/startup/BaseMainWindow.h"

class TDBMainWindow : public TBaseMainWindow {
public:
    using TBaseMainWindow::TBaseMainWindow;

    int Run(const QStringList& iParameters) override;
};

// The built class of the run mode (derived from the declared one).
extern const TMainWindowClassInfo TBuiltDBMainWindowClass;
