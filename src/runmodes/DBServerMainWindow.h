#pragma once

// TDBServerMainWindow: the database server run mode ("dbserver"), headless, or with its
// window (gui/dbserver) where a display is. Run picks one SQL music database of the
// instance's database list (the one whose caption, database ID or unique ID the first
// parameter names, else the first), signs in to it with its configured credentials, and
// serves it with a database server slot (db/server) whose settings are the section
// "Database <unique ID>" of the configuration category "dbserver". The slot's start-up
// lines and errors are written to standard output. One server runs per root folder and
// database: a second start for both ends at once. SIGTERM, SIGINT and SIGHUP stop the
// server, as closing the window does, and the slot's settings are written back.
// Main thread.

#include "app/startup/BaseMainWindow.h"

#include <QString>

class TDBServerMainWindow : public TBaseMainWindow {
public:
    using TBaseMainWindow::TBaseMainWindow;

    int Run(const QStringList& iParameters) override;
};

// "DBServer <md5>": the MD5 (lower-case hex) of the UTF-8 bytes of the root folder in upper
// case without a trailing "/" or "\", a blank and the database ID.
QString DBServerLockName(const QString& iRootFolder, const QString& iDatabaseID);

// The built class of the run mode (derived from the declared one).
extern const TMainWindowClassInfo TBuiltDBServerMainWindowClass;
