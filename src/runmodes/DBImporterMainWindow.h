#pragma once

// TDBImporterMainWindow: the database auto importer run mode ("dbimporter"). Run picks one
// music database of the instance's database list (the enabled one whose caption, database
// ID or unique ID the first parameter names, else the first enabled one), signs in to it
// with its configured credentials and runs the importer of that database
// (db/DBImporterSession.h) until it is stopped. Every log line goes to standard output.
// With a display it shows the importer's window (closing it stops the importer); without
// one it runs headless. One importer runs per root folder: a second start ends at
// once. SIGTERM, SIGINT and SIGHUP stop it; the folder list is written back.
// Main thread.

#include "app/startup/BaseMainWindow.h"

#include <QString>

class TDBImporterMainWindow : public TBaseMainWindow {
public:
    using TBaseMainWindow::TBaseMainWindow;

    int Run(const QStringList& iParameters) override;
};

// "DBImporter <md5>": the MD5 (lower-case hex) of the UTF-8 bytes of the root folder in
// upper case without a trailing "/" or "\".
QString DBImporterLockName(const QString& iRootFolder);

// The built class of the run mode (derived from the declared one).
extern const TMainWindowClassInfo TBuiltDBImporterMainWindowClass;
