#pragma once

// TMainFormCommands: the command words the playout main window itself acts on when an
// "EXECUTE" message arrives: "BROWSER SHOW", "BROWSER HIDE", "BROWSER SHOW/HIDE",
// "EVENTSCHEDULER SHOW", "VT OPEN" (only while the window is the active one),
// "SHOWMESSAGE <text>" and "DEBUG IMAGES" (every built-in icon name to the system log, one
// debug entry each). The whole text must equal the word: "BROWSER SHOW " matches nothing.
// Other words belong to other windows and are ignored here. The window carries the
// commands out through IMainFormCommandHost. Main thread.

#include "core/Interface.h"

#include <QString>

class IInstanceData;

class IMainFormCommandHost {
public:
    enum TBrowserVisibility { bvShow, bvHide, bvToggle };

    virtual ~IMainFormCommandHost() = default;
    virtual void SetBrowserVisibility(TBrowserVisibility iVisibility) = 0;
    virtual void ShowEventScheduler() = 0;
    // Whether the main window is the active window now.
    virtual bool IsActiveMainWindow() = 0;
    virtual void OpenVoiceTracking() = 0;
    virtual void ShowMessage(const QString& iText) = 0;
};

class TMainFormCommands {
public:
    explicit TMainFormCommands(const Ref<IInstanceData>& iInstance);
    ~TMainFormCommands();

    // Carries out one command text; false when it is not one of the window's words.
    bool Execute(const QString& iCommand, IMainFormCommandHost& iHost) const;

private:
    Ref<IInstanceData> fInstance;
};
