#pragma once

// TJourneyOnAirWindow: the playout program's on-air window as a presenter finds their way
// around it on the screen: the window itself (the program's first), its menu (the
// toolbar's last button, the rightmost text on the toolbar's row) and the entries of the
// menu, and the mode buttons under the toolbar (assist lit green, automation red).

#include <QString>

class TJourneyOnAirWindow {
public:
    // Waits (bounded) for the window; false when it did not come.
    bool WaitForIt();
    const QString& Id() const { return fId; }
    // Opens the menu and runs the entry iUpFromTheEnd places up from its last; false when
    // the menu did not open.
    bool RunMenuEntry(int iUpFromTheEnd) const;
    // Opens the Remote Control Console from the menu; its window, empty when it did not come.
    QString OpenConsole() const;
    // Which mode button is lit, as the screen shows it now: none when the window is not
    // painted yet.
    enum TMode { mNone, mAssist, mAutomation };
    TMode Mode() const;
    // The height in the window of the middle of the playlist's first row, the row under the
    // lit mode button, as the screen shows it now; -1 when no mode button is lit.
    int FirstRowY() const;
    // The mean brightness (0 to 255) of the window's playlist area.
    double Brightness() const;

private:
    QString fId;
};
