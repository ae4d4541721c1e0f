#pragma once

// TJourneyScreen: the display the journey runs on (DISPLAY, an Xvfb with a window manager)
// as a presenter meets it: the windows on it by title, keys and clicks sent as real input
// events (xdotool, through XTest), and grabs of the whole screen (ffmpeg's x11grab) to
// look at.

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class TJourneyScreen {
public:
    // The visible windows whose title matches iPattern (a regular expression).
    static QStringList Windows(const QString& iPattern);
    // Waits (bounded) for such a window; its ID, empty when none came.
    static QString WaitForWindow(const QString& iPattern, int iSeconds = 60);
    // Waits (bounded) until no such window is shown.
    static bool WaitForNoWindow(const QString& iPattern, int iSeconds = 30);
    // The program's first window shown (the on-air window, before any other opens); empty
    // when none came within the bound.
    static QString WaitForProgramWindow(int iSeconds = 60);
    // How many windows of the program lie on top of the root (an open menu is one more).
    static int ProgramTopWindows();
    // The window's place on the screen, frame excluded.
    static QRect Geometry(const QString& iWindow);
    // Moves the window's frame to iX, iY of the screen.
    static void Move(const QString& iWindow, int iX, int iY);
    // Gives the window iWidth by iHeight pixels, as a user drags its frame.
    static void Resize(const QString& iWindow, int iWidth, int iHeight);
    // Raises the window and gives it the keyboard.
    static void Activate(const QString& iWindow);
    // Key strokes (xdotool's names: "Return", "alt+F4") to the window that has the keyboard.
    static void Keys(const QStringList& iKeys);
    static void Type(const QString& iText);
    // A left click (iClicks of them: 2 for a double click) at iX, iY of the window.
    static void Click(const QString& iWindow, int iX, int iY, int iClicks = 1);
    // A left click at the middle of iArea of the screen.
    static void Click(const QRect& iArea, int iClicks = 1);
    // Clicks iOpener (a button that drops down a menu), waits (bounded) for the menu and
    // chooses its entry iEntry (from 0; from the end when negative, -1 the last) by the
    // keys; false when no menu came. The entries of a menu are not on the accessibility
    // bus.
    static bool ChooseFromMenu(const QRect& iOpener, int iEntry);

    // The screen now; a null image when it could not be grabbed.
    static QImage Grab();
    // The grab saved as a PNG file; false when it failed.
    static bool Save(const QString& iPath);
    // The rightmost dark pixel (text, an icon) of a band of rows of the grab: where a
    // toolbar's last button is. -1 when the band is empty.
    static int RightmostInk(const QImage& iGrab, const QRect& iBand);
    // How many pixels of iArea are of a kind.
    static int Count(
        const QImage& iGrab, const QRect& iArea, const std::function<bool(QRgb)>& iKind);
    // The share (0 to 1) of the pixels of iArea in which the two grabs differ.
    static double Changed(const QImage& iBefore, const QImage& iAfter, const QRect& iArea);

    // What a tool printed on its standard output.
    static QString Tool(const QString& iProgram, const QStringList& iArguments);
};
