#pragma once

// TConfigMainWindow: the main-window class of the configuration program. It makes the
// configuration window the application's main window, shows it and runs the event loop
// until it closes (by Save, by Cancel, by a refused password or by its close box); the
// program then ends with status 0. SIGTERM, SIGINT and SIGHUP close it as its close box
// does, so nothing is written. Main thread.

#include "app/startup/BaseMainWindow.h"

class TConfigMainWindow : public TBaseMainWindow {
public:
    using TBaseMainWindow::TBaseMainWindow;

    int Run(const QStringList& iParameters) override;
};

// The built class of the run mode (derived from the declared one).
extern const TMainWindowClassInfo TBuiltConfigMainWindowClass;
