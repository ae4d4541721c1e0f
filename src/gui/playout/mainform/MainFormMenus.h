#pragma once

// TMainFormMenus: the on-air window's Actions menu and its System Log and Run Script
// entries. The Actions menu holds the user actions of the standard "Menu" action list in
// list order (a dummy action gives a separator); a click asks first where the action wants
// a confirmation ("Run action "%s"?") and then runs it on a thread of its own. "System
// Log" shows the live log window; "Run Script..." runs a chosen script through the
// scripting module off the main thread (offered only when that module is loaded).
// "Generate Bug Report" writes a report of the program's state now through the crash
// reporter and says where it is. Errors show in a box and the window goes on. Main thread.

#include "core/Interface.h"

#include <QObject>

#include <functional>

class IActionList;
class IInstanceData;
class IPlaylist;
class QAction;
class QMenu;
class QWidget;
class TLiveSystemLogViewerForm;

class TMainFormMenus : public QObject {
public:
    TMainFormMenus(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TMainFormMenus() override;

    QMenu* ActionsMenu() const { return fActionsMenu; }
    // Whether the Actions menu has items.
    bool HasActions() const;
    QAction* SystemLogAction() const { return fSystemLog; }
    QAction* RunScriptAction() const { return fRunScript; }
    QAction* BugReportAction() const { return fBugReport; }
    // The playlist a script is run with (the last focused one's); may be none.
    void SetCurrentPlaylistSource(std::function<Ref<IPlaylist>()> iSource)
    {
        fCurrentPlaylist = std::move(iSource);
    }

    // Runs the action of the Actions menu at iIndex as a click does.
    void RunMenuAction(int iIndex);
    // Runs the script file as "Run Script..." does once a file is chosen; false when no
    // scripting module is loaded.
    bool RunScript(const QString& iFilename);
    // The live log window, made at the first show.
    TLiveSystemLogViewerForm* SystemLogWindow() const { return fLogWindow; }
    void ShowSystemLog();
    // What "Generate Bug Report" does.
    void GenerateBugReport();

private:
    void BuildActionsMenu();
    void ChooseAndRunScript();

    QWidget* fOwner;
    Ref<IInstanceData> fInstance;
    Ref<IActionList> fMenuActions;
    QMenu* fActionsMenu = nullptr;
    QAction* fSystemLog = nullptr;
    QAction* fRunScript = nullptr;
    QAction* fBugReport = nullptr;
    TLiveSystemLogViewerForm* fLogWindow = nullptr;
    std::function<Ref<IPlaylist>()> fCurrentPlaylist;
};
