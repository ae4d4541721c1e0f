#pragma once

// TOwnCartwallWindow: the main form's cartwall when it has a window of its own ("gui" /
// "Cartwall" / "OwnWindow"). With "AlwaysOnTop" it is kept above the main window; at the
// main window's first show it goes maximized onto the monitor its "Monitor" value names
// (1-based, past the last: the last), or, without one, it takes the size its pages need and
// the placement kept under "Cartwall". The placement is kept there when the main window
// goes, with "RememberPosition" (on by default). Closing it only hides it: the program goes
// on until the main window closes, which closes it too. Main thread.

#include "core/Interface.h"

class IInstanceData;
class QWidget;

class TOwnCartwallWindow {
public:
    // Makes iCartwall a window of its own over iMainWindow, as its options say.
    TOwnCartwallWindow(
        const Ref<IInstanceData>& iInstance, QWidget* iCartwall, QWidget* iMainWindow);
    ~TOwnCartwallWindow();
    TOwnCartwallWindow(const TOwnCartwallWindow&) = delete;
    TOwnCartwallWindow& operator=(const TOwnCartwallWindow&) = delete;

    QWidget* Window() const { return fCartwall; }
    // At the main window's first show: places the window and shows it.
    void Show();
    // With the main window's close.
    void Close();
    // Before the window goes: its placement, when it is to be remembered.
    void SavePlacement();

private:
    Ref<IInstanceData> fInstance;
    QWidget* fCartwall;
    bool fRememberPosition = true;
    int fMonitor = 0;
};
