#pragma once

// The settings of the playout main window, read once when it is made: the window options
// (category "gui", section "MainWindow": RememberPosition, StatusBar, CloseConfirmation,
// MinimizeToTray, SmallIcons, PlaylistTabs, PlaylistsSideBySide), the monitor to show it
// maximized on (Monitor, 1-based; 0: the saved placement), a fixed caption (FullCaption),
// the clock's format (section "General", ClockFormat, default "tt"), the playlist browser
// insertions go to (BrowserInsertTarget), the passwords of the
// control panel and of shutting down (category "passwords", section "Passwords", Config
// and Shutdown), the docked cartwall's visibility (category "preferences", section
// "Cartwall", Visible, and the height the presenter gave it, Height) and the width of the
// right pane (section "MainForm", BrowserWidth), and the log categories shown in the status bar
// (section "LogStatusbar": Info, Error, Warning, Status, Playlist, Debug, Unknown; the first three
// by default). Main thread.

#include "core/Interface.h"
#include "core/SystemLogEntry.h"

#include <QString>

#include <optional>

class IInstanceData;

struct TMainFormSettings {
    bool RememberPosition = true;
    bool StatusBar = true;
    bool CloseConfirmation = true;
    bool MinimizeToTray = false;
    bool SmallIcons = false;
    bool PlaylistTabs = false;
    bool PlaylistsSideBySide = false;
    int Monitor = 0;
    QString FullCaption;
    QString ClockFormat = QStringLiteral("tt");
    QString ConfigPassword;
    QString ShutdownPassword;
    bool CartwallVisible = true;
    // -1: the height the cartwall's pages need.
    int CartwallHeight = -1;
    // -1: the pane's designed width.
    int BrowserWidth = -1;
    // The playlist that browser insertions go to (section "General", BrowserInsertTarget).
    int BrowserInsertTarget = 0;
    TLogCategories LogCategories = TLogCategories { lcInfo, lcError, lcWarning };

    static TMainFormSettings Read(const Ref<IInstanceData>& iInstance);
    // The preferences the window keeps: the docked cartwall's visibility (none without a
    // cartwall), the pane's width (none when iBrowserWidth is below 0) and the docked
    // cartwall's height (none when iCartwallHeight is below 0).
    static void WritePreferences(const Ref<IInstanceData>& iInstance,
        std::optional<bool> iCartwallVisible, int iBrowserWidth, int iCartwallHeight = -1);
};

// The monitor a Monitor value names among iScreenCount screens, counted from 1: values
// above the count mean the last one, below 1 none (0).
int EffectiveMonitor(int iMonitor, int iScreenCount);
