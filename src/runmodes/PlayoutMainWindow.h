#pragma once

// The main-window classes of the playout process: TBasePlayoutMainWindow admits one
// playout process per root folder (a later start restores the running window and ends
// with status 0), sets up the application (title, icon), initializes playout, shows the
// main form that DoCreateForm makes and runs the event loop until it closes; then the
// form goes, and playout is finalized. TPlayoutMainWindow shows the automatic layout;
// TDesignerMainWindow is admitted the same way but has no layout designer yet.
//
// SIGTERM, SIGINT and SIGHUP close the main form as its close button does (the close
// query asks what it asks), so that a stopped session still saves what it keeps.
//
// Main thread.

#include "app/startup/BaseMainWindow.h"

#include <memory>

class TMainForm;

class TBasePlayoutMainWindow : public TBaseMainWindow {
public:
    using TBaseMainWindow::TBaseMainWindow;

    int Run(const QStringList& iParameters) override;

protected:
    // Whether this run mode has its main form yet; without one Run says so after the
    // process check and ends with status 2, before playout starts.
    virtual bool HasForm() const { return true; }
    // Whether the run mode serves the REST plugins (the layout designer does not).
    virtual bool ServesREST() const { return true; }
    // The main form.
    virtual std::unique_ptr<TMainForm> DoCreateForm() = 0;
};

class TPlayoutMainWindow : public TBasePlayoutMainWindow {
public:
    using TBasePlayoutMainWindow::TBasePlayoutMainWindow;

protected:
    std::unique_ptr<TMainForm> DoCreateForm() override;
};

class TDesignerMainWindow : public TBasePlayoutMainWindow {
public:
    using TBasePlayoutMainWindow::TBasePlayoutMainWindow;

protected:
    bool ServesREST() const override { return false; }
    std::unique_ptr<TMainForm> DoCreateForm() override;
};

// The built classes of the two run modes (derived from the declared ones).
extern const TMainWindowClassInfo TBuiltPlayoutMainWindowClass;
extern const TMainWindowClassInfo TBuiltDesignerMainWindowClass;
