#pragma once

// TTagMainWindow: the file tagger run mode ("tag"). Run switches the remote controller on
// when the global option goRemotesForTagging asks for it, connects every database (waiting
// for them), takes the instance's icon and shows the tagger's window ("K&V STROVEL File
// Tagger") until it closes. SIGTERM, SIGINT and SIGHUP close the window as its close button
// does, so that the browsers and the placement are kept. The playout engine is not started. Main
// thread.

#include "app/startup/BaseMainWindow.h"

class TTagMainWindow : public TBaseMainWindow {
public:
    using TBaseMainWindow::TBaseMainWindow;

    int Run(const QStringList& iParameters) override;
};

// The built class of the run mode (derived from the declared one).
extern const TMainWindowClassInfo TBuiltTagMainWindowClass;
