#pragma once

// TMainFormBrowser: the browser host of the on-air window, where the browser family is
// installed (none without it). Docked, it is made a child the layout places, shown, and
// its show-hide control (the layout's pane, or the host itself) starts as the host says;
// as a window of its own it keeps its placement under "Browser" and shows at the first
// show as the host says. "BROWSER SHOW", "BROWSER HIDE", "BROWSER SHOW/HIDE" and the
// Browser button show and hide the control, and the button stays checked while it is
// shown. Main thread.

#include "gui/playout/mainform/MainFormCommands.h"

#include "gui/framework/BrowserHostIntf.h"

#include "core/Interface.h"

#include <functional>

class IInstanceData;
class QWidget;
class TMainFormToolbar;

class TMainFormBrowser {
public:
    using TPlace = std::function<void(QWidget* iHost, const IBrowserHostWindow& iBrowser)>;

    TMainFormBrowser(
        QWidget* iWindow, const Ref<IInstanceData>& iInstance, TMainFormToolbar& iToolbar);
    ~TMainFormBrowser();
    TMainFormBrowser(const TMainFormBrowser&) = delete;
    TMainFormBrowser& operator=(const TMainFormBrowser&) = delete;

    // Makes the host; iPlace docks it (and may set the show-hide control), iInsert takes
    // what it hands over.
    void Create(const TPlace& iPlace, IBrowserHostWindow::TInsert iInsert);
    // The host's window, and the host; null without one.
    QWidget* Window() const { return fBrowser; }
    IBrowserHostWindow* Host() const { return fHost; }
    // The control the browser commands and the Browser button show and hide.
    QWidget* ShowHideControl() const { return fShowHideControl; }
    void SetShowHideControl(QWidget* iControl) { fShowHideControl = iControl; }
    void SetVisibility(IMainFormCommandHost::TBrowserVisibility iVisibility);
    // At the window's first show: a host of its own window at its placement, shown or not
    // as the host says.
    void RestoreOwnWindow();
    // Keeps the placement of a host of its own window and frees the host.
    void Release();

private:
    QWidget* fWindow;
    Ref<IInstanceData> fInstance;
    TMainFormToolbar& fToolbar;
    QWidget* fBrowser = nullptr;
    IBrowserHostWindow* fHost = nullptr;
    QWidget* fShowHideControl = nullptr;
};
