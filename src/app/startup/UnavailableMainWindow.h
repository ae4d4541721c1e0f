#pragma once

// The main-window classes of the run modes, declared with their class attributes, and
// the stand-in object they make while their run mode is not built: its Run says that
// the run mode is not available and ends the program with a non-zero exit code.

#include "app/startup/BaseMainWindow.h"

#include <functional>

class TUnavailableMainWindow : public TBaseMainWindow {
public:
    TUnavailableMainWindow(TMainWindowClass iClass, const TMainWindowArguments& iArguments,
        std::function<void(const QString&)> iShowMessage);
    int Run(const QStringList& iParameters) override;

    // Where messages go (a message box once the GUI exists); standard error by default.
    static void SetMessageSink(std::function<void(const QString&)> iShowMessage);

private:
    std::function<void(const QString&)> fShowMessage;
};

// The declared main-window classes.
extern const TMainWindowClassInfo TBasePlayoutMainWindowClass;
extern const TMainWindowClassInfo TPlayoutMainWindowClass;
extern const TMainWindowClassInfo TDesignerMainWindowClass;
extern const TMainWindowClassInfo TConfigMainWindowClass;
extern const TMainWindowClassInfo TTagMainWindowClass;
extern const TMainWindowClassInfo TDBMainWindowClass;
extern const TMainWindowClassInfo TDBServerMainWindowClass;
extern const TMainWindowClassInfo TDBImporterMainWindowClass;
extern const TMainWindowClassInfo TVTMainWindowClass;
