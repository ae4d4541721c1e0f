#pragma once

// The base of every run mode's main-window class. Start-up creates one object of the
// selected class on the main thread, calls Run with the files named on the command line
// and frees it when Run returns.
//
// The constructor creates and initializes the central instance object with the root
// folder, instance name, icon text and the run mode and configuration parts the class
// declares, from the assembly of its run mode (app/InstanceAssembly.h; the defaults when
// none is given); an exception from either leaves the constructor. The destructor
// finalizes the instance and drops the window's reference.

#include "app/MainWindowIntf.h"

class TInstanceAssembly;

#include <QStringList>

class IInstanceData;

class TBaseMainWindow {
public:
    static const TMainWindowClassInfo ClassInfo;

    TBaseMainWindow(TMainWindowClass iClass, const TMainWindowArguments& iArguments);
    TBaseMainWindow(TMainWindowClass iClass, const TMainWindowArguments& iArguments,
        const TInstanceAssembly& iAssembly);
    virtual ~TBaseMainWindow();
    TBaseMainWindow(const TBaseMainWindow&) = delete;
    TBaseMainWindow& operator=(const TBaseMainWindow&) = delete;

    // Runs the run mode with the files to open; returns the exit code when the program
    // is to end.
    virtual int Run(const QStringList& iParameters) = 0;

    TMainWindowClass Class() const { return fClass; }
    TInstanceRunMode RunMode() const { return fRunMode; }
    TInstanceConfigParts ConfigParts() const { return fConfigParts; }
    const QString& RootFolder() const { return fRootFolder; }
    const QString& InstanceName() const { return fInstanceName; }
    const QString& IconText() const { return fIconText; }
    const QString& Mode() const { return fMode; }
    const Ref<IInstanceData>& Instance() const { return fInstance; }

protected:
    TMainWindowClass fClass;
    QString fRootFolder;
    QString fInstanceName;
    QString fIconText;
    QString fMode;
    TInstanceRunMode fRunMode;
    TInstanceConfigParts fConfigParts;
    Ref<IInstanceData> fInstance;
};
